/*
 * Checks the text that the statistics table and the debug printers write to standard output. The
 * helper printed redirects std::cout into a string while a piece of code runs, and the results are
 * compared character by character, so spacing and row order matter. Built runs the engine stages
 * for one pattern, for tests that look at a single tree or path, while others call run_engine and
 * check the whole output.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "regex_test_strings/src/engine_stages.h"
#include "regex_test_strings/src/run_engine.h"
#include "regex_test_strings/src/stats.h"

namespace {

// What a piece of code writes to standard output.
template <typename Action>
std::string printed(Action action) {
  std::ostringstream out;
  // The stream buffer is swapped, not the stream, so code that writes to std::cout directly is
  // captured. The action must return normally, because the old buffer has to be back before out is
  // destroyed.
  std::streambuf* previous = std::cout.rdbuf(out.rdbuf());
  action();
  std::cout.rdbuf(previous);
  // Alignment flags belong to std::cout itself, so restoring the buffer does not undo a left
  // alignment set by the action.
  std::cout << std::right;
  return out.str();
}

struct Built {
  // The extra parentheses make the comma an operator: Util is initialised first, and the
  // expression then yields the pattern for the stages' constructor.
  explicit Built(const std::string& pattern) : stages((Util::get().init(pattern, false, false, "abc"), pattern)) {}
  EngineStages stages;
};

std::string row(const std::string& name, int value) {
  // Names must be at most 30 characters, since the unsigned subtraction would wrap for longer
  // ones. "Tokens" gets 24 spaces.
  return name + std::string(30 - name.size(), ' ') + "| " + std::to_string(value) + "\n";
}

const std::string rule = std::string(38, '-') + "\n";

// The table of "a|b": three tokens, an alternation of two characters, six states joined by
// two character and four epsilon edges, two paths.
std::string tableOfAlternation() {
  std::string table = row("Tokens", 3) + rule + row("Alternation nodes", 1) + row("Concat nodes", 0) +
                      row("Repeat nodes", 0) + row("Group nodes (unnamed)", 0) + row("Group nodes (named)", 0) +
                      row("Backreference nodes", 0) + row("Caret nodes", 0) + row("Dollar nodes", 0) +
                      row("Character nodes", 2) + row("Character set nodes (not ^)", 0) +
                      row("Character set nodes (^)", 0) + row("Ignored nodes", 0) + rule + row("NFA states", 6) +
                      row("NFA edges", 6) + row("NFA character edges", 2);
  // These rows are zero for "a|b" but still printed, and their order here is the order expected in
  // the table.
  for (const char* name : {"NFA char set edges", "NFA string edges", "NFA begin loop edges", "NFA end loop edges",
                           "NFA caret edges", "NFA dollar edges", "NFA backreference edges"}) {
    table += row(name, 0);
  }
  return table + row("NFA epsilon edges", 4);
}

TEST(Stats, TableInGenerationAndCheckMode) {
  std::vector<std::string> result;
  const std::string generating = printed([&] { result = run_engine("a|b", "abc", false, false, false, true); });
  // The first entry is the BEGIN marker rather than a test string, which is why the Strings row
  // below expects the size less one.
  ASSERT_EQ(result.front(), "BEGIN");
  EXPECT_EQ(generating,
            tableOfAlternation() + rule + row("Paths", 2) + row("Strings", static_cast<int>(result.size() - 1)));
  const std::string checking = printed([] { run_engine("a|b", "abc", true, false, false, true); });
  // In check mode the table ends after the epsilon edges, with no rows for paths or strings.
  EXPECT_EQ(checking, tableOfAlternation());
}

TEST(Stats, ParseTreeCountsEveryKindOfNode) {
  // Seven top-level items need six concatenations, and "^a" inside the named group adds the
  // seventh. The x in the lookahead is not counted as a character: the whole group is one ignored
  // node, leaving a and b.
  Built built("(?P<n>^a)(b)\\1[^c][d-e]+(?=x)$");
  ParseTree::ParseTreeStats counts;
  built.stages.tree.gather_stats(built.stages.tree.root, counts);
  EXPECT_EQ(counts, (ParseTree::ParseTreeStats{.alternation = 0,
                                               .concat = 7,
                                               .repeat = 1,
                                               .unnamed_group = 1,
                                               .named_group = 1,
                                               .backreference = 1,
                                               .character = 2,
                                               .caret = 1,
                                               .dollar = 1,
                                               .char_set = 1,
                                               .negated_char_set = 1,
                                               .ignored = 1}));
}

TEST(DebugPrint, SetsQuantifiersAndReferences) {
  struct Case {
    std::string pattern, set;
  };
  // Items print in pattern order with nothing between them; the comma in "a-c,x" is a member of
  // the set.
  for (const auto& [pattern, set] : std::initializer_list<Case>{
           {"[a-c,x]", "a-c,x"}, {"[^\\d]", "^\\d"}, {".", "\\."}, {"[^a-z_]", "^a-z_"}}) {
    SCOPED_TRACE(pattern);
    Built built(pattern);
    EXPECT_EQ(printed([&] { built.stages.tree.root->char_set->print(); }), set);
  }

  struct Loop {
    int lower, upper;
    std::string loop, tree;
  };
  // The loop text serves twice, as the expected output of RegexLoop and as the quantifier of a
  // real pattern, so it must be valid in both. The tree prints both bounds where the loop uses a
  // short form: {3} against {3,3}, "+" against {1,}.
  for (const auto& [lower, upper, loop, tree] : std::initializer_list<Loop>{{0, 1, "?", "{0,1}"},
                                                                           {0, -1, "*", "{0,}"},
                                                                           {1, -1, "+", "{1,}"},
                                                                           {2, -1, "{2,}", "{2,}"},
                                                                           {3, 3, "{3}", "{3,3}"},
                                                                           {0, 5, "{0,5}", "{0,5}"}}) {
    SCOPED_TRACE(loop);
    RegexLoop repeat;
    repeat.repeat_lower = lower;
    repeat.repeat_upper = upper;
    EXPECT_EQ(printed([&] { repeat.print(); }), loop);
    Built built("a" + loop);
    // The quantifier follows the a at offset 0, so it starts at 1 and its last offset equals its
    // length: "{2,}" spans 1 to 4.
    EXPECT_EQ(printed([&] { built.stages.tree.print_tree(built.stages.tree.root, 0); }),
              "<repeat " + tree + " @ (1," + std::to_string(loop.size()) + ")>\n  <character: a @ (0,0)>\n");
  }

  Backref named;
  named.group_name = "n";
  named.group_num = 1;
  named.group_loc = {0, 7};
  Backref unnamed;
  unnamed.group_num = 2;
  unnamed.group_loc = {3, 5};
  EXPECT_EQ(printed([&] { named.print(); }), "Group 1(n) @ (0,7)");
  EXPECT_EQ(printed([&] { unnamed.print(); }), "Group 2 @ (3,5)");

  Built run("x[a-z]+");
  // The repeated set is one STRING step on the path, spanning the brackets and the plus, rather
  // than separate loop steps. Epsilon edges have no place in the pattern and print -1,-1.
  EXPECT_EQ(printed([&] { run.stages.paths[0].print(); }),
            "CHARACTER x @ (0,0)\nEPSILON @ (-1,-1)\nSTRING a-z+ @ (1,6)\n");
}

TEST(DebugPrint, StagesInRunOrder) {
  const std::string out = printed([] { run_engine("(a|b)*", "abc", false, false, true, false); });
  const std::string scanner =
      "Scanner: \n0-0: LEFT_PAREN\n1-1: CHARACTER:a\n2-2: ALTERNATION\n3-3: CHARACTER:b\n4-4: RIGHT_PAREN\n"
      "5-5: STAR\n\n";
  const std::string tree =
      "Tree:\n<repeat {0,} @ (5,5)>\n  <group @ (0,4)>\n    <alternation | @ (2,2)>\n"
      "      <character: a @ (1,1)>\n      <character: b @ (3,3)>\n\n";
  // The alternation takes six states, as for "a|b", and the loop adds one before and one after it,
  // making eight; the group adds none. END_LOOP leads on to the final state, not back to the
  // start, so repetition is marked on the edges and the graph has no cycle.
  const std::string nfa =
      "NFA: \nNumber of states: 8 Initial state: 0 Final state: 7\nEdge table: \n"
      "State 0: \n  To state 1 on BEGIN_LOOP * @ (5,5)\n"
      "State 1: \n  To state 2 on EPSILON @ (-1,-1)\n  To state 4 on EPSILON @ (-1,-1)\n"
      "State 2: \n  To state 3 on CHARACTER a @ (1,1)\n"
      "State 3: \n  To state 6 on EPSILON @ (-1,-1)\n"
      "State 4: \n  To state 5 on CHARACTER b @ (3,3)\n"
      "State 5: \n  To state 6 on EPSILON @ (-1,-1)\n"
      "State 6: \n  To state 7 on END_LOOP * @ (5,5)\n"
      "State 7: \n\n";
  // Compares just the part up to the end of the NFA listing. If the output is shorter, substr
  // returns what there is and the comparison fails.
  EXPECT_EQ(out.substr(0, std::string("RegEx: (a|b)*\n").size() + scanner.size() + tree.size() + nfa.size()),
            "RegEx: (a|b)*\n" + scanner + tree + nfa);
  EXPECT_NE(out.find("Initial Test Strings: "), std::string::npos);
}

}  // namespace
