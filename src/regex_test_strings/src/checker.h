#pragma once
#include <string>
#include <vector>

#include "regex_test_strings/src/nfa.h"

// Check mode: reports likely authoring mistakes of a pattern as violation alerts, from its
// processed basis paths and its tokens.
class Checker {
 public:
  Checker(std::vector<Path> paths, std::vector<Token> tokens) : paths(std::move(paths)), tokens(std::move(tokens)) {}

  void check();
  void check_anchor_usage();
  // The pattern with its anchors moved around the whole: ^(...)$.
  std::string fix_anchors() const;

  void check_anchor_in_middle();
  void check_charsets() { for_each_path(&Path::check_charsets); }
  void check_optional_braces() { for_each_path(&Path::check_optional_braces); }
  void check_wild_punctuation() { for_each_path(&Path::check_wild_punctuation); }
  void check_repeat_punctuation() { for_each_path(&Path::check_repeat_punctuation); }
  void check_digit_too_optional() { for_each_path(&Path::check_digit_too_optional); }

  std::vector<Path> paths;
  std::vector<Token> tokens;

 private:
  void for_each_path(void (Path::*path_check)()) {
    for (auto& path : paths) (path.*path_check)();
  }
};
