#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

// The maps of named reusable components, in a fixed order whatever the document's. A
// parameter or security scheme whose kind changes under one name is one removed and one added.
class ComponentsDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::Components* source, const openapi::Components* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
