#include "zarvane_run.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

// What a terminal acts on: an escape sequence setting the title, a bell, a return that
// overwrites the line, the C1 control CSI (U+009B, ESC "[" in one character), and the
// bidirectional controls right-to-left override (U+202E) and left-to-right isolate (U+2066).
// As JSON escapes, with a NUL where the text is JSON; raw, for the command line and file names.
const std::string hostileJson = R"(\u001b]0;T\u0007\r\u0000\u009b2J\u202e\u2066)";
const std::string hostile = "\x1b]0;T\a\r\xC2\x9B" "2J\u202E\u2066";
const std::string hostileName = "h" + hostile + ".json";

std::string document(bool withOperation) {
  const std::string operation = withOperation ? R"({"get": {"summary": "S)" + hostileJson +
                                                    R"(", "responses": {"200": {"description": "ok"}}}})"
                                              : "{}";
  return R"({"openapi": "3.1.0", "info": {"title": "T)" + hostileJson + R"(", "version": "1", "x-audience": "A)" +
         hostileJson + R"("}, "paths": {"/a/b)" + hostileJson + R"(": )" + operation + R"(}, "components":)" +
         R"( {"schemas": {"S)" + hostileJson + R"(": {"type": "string", "description": "D)" + hostileJson + R"("}}}})";
}

// The controls a terminal would act on: every one but the line feed, DEL, the C1 and the
// bidirectional controls.
std::string rawControls(std::string_view text) {
  std::string found;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0U;
    const auto third = at + 2 < text.size() ? static_cast<unsigned char>(text[at + 2]) : 0U;
    if ((byte < 0x20 && byte != '\n') || byte == 0x7f) found += std::to_string(byte) + " ";
    if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) found += "C1 ";
    if ((byte == 0xD8 && next == 0x9C) ||
        (byte == 0xE2 && ((next == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE))) ||
                          (next == 0x81 && third >= 0xA6 && third <= 0xA9)))) {
      found += "bidi ";
    }
  }
  return found;
}

struct Case {
  std::string name;
  std::vector<std::string> arguments;
  int status;
};

}  // namespace

using HostileText = ZarvaneRun;

