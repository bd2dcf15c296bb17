#pragma once
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "regex_test_strings/src/char_set.h"
#include "regex_test_strings/src/scanner.h"

// A reference to a capturing group, with the texts the path strings record for it.
struct Backref {
  std::string group_name;
  int group_num = 0;
  Location group_loc{0, 0};
  std::string prefix;
  std::string substring;
  std::string curr_prefix;
  std::string curr_substring;

  void print() const;
};

enum class ParseNodeType { ALTERNATION = 0, CONCAT, REPEAT, GROUP, BACKREFERENCE, CHARACTER, CHAR_SET, CARET, DOLLAR, IGNORED };

struct ParseNode {
  ParseNodeType type = ParseNodeType::IGNORED;
  Location loc{0, 0};
  ParseNode* left = nullptr;
  ParseNode* right = nullptr;
  char character = 0;
  std::unique_ptr<CharSet> char_set;
  int repeat_lower = 0;
  int repeat_upper = 0;
  std::unique_ptr<Backref> backref;
  std::string group_name;
};

// Groups may nest this deep; deeper patterns are refused rather than overflowing the stack.
inline constexpr int kMaxGroupDepth = 200;

// The parse of a pattern. Nodes live in one list owned by the tree, so that neither building
// nor freeing a long pattern recurses per token.
class ParseTree {
 public:
  // Nodes of a tree by kind.
  struct ParseTreeStats {
    int alternation = 0;
    int concat = 0;
    int repeat = 0;
    int unnamed_group = 0;
    int named_group = 0;
    int backreference = 0;
    int character = 0;
    int caret = 0;
    int dollar = 0;
    int char_set = 0;
    int negated_char_set = 0;
    int ignored = 0;
    bool operator==(const ParseTreeStats&) const = default;
  };

  void build(const Scanner& scanner);
  void print() const;
  // Each node on its own line below its parent, children indented by two more spaces.
  void print_tree(const ParseNode* node, unsigned indent) const;
  void gather_stats(const ParseNode* node, ParseTreeStats& stats) const;
  void add_stats(Stats& stats) const;

  ParseNode* root = nullptr;
  Scanner scanner;
  std::set<char> punct_marks;
  std::unordered_map<int, Location> group_locs;
  std::unordered_map<std::string, Location> named_group_locs;
  int group_count = 1;

  ParseNode* expr();
  ParseNode* concat();
  ParseNode* rep();
  ParseNode* atom();
  ParseNode* group();
  ParseNode* char_set();
  ParseNode* char_class();
  ParseNode* character();
  ParseNode* char_list(int bracket_index);
  CharSetItem list_item();
  CharSetItem char_range_item();
  CharSetItem char_class_item();
  CharSetItem character_item();

 private:
  ParseNode* new_node(ParseNodeType type, Location loc);
  [[noreturn]] void expected(const std::string& what) const;
  void note_punctuation(char c);

  std::vector<std::unique_ptr<ParseNode>> nodes;
  int depth = 0;
};
