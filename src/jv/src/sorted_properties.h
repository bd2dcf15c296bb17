#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarvane::jv {

class JV;

// The keys of one object in the order a writer prints them. The keys are views of the
// object's own keys, valid while the object is not changed.
class SortedProperties {
 public:
  // All keys in byte order; the node must be an object (else std::bad_variant_access).
  explicit SortedProperties(const JV& node);
  // Keys named by order first, by their first occurrence there, then the rest in byte
  // order; names the object lacks and repeated names have no effect.
  SortedProperties(const JV& node, const std::vector<std::string>& order);

  const JV* node;
  std::vector<std::string_view> keys;

  std::size_t size() const { return keys.size(); }
  // The key at index and the member's value.
  std::pair<std::string_view, const JV*> operator[](std::size_t index) const;
};

// Chooses the key order of each object a writer meets; empty means the writer's default.
using PropertyFactory = std::function<SortedProperties(const JV&)>;

SortedProperties defaultSortedPropertiesFactory(const JV& node);
// The order recorded for the object (its source order when read from text; JVDoc::addProp),
// byte order when none is recorded. Records live with their objects, so no document is needed.
SortedProperties sourceOrderFactory(const JV& node);

}  // namespace zarvane::jv
