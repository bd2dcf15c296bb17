/*
 * Checks what a character set accepts, which character it picks, how it is classified and which
 * test characters it yields. Patterns go through the scanner and the parser by way of SetOf, and
 * tables of patterns with expected values drive the larger tests. The mode is kept in the shared
 * Util object, so SetOf starts in generating mode and chosen() puts that mode back after its call.
 */
#include "regex_test_strings/src/char_set.h"

#include <gtest/gtest.h>

#include "regex_test_strings/src/alerts.h"
#include "regex_test_strings/src/egret_exception.h"
#include "regex_test_strings/src/parse_tree.h"

namespace {

// The set of a pattern that is one bracket expression, class escape or wildcard. The parser
// turns a one-character bracket expression into a plain character; it is rebuilt as a set.
class SetOf {
 public:
  explicit SetOf(const std::string& pattern) {
    // Has to run before the scanner, which reads the mode from Util and reports its warnings
    // there.
    Util::get().init(pattern, false, false, "abc");
    scanner.init(pattern);
    tree.build(scanner);
    if (!tree.root->char_set) single.add_item({CharSetItemType::CHARACTER_ITEM, tree.root->character});
  }
  // The pointer leads into this object. In SetOf(pattern)->query() that is enough, as the
  // temporary lives until the full expression ends.
  const CharSet* operator->() const { return tree.root->char_set ? tree.root->char_set.get() : &single; }

