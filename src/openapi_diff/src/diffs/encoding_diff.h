#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

class Context;

// The encoding of one property of a multipart or form body.
class EncodingDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;

  void process(const openapi::Encoding* source, const openapi::Encoding* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
