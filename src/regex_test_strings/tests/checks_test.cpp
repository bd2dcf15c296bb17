/*
 * Checks the violations reported in check mode, from whole runs down to single paths and sets. The
 * tables go through expectFindings(), which runs the engine on a pattern by way of check(), lets
 * parse() split each text into a Finding and compares the list with the expected one. Other tests
 * build EngineStages directly to look at paths and edges. They set up Util first, because the
 * scanner reads its mode from there and the alerts are collected in it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "regex_test_strings/src/engine_stages.h"
#include "regex_test_strings/src/run_engine.h"

namespace {

// One violation as the collector writes it, split into its parts.
struct Finding {
  std::string kind;
  std::string message;
  std::string fix;
  std::string example;
  bool operator==(const Finding&) const = default;
};

// Lets the test framework print findings in readable form when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Finding& finding) {
  return out << "{" << finding.kind << " | " << finding.message << " | fix " << finding.fix << " | example "
             << finding.example << "}";
}

// Reads the plain form with newlines; web mode separates its lines with <br> and cannot be split
// this way. Lines that are neither fix, example nor regex are joined to the message, because an
// anchor message runs over several lines. The regex line is dropped, so the tables do not cover
// it.
Finding parse(const std::string& text) {
  static const std::string head = "VIOLATION (";
  static const std::string fix = "...Suggested fix: ";
  static const std::string example = "...Example accepted string: ";
  Finding finding;
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  const auto close = line.find("): ");
  // The head is cut off by its length, so the text must begin with it. In "VIOLATION (kind):
  // message" the head takes 11 characters and `close` is 15, which gives a kind of 4 characters
  // and a message starting at 18.
  finding.kind = line.substr(head.size(), close - head.size());
  finding.message = line.substr(close + 3);
  while (std::getline(lines, line)) {
    if (line.rfind(fix, 0) == 0) {
      finding.fix = line.substr(fix.size());
    } else if (line.rfind(example, 0) == 0) {
      finding.example = line.substr(example.size());
    } else if (line.rfind("...Regex: ", 0) != 0) {
      finding.message += "\n" + line;
    }
  }
  return finding;
}

std::vector<Finding> check(const std::string& pattern) {
  const auto result = run_engine(pattern, "abc", true, false, false, false);
  // A run without findings yields this one sentence instead of an empty list.
  if (result == std::vector<std::string>{"No violations detected."}) return {};
  std::vector<Finding> findings;
  for (const auto& text : result) findings.push_back(parse(text));
  return findings;
}

struct Case {
  std::string pattern;
  std::vector<Finding> findings;
};

// The lists must agree in length and order, so the tables also fix the order in which findings are
// reported.
void expectFindings(std::initializer_list<Case> cases) {
  for (const auto& [pattern, findings] : cases) {
    SCOPED_TRACE(pattern);
    EXPECT_EQ(check(pattern), findings);
  }
}

TEST(CheckMode, AnchorUsageAndAnchorsInTheMiddle) {
  // The message has three lines, and these prefixes end where the first example string begins. The
  // fix takes the anchors off the alternatives and puts both around the whole, so ^a|b becomes
  // ^(a|b)$. ^a|^b reports nothing because its strings agree on the anchor.
  const std::string caret = "Some but not all strings start with a ^ anchor\n...String with ^ anchor: ";
  const std::string dollar = "Some but not all strings end with a $ anchor\n...String with $ anchor: ";
  expectFindings({
      {"abc", {}},
      {"^a", {}},
      {"a$", {}},
      {"^a|^b", {}},
      {"^a|b", {{"anchor usage", caret + "a\n...String with no ^ anchor: b", "^(a|b)$", ""}}},
      {"a|^b", {{"anchor usage", caret + "b\n...String with no ^ anchor: a", "^(a|b)$", ""}}},
      {"a$|b", {{"anchor usage", dollar + "a\n...String with no $ anchor: b", "^(a|b)$", ""}}},
      // Both alerts have the same key, so only the first, the caret's, is reported.
      {"^a|b$", {{"anchor usage", caret + "a\n...String with no ^ anchor: b", "^(a|b)$", ""}}},
      // The negation mark and a dollar inside brackets are members and stay in the fix.
      {"[^a$]b|c$", {{"anchor usage", dollar + "c\n...String with no $ anchor: bb", "^([^a$]b|c)$", ""}}},
      {"a^b", {{"anchor middle", "Generated string has ^ anchor in the middle: ab", "", ""}}},
      {"a$b", {{"anchor middle", "Generated string has $ anchor in the middle: ab", "", ""}}},
      // The check stops at the first path that reported.
      {"a^b|c^d", {{"anchor middle", "Generated string has ^ anchor in the middle: ab", "", ""}}},
  });
}

// Compares the raw text, since parse() depends on newlines.
TEST(CheckMode, WebModeSeparatesTheAnchorMessageLines) {
  const auto result = run_engine("^a|b", "abc", true, true, false, false);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0],
            "VIOLATION (anchor usage): Some but not all strings start with a ^ anchor<br>...String with ^ anchor: a"
            "<br>...String with no ^ anchor: b<br>...Suggested fix: ^(a|b)$<br>");
}

TEST(CheckMode, ErrorsAndRelaxedEscapes) {
  // An unusable pattern gives a single error line in place of the violations.
  EXPECT_EQ(run_engine("(", "abc", true, false, false, false).size(), 1u);
  EXPECT_EQ(run_engine("(", "abc", true, false, false, false)[0].rfind("ERROR (parse error)", 0), 0u);
  // Control escapes are refused when generating but accepted when checking; warnings are
  // not reported.
  EXPECT_EQ(run_engine("a\\tb", "abc", true, false, false, false), std::vector<std::string>{"No violations detected."});
  EXPECT_EQ(run_engine("a\\bc", "abc", true, false, false, false), std::vector<std::string>{"No violations detected."});
}

// For an optional pair the example keeps one mark without its partner, as in (abc. A repeat with a
// fixed count such as ,{3} is not reported, while ,{5,} is, with five marks in its example. \d*a1
// passes because the 1 puts a digit in each string, and \d+ because it needs at least one.
TEST(PathChecks, Findings) {
  const std::string optional = " found - accepts strings that have one but not the other";
  const std::string wild = "Wildcard may wish to exclude adjacent punctuation mark ";
  const std::string repeated = "Punctuation mark may be repeated two or more times: ";
  const std::string digits = "Digit range allows for zero digits casuing a string with no digits to be accepted";
  const std::string punctuationSets =
      "Duplicate character set of punctuation marks can lead to mismatched punctuation usage";
  // Where one pattern has two findings, the unpaired brace is expected before the bracket pair. A
  // hyphen added to a negated set is escaped in the fix.
  expectFindings({
      {"\\(?abc\\)?", {{"optional brace", "Optional ( and )" + optional, "", "(abc"}}},
      {"\\(?abc", {{"optional brace", "Optional (" + optional, "", "(abc"}}},
      {"abc\\)?", {{"optional brace", "Optional )" + optional, "", "abc)"}}},
      {"\\[?a\\]?\\{?b", {{"optional brace", "Optional {" + optional, "", "[a]{b"},
                          {"optional brace", "Optional [ and ]" + optional, "", "[a{b"}}},
      {"a.,b", {{"wild punctuation", wild + ",", "[^,]", "a,,b"}}},
      {"[^a],b", {{"wild punctuation", wild + ",", "[^a,]", ",,b"}}},
      {"a[^a]-b", {{"wild punctuation", wild + "-", "[^a\\-]", "a--b"}}},
      // A repeated wildcard is fixed without its quantifier; the example puts the mark in
      // place of the whole run.
      {"a:.*", {{"wild punctuation", wild + ":", "[^:]", "a::"}}},
      {",.,", {{"wild punctuation", wild + ",", "[^,]", ",,,"}}},
      {"a.b", {}},
      {",+", {{"repeat punctuation", repeated + ",", "", ",,,"}}},
      {"x,{0,2}y", {{"repeat punctuation", repeated + ",", "", "x,,y"}}},
      {",{5,}", {{"repeat punctuation", repeated + ",", "", ",,,,,"}}},
      {",{3}", {}},
      {"[a-z.]+", {{"repeat punctuation", repeated + ".", "", "..."}}},
      {"\\d*abc", {{"digit too optional", digits, "", "abc"}}},
      {"[0-9]?x", {{"digit too optional", digits, "", "x"}}},
      {"\\d*a1", {}},
      {"\\d+", {}},
      {"[.,]x[,.]", {{"duplicate punc charset", punctuationSets, "", ".x,"}}},
      {"[+-]x[-+]", {}},
  });
}

TEST(PathChecks, AnchorTests) {
  struct AnchorCase {
    std::string pattern;
    bool caret, dollar;
  };
  // A caret inside a group still counts as leading, as in (^a)*b and (?:^)a(b)\1$. The dollar of
  // a$b stands in the middle and does not count as trailing.
  for (const auto& [pattern, caret, dollar] : std::initializer_list<AnchorCase>{
           {"$", false, true}, {"^", true, false}, {"(^a)*b", true, false}, {"(?:^)a(b)\\1$", true, true},
           {"a", false, false}, {"a$b", false, false}}) {
    SCOPED_TRACE(pattern);
    Util::get().init(pattern, true, false, "abc");
    EngineStages stages(pattern);
    // Stops the test before paths[0] is read if the pattern gave no path or more than one.
    ASSERT_EQ(stages.paths.size(), 1u);
    EXPECT_EQ(stages.paths[0].has_leading_caret(), caret);
    EXPECT_EQ(stages.paths[0].has_trailing_dollar(), dollar);
  }
}

// Locations refer to the pattern, where [xy] spans 1 to 4, b+ spans 5 to 6 and c is at 7. The
// first span is replaced by the given text; a second span is left out, or replaced when a
// character comes with it. From axbc this makes aQbc, Qbc and aQbR.
TEST(PathChecks, ExampleStringOverloads) {
  Util::get().init("a[xy]b+c", true, false, "abc");
  EngineStages stages("a[xy]b+c");
  // A reference into `stages`, which has to stay alive while the path is used.
  Path& path = stages.paths[0];
  ASSERT_EQ(path.test_string, "axbc");
  EXPECT_EQ(path.gen_example_string(Location{1, 4}, 'Q'), "aQbc");
  EXPECT_EQ(path.gen_example_string(Location{1, 4}, 'Q', Location{0, 0}), "Qbc");
  EXPECT_EQ(path.gen_example_string(Location{1, 4}, 'Q', Location{7, 7}, 'R'), "aQbR");
  // The span covers the b and its quantifier: the loop's end adds nothing more.
  EXPECT_EQ(path.gen_example_string(Location{5, 6}, std::string("bbbb")), "axbbbbc");
}

// The fix for a separator depends on what stands around it: [a|b] becomes the set [ab], the longer
// runs in [ab|cd] become a group, and [0|9] becomes the range [0-9]. Duplicates are named once
// each in code order, so [ba-cb!!] names ! and b. In the negated [^(a] the roles swap, as it
// accepts ) but not (.
TEST(CharSetChecks, Findings) {
  const std::string bar = "Likely use of | in character set for alternation";
  const std::string comma = "Likely use of , in character set to separate cases";
  expectFindings({
      {"[a|b]", {{"charset sep", bar, "[ab]", "|"}}},
      {"[x,y,z]", {{"charset sep", comma, "[xyz]", ","}}},
      {"[ab|cd]", {{"charset sep", bar, "(ab|cd)", "|"}}},
      {"[a-c|x-z]", {{"charset sep", bar, "[a-cx-z]", "|"}}},
      {"[0|9]", {{"charset sep", bar, "[0-9]", "|"}}},
      {"[|a|]", {{"charset sep", bar, "(|a|)", "|"}}},
      // A repeated run keeps its quantifier after the fixed set.
      {"x[a-z|0-9]+", {{"charset sep", bar, "[a-z0-9]+", "x|"}}},
      {"[aa]", {{"duplicate char", "Duplicate characters in character set: a", "", ""}}},
      {"[a-ca]", {{"duplicate char", "Duplicate characters in character set: a", "", ""}}},
      {"[ba-cb!!]", {{"duplicate char", "Duplicate characters in character set: ! b", "", ""}}},
      {"[(a]", {{"charset brace", "Found ( in charset but not ), could lead to unbalanced ()", "", "("}}},
      {"[^(a]", {{"charset brace", "Found ) in charset but not (, could lead to unbalanced ()", "", ")"}}},
      {"[a}]", {{"charset brace", "Found } in charset but not {, could lead to unbalanced {}", "", "}"}}},
      {"[()]", {}},
      {"[a]", {}},
      {"[^(]", {}},
      {"[a-z]", {}},
  });
}

// A range across two kinds of character is split into one range for each: A-z becomes A-Za-z. If
// the set already has one of them, the other alone replaces the bad range, so [A-zA-Z] becomes
// [a-zA-Z]. For [B-z] the two ends are kept as single characters, and for [!-z] the hyphen is kept
// too, in last place, where the scanner reads it as a plain character.
TEST(CharSetChecks, BadRangeFixes) {
  struct FixCase {
    std::string pattern, fragment, fix;
  };
  for (const auto& [pattern, fragment, fix] : std::initializer_list<FixCase>{
           {"[A-z]", "A-z", "[A-Za-z]"},   {"[A-zA-Z]", "A-z", "[a-zA-Z]"}, {"[a-zA-z]", "A-z", "[a-zA-Z]"},
           {"[A-9]", "A-9", "[A-Z0-9]"},   {"[A-90-9]", "A-9", "[A-Z0-9]"}, {"[0-9A-9]", "A-9", "[0-9A-Z]"},
           {"[a-Z]", "a-Z", "[a-zA-Z]"},   {"[a-Za-z]", "a-Z", "[A-Za-z]"}, {"[a-ZA-Z]", "a-Z", "[a-zA-Z]"},
           {"[a-9]", "a-9", "[a-z0-9]"},   {"[a-9a-z]", "a-9", "[0-9a-z]"}, {"[a-90-9]", "a-9", "[a-z0-9]"},
           {"[0-Z]", "0-Z", "[0-9A-Z]"},   {"[1-Z0-9]", "1-Z", "[A-Z0-9]"}, {"[0-ZA-Z]", "0-Z", "[0-9A-Z]"},
           {"[0-z]", "0-z", "[0-9a-z]"},   {"[0-z0-9]", "0-z", "[a-z0-9]"}, {"[0-za-z]", "0-z", "[0-9a-z]"},
           {"[B-z]", "B-z", "[Bz]"},       {"[!-z]", "!-z", "[!z-]"},       {"[^A-z]", "A-z", "[^A-Za-z]"},
           // Two bad ranges: the one written last is met first.
           {"[A-z0-Z]", "0-Z", "[A-Za-z0-9A-Z]"},
       }) {
    SCOPED_TRACE(pattern);
    const auto findings = check(pattern);
    // Guards the index below. A pattern may give further findings, of which this test compares the
    // first.
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0], (Finding{"bad range", "The fragment " + fragment + " is interpreted as a range", fix, ""}));
  }
}

TEST(CharSetChecks, SetIsCheckedOncePerRun) {
  Util::get().init("[aa]x", true, false, "abc");
  EngineStages stages("[aa]x");
  Path& path = stages.paths[0];
  // The pattern begins with the set, so the set is on the first edge of the path.
  Edge& set = *path.edges[0];
  set.char_set->check(path, set.loc);
  ASSERT_EQ(Util::get().alerts.size(), 1u);
  // Empties the collector and its record of reported alerts. Otherwise the collector's own filter
  // could hide a second alert, and the test would not show that the set itself remembers having
  // been checked.
  Util::get().init("[aa]x", true, false, "abc");
  set.char_set->check(path, set.loc);
  EXPECT_TRUE(Util::get().alerts.empty());
}

}  // namespace