 private:
  Scanner scanner;
  ParseTree tree;
  CharSet single;
};

char chosen(const std::string& pattern, bool check_mode, char avoid = 0) {
  SetOf set(pattern);
  // Switched after parsing, so that the mode affects the choice of the character and not the scan
  // of the pattern.
  Util::get().check_mode = check_mode;
  const char c = set->get_valid_character(avoid);
  Util::get().check_mode = false;
  return c;
}

// `avoid` is a character to stay away from, 0 for none. For [xyz] the expected choice is z when
// generating and x when checking; for [a-z] it moves from a to b when a is to be avoided.
TEST(CharSet, CharacterChoice) {
  struct Case {
    std::string pattern;
    char avoid, generating, checking;
  };
  for (const auto& [pattern, avoid, generating, checking] : std::initializer_list<Case>{
           {"[xyz]", 0, 'z', 'x'},      {"[,;]", 0, ';', ';'},     {"[a-z]", 0, 'a', 'a'},
           {"[a-z]", 'a', 'b', 'b'},    {"[0-9]", 0, '0', '0'},    {"[0-9]", '0', '1', '1'},
           {"\\d", 0, '0', '0'},        {"\\D", 0, 'a', 'a'},      {"\\w", 0, 'a', 'a'},
           {"\\W", 0, ';', '!'},        {"\\W", ';', '&', '!'},    {"\\s", 0, ' ', ' '},
           {"\\s", ' ', '\t', '\t'},    {"\\S", 0, 'a', 'a'},      {".", 0, 'a', 'a'},
           {".", 'a', 'b', 'b'},        {"[^a-z]", 0, 'A', 'A'},   {"[^a-zA-Z0-9]", 0, ' ', '!'},
       }) {
    SCOPED_TRACE(pattern + " avoiding " + std::string(1, avoid));
    EXPECT_EQ(chosen(pattern, false, avoid), generating);
    EXPECT_EQ(chosen(pattern, true, avoid), checking);
  }
}

// Without items the negation alone decides: the negated set accepts a tab and chooses a, while the
// plain one rejects a and throws when asked for a character.
TEST(CharSet, NegatedSetWithoutItemsAcceptsEverything) {
  CharSet set;
  set.complement = true;
  EXPECT_TRUE(set.is_valid_character('\t'));
  EXPECT_EQ(set.get_valid_character(0), 'a');
  set.complement = false;
  EXPECT_FALSE(set.is_valid_character('a'));
  EXPECT_THROW(set.get_valid_character('a'), EgretException);
}

// Several rejected characters sit right beside an accepted one, to catch bounds that are off by
// one: d and w border the gap in [a-cx], and / and : are the neighbours of 0 and 9.
TEST(CharSet, Acceptance) {
  struct Case {
    std::string pattern;
    std::string accepted, rejected;
  };
  for (const auto& [pattern, accepted, rejected] : std::initializer_list<Case>{
           {"\\s", " ", "\t\na"},        {"\\S", "\ta", " "},          {"\\w", "aZ5_", "-; "},
           {"\\W", "-; ", "aZ5_"},       {"\\d", "09", "a/:"},         {"\\D", "a/:", "09"},
           {"[a-cx]", "abcx", "dw`"},    {"[^a-c]", "d`", "abc"},      {".", "\t\n a", ""},
       }) {
    SCOPED_TRACE(pattern);
    SetOf set(pattern);
    // The code is printed as a number, since a tab or newline would be hard to read in a failure
    // message.
    for (const char c : accepted) EXPECT_TRUE(set->is_valid_character(c)) << int(c);
    for (const char c : rejected) EXPECT_FALSE(set->is_valid_character(c)) << int(c);
  }
}

// X is the expected repeat character in the rows where repeat_punc is false. Single marks and
// ranges are told apart: allows_punctuation() holds for [-/], which lists its two marks, but not
// for [!-/], which covers marks by a range.
TEST(CharSet, ShapePredicates) {
  struct Case {
    std::string pattern;
    bool string_candidate, punctuation, only_punc, only_punc_and_spaces, repeat_punc;
    char repeat_punc_char;
  };
  for (const auto& c : std::initializer_list<Case>{
           {"[1-9]", false, false, false, false, false, 'X'},
           {"[0-9]", false, false, false, false, false, 'X'},
           {"[0-9a-z]", true, false, false, false, false, 'X'},
           {"[\\w]", true, false, false, false, false, 'X'},
           {"[^a]", true, true, false, false, false, 'X'},
           {"[ ,]", false, true, false, true, true, ','},
           {"[ ]", false, false, false, false, false, 'X'},
           {"[.a]", false, true, false, false, true, '.'},
           {"[-/]", false, true, true, true, true, '/'},
           {"[!-/]", false, false, true, true, true, '!'},
           {"\\W", false, true, false, false, false, 'X'},
           {"\\D", true, true, false, false, false, 'X'},
       }) {
    SCOPED_TRACE(c.pattern);
    SetOf set(c.pattern);
    EXPECT_EQ(set->is_string_candidate(), c.string_candidate);
    EXPECT_EQ(set->allows_punctuation(), c.punctuation);
    EXPECT_EQ(set->only_has_punc(false), c.only_punc);
    EXPECT_EQ(set->only_has_punc_and_spaces(), c.only_punc_and_spaces);
    EXPECT_EQ(set->is_repeat_punc_candidate(), c.repeat_punc);
    EXPECT_EQ(set->get_repeat_punc_char(), c.repeat_punc_char);
  }
}

// Digits are treated more loosely than letters: [1-9] passes as a digit range, whereas [A-Y] does
// not pass as an upper-case one. \W, \D and [^ab] do not report the ranges or characters they
// exclude.
TEST(CharSet, RangeQueries) {
  EXPECT_TRUE(SetOf("[0-9]")->is_digit_too_optional_candidate());
  EXPECT_TRUE(SetOf("[1-9]")->is_digit_too_optional_candidate());
  EXPECT_TRUE(SetOf("\\d")->is_digit_too_optional_candidate());
  EXPECT_FALSE(SetOf("[0-9a]")->is_digit_too_optional_candidate());
  EXPECT_TRUE(SetOf("[A-Z]")->has_upper_range());
  EXPECT_FALSE(SetOf("[A-Y]")->has_upper_range());
  EXPECT_TRUE(SetOf("\\w")->has_lower_range());
  EXPECT_FALSE(SetOf("\\W")->has_lower_range());
  EXPECT_TRUE(SetOf("[1-9]")->has_digit_range());
  EXPECT_FALSE(SetOf("\\D")->has_digit_range());
  EXPECT_TRUE(SetOf("[ab]")->has_character_item('a'));
  EXPECT_FALSE(SetOf("[^ab]")->has_character_item('a'));

  SetOf plain("[ab]");
  SetOf negated("[^ab]");
  for (const auto& [start, end] : std::initializer_list<std::pair<char, char>>{{'A', 'z'}, {'a', 'Z'}, {'0', 'z'}}) {
    EXPECT_FALSE(plain->is_good_range(start, end));
  }
  for (const auto& [start, end] : std::initializer_list<std::pair<char, char>>{{'a', 'z'}, {'b', 'y'}, {'0', '9'}}) {
    EXPECT_TRUE(plain->is_good_range(start, end));
  }
  // This range runs backwards, from code 33 to code 31, and is accepted for the negated set but
  // not for the plain one.
  EXPECT_TRUE(negated->is_good_range('!', '\x1f'));
  EXPECT_FALSE(plain->is_good_range('!', '\x1f'));
}

// replace() is expected to change the first match alone, to leave the text as it is without a
// match, and to insert at the front when the search text is empty.
TEST(CharSet, ReplaceAndCharactersAsString) {
  std::string text = "abcabc";
  CharSet::replace(text, "bc", "X");
  EXPECT_EQ(text, "aXabc");
  CharSet::replace(text, "zz", "Y");
  EXPECT_EQ(text, "aXabc");
  CharSet::replace(text, "", "<");
  EXPECT_EQ(text, "<aXabc");
  // The range b-d is expected as one NUL character. It is appended separately because a literal
  // passed to std::string ends at its first NUL.
  EXPECT_EQ(SetOf("[b-d_za]")->get_charset_as_string(), std::string("za_") + '\0');
}

// The results are ordered sets, so the expected strings list characters by code. [abc] gives its
// members and d, the next one outside; [a-f] gives a for the range and g behind it; [a-z] gives a
// alone.
TEST(CharSet, TestCharacters) {
  struct Case {
    std::string pattern;
    std::string chars;
  };
  for (const auto& [pattern, chars] : std::initializer_list<Case>{
           {"[abc]", "abcd"},  {"[a-f]", "ag"},      {"[a-z]", "a"},       {"[a-cx-z]", "adx"},
           {"[0-9]", "0"},     {"\\d", "0"},         {"\\w", "0A_a"},      {"\\s", " "},
           {".", " 0A_a"},     {"[^a]", " 0A_ab"},   {"[z-a]", "a"},       {"[a-z0-9]", "0a"},
       }) {
    SCOPED_TRACE(pattern);
    const auto set = SetOf(pattern)->create_test_chars({});
    EXPECT_EQ(std::string(set.begin(), set.end()), chars);
  }
  EXPECT_EQ(SetOf("\\W")->create_test_chars({'-', '.'}), (std::set<char>{' ', '-', '.', '0', 'A', '_', 'a'}));
  try {
    SetOf("[A-z]")->create_test_chars({});
    // Reached when nothing was thrown. The exception is caught by hand because its message is
    // compared too.
    FAIL();
  } catch (const EgretException& error) {
    EXPECT_EQ(error.message, "ERROR (bad range): Invalid range: A-z");
  }
}

}  // namespace
