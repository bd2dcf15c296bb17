#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

class Context;

// A media type: its schema, examples and encodings.
class MediaTypeDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;

  void process(const openapi::MediaType* source, const openapi::MediaType* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
