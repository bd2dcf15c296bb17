#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

class Context;

// A header: its flags, examples and schema or content.
class HeaderDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;

  void process(const openapi::Header* source, const openapi::Header* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
