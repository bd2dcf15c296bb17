#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "jv/src/jv_object.h"

namespace zarvane::jv {

class JV;

// The members of one object in the order a writer prints them, valid while the object is
// not changed.
class SortedProperties {
 public:
  // All keys in byte order; the node must be an object (else std::bad_variant_access).
  explicit SortedProperties(const JV& node);
  // Keys named by order first, by their first occurrence there, then the rest in byte
  // order; names the object lacks and repeated names have no effect.
  SortedProperties(const JV& node, const KeyOrder& order);
  SortedProperties(const JV& node, const std::vector<std::string>& order)
      : SortedProperties(node, KeyOrder(order)) {}

  const JV* node() const { return node_; }
  std::size_t size() const { return members_.size(); }
  // The key at index and the member's value.
  std::pair<std::string_view, const JV*> operator[](std::size_t index) const;
  std::vector<std::string_view> keys() const;

 private:
  friend SortedProperties sourceOrderFactory(const JV& node);

  SortedProperties(const JV& node, std::vector<const JVObject::Member*> members)
      : node_(&node), members_(std::move(members)) {}
  // Puts the members named by order first (each at its first mention), the rest after.
  void placeFirst(const KeyOrder& order);

  const JV* node_;
  std::vector<const JVObject::Member*> members_;
};

// Chooses the key order of each object a writer meets; empty means the writer's default.
using PropertyFactory = std::function<SortedProperties(const JV&)>;

SortedProperties defaultSortedPropertiesFactory(const JV& node);
// The order recorded for the object (its source order when read from text; JVDoc::addProp),
// byte order when none is recorded. Records live with their objects, so no document is needed.
SortedProperties sourceOrderFactory(const JV& node);

}  // namespace zarvane::jv
