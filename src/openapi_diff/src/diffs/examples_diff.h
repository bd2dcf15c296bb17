#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/config_key.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

class Context;

// The examples of a parameter, header or media type: the one embedded example as a value
// under one key, the named examples as a map under the other. The owner's diff records the
// owner's own change and extensions.
class ExamplesDiff : public NodeDiff {
 public:
  ExamplesDiff(NodeDiff* parent, ConfigKey exampleKey, ConfigKey examplesKey)
      : NodeDiff(parent), exampleKey_(exampleKey), examplesKey_(examplesKey) {}

  // The examples of two versions of an owner (either may be absent).
  template <typename Owner>
  void process(const Owner* source, const Owner* destination, Context& context) {
    compare(source, source != nullptr ? &source->examples() : nullptr, destination,
            destination != nullptr ? &destination->examples() : nullptr, context);
  }

 private:
  void compare(const openapi::Node* sourceOwner, const openapi::Examples* source, const openapi::Node* destinationOwner,
               const openapi::Examples* destination, Context& context);

  ConfigKey exampleKey_;
  ConfigKey examplesKey_;
};

}  // namespace zarvane::openapi_diff
