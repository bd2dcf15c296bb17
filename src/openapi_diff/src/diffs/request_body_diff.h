#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

class Context;

// A request body: its description, its content by media type and whether it is required.
class RequestBodyDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;

  void process(const openapi::RequestBody* source, const openapi::RequestBody* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
