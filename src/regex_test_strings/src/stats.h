#pragma once
#include <string>
#include <vector>

// Counts of the engine's structures, added stage by stage and printed as a table at the end
// of a run in statistics mode.
class Stats {
 public:
  struct Stat {
    std::string category;  // the stage that added it
    std::string name;
    int value = 0;
  };

  void add(std::string category, std::string name, int value);
  // One line per count, name and value in two columns, a rule between the stages.
  void print() const;

  std::vector<Stat> stats;
};
