/*
 * Feeds small regular expressions to the test string generator and compares the strings, warnings
 * and errors that come back with expected ones, mostly as exact lists in which order counts.
 * engineStrings runs the whole engine and testStrings cuts off what precedes the "BEGIN" marker,
 * while Stages exposes the automaton and the paths found in it. The last tests call
 * matching_test_strings and check strings it returns with zarvane::EcmaScriptRegex. Oversized and
 * heavily nested patterns check that the output stays bounded.
 */
#include <gtest/gtest.h>

#include "foundation/src/ecma_script_regex.h"
#include "regex_test_strings/src/engine_stages.h"
#include "regex_test_strings/src/run_engine.h"

namespace {

using Strings = std::vector<std::string>;

// The four options after the base stay off in these tests. The result is one flat list: warnings,
// "BEGIN" and the test strings, or a single error string.
Strings engineStrings(const std::string& pattern, const std::string& base = "abc") {
  return run_engine(pattern, base, false, false, false, false);
}

// The strings after "BEGIN".
Strings testStrings(const std::string& pattern) {
  Strings result = engineStrings(pattern);
  const auto begin = std::find(result.begin(), result.end(), "BEGIN");
  // An error result has no marker and is returned whole, so a failed comparison shows the error
  // text.
  if (begin == result.end()) return result;
  return Strings(begin + 1, result.end());
}

struct Stages {
  // The inner parentheses make this a comma expression: Util is initialised for the pattern first,
  // and only then does the pattern go to the constructor of EngineStages.
  explicit Stages(const std::string& pattern) : stages((Util::get().init(pattern, false, false, "abc"), pattern)) {}
  Strings pathStrings() const {
    Strings strings;
    for (const auto& path : stages.paths) strings.push_back(path.test_string);
    return strings;
  }
  Strings minimumIterationStrings() const {
    Strings strings;
    // A missing string becomes a visible entry, so the list keeps one entry per path and the
    // comparison fails at the right place.
    for (const auto& path : stages.paths) strings.push_back(path.gen_min_iter_string().value_or("<too long>"));
    return strings;
  }
  EngineStages stages;
};

// State counts follow from the edges: "abc" has three character edges joined by two epsilon edges,
// five in a row, hence 6 states. "[a-z]*" and "\\w+" collapse into one STRING edge between 2
// states, while "[a-z]{3}" and "[0-9]+" keep a loop around a CHAR_SET.
TEST(Automaton, StatesAndPaths) {
  struct Case {
    std::string pattern;
    unsigned states;
    std::vector<std::vector<EdgeType>> paths;
  };
  using E = EdgeType;
  for (const auto& [pattern, states, paths] : std::initializer_list<Case>{
           {"abc", 6, {{E::CHARACTER, E::EPSILON, E::CHARACTER, E::EPSILON, E::CHARACTER}}},
           {"a|b", 6, {{E::EPSILON, E::CHARACTER, E::EPSILON}, {E::EPSILON, E::CHARACTER, E::EPSILON}}},
           {"a*", 4, {{E::BEGIN_LOOP, E::CHARACTER, E::END_LOOP}}},
           {"[a-z]*", 2, {{E::STRING}}},
           {"\\w+", 2, {{E::STRING}}},
           {"[a-z]{3}", 4, {{E::BEGIN_LOOP, E::CHAR_SET, E::END_LOOP}}},
           {"[0-9]+", 4, {{E::BEGIN_LOOP, E::CHAR_SET, E::END_LOOP}}},
           {"(?=x)y", 4, {{E::EPSILON, E::EPSILON, E::CHARACTER}}},
           {"^\\1$", 6, {{E::CARET, E::EPSILON, E::BACKREFERENCE, E::EPSILON, E::DOLLAR}}},
       }) {
    SCOPED_TRACE(pattern);
    Stages stages(pattern);
    EXPECT_EQ(stages.stages.nfa.num_states, states);
    std::vector<std::vector<EdgeType>> found;
    for (const auto& path : stages.stages.paths) {
      found.emplace_back();
      for (const Edge* edge : path.edges) found.back().push_back(edge->type);
    }
    EXPECT_EQ(found, paths);
  }
  Stages loop("a{2,3}");
  const auto& edges = loop.stages.paths[0].edges;
  // Both loop edges carry the place of the quantifier: in "a{2,3}" the braces stand at offsets 1
  // and 5, both ends included.
  EXPECT_EQ(edges.front()->loc, (Location{1, 5}));
  EXPECT_EQ(edges.back()->loc, (Location{1, 5}));
}

// A path string goes through an optional loop once, a minimum string leaves it out: "ab*c" gives
// "abc" and "ac". A loop that needs one pass keeps it, so "x[a-z]+y" gives "xabcy" both times.
TEST(PathStrings, PathAndMinimumIterationStrings) {
  struct Case {
    std::string pattern;
    Strings paths, minimum;
  };
  // Two groups of two alternatives give three paths, not four: one first path plus one for each
  // further alternative, so "bd" is missing from "(a|b)(c|d)". A backreference to a group that
  // comes later, as in "\\1(a)", adds nothing.
  for (const auto& [pattern, paths, minimum] : std::initializer_list<Case>{
           {"a(b|c)d", {"abd", "acd"}, {"abd", "acd"}},
           {"(a|b)(c|d)", {"ac", "ad", "bc"}, {"ac", "ad", "bc"}},
           {"ab*c", {"abc"}, {"ac"}},
           {"(ab){3}", {"ababab"}, {"ababab"}},
           {"x[a-z]*y", {"xabcy"}, {"xy"}},
           {"x[a-z]+y", {"xabcy"}, {"xabcy"}},
           {"^a$", {"a"}, {"a"}},
           {"(a)\\1", {"aa"}, {"aa"}},
           {"\\1(a)", {"a"}, {"a"}},
           {"[0-9]{2,4}", {"00"}, {"00"}},
           {"(x|y){2}", {"xx", "yy"}, {"xy", "yy"}},
           // Each path repeats what its own group produced, so both strings are accepted.
           {"(a|b)\\1", {"aa", "bb"}, {"aa", "bb"}},
           {"(a*)b\\1", {"aba"}, {"b"}},
           {"((a)|b)\\2c", {"aac", "bc"}, {"aac", "bc"}},
           {"(a[xy]{2})-\\1", {"ayy-ayy"}, {"ayy-ayy"}},
           {"(a)(b)\\1\\2", {"abab"}, {"abab"}},
           {"(ab?)c\\1", {"abcab"}, {"aca"}},
       }) {
    SCOPED_TRACE(pattern);
    Stages stages(pattern);
    EXPECT_EQ(stages.pathStrings(), paths);
    EXPECT_EQ(stages.minimumIterationStrings(), minimum);
  }
}

TEST(PathStrings, ExampleStringForcesOneConstruct) {
  Stages stages("[a-c]x[a-c]");
  Path& path = stages.stages.paths[0];
  // Offsets 0 to 4 cover the first set, which takes the 'Q'. The other set gives 'b' here because
  // the third argument names 'a' as the character to stay away from; with 0 below, both sets give
  // 'a'.
  EXPECT_EQ(path.gen_example_string({0, 4}, 'Q', 'a'), "Qxb");
  EXPECT_EQ(path.gen_example_string({5, 5}, 'Q', 0), "aQa");
}

TEST(RunEngine, TestStringLists) {
  struct Case {
    std::string pattern;
    Strings strings;
  };
  // For "[0-9]{2,4}" the strings hold five, four, one and two digits: one above the upper bound,
  // that bound, one below the lower bound and that bound.
  for (const auto& [pattern, strings] : std::initializer_list<Case>{
           {"[a-z]+", {"aBc", "ABC", "a_bc", "a bc", "a4bc", "a", " ", "6", "_", "", "abc"}},
           {"[0-9]{2,4}", {"00000", "0000", "0", "00"}},
           {"(ab)*", {"abab", "", "ab"}},
           {"a{3}", {"aaaa", "aa", "aaa"}},
           {"a?", {"aa", "", "a"}},
           {"[abc]", {"d", "b", "a", "c"}},
           {"abc", {"abc"}},
           {"[z-a]", {"a", "z"}},
           {"a|b", {"b", "a"}},
           {"(a|b)[,.]", {"a,", "b.", "a."}},
       }) {
    SCOPED_TRACE(pattern);
    EXPECT_EQ(testStrings(pattern), strings);
  }
}

// Warnings come before "BEGIN" and leave the test strings in place, whereas an error is the only
// entry of the list.
TEST(RunEngine, ResultShapes) {
  EXPECT_EQ(engineStrings("abc"), (Strings{"BEGIN", "abc"}));
  EXPECT_EQ(engineStrings("a\\bc"),
            (Strings{"WARNING (ignored): Regex contains ignored element \\b\n...Regex: a\x1b[33;44;1m\\b\x1b[0mc\n",
                     "BEGIN", "ac"}));
  EXPECT_EQ(engineStrings(""), (Strings{"ERROR (parse error): expected character type but received <ERROR> (or end of regex)"}));
  // An alert raised before an error is not part of the result.
  EXPECT_EQ(engineStrings("\\b\\p"), (Strings{"ERROR (unsupported): contains unsupported character \\p"}));
  EXPECT_EQ(engineStrings("[A-z]"), (Strings{"ERROR (bad range): Invalid range: A-z"}));
  const Strings tooShort{"ERROR (bad arguments): Base substring must have at least two letters"};
  const Strings notLetters{"ERROR (bad arguments): Base substring can only contain letters"};
  EXPECT_EQ(engineStrings("a", "x"), tooShort);
  // A single digit breaks both rules for the base, and the length is the one reported.
  EXPECT_EQ(engineStrings("a", "1"), tooShort);
  EXPECT_EQ(engineStrings("a", "a1"), notLetters);
  EXPECT_EQ(engineStrings("a", "a b"), notLetters);
}

// Huge repeat counts give strings within the bound, or an error when no accepted string
// fits; loops probe at most a hundred passes beyond the path's own.
TEST(RunEngine, RepeatsAndLengthsAreBounded) {
  for (const std::string pattern : {"a{1,100000000}", "(ab){2,2000000000}x", "[0-9]{3,}", "(a{1,500}){1,500}"}) {
    SCOPED_TRACE(pattern);
    const Strings strings = testStrings(pattern);
    // An error would come back as a list of one, so more than one entry shows that real test
    // strings were made.
    ASSERT_GT(strings.size(), 1u);
    for (const auto& text : strings) EXPECT_LE(text.size(), kMaxTestStringLength);
  }
  // The path's own pass plus a hundred more gives 101, which stands in for the huge upper bound;
  // 102 is one pass above it. The empty string and "a" probe the lower bound of 1.
  EXPECT_EQ(testStrings("a{1,100000000}"), (Strings{std::string(102, 'a'), std::string(101, 'a'), "", "a"}));
  EXPECT_EQ(engineStrings("a{20000}"),
            (Strings{"ERROR (unsupported): a test string would be longer than 10000 characters"}));
  // Each count alone is within the limit, but 100 times 101 is 10100 characters, so the product
  // has to be checked.
  EXPECT_EQ(engineStrings("(a{100}){101}"),
            (Strings{"ERROR (unsupported): a test string would be longer than 10000 characters"}));
  // Each alternative adds a path through the whole pattern: 801 paths of 3,200 steps.
  std::string alternatives;
  for (int i = 0; i < 800; ++i) alternatives += "(a|b)";
  const Strings refused = engineStrings(alternatives);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0], "ERROR (unsupported): pattern has too many paths to test");
}

