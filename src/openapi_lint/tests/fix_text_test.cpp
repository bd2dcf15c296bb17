#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/src/file_format.h"
#include "foundation/tests/temporary_directory.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi_lint/src/linter.h"
#include "openapi_lint/src/registries.h"

namespace zarvane::openapi_lint {
namespace {

namespace fs = std::filesystem;

// Each fixture "<rules>[.<case>].<yaml|json>" is fixed by those rules alone (rule ids
// joined by "+"); the text must then be "<rules>[.<case>].fixed.<ext>" exactly, a made-up
// UUID read as "UUID". Where "<rules>[.<case>].refusal" stands instead, the run must fail
// with a message holding its text and leave the file as it was.
class FixText : public TemporaryDirectoryTest {
 protected:
  // Lints the file with the rules alone, fixing; the findings left are the result's.
  void fix(const std::string& ruleIds, const fs::path& file) const {
    std::ostringstream report;
    Linter linter(report);
    std::string rules;
    for (std::size_t begin = 0; begin <= ruleIds.size();) {
      const std::size_t end = std::min(ruleIds.find('+', begin), ruleIds.size());
      rules += (rules.empty() ? "\"" : ", \"") + ruleIds.substr(begin, end - begin) + "\": \"error\"";
      begin = end + 1;
    }
    const auto config = jv::readString("{\"rules\": {" + rules + "}}", FileFormat::JSON);
    linter.setConfig(config->root());
    linter.setAutoFix(true);
    const auto read = openapi::checkedReadFromFile(file);
    linter.process(read.get(), file.string());
  }
};

// The fixture documents, each with the rules its name gives (the ".fixed." texts aside).
std::vector<std::pair<fs::path, std::string>> fixtures() {
  std::vector<std::pair<fs::path, std::string>> documents;
  for (const auto& entry : fs::directory_iterator(fs::path(ZARVANE_TEST_DATA) / "fixes")) {
    const std::string name = entry.path().filename().string();
    if (name.find(".fixed.") != std::string::npos || entry.path().extension() == ".refusal") continue;
    documents.emplace_back(entry.path(), name.substr(0, name.find('.')));
  }
  return documents;
}

fs::path fixedTextOf(const fs::path& document) {
  return document.parent_path() / (document.stem().string() + ".fixed" + document.extension().string());
}

// A made-up UUID, read as "UUID".
std::string withoutUuids(const std::string& text) {
  static const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  return std::regex_replace(text, uuid, "UUID");
}

std::string withLineBreaks(const std::string& text, std::string_view lineBreak) {
  std::string ended;
  for (const char c : text) {
    if (c == '\n') ended += lineBreak;
    else ended += c;
  }
  return ended;
}

TEST_F(FixText, ChangesOnlyTheTextOfTheFixedNodes) {
  registerStandardStuff();
  int cases = 0;
  for (const auto& [document, ruleIds] : fixtures()) {
    SCOPED_TRACE(document.filename().string());
    ++cases;
    const fs::path file = path("document" + document.extension().string());
    fs::copy_file(document, file);
    const fs::path refusal = fs::path(document).replace_extension(".refusal");
    if (fs::exists(refusal)) {
      std::string reason = contents(refusal);
      while (!reason.empty() && reason.back() == '\n') reason.pop_back();
      try {
        fix(ruleIds, file);
        ADD_FAILURE() << "not refused";
      } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
      }
      EXPECT_EQ(contents(file), contents(document));
      fs::remove(file);
      continue;
    }
    fix(ruleIds, file);
    const std::string fixed = contents(file);
    EXPECT_EQ(withoutUuids(fixed), contents(fixedTextOf(document)));
    // The fixes settle: a second run has nothing to write.
    const auto written = fs::last_write_time(file);
    fix(ruleIds, file);
    EXPECT_EQ(contents(file), fixed);
    EXPECT_EQ(fs::last_write_time(file), written);
    fs::remove(file);
  }
  EXPECT_GE(cases, 25);
}

// A file in which the fixing rules find nothing is not written: an extension among paths in
// order, a referenced path item whose key comes first while its item stands last, in the
// components, as the rule reads the order.
TEST_F(FixText, LeavesAFileWithNothingToFixAsItWas) {
  registerStandardStuff();
  for (const std::string_view text : {
           "openapi: 3.1.0\n"
           "info: {title: t, version: '1'}\n"
           "paths:\n"
           "  x-first: 1\n"
           "  /accounts: {get: {responses: {'200': {description: ok}}}}\n"
           "  x-between: {a: b}\n"
           "  /orders: {get: {responses: {'200': {description: ok}}}}\n"
           "  x-last: [z]\n",
           "openapi: 3.1.0\n"
           "info: {title: t, version: '1'}\n"
           "paths:\n"
           "  x-owner: zoo\n"
           "  /zoo: {$ref: '#/components/pathItems/Zoo'}\n"
           "  /accounts: {get: {responses: {'200': {description: ok}}}}\n"
           "components:\n"
           "  pathItems:\n"
           "    Zoo: {get: {responses: {'200': {description: ok}}}}\n",
           // Its one finding, a path read after a referenced item written above it, is one
           // no sorting of the paths mends.
           "openapi: 3.1.0\n"
           "info: {title: t, version: '1'}\n"
           "components:\n"
           "  pathItems:\n"
           "    Zoo: {get: {responses: {'200': {description: ok}}}}\n"
           "paths:\n"
           "  /zoo: {$ref: '#/components/pathItems/Zoo'}\n"
           "  /accounts: {get: {responses: {'200': {description: ok}}}}\n"}) {
    SCOPED_TRACE(text);
    const fs::path file = path("document.yaml");
    store(file, std::string(text));
    const auto written = fs::last_write_time(file);
    fix("paths-sorted+paths-well-formed+tags-sorted+schema-enum-no-duplicates", file);
    EXPECT_EQ(contents(file), text);
    EXPECT_EQ(fs::last_write_time(file), written);
    fs::remove(file);
  }
}

// The YAML fixtures with their lines ended by CR LF, CR or NEL in place of LF: the fixes give
// their fixed texts ended the same way, new lines included, and keep the final line break.
TEST_F(FixText, EndsLinesAsTheDocumentDoes) {
  registerStandardStuff();
  struct LineBreak {
    std::string_view name, text;
  };
  for (const auto& [document, ruleIds] : fixtures()) {
    const std::string original = contents(document);
    // UTF-16 text, and text with other breaks than LF, stands as it is.
    const bool utf16 = original.starts_with("\xFF\xFE") || original.starts_with("\xFE\xFF");
    const bool lfOnly = original.find('\r') == std::string::npos && original.find("\xC2\x85") == std::string::npos;
    if (document.extension() != ".yaml" || utf16 || !lfOnly ||
        fs::exists(fs::path(document).replace_extension(".refusal"))) {
      continue;
    }
    for (const auto [name, lineBreak] : std::initializer_list<LineBreak>{
             {"CR LF", "\r\n"}, {"CR", "\r"}, {"NEL", "\xC2\x85"}}) {
      SCOPED_TRACE(document.filename().string() + ", lines ended by " + std::string(name));
      const fs::path file = path("document.yaml");
      store(file, withLineBreaks(original, lineBreak));
      fix(ruleIds, file);
      EXPECT_EQ(withoutUuids(contents(file)), withLineBreaks(contents(fixedTextOf(document)), lineBreak));
      fs::remove(file);
    }
  }
}

// The YAML fixtures with their first line ended otherwise than the rest (CR LF before LF,
// LF before CR LF): a line break the fixes write anew is the one that ends the line before
// it, so the fixed text is the fixed fixture with only its first line ended otherwise.
TEST_F(FixText, EndsANewLineAsTheLineBeforeIt) {
  registerStandardStuff();
  const auto endingFirstLine = [](const std::string& text, std::string_view first, std::string_view rest) {
    const std::size_t end = text.find('\n');
    return std::string(text.substr(0, end)) + std::string(first) + withLineBreaks(text.substr(end + 1), rest);
  };
  for (const auto& [document, ruleIds] : fixtures()) {
    const std::string original = contents(document);
    const bool lfOnly = original.find('\r') == std::string::npos && original.find("\xC2\x85") == std::string::npos;
    if (document.extension() != ".yaml" || original.starts_with("\xFF\xFE") || original.starts_with("\xFE\xFF") ||
        !lfOnly || original.find('\n') == std::string::npos ||
        fs::exists(fs::path(document).replace_extension(".refusal"))) {
      continue;
    }
    for (const auto& [first, rest] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"\r\n", "\n"}, {"\n", "\r\n"}}) {
      SCOPED_TRACE(document.filename().string() + (first == "\n" ? ", LF then CR LF" : ", CR LF then LF"));
      const fs::path file = path("document.yaml");
      store(file, endingFirstLine(original, first, rest));
      fix(ruleIds, file);
      EXPECT_EQ(withoutUuids(contents(file)), endingFirstLine(contents(fixedTextOf(document)), first, rest));
      fs::remove(file);
    }
  }
}

}  // namespace
}  // namespace zarvane::openapi_lint
