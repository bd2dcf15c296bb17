#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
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

TEST_F(LintRun, EndsZeroWithoutErrorsOneWithErrorsTwoWhenItCannotRun) {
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
           {{"lint", "--config", "bad_severity.yaml", "complete.json"}, 2},
           {{"lint", "--formatter", "Stylish", "complete.json"}, 2},
           {{"lint", "missing.yaml"}, 2},
           {{"lint", "folder.yaml"}, 2},
           {{"lint", "broken.yaml"}, 2},
           // The read error of one file outweighs the findings of the others, whichever comes first.
           {{"lint", "complete.json", "broken.yaml"}, 2},
           {{"lint", "broken.yaml", "no_summary.yaml"}, 2},
       }) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const RunResult result = run(arguments);
    EXPECT_EQ(result.status, status) << result.out << result.err;
    // Only a run that could not do its job has anything to say on standard error.
    EXPECT_EQ(result.err.empty(), status != 2) << result.err;
  }
}

TEST_F(LintRun, ReportsEveryFileOnceInOneReportAndUnreadableFilesOnStandardError) {
  writeFile("a.yaml", noSummary);
  writeFile("b.yaml", noSummary);
  writeFile("bad.yaml", "openapi: 3.1.0\ninfo: [1]\n");
  writeFile("warn.yaml", config("    rules: {info-defined: warn, contact-defined: error}\n"));
  // An unreadable file is named and skipped; the others are still linted, and the run could
  // not do its whole job.
  const RunResult result = run({"lint", "--config", "warn.yaml", "b.yaml", "bad.yaml", "a.yaml"});
  EXPECT_EQ(result.status, 2);
  const std::string dir = std::filesystem::canonical(workDir).string();
  auto issuesOf = [&](const std::string& file) {
    return dir + "/" + file + "\n" +
           "  3:3  error    Contact object is missing         contact-defined\n"
           "  3:3  warning  Info summary is missing or empty  info-defined   \n";
  };
  EXPECT_EQ(result.out, issuesOf("a.yaml") + issuesOf("b.yaml") + "\n  4 issues (2 errors, 2 warnings)\n\n");
  EXPECT_EQ(result.err, "Problems in bad.yaml:\nAn object value is expected for 'info'. at (2, 7)\n\n");
  // A machine-readable format stays one document.
  const RunResult json = run({"lint", "--config", "warn.yaml", "--formatter", "json", "b.yaml", "a.yaml"});
  EXPECT_EQ(json.out.front(), '[');
  EXPECT_EQ(json.out.find("\n[", 1), std::string::npos) << json.out;
}

TEST_F(LintRun, ColoursOnlyWhenAskedOrOnATerminal) {
  writeFile("pets.yaml", noSummary);
  const std::string dir = std::filesystem::canonical(workDir).string();
  const std::string plain = dir + "/pets.yaml\n  3:3  error  Info summary is missing or empty  info-defined\n";
  const std::string colored = dir + "/pets.yaml\n  " + dim + "3:3  " + red + "error" + reset +
                              "  Info summary is missing or empty  " + dim + "info-defined\n";
  writeFile("lint.yaml", config("    rules: {info-defined: error}\n"));
  struct Case {
    const char* forceColor;
    const char* noColor;
    bool coloured;
  };
  // Standard output is a file here; the terminal case is in check_lint_streams.py.
  for (const auto& [forceColor, noColor, coloured] : std::initializer_list<Case>{
           {nullptr, nullptr, false}, {"1", nullptr, true}, {"0", nullptr, false}, {nullptr, "1", false}}) {
    SCOPED_TRACE(std::string(forceColor ? forceColor : "-") + (noColor ? noColor : "-"));
    if (forceColor) setenv("FORCE_COLOR", forceColor, 1);
    if (noColor) setenv("NO_COLOR", noColor, 1);
    const RunResult result = run({"lint", "--config", "lint.yaml", "pets.yaml"});
    unsetenv("FORCE_COLOR");
    unsetenv("NO_COLOR");
    EXPECT_EQ(result.status, 1);
    ASSERT_GT(result.out.size(), (coloured ? colored : plain).size());
    EXPECT_EQ(result.out.substr(0, (coloured ? colored : plain).size()), coloured ? colored : plain);
    EXPECT_EQ(result.out.find('\x1b') != std::string::npos, coloured) << result.out;
  }
}

