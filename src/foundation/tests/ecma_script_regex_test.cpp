#include "foundation/src/ecma_script_regex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/tests/temporary_directory.h"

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

std::string repeated(std::string_view text, std::size_t times) {
  std::string result;
  for (std::size_t i = 0; i < times; ++i) result += text;
  return result;
}

TEST(EcmaScriptRegex, GivesUpOnCatastrophicBacktracking) {
  const std::string ambiguous = std::string(40, 'a') + "!";
  EXPECT_THROW(EcmaScriptRegex("^(a+)+$").search(ambiguous), PatternTooComplexError);
  EXPECT_THROW(EcmaScriptRegex("(a|aa)+").matchesWholeText(ambiguous), PatternTooComplexError);
  // Near misses of long patterns: each would backtrack for minutes within the engine's own bound.
  const EcmaScriptRegex optionalLetters(repeated("([ab]?)", 200));
  EXPECT_THROW(optionalLetters.matchesWholeText(std::string(200, 'b') + "!"), PatternTooComplexError);
  const EcmaScriptRegex shortWords(repeated("[a-z]{2,5}", 500));
  for (const std::string& nearMiss : {std::string(999, 'a'), std::string(2501, 'a'), std::string(1000, 'a') + "1"}) {
    SCOPED_TRACE(nearMiss.size());
    EXPECT_THROW(shortWords.matchesWholeText(nearMiss), PatternTooComplexError);
  }
}

// A text that the greedy way matches at once is matched, however many ways the pattern
// would have to try if it took the shortest repetitions first.
TEST(EcmaScriptRegex, MatchesGreedilyWithoutBacktracking) {
  const EcmaScriptRegex optionalLetters(repeated("([ab]?)", 200));
  EXPECT_TRUE(optionalLetters.matchesWholeText(std::string(200, 'b')));
  EXPECT_TRUE(optionalLetters.search(std::string(200, 'b')));
  EXPECT_TRUE(EcmaScriptRegex(repeated("[a-z]{2,5}", 500)).matchesWholeText(std::string(2500, 'x')));
  EXPECT_TRUE(EcmaScriptRegex("^" + repeated("b?", 300) + "$").search(std::string(300, 'b')));
}

// ECMAScript as node reads it with the "u" flag is the oracle for character classes: which
// of them are refused, and which characters each one holds. A "-" is a member of its own
// first, last, right after a range or after a class escape; a range may not end at a class
// escape nor run backwards.
class EcmaScriptRegexAsNodeReadsIt : public TemporaryDirectoryTest {
 protected:
  // One line per pattern: "error", or a digit per text telling whether the pattern finds it.
  static std::string ourFindings(const std::vector<std::string>& patterns, const std::vector<std::string>& texts) {
    std::string findings;
    for (const std::string& pattern : patterns) {
      try {
        const EcmaScriptRegex expression(pattern);
        for (const std::string& text : texts) findings += expression.search(text) ? '1' : '0';
      } catch (const InvalidPatternError&) {
        findings += "error";
      }
      findings += '\n';
    }
    return findings;
  }

  std::string nodeFindings(const std::vector<std::string>& patterns, const std::vector<std::string>& texts) const {
    const auto lines = [](const std::vector<std::string>& items) {
      std::string joined;
      for (const std::string& item : items) joined += item + '\n';
      return joined;
    };
    store(path("patterns.txt"), lines(patterns));
    store(path("texts.txt"), lines(texts));
    store(path("find.js"), R"(
const fs = require('fs');
const [patterns, texts] = [2, 3].map((i) => fs.readFileSync(process.argv[i], 'utf8').split('\n').slice(0, -1));
for (const pattern of patterns) {
  let line;
  try {
    const expression = new RegExp(pattern, 'u');
    line = texts.map((text) => (expression.test(text) ? '1' : '0')).join('');
  } catch (error) {
    line = 'error';
  }
  console.log(line);
})");
    const std::string command = "node '" + path("find.js").string() + "' '" + path("patterns.txt").string() + "' '" +
                                path("texts.txt").string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    if (pipe == nullptr) return {};
    std::string output;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
    EXPECT_EQ(pclose(pipe), 0) << output;
    return output;
  }
};

TEST_F(EcmaScriptRegexAsNodeReadsIt, DashesAndRangesInCharacterClasses) {
  const std::vector<std::string> texts = {"-", "_", " ", "a", "x", "5", "b", "A", "\\", "[", "]", "\b", "\u00e9", "\U0001F600"};
  const std::vector<std::string> patterns = {
      "[a-z0-9-_ ]", "^[a-z0-9-_ ]+$", "[a-z-]", "[a-b-c]", "[a-b-]", "[-a]", "[a-]", "[-]", "[^-]", "[^a-z-]",
      "[^-a-]", "[--a]", "[!--]", "[\\-]", "[\\w-]", "[\\d-]", "[-\\d]", "[\\D-]", "[\\p{Lu}-]", "^[\\w.-]+$",
      "[\\x41-\\x43]", "[\\u{1F600}-\\u{1F64F}]", "[\\uD83D\\uDE00-\\u{1F64F}]", "[\\u00e0-\\u00ff]",
      "[\u00e0-\u00ff]", "[[-\\]]", "[\\^-a]", "[\\]-a]", "[\\b-\\n]", "[\\0-\\x1f]", "[\\cA-\\cZ]",
      // refused: backwards ranges, and ranges ending at a class escape
      "[a--]", "[z-a]", "[\\u{1F64F}-\\u{1F600}]", "[\\d-x]", "[a-\\d]", "[a\\w-b]", "[\\s-\\S]",
      "[\\p{L}-z]", "^[\\w-.]+$", "[a-z", "[a-"};
  const std::string ours = ourFindings(patterns, texts);
  const std::string node = nodeFindings(patterns, texts);
  std::size_t ourLine = 0;
  std::size_t nodeLine = 0;
  for (const std::string& pattern : patterns) {
    SCOPED_TRACE(pattern);
    const std::size_t ourEnd = ours.find('\n', ourLine);
    const std::size_t nodeEnd = node.find('\n', nodeLine);
    ASSERT_NE(nodeEnd, std::string::npos) << node;
    EXPECT_EQ(ours.substr(ourLine, ourEnd - ourLine), node.substr(nodeLine, nodeEnd - nodeLine));
    ourLine = ourEnd + 1;
    nodeLine = nodeEnd + 1;
  }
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
