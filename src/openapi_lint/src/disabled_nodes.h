#pragma once

#include <memory_resource>
#include <unordered_map>
#include <vector>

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
  explicit DisabledNodes(const Rule& rule) : rule_(rule), answers_(&memory_) {}

  // Rule::isDisabled of the node.
  bool contains(const openapi::Node* node);

 private:
  const Rule& rule_;
  // A walk asks about every node of a document once and forgets them all at its end, so the
  // answers take their memory from one growing arena rather than one allocation each.
  std::pmr::monotonic_buffer_resource memory_;
  std::pmr::unordered_map<const openapi::Node*, bool> answers_;
  // The nodes of one question whose answers are not known yet, kept to save an allocation
  // per question.
  std::vector<const openapi::Node*> unknown_;
};

}  // namespace zarvane::openapi_lint
