#include "regex_test_strings/src/engine_stages.h"

EngineStages::EngineStages(const std::string& regex) {
  scanner.init(regex);
  tree.build(scanner);
  nfa.build(tree);
  paths = nfa.find_basis_paths();
  // All paths are processed before any string is derived from them: the texts they record on
  // shared edges are read by the later ones.
  for (auto& path : paths) path.process_path();
}