// A mistake in the lint section stops the run before any document is read (the document
// named does not exist, and is never reported missing), naming the place and what is wrong.
TEST_F(LintRun, ConfigurationMistakesStopTheRunBeforeAnyDocumentIsRead) {
  struct Case {
    std::string section;
    std::string message;
  };
  const std::string at = "Invalid configuration file lint.yaml at line ";
  for (const auto& [section, message] : std::vector<Case>{
           {"    extnds: [recommended]\n",
            at + "4, column 13 (/commands/lint/extnds): Unknown key 'extnds' in the lint section; the keys are "
                 "extends and rules"},
           {"    extends: [recomended]\n",
            at + "4, column 15 (/commands/lint/extends/0): Unknown rule set 'recomended'; the rule sets are all, "
                 "json-api, recommended, strict"},
           {"    extends: [recommended, 3]\n",
            at + "4, column 28 (/commands/lint/extends/1): A rule set is named by a string"},
           {"    rules:\n      info-defind: error\n",
            at + "5, column 20 (/commands/lint/rules/info-defind): Unknown rule 'info-defind'"},
           {"    rules:\n      info-defind: off\n",
            at + "5, column 20 (/commands/lint/rules/info-defind): Unknown rule 'info-defind'"},
           {"    rules:\n      '': error\n",
            at + "5, column 11 (/commands/lint/rules/): A rule setting has an empty rule name"},
           {"    rules:\n      info-defined: fatal\n",
            at + "5, column 21 (/commands/lint/rules/info-defined): Rule info-defined: invalid severity 'fatal'; "
                 "the severities are error, err, warning, warn and off"},
           {"    rules:\n      info-defined: [Error, {}]\n",
            at + "5, column 22 (/commands/lint/rules/info-defined/0): Rule info-defined: invalid severity 'Error'; "
                 "the severities are error, err, warning, warn and off"},
           {"    rules:\n      info-defined: [error]\n",
            at + "5, column 21 (/commands/lint/rules/info-defined): Rule info-defined: a setting is a severity "
                 "word, or an array of the word and the options"},
           {"    rules:\n      schema-constraints: [warn, {strings: true}]\n",
            at + "5, column 44 (/commands/lint/rules/schema-constraints/1/strings): Rule schema-constraints: "
                 "Unknown option 'strings'; the options are integer, number, string, array, object"},
           {"    rules:\n      paths-max-count: [error, 0]\n",
            at + "5, column 32 (/commands/lint/rules/paths-max-count/1): Rule paths-max-count: Max path count "
                 "must be a positive number"},
       }) {
    SCOPED_TRACE(section);
    writeFile("lint.yaml", config(section));
    const RunResult result = run({"lint", "--config", "lint.yaml", "missing.yaml"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, message + "\n");
  }
}

TEST_F(LintRun, LineRecordsAndXmlAttributesKeepALineBreakInAFileName) {
  const std::string name = "two\nlines.yaml";
  writeFile(name, noSummary);
  writeFile("lint.yaml", config("    rules: {info-defined: error}\n"));
  const std::string dir = std::filesystem::canonical(workDir).string();
  for (const auto& [formatter, record] : std::initializer_list<std::pair<const char*, std::string>>{
           {"unix", dir + "/two\\nlines.yaml:3:3: Info summary is missing or empty. [Error/info-defined]\n"},
           {"visualstudio", dir + "/two\\nlines.yaml(3,3): error info-defined : Info summary is missing or empty.\n"},
           {"compact",
            dir + "/two\\nlines.yaml: line 3, col 3, Error - Info summary is missing or empty. (info-defined)\n"},
           {"checkstyle", "<file name=\"" + dir + "/two&#10;lines.yaml\">"},
           {"junit", "name=\"" + dir + "/two&#10;lines.yaml\">"}}) {
    SCOPED_TRACE(formatter);
    const RunResult result = run({"lint", "--config", "lint.yaml", "--formatter", formatter, name});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.out, ::testing::HasSubstr(record));
  }
}

