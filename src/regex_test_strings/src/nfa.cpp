/*
 * Lays the parse tree out as a numbered automaton and then picks the paths through it that the
 * test strings are made from. The build first counts the states each subtree needs, then walks
 * down from the root giving every node a contiguous block of states, so no renumbering or merging
 * is needed. The path search relies on two results of that layout: there are no cycles, and each
 * state's transitions are sorted by target. Edges borrow sets and backreferences from the tree,
 * and paths borrow edges from the automaton, so tree and automaton must both outlive the paths.
 */
#include "regex_test_strings/src/nfa.h"

#include <algorithm>
#include <unordered_map>

#include "regex_test_strings/src/egret_exception.h"

namespace {

// A repeat of a letter-like set is one STRING edge rather than a loop.
bool isRegexString(const ParseNode& repeat) {
  // Only * and + qualify; {2,} and bounded repeats become loops even over the same set. The child
  // is inspected only after the node is known to be a repeat.
  return repeat.type == ParseNodeType::REPEAT && repeat.repeat_lower <= 1 && repeat.repeat_upper == -1 &&
         repeat.left->type == ParseNodeType::CHAR_SET && repeat.left->char_set->is_string_candidate();
}

// The number of states each node's automaton has, computed children first without recursion.
std::unordered_map<const ParseNode*, unsigned> stateCounts(const ParseNode* root) {
  std::unordered_map<const ParseNode*, unsigned> counts;
  // The flag tells whether the node's children have already been pushed, and so whether its own
  // count can be computed.
  std::vector<std::pair<const ParseNode*, bool>> stack{{root, false}};
  while (!stack.empty()) {
    auto [node, childrenDone] = stack.back();
    stack.pop_back();
    const bool loopBody = node->type == ParseNodeType::REPEAT && !isRegexString(*node);
    const bool hasChildren = node->type == ParseNodeType::GROUP || node->type == ParseNodeType::CONCAT ||
                             node->type == ParseNodeType::ALTERNATION || loopBody;
    if (hasChildren && !childrenDone) {
      // The node goes back below its children, so it is popped again only after both have their
      // counts and the at() lookups below succeed.
      stack.push_back({node, true});
      stack.push_back({node->left, false});
      if (node->right) stack.push_back({node->right, false});
      continue;
    }
    unsigned count = 2;
    switch (node->type) {
      case ParseNodeType::GROUP: count = counts.at(node->left); break;
      case ParseNodeType::CONCAT: count = counts.at(node->left) + counts.at(node->right); break;
      // Two states are added for a new start and end around the branches, and likewise around a
      // loop body. For (a|b)* the characters take 2 states each, the alternation and its group 6,
      // and the repeat 8.
      case ParseNodeType::ALTERNATION: count = counts.at(node->left) + counts.at(node->right) + 2; break;
      case ParseNodeType::REPEAT: count = loopBody ? counts.at(node->left) + 2 : 2; break;
      default: break;
    }
    counts[node] = count;
  }
  return counts;
}

EdgeType edgeTypeOf(ParseNodeType type) {
  switch (type) {
    case ParseNodeType::CHARACTER: return EdgeType::CHARACTER;
    case ParseNodeType::CHAR_SET: return EdgeType::CHAR_SET;
    case ParseNodeType::CARET: return EdgeType::CARET;
    case ParseNodeType::DOLLAR: return EdgeType::DOLLAR;
    case ParseNodeType::BACKREFERENCE: return EdgeType::BACKREFERENCE;
    case ParseNodeType::IGNORED: return EdgeType::EPSILON;
    default: throw EgretException("ERROR (internal): Invalid node type in parse tree");
  }
}

}  // namespace

Edge* NFA::new_edge(EdgeType type, Location loc) {
  // Each edge is allocated on its own, so the raw pointers held by transitions and paths stay
  // valid while the vector grows.
  owned_edges.push_back(std::make_unique<Edge>());
  owned_edges.back()->type = type;
  owned_edges.back()->loc = loc;
  return owned_edges.back().get();
}

