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
           // anchored literal prefixes, which are told without the matcher
           {"^x-", "y-x-", false, false},
           {"^x-$", "x-", true, true},
           {"^ab?c", "ac", true, true},
           {"^a*b", "b", true, true},
           {"^a|b", "cb", true, false},
           {"^\\/p", "/p", true, true},
           {"^", "abc", true, false},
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

// Patterns are read as ECMAScript reads them with the "u" flag: on code points, with
// Unicode property classes.
TEST(EcmaScriptRegex, ReadsCodePointsAndUnicodeProperties) {
  struct Case {
    std::string_view pattern, text;
    bool whole;
  };
  for (auto [pattern, text, whole] : std::initializer_list<Case>{
           {"^\\p{L}+$", "\u00e9t\u00e9", true},
           {"^\\p{Letter}+$", "\u0416\u4e2d", true},
           {"^\\p{L}+$", "a1", false},
           {"^\\P{L}+$", "12 !", true},
           {"^\\P{L}$", "\u00e9", false},
           {"^\\p{Lu}\\p{Ll}+$", "\u00c9cole", true},
           {"^\\p{Nd}+$", "\u0663\u0664", true},
           {"^\\p{gc=Decimal_Number}$", "7", true},
           {"^\\p{Script=Greek}+$", "\u03b1\u03b2", true},
           {"^\\p{sc=Grek}+$", "ab", false},
           {"^\\p{scx=Hira}$", "\u30fc", true},  // the prolonged sound mark serves Hiragana too
           {"^[\\p{L}\\d_-]+$", "\u00fcber_1-x", true},
           {"^[^\\P{Lu}]$", "\u00c9", true},  // a negated complement inside a class
           {"^.$", "\U0001F600", true},          // "." takes one code point, not one byte
           {"^\\u00e9$", "\u00e9", true},
           {"^\\uD83D\\uDE00$", "\U0001F600", true},  // a surrogate pair is one code point
           {"^\\u{1F600}$", "\U0001F600", true},
           {"^\\d$", "\u0663", false},  // \d is ASCII only
           {"^\\w+$", "\u00e9", false},
           {"^\\s$", "\u00a0", true},
           {"^(?<year>\\d{4})-\\k<year>$", "2024-2024", true},
           {"^(?<year>\\d{4})-\\k<year>$", "2024-2025", false},
           {"^(?<\u00e9>a)\\k<\u00e9>$", "aa", true},
           {"^[]$", "", false},
           {"^[^]$", "\n", true},
           {"a$", "a\n", false},
       }) {
    SCOPED_TRACE(pattern);
    EXPECT_EQ(EcmaScriptRegex(pattern).matchesWholeText(text), whole);
  }
}

TEST(EcmaScriptRegex, RefusesWhatEcmaScriptRefuses) {
  for (std::string_view pattern : {"\\a", "\\e", "\\z", "\\Z", "\\A", "\\p{Latin}", "\\p{L", "\\p{Script=Elvish}",
                                   "\\k<x>", "[\\B]", "\\c1", "\\x4", "\\u{110000}", "\xff"}) {
    SCOPED_TRACE(pattern);
    EXPECT_THROW(EcmaScriptRegex{pattern}, InvalidPatternError);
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