TEST_F(LintRun, HelpListsTheFormattersRuleSetsAndExitStatuses) {
  const RunResult result = run({"lint", "--help"});
  EXPECT_EQ(result.status, 0);
  for (const char* text : {"checkstyle, compact, html, json, junit, stylish, tap, unix, visualstudio",
                           "all, json-api, recommended, strict", "Exit status: 0", "1 when one does",
                           "2 when the run could not do its job"}) {
    EXPECT_THAT(result.out, ::testing::HasSubstr(text));
  }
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
  // The written file is sorted: the report has nothing left to list.
  EXPECT_EQ(fixed.status, 0);
  EXPECT_EQ(fixed.out, "\n");
  EXPECT_EQ(readFile("pets.json"),
            "{\n"
            "  \"openapi\": \"3.1.0\",\n"
            "  \"paths\": {\"/accounts\": {}, \"/pets\": {}, \"x-owner\": \"pets\"},\n"
            "  \"info\": {\"title\": \"Pets\", \"version\": \"1.0.0\"}\n"
            "}\n");
  expectSecondFixRunIsClean("pets.json");

  // A path item given by reference stands where it is written: what the fix cannot put in
  // order is all the report lists, and it fails the run.
  writeFile("shared.yaml",
            "openapi: 3.1.0\n"
            "info: {title: Pets, version: 1.0.0}\n"
            "paths:\n"
            "  /c: {}\n"
            "  /b: {$ref: '#/components/pathItems/b'}\n"
            "  /a: {}\n"
            "components:\n"
            "  pathItems:\n"
            "    b: {}\n");
  const RunResult left = fixWith("{paths-sorted: error}", "shared.yaml");
  EXPECT_EQ(left.status, 1);
  EXPECT_NE(left.out.find("Paths are not sorted: /b"), std::string::npos) << left.out;
  EXPECT_EQ(left.out.find("/a"), std::string::npos) << left.out;
  EXPECT_NE(left.out.find("1 issues (1 errors, 0 warnings)"), std::string::npos) << left.out;
  EXPECT_EQ(left.out.find("auto-fixable"), std::string::npos) << left.out;
  const RunResult again = fixWith("{paths-sorted: error}", "shared.yaml");
  EXPECT_EQ(again.out, left.out);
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
  EXPECT_EQ(result.status, 2);
  // Named as given.
  EXPECT_EQ(result.err, "Failed to write file: pets.yaml (File too large)\n") << result.out;
  EXPECT_EQ(readFile("pets.yaml"), text);
  for (const auto& entry : std::filesystem::directory_iterator(workDir)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".pets.yaml.zarvane-")) << entry.path() << " left behind";
  }
}

// A line break the fix writes anew is the one that ends the line before it: in a document
// whose first line ends CR LF and the others LF, the new x-id line ends LF, and so does the
// line it follows, in an info object of one member or of several.
TEST_F(LintRun, FixEndsANewLineAsTheLineBeforeIt) {
  for (const std::string& info : {std::string("info:\n  title: Pets\n"),
                                  std::string("info:\n  title: Pets\n  version: 1.0.0\n")}) {
    SCOPED_TRACE(info);
    writeFile("pets.yaml", "openapi: 3.1.0\r\n" + info + "paths: {}\n");
    const RunResult fixed = fixWith("{id-defined: error}", "pets.yaml");
    EXPECT_EQ(fixed.status, 0) << fixed.out;
    const std::string text = readFile("pets.yaml");
    const std::size_t id = text.find("  x-id: ");
    ASSERT_NE(id, std::string::npos) << text;
    EXPECT_EQ(text.substr(0, id), "openapi: 3.1.0\r\n" + info);
    EXPECT_EQ(text.substr(text.find('\n', id)), "\npaths: {}\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 1);
  }
}

// --fix reads and writes whatever lint reads: a regular file whose name has no known
// extension is a document by its content, JSON or YAML, and is written back as such, its
// new line ended as the line before it (CR alone, CR LF).
TEST_F(LintRun, FixWritesAFileOfAnyNameInTheFormatItWasReadIn) {
  struct Case {
    std::string name, text, fixed;
  };
  const std::string yaml = "openapi: 3.1.0\ninfo:\n  title: Pets\n  version: 1.0.0\npaths: {}\n";
  const auto ended = [](std::string text, const std::string& lineBreak) {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + lineBreak.size())) {
      text.replace(at, 1, lineBreak);
    }
    return text;
  };
  const std::string yamlFixed = "openapi: 3.1.0\ninfo:\n  title: Pets\n  version: 1.0.0\n  x-id: UUID\npaths: {}\n";
  for (const auto& [name, text, fixed] : std::initializer_list<Case>{
           {"pets.txt", ended(yaml, "\r"), ended(yamlFixed, "\r")},
           {"pets.openapi", ended(yaml, "\r\n"), ended(yamlFixed, "\r\n")},
           {"pets", "{\"openapi\": \"3.1.0\", \"info\": {\"title\": \"Pets\", \"version\": \"1\"}, \"paths\": {}}\n",
            "{\"openapi\": \"3.1.0\", \"info\": {\"title\": \"Pets\", \"version\": \"1\", \"x-id\": \"UUID\"}, "
            "\"paths\": {}}\n"}}) {
    SCOPED_TRACE(name);
    writeFile(name, text);
    const RunResult result = fixWith("{id-defined: error}", name);
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    static const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_EQ(std::regex_replace(readFile(name), uuid, "UUID"), fixed);
    expectSecondFixRunIsClean(name);
  }
}

