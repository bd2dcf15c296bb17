#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/config_key.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

class Context;

// What describes a parameter's or header's value: a schema under one key, or one media type
// under the content key. A media type under another name is another media type. The
// owner's diff records the owner's own change and extensions.
class SchemaOrMediaTypeDiff : public NodeDiff {
 public:
  SchemaOrMediaTypeDiff(NodeDiff* parent, ConfigKey schemaKey, ConfigKey contentKey)
      : NodeDiff(parent), schemaKey_(schemaKey), contentKey_(contentKey) {}

  // The schema or content of two versions of an owner (either may be absent).
  template <typename Owner>
  void process(const Owner* source, const Owner* destination, Context& context) {
    compare(source, source != nullptr ? &source->schemaOrContent() : nullptr, destination,
            destination != nullptr ? &destination->schemaOrContent() : nullptr, context);
  }

 private:
  void compare(const openapi::Node* sourceOwner, const openapi::SchemaOrMediaType* source,
               const openapi::Node* destinationOwner, const openapi::SchemaOrMediaType* destination, Context& context);

  ConfigKey schemaKey_;
  ConfigKey contentKey_;
};

}  // namespace zarvane::openapi_diff
