#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi/src/node_map.h"
#include "openapi_diff/src/config_key.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

class Context;

// A header: its flags, examples and schema or content.
class HeaderDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;

  void process(const openapi::Header* source, const openapi::Header* destination, Context& context);
};

// The header maps of two versions of an owner (a response, an encoding; a map is null where
// its owner is absent), compared by HeaderDiff inside the enclosing scope (owners, key) as
// other child maps are, but paired by name with ASCII letter case ignored, as HTTP compares
// header names: a header whose name changed only in letter case is the same header, in the
// scope of its new spelling.
void compareHeaderMaps(NodeDiff* parent, Context& context, ConfigKey key, const openapi::Node* sourceOwner,
                       const openapi::Node* destinationOwner, const openapi::NodeMap* source,
                       const openapi::NodeMap* destination);

}  // namespace zarvane::openapi_diff
