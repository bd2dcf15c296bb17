#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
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
// UUID read as "UUID".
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
    if (name.find(".fixed.") != std::string::npos) continue;
    SCOPED_TRACE(name);
    ++cases;
    const std::string ruleIds = name.substr(0, name.find('.'));
    const std::string extension = entry.path().extension().string();
    const fs::path expected = entry.path().parent_path() / (entry.path().stem().string() + ".fixed" + extension);
    const fs::path file = path("document" + extension);
    fs::copy_file(entry.path(), file);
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
