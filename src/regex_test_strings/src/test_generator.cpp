/*
 * Builds the final list of test strings from the paths. gen_test_strings() gathers path strings,
 * minimum-iteration strings and evil strings in test_strings, in that order, then drops repeats
 * and turns the order round.
 */
#include "regex_test_strings/src/test_generator.h"

#include <algorithm>
#include <iostream>
#include <unordered_set>

void TestGenerator::get_initial_strings() {
  if (debug_mode) std::cout << "Initial Test Strings: \n";
  for (const auto& path : paths) {
    test_strings.push_back(path.test_string);
    if (debug_mode) std::cout << path.test_string << "\n";
  }
}

void TestGenerator::gen_min_iter_strings() {
  if (debug_mode) std::cout << "Minimum Iteration Test Strings: \n";
  for (const auto& path : paths) {
    auto text = path.gen_min_iter_string();
    if (!text) continue;
    if (debug_mode) std::cout << *text << "\n";
    test_strings.push_back(std::move(*text));
  }
}

void TestGenerator::gen_evil_strings() {
  for (const auto& path : paths) {
    for (auto& evil : path.gen_evil_strings(punct_marks)) {
      if (evil.size() <= kMaxTestStringLength) test_strings.push_back(std::move(evil));
    }
  }
}

std::vector<std::string> TestGenerator::gen_test_strings() {
  get_initial_strings();
  gen_min_iter_strings();
  gen_evil_strings();
  std::vector<std::string> unique;
  // The views point into test_strings, which must not change while they are in use. The first copy
  // wins, so a, b, a becomes a, b and after the reversal b, a.
  std::unordered_set<std::string_view> seen;
  for (const auto& text : test_strings) {
    if (seen.insert(text).second) unique.push_back(text);
  }
  std::reverse(unique.begin(), unique.end());
  num_test_strings = unique.size();
  return unique;
}
