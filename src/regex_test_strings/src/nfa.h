#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "regex_test_strings/src/parse_tree.h"

struct Path;
class Stats;

// One repeat's loop, with the texts the path strings record for it.
struct RegexLoop {
  int repeat_lower = 0;
  int repeat_upper = -1;
  std::string prefix;
  std::string substring;
  std::string curr_prefix;
  std::string curr_substring;

  bool is_opt_repeat() const { return repeat_lower == 0 && repeat_upper == 1; }
  void set_curr_substring(const std::string& text);
  // The text the loop adds after its first pass: the body repeated up to the lower bound.
  std::string get_substring() const;
  std::vector<std::string> gen_evil_strings(const std::string& text) const;
  void print() const;
};

// A repeated letter-like set, standing in a path string as the base substring.
struct RegexString {
  CharSet* char_set = nullptr;
  int repeat_lower = 0;
  int repeat_upper = -1;
  std::string prefix;
  std::string substring;

  std::vector<std::string> gen_evil_strings(const std::string& text, const std::set<char>& punct) const;
  void print() const;
};

enum class EdgeType { CHARACTER = 0, CHAR_SET, STRING, BEGIN_LOOP, END_LOOP, CARET, DOLLAR, BACKREFERENCE, EPSILON };

struct Edge {
  EdgeType type = EdgeType::EPSILON;
  Location loc = kNoLocation;
  bool processed = false;
  char character = 0;
  CharSet* char_set = nullptr;
  RegexString* regex_str = nullptr;
  RegexLoop* loop = nullptr;
  Backref* backref = nullptr;

  // Records this passage's texts, the edge standing at `position` of the path; true when the
  // edge is processed for the first time and yields evil strings.
  bool process_edge(const std::string& text, const Path& path, std::size_t position);
  std::string get_substring() const;
  std::vector<std::string> gen_evil_strings(const std::string& text, const std::set<char>& punct) const;
  void print() const;

  // Questions the checks ask of one edge.
  CharSet* edge_char_set() const;  // the set of a CHAR_SET or STRING edge, else none
  bool is_opt_repeat_begin() const;
  bool is_opt_repeat_end() const;
  bool is_repeat_begin() const;
  bool is_repeat_end() const;
  bool is_zero_repeat_begin() const;
  bool is_zero_repeat_end() const;
  bool is_wild_candidate() const;
  bool is_valid_character(char c) const;
  bool is_repeat_punc_candidate() const;
  bool is_str_repeat_punc_candidate() const;
  char get_repeat_punc_char() const;
  int get_repeat_lower_limit() const;
  int get_repeat_upper_limit() const;
  bool is_digit_too_optional_candidate() const;
  // The edge's set rewritten to refuse the punctuation mark `c`.
  std::string fix_wild_punctuation(char c) const;
};

struct Path {
  std::vector<unsigned> states;
  std::vector<Edge*> edges;
  std::string test_string;
  std::vector<std::size_t> evil_edges;

  void append(Edge* edge, unsigned state) {
    edges.push_back(edge);
    states.push_back(state);
  }
  void remove_last() {
    edges.pop_back();
    states.pop_back();
  }
  void mark_path_visited(std::vector<bool>& visited) const;

  void process_path();
  // The text the group at `group_loc` produced among the path's first `end` edges.
  std::string gen_backref_string(Location group_loc, std::size_t end) const;
  // The path string with every loop run as often as its lower bound; empty when it would
  // exceed the length bound.
  std::optional<std::string> gen_min_iter_string() const;
  std::vector<std::string> gen_evil_strings(const std::set<char>& punct) const;
  void print() const;

  // The path string rebuilt with the edges at the given locations (matched by their first
  // index) producing other text: the checks' examples of unwanted accepted strings.
  std::string gen_example_string(Location loc, char c, char avoid);
  std::string gen_example_string(Location loc, char c);
  std::string gen_example_string(Location loc1, char c, Location loc2);
  std::string gen_example_string(Location loc1, char c1, Location loc2, char c2);
  // The edges from the span's first to its last index together produce `text`.
  std::string gen_example_string(Location span, const std::string& text);

  bool has_leading_caret() const;
  bool has_trailing_dollar() const;
  // True when it reported.
  bool check_anchor_in_middle();
  void check_charsets();
  void check_optional_braces();
  void check_wild_punctuation();
  void check_repeat_punctuation();
  void check_digit_too_optional();

 private:
  // Rebuilds the path string, each edge reprocessed on the prefix so far; `piece` gives the
  // text of the edge at an index, from its ordinary text.
  std::string rebuild_string(const std::function<std::string(std::size_t, std::string)>& piece);
};

// An acyclic automaton: a repeat is one pass through its body between BEGIN_LOOP and
// END_LOOP edges. Every sub-automaton has its initial state first and its accept state last,
// so states are numbered in one walk of the tree; transitions are kept per state, sorted by
// target, as the paths visit them.
class NFA {
 public:
  void build(const ParseTree& tree);
  std::vector<Path> find_basis_paths() const;
  void print() const;
  void add_stats(Stats& stats) const;

  unsigned num_states = 0;
  unsigned initial_state = 0;
  unsigned accept_state = 0;
  std::vector<std::vector<std::pair<unsigned, Edge*>>> transitions;

 private:
  Edge* new_edge(EdgeType type, Location loc);
  void add_edge(unsigned from, unsigned to, Edge* edge) { transitions[from].emplace_back(to, edge); }

  std::vector<std::unique_ptr<Edge>> owned_edges;
  std::vector<std::unique_ptr<RegexLoop>> loops;
  std::vector<std::unique_ptr<RegexString>> regex_strings;
  Edge* epsilon = nullptr;
};

// Upper bounds on what one pattern may make the engine build.
inline constexpr std::size_t kMaxTestStringLength = 10000;
inline constexpr std::size_t kMaxPathSteps = 2000000;
inline constexpr int kMaxExtraIterations = 100;

// Appends `piece` `times` times, or returns false and leaves `text` as it was when the result
// would exceed the length bound.
bool append_repeated(std::string& text, const std::string& piece, long long times);
// Raises the engine's error for a string beyond the length bound.
[[noreturn]] void string_too_long();
