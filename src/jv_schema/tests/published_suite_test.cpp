// Runs the published, language-neutral JSON Schema test suite that Debian ships
// (package json-schema-test-suite): every case of its required files must get the
// expected answer, and every "invalid" answer must carry at least one issue.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "jv/src/jv.h"
#include "jv_schema/src/built_in_schemas.h"
#include "jv_schema/tests/schema_test_support.h"

namespace zarvane::jv::schema::testing {
namespace {

namespace fs = std::filesystem;

const fs::path suiteRoot = "/usr/share/json-schema-test-suite";
// The suite's remote documents stand under this address in its schemas.
const std::string remoteBase = "http://localhost:1234/";

std::string readText(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Serves the suite's remote documents, each compiled once, in the dialect the test
// file under way uses.
class RemoteDocuments {
 public:
  explicit RemoteDocuments(std::string dialect) : dialect(std::move(dialect)) {
    registerSchemaLoader(loaderName, [this](const std::string& url) { return load(url); });
  }
  ~RemoteDocuments() { unregisterSchemaLoader(loaderName); }
  RemoteDocuments(const RemoteDocuments&) = delete;
  RemoteDocuments& operator=(const RemoteDocuments&) = delete;

 private:
  static constexpr const char* loaderName = "published suite remotes";

  JVSchema* load(const std::string& url) {
    if (url.rfind(remoteBase, 0) != 0) return nullptr;
    // A fragment is looked up in the document's own context once the document is found.
    const std::string file = url.substr(remoteBase.size());
    if (file.find('#') != std::string::npos) return nullptr;
    auto cached = compiled.find(file);
    if (cached != compiled.end()) return cached->second.get();
    const fs::path path = suiteRoot / "remotes" / file;
    if (!fs::is_regular_file(path)) return nullptr;
    // Compiled as if fetched from its address, so that its inner references meet.
    auto document = parseJson(readText(path));
    JVDialectRegistry::instance().setDefaultDialect(dialect);
    auto schema = std::make_unique<JVSchema>(document->root(), remoteBase + file);
    return compiled.emplace(file, std::move(schema)).first->second.get();
  }

  std::string dialect;
  std::map<std::string, std::unique_ptr<JVSchema>> compiled;
};

struct SuiteTally {
  int passed = 0;
  std::vector<std::string> failures;
};

// Runs every case of one test file; a case whose schema does not compile counts as failed.
// Remembering passes, a reference's target that passed a value passes it again at once.
void runFile(const fs::path& file, const std::string& dialect, SuiteTally& tally, bool remembersPasses = false) {
  RemoteDocuments remotes(dialect);
  auto groups = parseJson(readText(file));
  for (const auto& group : groups->root()->array()) {
    const std::string description = group->property("description")->string();
    std::unique_ptr<JVSchema> schema;
    std::string compileError;
    try {
      JVDialectRegistry::instance().setDefaultDialect(dialect);
      schema = std::make_unique<JVSchema>(group->property("schema"));
    } catch (const std::exception& error) {
      compileError = error.what();
    }
    for (const auto& test : group->property("tests")->array()) {
      const std::string where =
          file.filename().string() + ": " + description + ": " + test->property("description")->string();
      const bool expected = test->property("valid")->boolean();
      if (!schema) {
        tally.failures.push_back(where + " (schema not compiled: " + compileError + ")");
        continue;
      }
      JVValidationResult result;
      result.remembersPasses = remembersPasses;
      Outcome outcome{schema->validate(test->property("data"), result), {}};
      for (const auto& issue : result.issues) outcome.messages.push_back(issue.message);
      if (outcome.valid != expected)
        tally.failures.push_back(where + (expected ? " (refused)" : " (accepted)"));
      else if (!outcome.valid && outcome.messages.empty())
        tally.failures.push_back(where + " (refused without an issue)");
      else
        ++tally.passed;
    }
  }
}

SuiteTally runFolder(const fs::path& folder, const std::string& dialect) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  SuiteTally tally;
  for (const auto& file : files) runFile(file, dialect, tally);
  return tally;
}

class PublishedSuite : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(PublishedSuite, RequiredCasesPassAndRefusalsCarryIssues) {
  const auto [folder, dialect] = GetParam();
  const fs::path tests = suiteRoot / "tests" / folder;
  ASSERT_TRUE(fs::is_directory(tests)) << tests << " is missing: scripts/setup.sh installs it";
  std::vector<fs::path> required;
  for (const auto& entry : fs::directory_iterator(tests))
    if (entry.is_regular_file()) required.push_back(entry.path());
  std::sort(required.begin(), required.end());
  for (const bool remembersPasses : {false, true}) {
    SCOPED_TRACE(remembersPasses ? "remembering passes" : "checking every path");
    SuiteTally tally;
    for (const auto& file : required) runFile(file, dialect, tally, remembersPasses);
    for (const auto& failure : tally.failures) ADD_FAILURE() << failure;
    EXPECT_GT(tally.passed, 100);
  }
  JVDialectRegistry::instance().setDefaultDialect("2020-12");
}

// The optional cases (formats, big numbers, ECMAScript regular expressions) need not all
// pass; the count is reported so that a change in it shows.
TEST_P(PublishedSuite, OptionalCasesAreCounted) {
  const auto [folder, dialect] = GetParam();
  const fs::path optional = suiteRoot / "tests" / folder / "optional";
  ASSERT_TRUE(fs::is_directory(optional));
  JVDialectRegistry::instance().setStrictFormat(true);
  SuiteTally tally = runFolder(optional, dialect);
  JVDialectRegistry::instance().setStrictFormat(false);
  JVDialectRegistry::instance().setDefaultDialect("2020-12");
  const int total = tally.passed + static_cast<int>(tally.failures.size());
  std::cout << folder << " optional: " << tally.passed << " of " << total << " pass\n";
  for (const auto& failure : tally.failures) std::cout << "  " << failure << "\n";
  EXPECT_GT(tally.passed, 0);
}

INSTANTIATE_TEST_SUITE_P(Drafts, PublishedSuite,
                         ::testing::Values(std::pair{"draft4", "draft-04"}, std::pair{"draft6", "draft-06"},
                                           std::pair{"draft7", "draft-07"}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace zarvane::jv::schema::testing
