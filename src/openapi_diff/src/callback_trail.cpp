#include "openapi_diff/src/callback_trail.h"

#include <utility>

#include "openapi/src/node.h"
#include "openapi_diff/src/component_use.h"

namespace zarvane::openapi_diff {

void CallbackTrail::see(const Change& change) {
  const ConfigKey key = change.configKey;
  const bool entry = isKeyType(change.type);
  if (entry && (key == ConfigKey::OperationCallbacks || key == ConfigKey::ComponentsCallbacks)) {
    nextName_ = change.key;
    nextHolder_ = key == ConfigKey::OperationCallbacks ? change.node : nullptr;
  }
  // A member of the document, a path or a component: what follows is in none of the
  // callbacks before. An extension is filed under the document's first key: its holder tells.
  if (isExtensionType(change.type)
          ? isDocumentMember(change.node)
          : key <= ConfigKey::OpenapiExternalDocs || (entry && (key == ConfigKey::Paths || isComponentMapKey(key)))) {
    trail_.clear();
  } else if (change.node != nullptr) {
    reach(change.node);
  }
  if (trail_.empty()) return;
  Callback& innermost = trail_.back();
  if (entry && key == ConfigKey::Callback) {
    innermost.expression = change.key;
    innermost.method.clear();
  } else if (entry && key == ConfigKey::PathItemOperations) {
    innermost.method = change.key;
  }
  const openapi::NodeType type = change.node != nullptr ? change.node->nodeType() : openapi::NodeType::Operation;
  part_ = type == openapi::NodeType::Callback   ? Part::Callback
          : type == openapi::NodeType::PathItem ? Part::PathItem
                                                : Part::Operation;
}

void CallbackTrail::reach(const openapi::Node* node) {
  for (; node != nullptr; node = node->parent()) {
    switch (node->nodeType()) {
      case openapi::NodeType::Operation:
        if (leaveCallbacksOf(node)) return;
        break;
      case openapi::NodeType::Callback: enter(node); return;
      case openapi::NodeType::Components: return;
      default: break;
    }
  }
  // Of the paths, the webhooks or the document.
  trail_.clear();
}

void CallbackTrail::enter(const openapi::Node* callback) {
  // Mostly the innermost one again; else one it is nested in, left for the rest of it.
  for (std::size_t level = trail_.size(); level-- > 0;) {
    if (trail_[level].node != callback) continue;
    trail_.resize(level + 1);
    return;
  }
  trail_.push_back({callback, std::exchange(nextHolder_, nullptr), std::exchange(nextName_, {}), {}, {}});
}

bool CallbackTrail::leaveCallbacksOf(const openapi::Node* operation) {
  for (std::size_t level = trail_.size(); level-- > 0;) {
    if (trail_[level].holder != operation) continue;
    trail_.resize(level);
    return true;
  }
  return false;
}

CallbackTrail::Named CallbackTrail::named(std::size_t level) const {
  const Callback& callback = trail_[level];
  const bool innermost = level + 1 == trail_.size();
  return {callback.name, innermost && part_ == Part::Callback ? std::string_view() : callback.expression,
          innermost && part_ != Part::Operation ? std::string_view() : callback.method};
}

}  // namespace zarvane::openapi_diff
