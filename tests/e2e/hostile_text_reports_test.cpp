#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

// A path key holding an escape sequence, a bell, a carriage return and a NUL, written in
// JSON since YAML has no raw form for the NUL.
const std::string hostilePath = R"(/a/b\u001b[2J\u0007\r\u0000c)";

std::string documentWithPath(bool withOperation) {
  const std::string operation = withOperation ? R"({"get": {"responses": {"200": {"description": "ok"}}}})" : "{}";
  return R"({"openapi": "3.1.0", "info": {"title": "T", "version": "1"}, "paths": {")" + hostilePath + R"(": )" +
         operation + "}}";
}

// Line feeds and tabs lay a report out; any other control character would reach the terminal.
std::string rawControlCharacters(const std::string& text) {
  std::string found;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7f) found += std::to_string(byte) + " ";
  }
  return found;
}

}  // namespace

using HostileTextReports = ZarvaneRun;

TEST_F(HostileTextReports, NoReportPassesAControlCharacterOfTheDocumentToTheTerminal) {
  writeFile("old.json", documentWithPath(true));
  writeFile("new.json", documentWithPath(false));
  writeFile("lint.yaml", "version: '1.0'\ncommands:\n  lint:\n    rules: {paths-max-depth: [error, 1]}\n");
  for (const char* formatter :
       {"checkstyle", "compact", "html", "json", "junit", "stylish", "tap", "unix", "visualstudio"}) {
    SCOPED_TRACE(formatter);
    const RunResult result = run({"lint", "--config", "lint.yaml", "--formatter", formatter, "old.json"});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.out, ::testing::HasSubstr("/a/b"));
    EXPECT_EQ(rawControlCharacters(result.out), "");
  }
  for (const char* report : {"changelog", "detailed"}) {
    for (const char* formatter : {"html", "json", "markdown", "stylish", "unix", "visualstudio"}) {
      SCOPED_TRACE(std::string(report) + " " + formatter);
      const RunResult result = run({"diff", "--report", report, "--formatter", formatter, "old.json", "new.json"});
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(rawControlCharacters(result.out), "");
    }
  }
}
