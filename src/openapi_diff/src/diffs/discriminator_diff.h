#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

class Context;

// A schema's discriminator: its property name and its mapping of values to schemas.
class DiscriminatorDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;

  void process(const openapi::Discriminator* source, const openapi::Discriminator* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
