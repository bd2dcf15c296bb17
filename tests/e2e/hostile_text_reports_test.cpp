#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// A path key holding an escape sequence, a bell, a carriage return, a NUL and the C1 control
// CSI (U+009B, ESC "[" in one character), written in JSON since YAML has no raw form for the NUL.
const std::string hostilePath = R"(/a/b\u001b[2J\u0007\r\u0000c\u009b2Jd)";

std::string documentWithPath(bool withOperation) {
  const std::string operation = withOperation ? R"({"get": {"responses": {"200": {"description": "ok"}}}})" : "{}";
  return R"({"openapi": "3.1.0", "info": {"title": "T", "version": "1"}, "paths": {")" + hostilePath + R"(": )" +
         operation + "}}";
}

// Line feeds and tabs lay a report out; any other control character would reach the terminal.
// The C1 controls (U+0080 to U+009F, two bytes in UTF-8) are looked for in text reports only:
// JSON and XML hold them as they are, as their readers expect.
std::string rawControlCharacters(const std::string& text, bool textReport) {
  std::string found;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7f) found += std::to_string(byte) + " ";
    const bool c1 = byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[at + 1]) <= 0x9F;
    if (c1 && textReport) found += "C2 " + std::to_string(static_cast<unsigned char>(text[at + 1])) + " ";
  }
  return found;
}

bool isTextReport(std::string_view formatter) {
  return formatter != "json" && formatter != "checkstyle" && formatter != "junit";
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
    EXPECT_EQ(rawControlCharacters(result.out, isTextReport(formatter)), "");
  }
  for (const char* report : {"changelog", "detailed"}) {
    for (const char* formatter : {"html", "json", "markdown", "stylish", "unix", "visualstudio"}) {
      SCOPED_TRACE(std::string(report) + " " + formatter);
      const RunResult result = run({"diff", "--report", report, "--formatter", formatter, "old.json", "new.json"});
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(rawControlCharacters(result.out, isTextReport(formatter)), "");
    }
  }
}
