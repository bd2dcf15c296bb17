#include "zarvane_run.h"

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string dim = "\x1b[2;37m";
const std::string red = "\x1b[0;31m";
const std::string yellow = "\x1b[0;33m";
const std::string reset = "\x1b[0m";

// Lacks the info summary, which "recommended" asks for (info-defined, an error there).
const std::string noSummary =
    "openapi: 3.1.0\n"
    "info:\n"
    "  title: Pets\n"
    "  description: Pets for sale.\n"
    "  version: 1.0.0\n"
    "paths: {}\n";

const std::string complete =
    "{\n"
    "  \"openapi\": \"3.1.0\",\n"
    "  \"info\": {\"title\": \"Pets\", \"summary\": \"Pets\", \"description\": \"Pets for sale.\", \"version\": \"1\"},\n"
    "  \"paths\": {}\n"
    "}\n";

std::string config(const std::string& lintSection) {
  return "version: '1.0'\ncommands:\n  lint:\n" + lintSection;
}

}  // namespace

class LintRun : public ZarvaneRun {
 protected:
  // Runs lint --fix on the file under a configuration holding only these rules.
  RunResult fixWith(const std::string& rules, const std::string& file) const {
    writeFile("lint.yaml", config("    rules: " + rules + "\n"));
    return run({"lint", "--fix", "--config", "lint.yaml", file});
  }

  // Linting a fixed document again with --fix finds nothing and leaves the file alone.
  void expectSecondFixRunIsClean(const std::string& file) const {
    const auto before = std::filesystem::last_write_time(workDir / file);
    const std::string text = readFile(file);
    const RunResult again = run({"lint", "--fix", "--config", "lint.yaml", file});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, "\n");
    EXPECT_EQ(readFile(file), text);
    EXPECT_EQ(std::filesystem::last_write_time(workDir / file), before);
  }
};

TEST_F(LintRun, FailsOnlyWhenAnErrorRemains) {
  writeFile("no_summary.yaml", noSummary);
  writeFile("complete.json", complete);
  writeFile("warn.yaml", config("    rules: {info-defined: warn}\n"));
  writeFile("bad_severity.yaml", config("    rules: {info-defined: fatal}\n"));
  writeFile("formats_only.yaml", "version: '1.0'\n");
  writeFile("broken.yaml", "openapi: 3.1.0\ninfo: [title\n");
  std::filesystem::create_directory(workDir / "folder.yaml");
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  for (const auto& [arguments, status] : std::initializer_list<Case>{
           {{"lint", "complete.json"}, 0},
           {{"lint", "no_summary.yaml"}, 1},
           {{"lint", "no_summary.yaml", "complete.json"}, 1},
           {{"lint", "complete.json", "no_summary.yaml"}, 1},
           {{"lint", "--config", "warn.yaml", "no_summary.yaml"}, 0},
           // A file without a lint section gets the default rules rather than none.
           {{"lint", "--config", "formats_only.yaml", "no_summary.yaml"}, 1},
           {{"lint", "--config", "bad_severity.yaml", "complete.json"}, 1},
           {{"lint", "--formatter", "Stylish", "complete.json"}, 1},
           {{"lint", "missing.yaml"}, 1},
           {{"lint", "folder.yaml"}, 1},
           {{"lint", "broken.yaml"}, 1},
           // The read error of a later file still fails a run whose first file is clean.
           {{"lint", "complete.json", "broken.yaml"}, 1},
       }) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const RunResult result = run(arguments);
    EXPECT_EQ(result.status, status) << result.out << result.err;
  }
}

TEST_F(LintRun, ReportsEveryFileOnceInOneReport) {
  writeFile("a.yaml", noSummary);
  writeFile("b.yaml", noSummary);
  writeFile("bad.yaml", "openapi: 3.1.0\ninfo: [1]\n");
  writeFile("warn.yaml", config("    rules: {info-defined: warn, contact-defined: error}\n"));
  // An unreadable file is named and skipped; the others are still linted, and the run fails.
  const RunResult result = run({"lint", "--config", "warn.yaml", "b.yaml", "bad.yaml", "a.yaml"});
  EXPECT_EQ(result.status, 1);
  const std::string dir = std::filesystem::canonical(workDir).string();
  auto issuesOf = [&](const std::string& file) {
    return dir + "/" + file + "\n" +
           "  " + dim + "3:3  " + red + "error  " + reset + "  Contact object is missing         " + dim +
           "contact-defined\n" +
           "  " + dim + "3:3  " + yellow + "warning" + reset + "  Info summary is missing or empty  " + dim +
           "info-defined   \n";
  };
  EXPECT_EQ(result.out, "Problems in bad.yaml:\nAn object value is expected for 'info'. at (1, 1)\n\n" +
                            issuesOf("a.yaml") + issuesOf("b.yaml") + "\n  " + reset +
                            "4 issues (2 errors, 2 warnings)\n\n");
  EXPECT_EQ(result.err, "");
  // A machine-readable format stays one document.
  const RunResult json = run({"lint", "--config", "warn.yaml", "--formatter", "json", "b.yaml", "a.yaml"});
  EXPECT_EQ(json.out.front(), '[');
  EXPECT_EQ(json.out.find("\n[", 1), std::string::npos) << json.out;
}

