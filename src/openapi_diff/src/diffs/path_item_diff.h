#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"

namespace zarvane::openapi_diff {

// The paths object: path items by template. A template whose text changes is one path
// removed and one added.
class PathsDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::Paths* source, const openapi::Paths* destination, Context& context);
};

// A path item, which also serves webhooks, callback expressions and the components' path items.
class PathItemDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::PathItem* source, const openapi::PathItem* destination, Context& context);
};

class OperationDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::Operation* source, const openapi::Operation* destination, Context& context);
};

// A callback: path items by runtime expression.
class CallbackDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::Callback* source, const openapi::Callback* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
