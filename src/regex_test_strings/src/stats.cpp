/*
 * Fills and prints the table of counts for a run. The scanner, the parse tree, the NFA and the
 * test generator each have an add_stats() here that turns finished structures into named numbers
 * and appends them through Stats::add(). Stats::print() writes them in the order in which they
 * were added, so the entries of one category have to be added together; a category that came back
 * later would be set off by a rule again.
 */
#include "regex_test_strings/src/stats.h"

#include <iomanip>
#include <iostream>
#include <map>

#include "regex_test_strings/src/test_generator.h"

void Stats::add(std::string category, std::string name, int value) {
  stats.push_back({std::move(category), std::move(name), value});
}

void Stats::print() const {
  std::string previous;
  for (const auto& stat : stats) {
    // The rule goes where the category changes. `previous` is empty before the first entry, so no
    // rule opens the table.
    if (stat.category != previous && !previous.empty()) std::cout << std::string(38, '-') << std::endl;
    previous = stat.category;
    // setw holds for the next output alone, so it is set again on every line.
    std::cout << std::left << std::setw(30) << stat.name << "| " << stat.value << std::endl;
  }
}

void Scanner::add_stats(Stats& stats) const { stats.add("SCANNER", "Tokens", static_cast<int>(tokens.size())); }

// Each node counts once: its left child is walked before its right one, without recursion.
void ParseTree::gather_stats(const ParseNode* node, ParseTreeStats& stats) const {
  // The start node may be null, since null entries are dropped when they are popped.
  std::vector<const ParseNode*> pending{node};
  while (!pending.empty()) {
    const ParseNode* current = pending.back();
    pending.pop_back();
    if (!current) continue;
    switch (current->type) {
      case ParseNodeType::ALTERNATION: ++stats.alternation; break;
      case ParseNodeType::CONCAT: ++stats.concat; break;
      case ParseNodeType::REPEAT: ++stats.repeat; break;
      case ParseNodeType::GROUP: ++(current->group_name.empty() ? stats.unnamed_group : stats.named_group); break;
      case ParseNodeType::BACKREFERENCE: ++stats.backreference; break;
      case ParseNodeType::CHARACTER: ++stats.character; break;
      // Reads char_set, so a CHAR_SET node must have one.
      case ParseNodeType::CHAR_SET: ++(current->char_set->complement ? stats.negated_char_set : stats.char_set); break;
      case ParseNodeType::CARET: ++stats.caret; break;
      case ParseNodeType::DOLLAR: ++stats.dollar; break;
      case ParseNodeType::IGNORED: ++stats.ignored; break;
    }
    // Nodes are taken from the end of the list, so the right child goes in first for the left one
    // to come out first. Missing children go in as null and are skipped above.
    pending.push_back(current->right);
    pending.push_back(current->left);
  }
}

void ParseTree::add_stats(Stats& stats) const {
  ParseTreeStats counts;
  gather_stats(root, counts);
  for (const auto& [name, value] : std::initializer_list<std::pair<const char*, int>>{
           {"Alternation nodes", counts.alternation},
           {"Concat nodes", counts.concat},
           {"Repeat nodes", counts.repeat},
           {"Group nodes (unnamed)", counts.unnamed_group},
           {"Group nodes (named)", counts.named_group},
           {"Backreference nodes", counts.backreference},
           {"Caret nodes", counts.caret},
           {"Dollar nodes", counts.dollar},
           {"Character nodes", counts.character},
           {"Character set nodes (not ^)", counts.char_set},
           {"Character set nodes (^)", counts.negated_char_set},
           {"Ignored nodes", counts.ignored},
       }) {
    stats.add("PARSE_TREE", name, value);
  }
}

void NFA::add_stats(Stats& stats) const {
  std::map<EdgeType, int> by_type;
  int edges = 0;
  for (const auto& targets : transitions) {
    for (const auto& transition : targets) {
      ++by_type[transition.second->type];
      ++edges;
    }
  }
  stats.add("NFA", "NFA states", static_cast<int>(num_states));
  stats.add("NFA", "NFA edges", edges);
  for (const auto& [name, type] : std::initializer_list<std::pair<const char*, EdgeType>>{
           {"NFA character edges", EdgeType::CHARACTER},
           {"NFA char set edges", EdgeType::CHAR_SET},
           {"NFA string edges", EdgeType::STRING},
           {"NFA begin loop edges", EdgeType::BEGIN_LOOP},
           {"NFA end loop edges", EdgeType::END_LOOP},
           {"NFA caret edges", EdgeType::CARET},
           {"NFA dollar edges", EdgeType::DOLLAR},
           {"NFA backreference edges", EdgeType::BACKREFERENCE},
           {"NFA epsilon edges", EdgeType::EPSILON},
       }) {
    // A type without edges is listed as 0, because [] inserts a zero for a missing key.
    stats.add("NFA", name, by_type[type]);
  }
}

void TestGenerator::add_stats(Stats& stats) const {
  stats.add("PATHS", "Paths", static_cast<int>(paths.size()));
  // Stays 0 until gen_test_strings() has run.
  stats.add("PATHS", "Strings", static_cast<int>(num_test_strings));
}
