#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

// The two document roots: where every comparison starts. Both roots always hold an info,
// a paths and a components object.
class OpenAPIDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::OpenAPI* source, const openapi::OpenAPI* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
