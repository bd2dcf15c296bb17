#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

class Context;

// A response: its description, headers, content by media type and links.
class ResponseDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;

  void process(const openapi::Response* source, const openapi::Response* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
