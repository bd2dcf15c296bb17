#pragma once
#include <set>
#include <string>
#include <vector>

#include "regex_test_strings/src/nfa.h"

// Collects path strings, minimum-iteration strings and evil strings, without duplicates.
class TestGenerator {
 public:
  TestGenerator(std::vector<Path> paths, std::set<char> punct_marks, bool debug_mode)
      : paths(std::move(paths)), punct_marks(std::move(punct_marks)), debug_mode(debug_mode) {}

  // The distinct strings, the one generated last first.
  std::vector<std::string> gen_test_strings();
  void get_initial_strings();
  void gen_min_iter_strings();
  void gen_evil_strings();
  void add_stats(Stats& stats) const;

  std::vector<Path> paths;
  std::set<char> punct_marks;
  bool debug_mode = false;
  std::vector<std::string> test_strings;
  std::size_t num_test_strings = 0;
};
