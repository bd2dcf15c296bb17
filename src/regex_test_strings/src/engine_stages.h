#pragma once
#include <string>
#include <vector>

#include "regex_test_strings/src/nfa.h"

class Stats;

// The stages of one engine run up to the processed basis paths. Paths point at the
// automaton's edges and the tree's sets, so all of them live together. Util must have been
// initialised for the pattern. In debug mode each stage is printed as soon as it is built;
// with `stats`, each adds its counts there.
struct EngineStages {
  explicit EngineStages(const std::string& regex, bool debug_mode = false, Stats* stats = nullptr);

  Scanner scanner;
  ParseTree tree;
  NFA nfa;
  std::vector<Path> paths;
};
