#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

class Context;

// An operation's responses by status code; records no change of its own.
class ResponsesDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;

  void process(const openapi::Responses* source, const openapi::Responses* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