// Every variable of one server of many, its placeholders far from name order (v10 before v2),
// is read with what the document gives it: the misspelt descriptions are found where they
// stand, a variable the URL does not use among them, and a placeholder given twice is named
// as among a few.
TEST_F(LintRun, ReadsEachOfAServersManyVariables) {
  writeFile("spelling.yaml", config("    rules: {spell-check: [error, {dictionary: /usr/share/hunspell/en_US.dic, "
                                    "affix: /usr/share/hunspell/en_US.aff}]}\n"));
  const std::string dir = std::filesystem::canonical(workDir).string();
  for (const std::size_t count : {5000, 40000}) {
    SCOPED_TRACE(count);
    const std::set<std::size_t> misspelt = {1, count / 2, count - 2};
    // The first variable on line 3, one a line.
    const auto document = [&](const std::string& urlEnd, const std::string& extraVariable) {
      std::string url = "https://example.com";
      for (std::size_t index = 0; index < count; ++index) url += "/{v" + std::to_string(index) + "}";
      std::string text = R"({"openapi": "3.1.0", "info": {"title": "Hosts", "version": "1"}, "paths": {},)"
                         "\n" R"("servers": [{"url": ")" + url + urlEnd + R"(", "variables": {)" + "\n";
      for (std::size_t index = 0; index < count; ++index) {
        text += "\"v" + std::to_string(index) + R"(": {"default": "x")" +
                (misspelt.contains(index) ? R"(, "description": "The regoin")" : "") + "},\n";
      }
      return text + extraVariable + R"("last": {"default": "x"}}}]})" + "\n";
    };
    writeFile("hosts.json", document("/{last}", ""));
    const RunResult result = run({"lint", "--config", "spelling.yaml", "--formatter", "unix", "hosts.json"});
    EXPECT_EQ(result.status, 1) << result.err;
    std::string expected;
    for (const std::size_t index : misspelt) {
      expected += dir + "/hosts.json:" + std::to_string(3 + index) + ":" +
                  std::to_string(std::to_string(index).size() + 6) +
                  ": Misspelled description: 'regoin'. [Error/spell-check]\n";
    }
    EXPECT_EQ(result.out, expected + "\n3 problems\n");
    EXPECT_EQ(result.err, "");

    // A variable the URL does not use is read too, its misspelt description found.
    writeFile("unused.json",
              document("/{last}", "\"unused\": {\"default\": \"x\", \"description\": \"The regoin\"},\n"));
    const RunResult unused = run({"lint", "--config", "spelling.yaml", "--formatter", "unix", "unused.json"});
    EXPECT_EQ(unused.status, 1) << unused.err;
    EXPECT_EQ(unused.err, "");
    EXPECT_THAT(unused.out, ::testing::HasSubstr(dir + "/unused.json:" + std::to_string(3 + count) +
                                      ":11: Misspelled description: 'regoin'. [Error/spell-check]\n\n4 problems\n"));

    // Of the two repeats, the one the URL gives first is named.
    writeFile("repeated.json", document("/{v" + std::to_string(count - 1) + "}/{v0}/{last}", ""));
    const RunResult repeated = run({"lint", "repeated.json"});
    EXPECT_EQ(repeated.status, 2);
    EXPECT_EQ(repeated.err, "Problems in repeated.json:\nDuplicate server variable name: v" +
                                std::to_string(count - 1) + " at (2, 12)\n\n");
  }
}
