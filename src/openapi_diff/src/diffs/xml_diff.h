/*
 * Declares the diff that compares two XML nodes, either of which may be null, and reports to a
 * Context.
 */
#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

class Context;

// A schema's XML representation.
class XMLDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;

  void process(const openapi::XML* source, const openapi::XML* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
