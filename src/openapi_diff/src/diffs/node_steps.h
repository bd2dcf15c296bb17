#pragma once

// The steps every node diff is made of: a property of the pair compared by the three-branch
// rule, and a single child compared by its own diff inside the scope of its key.

#include <type_traits>

// The context's overloads take optional numbers, which must be complete to be told apart.
#include "number/src/number.h"
#include "openapi_diff/src/config_key.h"
#include "openapi_diff/src/context.h"

namespace zarvane::openapi_diff {

class NodeDiff;

// A value compared as a property: a flag is present when it differs from false.
template <typename Value>
void emitPropertyAdd(Context& context, ConfigKey key, const openapi::Node* node, const Value& value) {
  if constexpr (std::is_same_v<Value, bool>) {
    context.maybeEmitPropertyAdd(key, node, value, false);
  } else {
    context.maybeEmitPropertyAdd(key, node, value);
  }
}
template <typename Value>
void emitPropertyRemove(Context& context, ConfigKey key, const openapi::Node* node, const Value& value) {
  if constexpr (std::is_same_v<Value, bool>) {
    context.maybeEmitPropertyRemove(key, node, value, false);
  } else {
    context.maybeEmitPropertyRemove(key, node, value);
  }
}

// Only the destination: an addition on it; only the source: a removal on it; both: a
// modification on the destination; neither: nothing. value reads the property of a node.
template <typename T, typename Value>
void compareProperty(Context& context, ConfigKey key, const T* source, const T* destination, Value&& value) {
  if (source == nullptr && destination == nullptr) return;
  if (source == nullptr) return emitPropertyAdd(context, key, destination, value(*destination));
  if (destination == nullptr) return emitPropertyRemove(context, key, source, value(*source));
  context.maybeEmitPropertyModify(key, destination, value(*source), value(*destination));
}

// The child of each owner (null where the owner is absent), compared by ChildDiff inside the
// scope (owners, key).
template <typename ChildDiff, typename T, typename Child>
void compareChild(NodeDiff* parent, Context& context, ConfigKey key, const T* source, const T* destination,
                  Child&& child) {
  auto scope = context.enterScope(source, destination, key);
  ChildDiff(parent).process(source ? child(*source) : nullptr, destination ? child(*destination) : nullptr, context);
}

}  // namespace zarvane::openapi_diff
