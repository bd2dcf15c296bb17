#pragma once
#include <set>
#include <string>
#include <vector>

#include "regex_test_strings/src/alerts.h"

struct Path;

enum class CharSetItemType { CHARACTER_ITEM = 0, CLASS_ITEM = 1, RANGE_ITEM = 2 };

struct CharSetItem {
  CharSetItemType type = CharSetItemType::CHARACTER_ITEM;
  char character = 0;  // the character, or the class letter ("." for the wildcard)
  char range_start = 0;
  char range_end = 0;
};

// A bracket expression, class escape or wildcard. Items are stored last written first.
class CharSet {
 public:
  void add_item(CharSetItem item) { items.push_back(item); }

  bool is_valid_character(char c) const;
  // The character a test string gets from this set, other than `avoid` where the set allows.
  char get_valid_character(char avoid) const;

  bool is_single_char() const;
  bool is_wildcard() const;
  bool is_string_candidate() const;
  bool allows_punctuation() const;
  bool only_has_punc(bool allow_spaces) const;
  bool only_has_punc_and_spaces() const { return only_has_punc(true); }
  bool has_character_item(char c) const;
  bool is_repeat_punc_candidate() const;
  char get_repeat_punc_char() const;
  bool is_digit_too_optional_candidate() const;
  bool has_upper_range() const;
  bool has_lower_range() const;
  bool has_digit_range() const;
  bool is_good_range(char start, char end) const;

  static void replace(std::string& text, const std::string& from, const std::string& to);
  std::string get_charset_as_string() const;

  // Characters that probe this set's edges: members and near misses.
  std::set<char> create_test_chars(const std::set<char>& punct) const;
  std::vector<std::string> gen_evil_strings(const std::string& text, const std::set<char>& punct) const;
  // Written as in the pattern, without brackets.
  void print() const;

  // Reports likely mistakes inside the set, once per run, with examples built on `path`.
  // `loc` is the set's text in the pattern, possibly followed by a quantifier.
  void check(Path& path, Location loc);
  std::string fix_comma_bar_charset(Location loc, char sep) const;
  std::string fix_bad_range(Location loc) const;
  bool has_range(Location loc) const;
  std::string replace_charset_with_parens(Location loc) const;

  std::vector<CharSetItem> items;
  bool complement = false;
  std::string prefix;
  bool checked = false;

 private:
  const CharSetItem* find_single_char(char c) const;
  bool has_class(std::string_view letters) const;
  bool has_range(char start, char end) const;
};

// The C locale's punctuation: printable ASCII that is neither letter, digit nor space.
bool is_punctuation(char c);
