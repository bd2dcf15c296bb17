/*
 * Checks the parser by writing the tree it builds as one line of text and comparing that with a
 * hand-written string. Patterns go through Parsed, which sets up the shared Util singleton, scans
 * the pattern and then builds the tree, in that order. Other tests read group tables, punctuation
 * marks and backreferences straight from the tree, and parseError turns a thrown EgretException
 * into its message so that failures are compared as text too.
 */
#include "regex_test_strings/src/parse_tree.h"

#include <gtest/gtest.h>

#include "regex_test_strings/src/egret_exception.h"

namespace {

// The tree in prefix form with each node's location; sets show their stored items.
std::string render(const ParseNode* node) {
  if (!node) return "-";
  // Both ends of a location are inclusive offsets into the pattern: in "a+b{2,3}" the quantifier
  // {2,3} is at 3,7.
  const std::string at = "@" + std::to_string(node->loc.first) + "," + std::to_string(node->loc.second);
  switch (node->type) {
    case ParseNodeType::ALTERNATION: return "ALT" + at + "(" + render(node->left) + " " + render(node->right) + ")";
    // A concatenation's location marks the join, not the whole span: the last offset of the left
    // part, then the first of the right. For "(a)\1" that is 2,3.
    case ParseNodeType::CONCAT: return "CAT" + at + "(" + render(node->left) + " " + render(node->right) + ")";
    case ParseNodeType::REPEAT:
      // An upper bound of -1 stands for no limit, so "a+" renders as REP{1,-1}.
      return "REP{" + std::to_string(node->repeat_lower) + "," + std::to_string(node->repeat_upper) + "}" + at + "(" +
             render(node->left) + ")";
    case ParseNodeType::GROUP: return "GROUP" + node->group_name + at + "(" + render(node->left) + ")";
    case ParseNodeType::BACKREFERENCE: return "REF" + at;
    case ParseNodeType::CHARACTER: return std::string(1, node->character) + at;
    case ParseNodeType::CHAR_SET: {
      std::string items = node->char_set->complement ? "^" : "";
      for (const auto& item : node->char_set->items) {
        // The braces build a string from a list of characters, so a range gives three of them,
        // such as "a-c". A class gets its backslash back, which tells the class \. made by an
        // unescaped dot from a literal dot.
        items += item.type == CharSetItemType::RANGE_ITEM ? std::string{item.range_start, '-', item.range_end}
                 : item.type == CharSetItemType::CLASS_ITEM ? std::string{'\\', item.character}
                                                             : std::string(1, item.character);
        // The space also follows the last item, so expected strings need it before the closing
        // bracket, as in "SET[^x ]".
        items += ' ';
      }
      return "SET[" + items + "]" + at;
    }
    case ParseNodeType::CARET: return "CARET" + at;
    case ParseNodeType::DOLLAR: return "DOLLAR" + at;
    case ParseNodeType::IGNORED: return "IGNORED" + at;
  }
  return "?";
}

struct Parsed {
  Scanner scanner;
  ParseTree tree;
  explicit Parsed(const std::string& pattern) {
    // Util must be set up before scanning, because what the scanner accepts depends on the mode
    // held there: with check mode off, as here, "\n" is refused.
    Util::get().init(pattern, false, false, "abc");
    scanner.init(pattern);
    tree.build(scanner);
  }
};

std::string parseError(const std::string& pattern) {
  try {
    Parsed parsed(pattern);
  } catch (const EgretException& error) {
    return error.message;
  }
  return "no error";
}

TEST(ParseTree, Trees) {
  struct Case {
    std::string pattern;
    std::string tree;
  };
  // An empty clause turns the alternation into an optional repeat of the other clause, placed at
  // the bar, so "a|" is REP{0,1}@1,1. Chains nest to the right, as "a|b|c" shows. A set of one
  // plain character collapses to that character but keeps the span of the brackets, while a
  // negated one stays a set. Set items are stored last first: "[a-c-e]" gives e, then the hyphen,
  // then a-c.
  for (const auto& [pattern, tree] : std::initializer_list<Case>{
           {"ab|cd", "ALT@2,2(CAT@0,1(a@0,0 b@1,1) CAT@3,4(c@3,3 d@4,4))"},
           {"a|b|c", "ALT@1,1(a@0,0 ALT@3,3(b@2,2 c@4,4))"},
           {"a|", "REP{0,1}@1,1(a@0,0)"},
           {"(|a)", "GROUP@0,3(REP{0,1}@1,1(a@2,2))"},
           {"a||b", "ALT@1,1(a@0,0 REP{0,1}@2,2(b@3,3))"},
           {"a+b{2,3}", "CAT@1,2(REP{1,-1}@1,1(a@0,0) REP{2,3}@3,7(b@2,2))"},
           {"(?=ab)c", "CAT@5,6(IGNORED@0,5 c@6,6)"},
           {"[x]", "x@0,2"},
           {"[.]", ".@0,2"},
           {"[^x]", "SET[^x ]@0,3"},
           {".", "SET[\\. ]@0,0"},
           {"[a-c-e]", "SET[e - a-c ]@0,6"},
           {"[\\d_]", "SET[_ \\d ]@0,4"},
           {"^a\\b$", "CAT@0,1(CARET@0,0 CAT@1,2(a@1,1 CAT@3,4(IGNORED@2,3 DOLLAR@4,4)))"},
           {"(a)\\1", "CAT@2,3(GROUP@0,2(a@1,1) REF@3,4)"},
       }) {
    SCOPED_TRACE(pattern);
    EXPECT_EQ(render(Parsed(pattern).tree.root), tree);
  }
}

TEST(ParseTree, GroupsAreNumberedByOpeningParenthesis) {
  Parsed parsed("(a)(?:b)(?P<n>c)((d))");
  const auto& tree = parsed.tree;
  EXPECT_EQ(tree.group_locs.at(1), (Location{0, 2}));
  EXPECT_EQ(tree.group_locs.at(2), (Location{8, 15}));
  EXPECT_EQ(tree.named_group_locs.at("n"), (Location{8, 15}));
  EXPECT_EQ(tree.group_locs.at(3), (Location{16, 20}));
  EXPECT_EQ(tree.group_locs.at(4), (Location{17, 19}));
  // The count is one past the highest group number: four groups are numbered 1 to 4, "(?:b)" gets
  // no number, and the count is 5.
  EXPECT_EQ(tree.group_count, 5);
}

TEST(ParseTree, BackreferenceToAnOpenOrLaterGroupIsEmpty) {
  struct Case {
    std::string pattern;
    Location group;
  };
  for (const auto& [pattern, group] : std::initializer_list<Case>{
           {"(a)\\1", {0, 2}}, {"\\1(a)", {0, 0}}, {"(a\\1)", {0, 0}}, {"(?P<x>a)(?P=x)", {0, 7}}}) {
    SCOPED_TRACE(pattern);
    Parsed parsed(pattern);
    const ParseNode* node = parsed.tree.root;
    // Walks down to the reference, for example from the group of "(a\1)" into its concatenation
    // and then right. A new case needs a reference on this path, since nothing else ends the loop.
    while (node->type != ParseNodeType::BACKREFERENCE) {
      node = node->type == ParseNodeType::CONCAT && node->right->type != ParseNodeType::GROUP ? node->right
             : node->type == ParseNodeType::GROUP                                             ? node->left
             : node->left->type == ParseNodeType::BACKREFERENCE                               ? node->left
                                                                                              : node->right;
    }
    // A group that has not closed where the reference stands yields 0,0 instead of a span.
    EXPECT_EQ(node->backref->group_loc, group);
  }
}

TEST(ParseTree, PunctuationWrittenLiterally) {
  struct Case {
    std::string pattern;
    std::string marks;
  };
  for (const auto& [pattern, marks] : std::initializer_list<Case>{
           {"a\\.b[,;]x-y", ",-.;"}, {"[a-z]", ""}, {"[a-z_]", "_"}, {"[$^-]", "$-^"}, {"\\d\\W.", ""}}) {
    SCOPED_TRACE(pattern);
    // Binding a reference to a data member of the temporary keeps the whole Parsed alive until the
    // end of the iteration.
    const auto& set = Parsed(pattern).tree.punct_marks;
    // Marks come in character order, not pattern order, so "[$^-]" gives "$-^". The hyphen of a
    // range such as a-z is not a mark.
    EXPECT_EQ(std::string(set.begin(), set.end()), marks);
  }
}

TEST(ParseTree, Errors) {
  struct Case {
    std::string pattern;
    std::string message;
  };
  // "[]" and "[^]" fail differently: a bracket right after the opening one is a literal member, so
  // the first set stays unclosed, whereas after the caret it closes an empty set. An item takes
  // one quantifier, so the second star of "a**" is left over where the regex should end.
  for (const auto& [pattern, message] : std::initializer_list<Case>{
           {"", "ERROR (parse error): expected character type but received <ERROR> (or end of regex)"},
           {"[]", "ERROR (parse error): expected character type but received <ERROR> (or end of regex)"},
           {"[^]", "ERROR (parse error): expected character type but received RIGHT_BRACKET"},
           {"[ab", "ERROR (parse error): expected character type but received <ERROR> (or end of regex)"},
           {"|", "ERROR (pointless alternation): both clauses are empty"},
           {"(|)", "ERROR (pointless alternation): both clauses are empty"},
           {"a**", "ERROR (parse error): expected end of regex but received STAR"},
           {"a{2}{3}", "ERROR (parse error): expected end of regex but received REPEAT"},
           {"(a", "ERROR (parse error): expected ')' but received <ERROR> (or end of regex)"},
           {"a)", "ERROR (parse error): expected end of regex but received RIGHT_PAREN"},
           {"*a", "ERROR (parse error): expected character type but received STAR"},
           {std::string(300, '(') + "a" + std::string(300, ')'),
            "ERROR (unsupported): groups nested deeper than 200 levels"},
       }) {
    SCOPED_TRACE(pattern);
    EXPECT_EQ(parseError(pattern), message);
  }
}

// Concatenations and alternations are read in loops, so their length is bounded by memory
// only, not by the stack.
TEST(ParseTree, LongPatternsDoNotRecurse) {
  std::string concatenation(50000, 'a');
  std::string alternation;
  for (int i = 0; i < 10000; ++i) alternation += "ab|";
  alternation += "c";
  // Nesting has its own limit of 200 levels, so the 100 parentheses here must still parse.
  for (const auto& pattern : {concatenation, alternation, std::string(100, '(') + "a" + std::string(100, ')')}) {
    EXPECT_NE(Parsed(pattern).tree.root, nullptr);
  }
}

}  // namespace
