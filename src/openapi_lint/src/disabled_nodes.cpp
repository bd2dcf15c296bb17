#include "openapi_lint/src/disabled_nodes.h"

#include "openapi/src/node.h"
#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

bool DisabledNodes::contains(const openapi::Node* node) {
  // Up to the first node with a known answer (or past the root), then down again: a node
  // is disabled when its own list names the rule or its parent is disabled.
  unknown_.clear();
  bool disabled = false;
  for (; node != nullptr; node = node->parent()) {
    const auto known = answers_.find(node);
    if (known != answers_.end()) {
      disabled = known->second;
      break;
    }
    unknown_.push_back(node);
  }
  for (auto below = unknown_.rbegin(); below != unknown_.rend(); ++below) {
    disabled = disabled || rule_.isDisabledHere(*below);
    answers_.emplace(*below, disabled);
  }
  return disabled;
}

}  // namespace zarvane::openapi_lint