TEST(RunEngine, LargePatternsStayCheap) {
  std::string alternatives;
  for (int i = 0; i < 1000; ++i) alternatives += (i ? "|" : "") + std::string("x") + std::to_string(i);
  // Each of the thousand alternatives gives one distinct string, "x0" to "x999".
  EXPECT_EQ(testStrings(alternatives).size(), 1000u);
  std::string sequence;
  for (int i = 0; i < 1000; ++i) sequence += "[ab]?";
  EXPECT_FALSE(testStrings(sequence).empty());
}

TEST(MatchingTestStrings, OnlyAcceptedStringsOrAnError) {
  const auto letters = matching_test_strings("^[a-z]+$");
  EXPECT_EQ(letters.error, "");
  EXPECT_EQ(letters.strings, (Strings{"abc"}));
  // The strings with one "c" come first for both alternatives, then those with the loop left out.
  EXPECT_EQ(matching_test_strings("x(a|b)c*").strings, (Strings{"xac", "xbc", "xa", "xb"}));
  const auto lookahead = matching_test_strings("^(?=.*\\d)\\w{3}$");
  EXPECT_EQ(lookahead.error, "");
  const zarvane::EcmaScriptRegex check("^(?=.*\\d)\\w{3}$");
  // The strings themselves are left open here; what counts is that the whole text of each one
  // matches, lookahead included.
  for (const auto& text : lookahead.strings) EXPECT_TRUE(check.matchesWholeText(text)) << text;
  EXPECT_EQ(matching_test_strings("a{0}").error, "ERROR (pointless repeat): pointless repeat quantifier {0}");
  // Searching backwards from position 0 can only match at the start, so this checks the beginning
  // of the message and leaves its end open.
  EXPECT_EQ(matching_test_strings("(?P<n>a)").error.rfind("ERROR (unsupported): not an ECMAScript pattern", 0), 0u);
}

// Nested repeats such as "(a+)+" can split the same text in very many ways. Either outcome is
// accepted, strings that match or this one error, as long as the call returns.
TEST(MatchingTestStrings, CatastrophicPatternDoesNotHang) {
  for (const std::string pattern : {"(a+)+$", "^(a|aa)+$", "(x+x+)+y", "^(\\w+\\s?)*$"}) {
    SCOPED_TRACE(pattern);
    const auto result = matching_test_strings(pattern);
    if (!result.error.empty()) {
      EXPECT_EQ(result.error, "ERROR (unsupported): checking test strings against the pattern would take unbounded work");
    }
    const zarvane::EcmaScriptRegex check(pattern);
    for (const auto& text : result.strings) EXPECT_TRUE(check.matchesWholeText(text)) << text;
  }
}

}  // namespace
