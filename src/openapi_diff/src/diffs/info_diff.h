#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

// The document's metadata. Both documents always hold an info object, so every property is
// compared as a modification of the destination's.
class InfoDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::Info* source, const openapi::Info* destination, Context& context);
};

class ContactDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::Contact* source, const openapi::Contact* destination, Context& context);
};

class LicenseDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::License* source, const openapi::License* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
