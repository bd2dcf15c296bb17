#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "openapi/src/model_fwd.h"
#include "openapi/src/node_map.h"
#include "openapi_diff/src/config_key.h"

namespace zarvane::openapi_diff {

// A kind of component, by the key of its map in the components object: its word in the
// singular ("schema", "request body") and the map it is kept in.
struct ComponentKind {
  std::string_view word;
  const openapi::NodeMap& (openapi::Components::*map)() const;
};

// Whether the key is that of one of the components' maps.
bool isComponentMapKey(ConfigKey key);
// Whether the node is an entry of one of the components' maps (a reference's target
// stands there itself).
bool isComponent(const openapi::Node* node);
// The kind of a key for which isComponentMapKey holds.
ComponentKind componentKind(ConfigKey key);

enum class ComponentUse : std::uint8_t { Absent, Unused, Used };

// Whether an operation or webhook of the document uses the component of that kind stored
// under the name: through references, directly or through other components, a schema also
// through a discriminator that selects it, or a security scheme by its name in a security
// requirement. Absent when the components object (which may be null) holds none of that
// name. Each answer found along the way is kept: every link of a chain of references leads
// to the same target, and every component of a chain of users is met by the searches of
// the others, so asking for all of them costs time in proportion to the chain, not to its
// square.
class ComponentUses {
 public:
  ComponentUse of(const openapi::Components* components, ConfigKey kind, std::string_view name);

 private:
  bool usedOutsideComponents(const openapi::Node* component);

  // Of each node searched from or met as a user, whether an operation uses it.
  std::unordered_map<const openapi::Node*, bool> known_;
};

}  // namespace zarvane::openapi_diff
