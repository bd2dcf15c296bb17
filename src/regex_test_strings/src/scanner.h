/*
 * Declares the tokens and the Scanner that hands them out. init() comes first; the parser then
 * reads the token at the index and calls advance(). The getters for a token's details do not check
 * the index, whereas get_type() and get_loc() do, so get_type() has to rule out the end before
 * they are used.
 */
#pragma once
#include <string>
#include <vector>

#include "regex_test_strings/src/alerts.h"

class Stats;

// The numbers matter: the concatenation test compares them.
enum class TokenType {
  ALTERNATION = 0,
  STAR,
  PLUS,
  QUESTION,
  REPEAT,
  LEFT_PAREN,
  RIGHT_PAREN,
  CHARACTER,
  CHAR_CLASS,
  LEFT_BRACKET,
  RIGHT_BRACKET,
  CARET,
  DOLLAR,
  HYPHEN,
  WORD_BOUNDARY,
  NO_GROUP_EXT,
  NAMED_GROUP_EXT,
  IGNORED_EXT,
  BACKREFERENCE,
  ERROR,
};

struct Token {
  TokenType type = TokenType::ERROR;
  // First and last character in the pattern, both included.
  Location loc{0, 0};
  int repeat_lower = 0;
  // -1 when the repeat has no upper bound.
  int repeat_upper = 0;
  char character = 0;
  // 0 for a backreference by name, which sets group_name instead.
  int group_num = 0;
  std::string group_name;
};

// Turns a pattern into tokens in one pass and serves them to the parser through a cursor.
class Scanner {
 public:
  void init(const std::string& pattern);

  static std::string token_type_to_str(TokenType type);

  TokenType get_type() const;
  std::string get_type_str() const { return token_type_to_str(get_type()); }
  Location get_loc() const;
  int get_repeat_lower() const { return tokens[index].repeat_lower; }
  int get_repeat_upper() const { return tokens[index].repeat_upper; }
  char get_character() const { return tokens[index].character; }
  int get_group_num() const { return tokens[index].group_num; }
  std::string get_group_name() const { return tokens[index].group_name; }
  void advance() { ++index; }
  bool is_concat() const;
  bool is_char_range() const;
  void print() const;
  void add_stats(Stats& stats) const;

  std::vector<Token> tokens;
  unsigned index = 0;
};