void NFA::build(const ParseTree& tree) {
  const auto counts = stateCounts(tree.root);
  num_states = counts.at(tree.root);
  initial_state = 0;
  accept_state = num_states - 1;
  transitions.assign(num_states, {});
  // One epsilon edge serves every join and every ignored node, as it carries no text or location
  // of its own.
  epsilon = new_edge(EdgeType::EPSILON, kNoLocation);

  // Each node's automaton occupies the states from `base` on, its initial state first and its
  // accept state last.
  std::vector<std::pair<const ParseNode*, unsigned>> stack{{tree.root, 0}};
  while (!stack.empty()) {
    const auto [node, base] = stack.back();
    stack.pop_back();
    const unsigned last = base + counts.at(node) - 1;
    switch (node->type) {
      case ParseNodeType::GROUP: stack.push_back({node->left, base}); break;
      case ParseNodeType::CONCAT: {
        const unsigned rightBase = base + counts.at(node->left);
        // For ab the left block is states 0 and 1 and the right block 2 and 3, so the join runs
        // from 1 to 2.
        add_edge(rightBase - 1, rightBase, epsilon);
        stack.push_back({node->left, base});
        stack.push_back({node->right, rightBase});
        break;
      }
      case ParseNodeType::ALTERNATION: {
        // The first state of the block is the fork, so the left branch starts one later. With base
        // 1 and two-state branches, left is 2 to 3, right is 4 to 5, and both lead to 6.
        const unsigned rightBase = base + 1 + counts.at(node->left);
        add_edge(base, base + 1, epsilon);
        add_edge(base, rightBase, epsilon);
        add_edge(rightBase - 1, last, epsilon);
        add_edge(last - 1, last, epsilon);
        stack.push_back({node->left, base + 1});
        stack.push_back({node->right, rightBase});
        break;
      }
      case ParseNodeType::REPEAT:
        if (isRegexString(*node)) {
          regex_strings.push_back(std::make_unique<RegexString>());
          RegexString* run = regex_strings.back().get();
          run->char_set = node->left->char_set.get();
          run->repeat_lower = node->repeat_lower;
          run->repeat_upper = node->repeat_upper;
          // The location runs from the start of the set to the end of the quantifier, so the edge
          // covers the whole construct in the pattern.
          Edge* edge = new_edge(EdgeType::STRING, {node->left->loc.first, node->loc.second});
          edge->regex_str = run;
          add_edge(base, last, edge);
        } else {
          loops.push_back(std::make_unique<RegexLoop>());
          RegexLoop* loop = loops.back().get();
          loop->repeat_lower = node->repeat_lower;
          loop->repeat_upper = node->repeat_upper;
          Edge* begin = new_edge(EdgeType::BEGIN_LOOP, node->loc);
          Edge* end = new_edge(EdgeType::END_LOOP, node->loc);
          // Both edges share one loop object, so what is recorded at one end can be read at the
          // other.
          begin->loop = end->loop = loop;
          add_edge(base, base + 1, begin);
          add_edge(last - 1, last, end);
          stack.push_back({node->left, base + 1});
        }
        break;
      default: {
        const EdgeType type = edgeTypeOf(node->type);
        Edge* edge = type == EdgeType::EPSILON ? epsilon : new_edge(type, node->loc);
        edge->character = node->character;
        if (node->char_set) edge->char_set = node->char_set.get();
        if (node->backref) edge->backref = node->backref.get();
        add_edge(base, last, edge);
      }
    }
  }
  // The path search takes the first entry as the lowest-numbered target, which holds only after
  // this sort.
  for (auto& targets : transitions) std::sort(targets.begin(), targets.end());
}

// Depth-first from the initial state. A state's edges are all explored on its first arrival
// only; later arrivals follow its lowest-numbered edge, so every edge lies on some path while
// the number of paths stays near the number of edges. One path is kept and extended in
// place; it is copied only when it reaches the accept state.
std::vector<Path> NFA::find_basis_paths() const {
  struct Frame {
    unsigned state;
    bool visited_on_arrival;
    std::size_t next_transition;
  };
  std::vector<Path> paths;
  std::vector<bool> visited(num_states, false);
  Path path;
  path.states.push_back(initial_state);
  std::vector<Frame> stack{{initial_state, false, 0}};
  std::size_t steps = 0;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const auto& targets = transitions[frame.state];
    // A frame is finished at the accept state, when its targets run out, or after a single step if
    // its state had been visited on arrival. For (a|b)(c|d) this gives ac, ad and bc; bd is left
    // out because the second fork is already known when b reaches it.
    const bool done = frame.state == accept_state || frame.next_transition == targets.size() ||
                      (frame.visited_on_arrival && frame.next_transition > 0);
    if (frame.state == accept_state) {
      // States are marked only once a path is complete. The automaton has no cycles, so an
      // unfinished path cannot meet its own states again.
      path.mark_path_visited(visited);
      steps += path.edges.size();
      // The bound is on the total number of edges copied over all paths, which limits memory even
      // when there are few paths but long ones.
      if (steps > kMaxPathSteps) throw EgretException("ERROR (unsupported): pattern has too many paths to test");
      paths.push_back(path);
    }
    if (done) {
      stack.pop_back();
      // The initial state was entered without an edge, so there is none to take back when its
      // frame goes.
      if (!stack.empty()) path.remove_last();
      continue;
    }
    // The counter is advanced before the push below, which may reallocate the stack and leave the
    // frame reference dangling.
    const auto [target, edge] = targets[frame.next_transition++];
    path.append(edge, target);
    stack.push_back({target, visited[target], 0});
  }
  return paths;
}

void Path::mark_path_visited(std::vector<bool>& visited) const {
  for (const unsigned state : states) visited[state] = true;
}

bool append_repeated(std::string& text, const std::string& piece, long long times) {
  if (times <= 0 || piece.empty()) return true;
  // The length is checked before anything is appended, so a refusal leaves the text untouched.
  // With 9990 characters present, four copies of a three-character piece need 12 where 10 are
  // left, and the call returns false. The min keeps the unsigned subtraction from wrapping when
  // the text is already over the bound.
  if (piece.size() * static_cast<unsigned long long>(times) > kMaxTestStringLength - std::min(text.size(), kMaxTestStringLength)) {
    return false;
  }
  for (long long i = 0; i < times; ++i) text += piece;
  return true;
}