TEST_F(LintRun, ConfigurationMessagesGoToStandardOutput) {
  writeFile("pets.yaml", noSummary);
  writeFile("lint.yaml", config("    extends: [stylish, recommended]\n    rules: {info-defined: [error]}\n"));
  const RunResult result = run({"lint", "--config", "lint.yaml", "pets.yaml"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out,
            "Cannot load ruleset: Ruleset not found: stylish\n"
            "Cannot load rule: Invalid rule configuration\n"
            "Invalid rule configuration\n");
}

TEST_F(LintRun, FixLeavesADocumentNoFixChangedUntouched) {
  // Key order and layout a rewrite would change.
  const std::string text = "info: {version: 1.0.0, title: Pets}\nopenapi: 3.1.0\npaths: {}\n";
  writeFile("pets.yaml", text);
  const auto before = std::filesystem::last_write_time(workDir / "pets.yaml");
  const RunResult result = run({"lint", "--fix", "pets.yaml"});
  EXPECT_EQ(result.status, 1) << result.out;
  EXPECT_EQ(readFile("pets.yaml"), text);
  EXPECT_EQ(std::filesystem::last_write_time(workDir / "pets.yaml"), before);
}

TEST_F(LintRun, FixSortsTagsKeepingTheOtherKeysInSourceOrder) {
  writeFile("pets.yaml",
            "paths: {}\n"
            "info:\n"
            "  version: 1.0.0\n"
            "  title: Pets\n"
            "tags:\n"
            "  - name: pets\n"
            "    description: All the pets.\n"
            "  - name: Accounts\n"
            "openapi: 3.1.0\n");
  const RunResult fixed = fixWith("{tags-sorted: error}", "pets.yaml");
  EXPECT_EQ(fixed.status, 0) << fixed.out;
  EXPECT_EQ(fixed.out, "\n");
  // Only the entries move, each with its own text and indentation.
  const std::string sorted =
      "paths: {}\n"
      "info:\n"
      "  version: 1.0.0\n"
      "  title: Pets\n"
      "tags:\n"
      "  - name: Accounts\n"
      "  - name: pets\n"
      "    description: All the pets.\n"
      "openapi: 3.1.0\n";
  EXPECT_EQ(readFile("pets.yaml"), sorted);
  expectSecondFixRunIsClean("pets.yaml");
}

TEST_F(LintRun, FixWritesPathsInByteOrderAndTheSecondRunFindsNothing) {
  writeFile("pets.json",
            "{\n"
            "  \"openapi\": \"3.1.0\",\n"
            "  \"paths\": {\"/pets\": {}, \"/accounts\": {}, \"x-owner\": \"pets\"},\n"
            "  \"info\": {\"title\": \"Pets\", \"version\": \"1.0.0\"}\n"
            "}\n");
  const RunResult fixed = fixWith("{paths-sorted: error}", "pets.json");
  // The check pass still sees the source positions, but the written file is sorted, so
  // no error remains.
  EXPECT_EQ(fixed.status, 0);
  EXPECT_NE(fixed.out.find("Paths are not sorted: /accounts"), std::string::npos) << fixed.out;
  EXPECT_EQ(readFile("pets.json"),
            "{\n"
            "  \"openapi\": \"3.1.0\",\n"
            "  \"paths\": {\"/accounts\": {}, \"/pets\": {}, \"x-owner\": \"pets\"},\n"
            "  \"info\": {\"title\": \"Pets\", \"version\": \"1.0.0\"}\n"
            "}\n");
  expectSecondFixRunIsClean("pets.json");
}

TEST_F(LintRun, FixAddsAUuidOnlyWhereTheFormIsAUuid) {
  writeFile("pets.yaml", "openapi: 3.1.0\ninfo:\n  title: Pets\n  x-id: 42\n  version: 1.0.0\npaths: {}\n");
  const RunResult fixed = fixWith("{id-defined: error}", "pets.yaml");
  EXPECT_EQ(fixed.status, 0) << fixed.out;
  const std::string text = readFile("pets.yaml");
  const std::string prefix = "openapi: 3.1.0\ninfo:\n  title: Pets\n  x-id: ";
  ASSERT_EQ(text.substr(0, prefix.size()), prefix) << text;
  EXPECT_EQ(text.substr(prefix.size() + 36), "\n  version: 1.0.0\npaths: {}\n") << text;
  expectSecondFixRunIsClean("pets.yaml");

  // A custom form cannot be made up: the finding says it is not fixable and stays.
  writeFile("custom.yaml", "openapi: 3.1.0\ninfo:\n  title: Pets\n  version: 1.0.0\npaths: {}\n");
  const RunResult custom = fixWith("{id-defined: [error, {attribute: x-api, pattern: '^[A-Z]+$'}]}", "custom.yaml");
  EXPECT_EQ(custom.status, 1);
  EXPECT_NE(custom.out.find("API identifier (x-api) is missing"), std::string::npos) << custom.out;
  EXPECT_EQ(custom.out.find("auto-fixable"), std::string::npos) << custom.out;
  EXPECT_EQ(readFile("custom.yaml"), "openapi: 3.1.0\ninfo:\n  title: Pets\n  version: 1.0.0\npaths: {}\n");
}

TEST_F(LintRun, FixRespellsPathsButKeepsParameterNamesTheRootAndDisabledItems) {
  writeFile("pets.yaml",
            "openapi: 3.1.0\n"
            "info: {title: Pets, version: 1.0.0}\n"
            "paths:\n"
            "  /: {}\n"
            "  /Pets//{PetId}/: {}\n"
            "  /Toys:\n"
            "    x-lint-disable: [paths-well-formed]\n");
  const RunResult fixed = fixWith("{paths-well-formed: error}", "pets.yaml");
  EXPECT_EQ(fixed.status, 0) << fixed.out;
  // Only the key's text changes, in its place.
  EXPECT_EQ(readFile("pets.yaml"),
            "openapi: 3.1.0\n"
            "info: {title: Pets, version: 1.0.0}\n"
            "paths:\n"
            "  /: {}\n"
            "  /pets/{PetId}: {}\n"
            "  /Toys:\n"
            "    x-lint-disable: [paths-well-formed]\n");
  expectSecondFixRunIsClean("pets.yaml");
}

namespace {

// Caps the size of the files that the processes started meanwhile may write, which makes
// their writes fail (with EFBIG, as the signal that would end them is ignored): a failure
// that no permission can waive, not even a superuser's.
class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit capped = saved_;
    capped.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &capped);
  }
  ~FileSizeCap() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, savedHandler_);
  }
  FileSizeCap(const FileSizeCap&) = delete;
  FileSizeCap& operator=(const FileSizeCap&) = delete;

 private:
  rlimit saved_{};
  sighandler_t savedHandler_ = SIG_DFL;
};

}  // namespace

