/*
 * Declares the diff of a single example, to which ExamplesDiff hands the entries of its named
 * examples.
 */
#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

class Context;

// A named example.
class ExampleDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;

  void process(const openapi::Example* source, const openapi::Example* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
