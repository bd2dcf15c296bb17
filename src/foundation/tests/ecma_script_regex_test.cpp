#include "foundation/src/ecma_script_regex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace zarvane {
namespace {

constexpr std::size_t megabyte = 1'000'000;

TEST(EcmaScriptRegex, SearchesAndMatchesWholeText) {
  struct Case {
    std::string_view pattern, text;
    bool found, whole;
  };
  for (auto [pattern, text, found, whole] : std::initializer_list<Case>{
           {"a", "cat", true, false},
           {"^a$", "cat", false, false},
           {"^c.t$", "cat", true, true},
           {"x-.*", "x-a", true, true},
           {"^x-", "x-a", true, false},
           {"a.c", "a\nc", false, false},  // "." stops at a line break
           {"^b", "a\nb", false, false},   // "^" anchors at the start of the text only
           {"[0-9]{2,3}", "1234", true, false},
           {"(?:ab)+", "abab", true, true},
           {"\\d+", "", false, false},
           {"", "", true, true},
       }) {
    SCOPED_TRACE(pattern);
    const EcmaScriptRegex expression(pattern);
    EXPECT_EQ(expression.search(text), found);
    EXPECT_EQ(expression.matchesWholeText(text), whole);
  }
}

TEST(EcmaScriptRegex, RefusesInvalidPatterns) {
  for (std::string_view pattern : {"(x", "[", "a)", "*a", "a{2,1}", "\\"}) {
    SCOPED_TRACE(pattern);
    try {
      EcmaScriptRegex expression(pattern);
      ADD_FAILURE() << "compiled";
    } catch (const InvalidPatternError& error) {
      EXPECT_THAT(error.what(), ::testing::StartsWith("Invalid regular expression '" + std::string(pattern) + "': "));
    }
  }
}

TEST(EcmaScriptRegex, LongTextNeverOverflowsTheStack) {
  const std::string letters(megabyte, 'a');
  EXPECT_TRUE(EcmaScriptRegex("^[a-z]+$").search(letters));
  EXPECT_TRUE(EcmaScriptRegex("a*").matchesWholeText(letters));
  EXPECT_FALSE(EcmaScriptRegex("b").search(letters));
  // Backtracking state for every character outgrows the engine's bound: an error, not a crash.
  EXPECT_THROW(EcmaScriptRegex("^([a-z]|-)+$").search(letters), PatternTooComplexError);
  EXPECT_THROW(EcmaScriptRegex("([a-z]|-)+").matchesWholeText(letters), PatternTooComplexError);
}

TEST(EcmaScriptRegex, GivesUpOnCatastrophicBacktracking) {
  const std::string ambiguous = std::string(40, 'a') + "!";
  EXPECT_THROW(EcmaScriptRegex("^(a+)+$").search(ambiguous), PatternTooComplexError);
  EXPECT_THROW(EcmaScriptRegex("(a|aa)+").matchesWholeText(ambiguous), PatternTooComplexError);
}

TEST(EcmaScriptRegex, LargePatternsCompileWithoutOverflow) {
  // The parser bounds its nesting depth: a deep pattern is refused, a shallower one runs.
  const std::size_t deep = megabyte / 2;
  EXPECT_THROW(EcmaScriptRegex(std::string(deep, '(') + "a" + std::string(deep, ')')), InvalidPatternError);
  EXPECT_THROW(EcmaScriptRegex(std::string(deep, '[')), InvalidPatternError);
  EXPECT_TRUE(EcmaScriptRegex(std::string(300, '(') + "a" + std::string(300, ')')).matchesWholeText("a"));
  // Long flat patterns and large counted repetitions are neither recursed on nor copied.
  std::string alternatives = "a";
  while (alternatives.size() < megabyte) alternatives += "|a";
  EXPECT_TRUE(EcmaScriptRegex(alternatives).matchesWholeText("a"));
  EXPECT_TRUE(EcmaScriptRegex(std::string(megabyte, 'a')).matchesWholeText(std::string(megabyte, 'a')));
  EXPECT_TRUE(EcmaScriptRegex("(a{600}){600}").matchesWholeText(std::string(360'000, 'a')));
}

}  // namespace
}  // namespace zarvane
