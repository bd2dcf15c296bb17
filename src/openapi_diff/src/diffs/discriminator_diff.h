#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

class Context;

// A schema's discriminator: its property name, its mapping of values to schemas, and the
// schemas its values select, which a value of the discriminating schema is validated
// against: each one both versions select is compared under the value that selects it in
// the newer one, on the side of the exchange the schema is read on, as an alternative of a
// oneOf would be.
class DiscriminatorDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;

  void process(const openapi::Discriminator* source, const openapi::Discriminator* destination, Context& context);

 private:
  void compareTargets(const openapi::Discriminator& source, const openapi::Discriminator& destination,
                      Context& context);
};

}  // namespace zarvane::openapi_diff
