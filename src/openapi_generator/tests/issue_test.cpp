/*
 * Pins the exact text that a list of issues prints to stderr: the order of the lines, the padding
 * of the columns, the colour sequences and the escaping of the file name. The printing tests go
 * through one helper that switches colour for std::cerr, captures what is printed and hands it
 * back as a string. The severity words are checked on their own at the end.
 */
#include "openapi_generator/src/issue.h"

#include "foundation/src/term_color_setter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace zarvane::openapi_generator {
namespace {

using enum IssueSeverity;

// The colour setting belongs to the shared std::cerr, so it is set before the capture and switched
// off again afterwards; otherwise a coloured case would carry over into the next test.
std::string printed(const std::vector<Issue>& issues, bool colored = true, std::string_view file = "api.yaml") {
  terminal::enableColors(std::cerr, colored);
  testing::internal::CaptureStderr();
  print(issues, file);
  std::string text = testing::internal::GetCapturedStderr();
  terminal::enableColors(std::cerr, false);
  return text;
}

// Column widths follow the issues at hand: "api.yaml:120:2" has 14 characters, so "api.yaml:3:14"
// with 13 gets one more space, and Info is padded to the width of Error.
TEST(IssuePrinter, SortsByPlaceThenSeverityAndAlignsTheColumns) {
  struct Case {
    std::vector<Issue> issues;
    std::string out;
  };
  for (const auto& [issues, out] : std::vector<Case>{
           {{}, ""},
           {{{Error, "late", 120, 2}, {Info, "early", 3, 14}},
            "\x1b[37mapi.yaml:3:14  Info  early\n\x1b[0m\x1b[31mapi.yaml:120:2 Error late\n\x1b[0m"},
           // Same place: the lower severity first; equal keys keep their order.
           {{{Fatal, "b", 1, 1}, {Warning, "a", 1, 1}, {Fatal, "c", 1, 1}},
            "\x1b[33mapi.yaml:1:1 Warning a\n\x1b[0m\x1b[31mapi.yaml:1:1 Fatal   b\n\x1b[0m"
            "\x1b[31mapi.yaml:1:1 Fatal   c\n\x1b[0m"},
           // No position sorts first and names the file alone.
           {{{Warning, "placed", 1, 1}, {Error, "nowhere"}},
            "\x1b[31mapi.yaml     Error   nowhere\n\x1b[0m\x1b[33mapi.yaml:1:1 Warning placed\n\x1b[0m"},
       }) {
    EXPECT_EQ(printed(issues), out);
  }
}

TEST(IssuePrinter, WritesNoColoursWhereTheStreamTakesNone) {
  EXPECT_EQ(printed({{Error, "late", 120, 2}, {Info, "early", 3, 14}}, false),
            "api.yaml:3:14  Info  early\napi.yaml:120:2 Error late\n");
}

// A file name cannot break a line into two, nor hide the place behind a control sequence.
TEST(IssuePrinter, EscapesTheFileNameOntoOneLine) {
  const std::string text = printed({{Warning, "lost", 2, 3}}, false, "a\nb\x1b.yaml");
  // The single newline allowed is the one that ends the issue's line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
  EXPECT_NE(text.find(":2:3 Warning lost\n"), std::string::npos) << text;
}

TEST(IssueSeverity, HasItsWord) {
  EXPECT_EQ(issueSeverityToString(Info), "Info");
  EXPECT_EQ(issueSeverityToString(Warning), "Warning");
  EXPECT_EQ(issueSeverityToString(Error), "Error");
  EXPECT_EQ(issueSeverityToString(Fatal), "Fatal");
}

}  // namespace
}  // namespace zarvane::openapi_generator
