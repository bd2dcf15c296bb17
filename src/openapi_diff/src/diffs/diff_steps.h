#pragma once

// Steps of the node diffs built on the shared ones: maps and properties read from the owners
// by accessors, and maps of plain values.

#include <functional>
#include <memory>
#include <string>

#include "jv/src/jv.h"
#include "openapi_diff/src/config_key.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/node_diff.h"
#include "openapi_diff/src/diffs/node_steps.h"
#include "openapi_diff/src/diffs/pairing.h"

namespace zarvane::openapi_diff {

// The map (or list) that read gives of an owner; null for an absent owner, which the
// pairing helpers take as empty.
template <typename Owner, typename Read>
auto partOf(const Owner* owner, Read read) -> decltype(&std::invoke(read, *owner)) {
  return owner != nullptr ? &std::invoke(read, *owner) : nullptr;
}

// The maps that read gives of two versions of an owner, their entries taken as T and
// compared by Diff, inside the enclosing scope (owners, key).
template <typename Diff, typename T, typename Owner, typename Read>
void compareChildMaps(NodeDiff* parent, Context& context, ConfigKey key, const Owner* source, const Owner* destination,
                      Read read) {
  compareMaps<T>(context, source, destination, key, partOf(source, read), partOf(destination, read),
                 [&](const T* before, const T* after) { Diff(parent).process(before, after, context); });
}

// A property read by a member function of the node, by the three-branch rule.
template <typename T, typename Member>
void compareMember(Context& context, ConfigKey key, const T* source, const T* destination, Member member) {
  compareProperty(context, key, source, destination, std::mem_fn(member));
}

inline const std::string& plainEntry(const std::string& value) { return value; }
inline const jv::JV* plainEntry(const std::unique_ptr<jv::JV>& value) { return value.get(); }
inline const jv::JV* plainEntry(const jv::JV* value) { return value; }
inline bool sameEntry(const std::string& before, const std::string& after) { return before == after; }
inline bool sameEntry(const std::unique_ptr<jv::JV>& before, const std::unique_ptr<jv::JV>& after) {
  return before->equal(*after);
}

// No entry of a map is harmless by itself.
struct NoHarmlessEntries {
  template <typename Name, typename Value>
  bool operator()(const Name&, const Value&, bool) const {
    return false;
  }
};

// A map of plain values (texts or document values) held by two versions of an owner (null
// where the owner is absent), inside the enclosing scope (owners, key). They are values,
// not nodes, so each key only one side has and each value that changed is one property
// change of the owner, in the scope (owners, key, that key): the additions, then the
// removals, then the modifications, each in key order. An entry is there whatever its value
// says (an empty text included): its addition or removal is recorded, and weighs as
// harmless when harmless says so of the entry (its key, its value, and whether it is the
// source's). A modification records both values. Equal values open no scope.
template <typename Map, typename Harmless = NoHarmlessEntries>
void compareValueMaps(Context& context, ConfigKey key, const openapi::Node* sourceOwner,
                      const openapi::Node* destinationOwner, const Map* source, const Map* destination,
                      Harmless harmless = {}) {
  const ContextScopeGuard scope = context.enterScope(sourceOwner, destinationOwner, key);
  // The keys of one map that the other lacks, each told by record.
  const auto onlyIn = [&](const Map* map, const Map* other, auto record) {
    if (map == nullptr) return;
    for (const auto& [name, value] : *map) {
      if (other != nullptr && other->contains(name)) continue;
      const ContextScopeGuard entry = context.enterScope(sourceOwner, destinationOwner, key, name);
      record();
      if (harmless(name, value, map == source)) context.weighAsHarmless();
    }
  };
  onlyIn(destination, source, [&] { context.emitEntryAdded(key, destinationOwner); });
  onlyIn(source, destination, [&] { context.emitEntryRemoved(key, sourceOwner); });
  if (source == nullptr || destination == nullptr) return;
  for (const auto& [name, value] : *destination) {
    const auto before = source->find(name);
    if (before == source->end() || sameEntry(before->second, value)) continue;
    const ContextScopeGuard entry = context.enterScope(sourceOwner, destinationOwner, key, name);
    context.maybeEmitPropertyModify(key, destinationOwner, plainEntry(before->second), plainEntry(value));
  }
}

}  // namespace zarvane::openapi_diff
