#pragma once

#include <unordered_map>

namespace zarvane::openapi {
class Node;
}

namespace zarvane::openapi_lint {

class Rule;

// Remembers, for one rule during one walk of a model, whether the rule is disabled at each
// node asked about and at its ancestors, so that a walk's checks cost a look-up each rather
// than a climb to the root.
class DisabledNodes {
 public:
  explicit DisabledNodes(const Rule& rule) : rule_(rule) {}

  // Rule::isDisabled of the node.
  bool contains(const openapi::Node* node);

 private:
  const Rule& rule_;
  std::unordered_map<const openapi::Node*, bool> answers_;
};

}  // namespace zarvane::openapi_lint
