// Debug mode's dumps of the engine's structures, each written to standard output as soon as
// its stage has built it.
#include <iostream>

#include "regex_test_strings/src/nfa.h"

namespace {

// The callers print this directly after an item's own text, so the leading space is the separator
// and no line break is added here.
void printLocation(Location loc) { std::cout << " @ (" << loc.first << "," << loc.second << ")"; }

// The quantifier as it is usually written: ?, *, +, {n,}, {n} or {n,m}.
void printQuantifier(int lower, int upper) {
  // The order of the tests matters, because an upper bound of -1 stands for unbounded and has to
  // be caught before the bounds are compared as numbers. Bounds 0 and 1 give ?, 1 and -1 give +, 2
  // and -1 give {2,}, 3 and 3 give {3}, and 2 and 5 give {2,5}.
  if (lower == 0 && upper == 1) {
    std::cout << "?";
  } else if (upper == -1 && (lower == 0 || lower == 1)) {
    std::cout << (lower == 0 ? "*" : "+");
  } else if (upper == -1) {
    std::cout << "{" << lower << ",}";
  } else if (lower == upper) {
    std::cout << "{" << lower << "}";
  } else {
    std::cout << "{" << lower << "," << upper << "}";
  }
}

}  // namespace

void Scanner::print() const {
  std::cout << "Scanner: " << std::endl;
  for (const auto& token : tokens) {
    std::cout << token.loc.first << "-" << token.loc.second << ": " << token_type_to_str(token.type);
    if (token.type == TokenType::REPEAT) std::cout << ":" << token.repeat_lower << "," << token.repeat_upper;
    if (token.type == TokenType::CHARACTER || token.type == TokenType::CHAR_CLASS) std::cout << ":" << token.character;
    std::cout << std::endl;
  }
  std::cout << std::endl;
}

void ParseTree::print() const {
  std::cout << "Tree:" << std::endl;
  print_tree(root, 0);
  std::cout << std::endl;
}

// Walks the tree in preorder with its own stack instead of recursion, so a deeply nested pattern
// cannot exhaust the call stack. Each level is indented by two more spaces than its parent.
void ParseTree::print_tree(const ParseNode* node, unsigned indent) const {
  std::vector<std::pair<const ParseNode*, unsigned>> pending{{node, indent}};
  while (!pending.empty()) {
    const auto [current, depth] = pending.back();
    pending.pop_back();
    // Children are pushed without looking at them, so the null children of leaves and of one-child
    // nodes end here. A null root prints nothing for the same reason.
    if (!current) continue;
    std::cout << std::string(depth, ' ') << "<";
    switch (current->type) {
      case ParseNodeType::ALTERNATION: std::cout << "alternation |"; break;
      case ParseNodeType::CONCAT: std::cout << "concat"; break;
      case ParseNodeType::REPEAT:
        std::cout << "repeat {" << current->repeat_lower;
        if (current->repeat_upper == -1) {
          std::cout << ",}";
        } else {
          std::cout << "," << current->repeat_upper << "}";
        }
        break;
      case ParseNodeType::GROUP: std::cout << "group"; break;
      case ParseNodeType::BACKREFERENCE:
        // Backref::print adds the location of the group referred to, so this line ends up with two
        // locations: the group's first, then the node's own.
        std::cout << "backreference ";
        current->backref->print();
        break;
      case ParseNodeType::CHARACTER: std::cout << "character: " << current->character; break;
      case ParseNodeType::CHAR_SET:
        std::cout << "charset [";
        current->char_set->print();
        std::cout << "]";
        break;
      case ParseNodeType::CARET: std::cout << "caret ^"; break;
      case ParseNodeType::DOLLAR: std::cout << "dollar $"; break;
      case ParseNodeType::IGNORED: std::cout << "ignored"; break;
    }
    std::cout << " @ (" << current->loc.first << "," << current->loc.second << ")>" << std::endl;
    // The right child goes on the stack first, so the left one is popped and printed first,
    // together with its whole subtree.
    pending.push_back({current->right, depth + 2});
    pending.push_back({current->left, depth + 2});
  }
}

void Backref::print() const {
  std::cout << "Group " << group_num;
  if (!group_name.empty()) std::cout << "(" << group_name << ")";
  printLocation(group_loc);
}

void CharSet::print() const {
  if (complement) std::cout << "^";
  // Items are printed from the last stored to the first.
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    switch (item->type) {
      case CharSetItemType::CHARACTER_ITEM: std::cout << item->character; break;
      case CharSetItemType::CLASS_ITEM: std::cout << "\\" << item->character; break;
      case CharSetItemType::RANGE_ITEM: std::cout << item->range_start << "-" << item->range_end; break;
    }
  }
}

void RegexLoop::print() const { printQuantifier(repeat_lower, repeat_upper); }

void RegexString::print() const {
  char_set->print();
  printQuantifier(repeat_lower, repeat_upper);
}

// The payload pointer that belongs to the type is followed without a null check, so an edge must
// have been completed by NFA::build before it is printed.
void Edge::print() const {
  switch (type) {
    case EdgeType::CHARACTER: std::cout << "CHARACTER " << character; break;
    case EdgeType::CHAR_SET:
      std::cout << "CHAR_SET ";
      char_set->print();
      break;
    case EdgeType::STRING:
      std::cout << "STRING ";
      regex_str->print();
      break;
    // Both ends of a repeat point at the same RegexLoop, so they show the same quantifier and
    // differ only in the label.
    case EdgeType::BEGIN_LOOP:
    case EdgeType::END_LOOP:
      std::cout << (type == EdgeType::BEGIN_LOOP ? "BEGIN_LOOP " : "END_LOOP ");
      loop->print();
      break;
    case EdgeType::CARET: std::cout << "CARET"; break;
    case EdgeType::DOLLAR: std::cout << "DOLLAR"; break;
    case EdgeType::BACKREFERENCE:
      std::cout << "BACKREFERENCE ";
      backref->print();
      break;
    case EdgeType::EPSILON: std::cout << "EPSILON"; break;
  }
  // Joins share a single epsilon edge, so each of them shows kNoLocation here.
  printLocation(loc);
  std::cout << std::endl;
}

// Edge::print ends its own line, so a path comes out as one line per edge in matching order.
void Path::print() const {
  for (const Edge* edge : edges) edge->print();
}

void NFA::print() const {
  std::cout << "NFA: " << std::endl;
  std::cout << "Number of states: " << num_states << " " << "Initial state: " << initial_state << " "
            << "Final state: " << accept_state << std::endl;
  std::cout << "Edge table: " << std::endl;
  for (unsigned state = 0; state < num_states; ++state) {
    std::cout << "State " << state << ": " << std::endl;
    // Targets were sorted by NFA::build, so they are listed in the order in which find_basis_paths
    // tries them. The accept state has a heading but no entries.
    for (const auto& [target, edge] : transitions[state]) {
      std::cout << "  To state " << target << " on ";
      edge->print();
    }
  }
  std::cout << std::endl;
}
