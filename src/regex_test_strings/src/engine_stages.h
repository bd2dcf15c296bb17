#pragma once
#include <string>
#include <vector>

#include "regex_test_strings/src/nfa.h"

// The stages of one engine run up to the processed basis paths. Paths point at the
// automaton's edges and the tree's sets, so all of them live together. Util must have been
// initialised for the pattern.
struct EngineStages {
  explicit EngineStages(const std::string& regex);

  Scanner scanner;
  ParseTree tree;
  NFA nfa;
  std::vector<Path> paths;
};
