#include "regex_test_strings/src/engine_stages.h"

#include "regex_test_strings/src/stats.h"

EngineStages::EngineStages(const std::string& regex, bool debug_mode, Stats* stats) {
  const auto report = [&](const auto& stage) {
    if (debug_mode) stage.print();
    if (stats) stage.add_stats(*stats);
  };
  scanner.init(regex);
  report(scanner);
  tree.build(scanner);
  report(tree);
  nfa.build(tree);
  report(nfa);
  paths = nfa.find_basis_paths();
  // All paths are processed before any string is derived from them: the texts they record on
  // shared edges are read by the later ones.
  for (auto& path : paths) path.process_path();
}