// Every command and report format, with the hostile text in the document's keys and values, in
// references and formats, in the configuration, in file names and on the command line: no
// stream passes a control on raw, and each shows the text escaped.
TEST_F(HostileText, NoCommandPassesAControlOnToTheTerminal) {
  writeFile(hostileName, document(true));
  writeFile("new.json", document(false));
  writeFile("lint.yaml", "version: '1.0'\ncommands:\n  lint:\n    rules: {paths-max-depth: [error, 1], "
                         "audience-defined: error}\n");
  const auto withText = [](std::string_view before, std::string_view after) {
    return std::string(before) + hostileJson + std::string(after);
  };
  writeFile("reference.json", withText(R"({"openapi": "3.1.0", "info": {"title": "T", "version": "1"}, "paths": {},
    "components": {"schemas": {"A": {"$ref": "#/components/schemas/B)", R"("}}}})"));
  writeFile("kind.json", withText(R"({"openapi": "3.1.0", "info": {"title": "T", "version": "1"}, "paths": {"/a":
    {"get": {"responses": {"200": {"$ref": "#/components/schemas/B)", R"("}}}}},
    "components": {"schemas": {"B)" + hostileJson + R"(": {}}}})"));
  writeFile("format.json", withText(R"({"openapi": "3.1.0", "info": {"title": "T", "version": "1"}, "paths": {},
    "components": {"schemas": {"A": {"type": "string", "format": "f)", R"("}}}})"));
  writeFile("version.json", withText(R"({"openapi": "3.1.0)", R"(", "info": {"title": "T", "version": "1"}})"));
  writeFile("repeated.yaml", "openapi: 3.1.0\ninfo: {title: T, version: '1'}\npaths: {}\ncomponents:\n"
                             "  schemas: {\"K\\e\\a\\r\\x9b\\u202E\": {}, \"K\\e\\a\\r\\x9b\\u202E\": {}}\n");
  writeFile("key.yaml", "version: '1.0'\ncommands:\n  lint: {\"k\\e\\a\\r\\x9b\\u202E\\u2066\": 1}\n"
                        "  diff: {\"k\\e\\a\\r\\x9b\\u202E\\u2066\": 1}\n");
  writeFile("rule.yaml", "version: '1.0'\ncommands:\n  lint: {rules: {\"r\\e\\a\\r\\x9b\\u202E\\u2066\": error}}\n");
  writeFile("set.yaml", "version: '1.0'\ncommands:\n  lint: {extends: [\"s\\e\\a\\r\\x9b\\u202E\\u2066\"]}\n");
  writeFile("data.yaml", "version: '1.0'\ncommands:\n  generate: {data: {\"k\\e\\a\\r\\x9b\\u202E\\u2066\": 1}}\n");
  writeFile("root" + hostile + ".json", "[1]");

  std::vector<Case> cases;
  for (const char* formatter :
       {"checkstyle", "compact", "html", "json", "junit", "stylish", "tap", "unix", "visualstudio"}) {
    cases.push_back({std::string("lint ") + formatter,
                     {"lint", "--config", "lint.yaml", "--formatter", formatter, hostileName}, 1});
  }
  for (const char* report : {"status", "changelog", "detailed"}) {
    for (const char* formatter : {"html", "json", "markdown", "stylish", "unix", "visualstudio"}) {
      cases.push_back({std::string("diff ") + report + " " + formatter,
                       {"diff", "--report", report, "--formatter", formatter, hostileName, "new.json"}, 1});
    }
  }
  const std::vector<Case> refusals = {
      {"unresolved reference", {"lint", "reference.json"}, 2},
      {"reference to another kind", {"diff", "kind.json", "kind.json"}, 2},
      {"unknown format", {"lint", "format.json"}, 2},
      {"repeated key", {"lint", "repeated.yaml"}, 2},
      {"unsupported version", {"diff", "version.json", "version.json"}, 2},
      {"configuration's unknown key", {"lint", "--config", "key.yaml", hostileName}, 2},
      {"configuration's unknown key, diff", {"diff", "--config", "key.yaml", hostileName, hostileName}, 2},
      {"unknown rule", {"lint", "--config", "rule.yaml", hostileName}, 2},
      {"unknown rule set", {"lint", "--config", "set.yaml", hostileName}, 2},
      {"unknown lint formatter", {"lint", "--formatter", hostile, hostileName}, 2},
      {"unknown diff formatter", {"diff", "--formatter", hostile, hostileName, hostileName}, 2},
      {"missing file", {"lint", "missing" + hostile + ".json"}, 2},
      {"root no object", {"format", "root" + hostile + ".json"}, 1},
      {"i18n", {"i18n", hostileName}, 0},
      {"i18n of a missing file", {"i18n", "missing" + hostile + ".json"}, 1},
      {"generate data", {"generate", "data", "--pointer", "/components/schemas/S" + hostile, "--output",
                         "out.json", hostileName}, 1},
      {"generate data's configuration", {"generate", "data", "--config", "data.yaml", "--pointer", "/info",
                                          "--output", "out.json", hostileName}, 1},
      {"generate a server", {"generate", "server", "express", "--output", "server", "reference.json"}, 1},
      {"license of a library", {"license", "--library", hostile}, 1},
  };
  cases.insert(cases.end(), refusals.begin(), refusals.end());
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const RunResult result = run(testCase.arguments);
    EXPECT_EQ(result.status, testCase.status) << result.err;
    EXPECT_EQ(rawControls(result.out), "");
    EXPECT_EQ(rawControls(result.err), "");
    // The text is there, escaped (as JSON does, or as a reference in XML and HTML), but in
    // the status report, which holds none.
    if (testCase.name.starts_with("diff status")) continue;
    EXPECT_THAT(result.out + result.err, ::testing::AnyOf(::testing::HasSubstr("\\u202e"),
                                                          ::testing::HasSubstr("&#x202e;")));
  }
}