TEST_F(LintRun, FixWhoseWriteFailsLeavesTheFileAsItWasAndFails) {
  // Unsorted tags give the fix something to write; the long description makes the
  // rewritten text larger than the cap, while the report stays under it.
  const std::string text = "openapi: 3.1.0\n"
                           "info:\n"
                           "  title: Pets\n"
                           "  version: 1.0.0\n"
                           "  description: " + std::string(8192, 'd') + "\n"
                           "tags: [{name: pets}, {name: accounts}]\n"
                           "paths: {}\n";
  writeFile("pets.yaml", text);
  writeFile("lint.yaml", config("    rules: {tags-sorted: error}\n"));
  RunResult result;
  {
    const FileSizeCap cap(4096);
    result = run({"lint", "--fix", "--config", "lint.yaml", "pets.yaml"});
  }
  EXPECT_EQ(result.status, 1);
  const std::string dir = std::filesystem::canonical(workDir).string();
  EXPECT_NE(result.out.find("Failed to write file: " + dir + "/pets.yaml (File too large)"), std::string::npos)
      << result.out << result.err;
  EXPECT_EQ(readFile("pets.yaml"), text);
  for (const auto& entry : std::filesystem::directory_iterator(workDir)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".pets.yaml.tmp-")) << entry.path() << " left behind";
  }
}
