#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

class Context;

// A response link: its target operation, parameter expressions, body and server.
class LinkDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;

  void process(const openapi::Link* source, const openapi::Link* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
