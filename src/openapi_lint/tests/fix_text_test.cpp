#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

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

TEST_F(FixText, ChangesOnlyTheTextOfTheFixedNodes) {
  registerStandardStuff();
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  int cases = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(ZARVANE_TEST_DATA) / "fixes")) {
    const std::string name = entry.path().filename().string();
    const std::string extension = entry.path().extension().string();
    if (name.find(".fixed.") != std::string::npos || extension == ".refusal") continue;
    SCOPED_TRACE(name);
    ++cases;
    const std::string ruleIds = name.substr(0, name.find('.'));
    const fs::path expected = entry.path().parent_path() / (entry.path().stem().string() + ".fixed" + extension);
    const fs::path file = path("document" + extension);
    fs::copy_file(entry.path(), file);
    const fs::path refusal = fs::path(entry.path()).replace_extension(".refusal");
    if (fs::exists(refusal)) {
      std::string reason = contents(refusal);
      while (!reason.empty() && reason.back() == '\n') reason.pop_back();
      try {
        fix(ruleIds, file);
        ADD_FAILURE() << "not refused";
      } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
      }
      EXPECT_EQ(contents(file), contents(entry.path()));
      fs::remove(file);
      continue;
    }
    fix(ruleIds, file);
    const std::string fixed = contents(file);
    EXPECT_EQ(std::regex_replace(fixed, uuid, "UUID"), contents(expected));
    // The fixes settle: a second run has nothing to write.
    const auto written = fs::last_write_time(file);
    fix(ruleIds, file);
    EXPECT_EQ(contents(file), fixed);
    EXPECT_EQ(fs::last_write_time(file), written);
    fs::remove(file);
  }
  EXPECT_GE(cases, 25);
}

}  // namespace
}  // namespace zarvane::openapi_lint
