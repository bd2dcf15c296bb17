#pragma once

#include "openapi/src/model_fwd.h"

namespace zarvane::openapi_diff {

class Context;

// The base of every per-node comparison: made on the stack of its parent's comparison,
// one per child. Each derived diff calls process last, inside the node's scope, so that a
// node's extension changes follow its other changes.
class NodeDiff {
 public:
  explicit NodeDiff(NodeDiff* parent) : parent(parent) {}
  virtual ~NodeDiff() = default;

  void process(const openapi::Node* source, const openapi::Node* destination, Context& context);

  // Null for the document's root comparison.
  NodeDiff* parent;
};

// The extension members ("x-") of two versions of a node, classified by the extension rules.
class ExtensionsDiff {
 public:
  // Additions, then removals, then modifications, each run in name order.
  static void process(const openapi::Node* source, const openapi::Node* destination, Context& context);
};

}  // namespace zarvane::openapi_diff
