#pragma once

#include "openapi/src/model_fwd.h"
#include "openapi_diff/src/diffs/node_diff.h"
#include "openapi_diff/src/diffs/parameter_diff.h"

namespace zarvane::openapi_diff {

// The paths object: path items by template. Templates written alike pair first; then one
// that the other document lacks pairs with one written the same but for its parameters'
// names (a client calls the same URLs); any other template whose text changes is one path
// removed and one added.
class PathsDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::Paths* source, const openapi::Paths* destination, Context& context);
};

// A path item, which also serves webhooks, callback expressions and the components' path
// items. Its parameters are compared in each operation, as part of what the operation sees.
class PathItemDiff : public NodeDiff {
 public:
  explicit PathItemDiff(NodeDiff* parent, PathTemplates templates = {}) : NodeDiff(parent), templates_(templates) {}
  void process(const openapi::PathItem* source, const openapi::PathItem* destination, Context& context);

 private:
  PathTemplates templates_;
};

class OperationDiff : public NodeDiff {
 public:
  OperationDiff(NodeDiff* parent, PathTemplates templates) : NodeDiff(parent), templates_(templates) {}
  void process(const openapi::Operation* source, const openapi::Operation* destination, Context& context);

 private:
  PathTemplates templates_;
};

// A callback: path items by runtime expression.
class CallbackDiff : public NodeDiff {
 public:
  using NodeDiff::NodeDiff;
  void process(const openapi::Callback* source, const openapi::Callback* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
