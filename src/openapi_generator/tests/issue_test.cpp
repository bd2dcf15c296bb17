#include "openapi_generator/src/issue.h"

#include "foundation/src/term_color_setter.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace zarvane::openapi_generator {
namespace {

using enum IssueSeverity;

std::string printed(const std::vector<Issue>& issues, bool colored = true) {
  terminal::enableColors(std::cerr, colored);
  testing::internal::CaptureStderr();
  print(issues);
  std::string text = testing::internal::GetCapturedStderr();
  terminal::enableColors(std::cerr, false);
  return text;
}

TEST(IssuePrinter, SortsByPlaceThenSeverityAndAlignsTheColumns) {
  struct Case {
    std::vector<Issue> issues;
    std::string out;
  };
  for (const auto& [issues, out] : std::vector<Case>{
           {{}, ""},
           {{{Error, "late", 120, 2}, {Info, "early", 3, 14}},
            "\x1b[37m3:14  Info  early\n\x1b[0m\x1b[31m120:2 Error late\n\x1b[0m"},
           // Same place: the lower severity first; equal keys keep their order.
           {{{Fatal, "b", 1, 1}, {Warning, "a", 1, 1}, {Fatal, "c", 1, 1}},
            "\x1b[33m1:1 Warning a\n\x1b[0m\x1b[31m1:1 Fatal   b\n\x1b[0m\x1b[31m1:1 Fatal   c\n\x1b[0m"},
           // No position sorts first and shows as -1.
           {{{Warning, "placed", 1, 1}, {Error, "nowhere"}},
            "\x1b[31m-1:-1 Error   nowhere\n\x1b[0m\x1b[33m1:1   Warning placed\n\x1b[0m"},
       }) {
    EXPECT_EQ(printed(issues), out);
  }
}

TEST(IssuePrinter, WritesNoColoursWhereTheStreamTakesNone) {
  EXPECT_EQ(printed({{Error, "late", 120, 2}, {Info, "early", 3, 14}}, false), "3:14  Info  early\n120:2 Error late\n");
}

TEST(IssueSeverity, HasItsWord) {
  EXPECT_EQ(issueSeverityToString(Info), "Info");
  EXPECT_EQ(issueSeverityToString(Warning), "Warning");
  EXPECT_EQ(issueSeverityToString(Error), "Error");
  EXPECT_EQ(issueSeverityToString(Fatal), "Fatal");
}

}  // namespace
}  // namespace zarvane::openapi_generator