// The messages of refusals name the file, the place and the problem in a user's words.
TEST_F(HostileText, RefusalsSayWhatWentWrong) {
  writeFile("kind.yaml", "openapi: 3.0.3\ninfo: {title: t, version: '1'}\npaths:\n  /a:\n    get:\n      responses:\n"
                         "        '400': {$ref: '#/components/schemas/BadRequest'}\n"
                         "components:\n  schemas:\n    BadRequest: {type: object}\n");
  std::string deep = "a:\n";
  for (int level = 1; level <= 1000; ++level) deep += std::string(level, ' ') + "k:\n";
  writeFile("deep.yaml", deep);
  writeFile("format.yaml", "openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths: {}\n"
                           "components: {schemas: {A: {type: string, format: money}}}\n");
  writeFile("ok.yaml", "openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths: {}\n"
                       "components: {schemas: {A: {type: string}}}\n");
  const std::string customFormats = "\nWARNING: Looks like this schema uses custom schema formats.";
  struct Refusal {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  for (const auto& [arguments, status, err] : std::vector<Refusal>{
           {{"lint", "kind.yaml"},
            2,
            "Problems in kind.yaml:\nReference #/components/schemas/BadRequest points to a schema where a response "
            "is expected at (7, 16)\n\n"},
           {{"lint", "/proc/self/mem"}, 2, "Cannot read file: /proc/self/mem (Input/output error)\n"},
           {{"lint", "deep.yaml"},
            2,
            "Failed to parse YAML in deep.yaml at line 1001, column 1001: collections nest deeper than 1000 levels "
            "(while parsing at line 1001, column 1001)\n"},
           {{"lint", "format.yaml"}, 2, "Problems in format.yaml:\nUnknown format: money in format.yaml at (4, 50)\n"},
           {{"generate", "data", "--pointer", "/components/schemas/Z", "--output", "out.json", "ok.yaml"},
            1,
            "Schema not found at /components/schemas/Z in ok.yaml\n"},
           {{"generate", "data", "--pointer", "/components/schemas/A", "-n", "0", "--output", "out.json", "ok.yaml"},
            1,
            "Quantity is not a positive number\n"},
       }) {
    SCOPED_TRACE(arguments.back());
    const RunResult result = run(arguments);
    EXPECT_EQ(result.status, status);
    // The custom formats' advice follows the one list of problems.
    EXPECT_EQ(result.err.substr(0, result.err.find(customFormats)), err);
  }
}

// A NUL in a name a refusal quotes, from a configuration or a document, is shown as \u0000:
// the rest of the message, read as text up to its first NUL, is printed too.
TEST_F(HostileText, RefusalsQuotingANulPrintTheWholeMessage) {
  writeFile("ok.yaml", "openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths: {}\n");
  writeFile("key.yaml", "version: '1.0'\ncommands:\n  lint: {\"k\\0x\": 1}\n");
  writeFile("rule.yaml", "version: '1.0'\ncommands:\n  lint: {rules: {\"r\\0x\": error}}\n");
  writeFile("set.yaml", "version: '1.0'\ncommands:\n  lint: {extends: [\"s\\0x\"]}\n");
  writeFile("repeated.yaml", "openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths: {}\n"
                             "components: {schemas: {\"K\\0x\": {}, \"K\\0x\": {}}}\n");
  writeFile("repeated.json", R"({"openapi": "3.1.0", "a\u0000x": 1, "a\u0000x": 2})");
  for (const auto& [arguments, err] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"lint", "--config", "key.yaml", "ok.yaml"},
            "Invalid configuration file key.yaml at line 3, column 18 (/commands/lint/k\\u0000x): Unknown key "
            "'k\\u0000x' in the lint section; the keys are extends and rules\n"},
           {{"lint", "--config", "rule.yaml", "ok.yaml"},
            "Invalid configuration file rule.yaml at line 3, column 26 (/commands/lint/rules/r\\u0000x): Unknown rule "
            "'r\\u0000x'\n"},
           {{"lint", "--config", "set.yaml", "ok.yaml"},
            "Invalid configuration file set.yaml at line 3, column 20 (/commands/lint/extends/0): Unknown rule set "
            "'s\\u0000x'; the rule sets are all, json-api, recommended, strict\n"},
           {{"lint", "repeated.yaml"},
            "Failed to parse YAML in repeated.yaml at line 4, column 36: duplicate key 'K\\u0000x'\n"},
           {{"lint", "repeated.json"},
            "JSON parse error in repeated.json at line 1, column 37: duplicate key 'a\\u0000x'\n"},
       }) {
    SCOPED_TRACE(arguments.back());
    const RunResult result = run(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, err);
  }
}

// A pipe read by lint --fix has nothing left to write the fixes into. Its writer waits before
// the run starts, as a shell's does: the run reads the pipe once, the one text it holds.
TEST_F(HostileText, FixingAPipeSaysItIsNotARegularFile) {
  const std::filesystem::path pipe = workDir / "pipe.yaml";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  writeFile("lint.yaml", "version: '1.0'\ncommands: {lint: {rules: {tags-sorted: error}}}\n");
  // A writer left without its reader gets an error, not a signal that would end the test.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  // Sorting the tags is a fix that changes the document.
  std::thread writer([&pipe] {
    std::ofstream(pipe) << "openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths: {}\ntags: [{name: b}, {name: a}]\n";
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const pid_t child = start({"lint", "--config", "lint.yaml", "--fix", "pipe.yaml"});
  // A run that waits for a second writer fails the test instead of hanging it.
  for (int wait = 0; wait < 1000 && !hasExited(child); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!hasExited(child)) ::kill(child, SIGKILL);
  const RunResult result = finish(child);
  // A writer still waiting for a reader is let go.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  writer.join();
  ::close(reader);
  std::signal(SIGPIPE, previous);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "Cannot auto-fix " + pipe.string() + ": it is not a regular file\n");
}
