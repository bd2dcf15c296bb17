/*
 * Matches the extension members of two versions of a node by name and reports the differences to
 * the context. NodeDiff passes its pair straight on, and either side may be null: every extension
 * of the other side is then an addition or a removal.
 */
#include "openapi_diff/src/diffs/node_diff.h"

#include "jv/src/jv.h"
#include "openapi/src/node.h"
#include "openapi_diff/src/context.h"

namespace zarvane::openapi_diff {

void NodeDiff::process(const openapi::Node* source, const openapi::Node* destination, Context& context) {
  ExtensionsDiff::process(source, destination, context);
}

// Source {x-a: 1, x-b: 2} against destination {x-b: 3, x-c: 4} gives x-c added, x-a removed, x-b
// modified.
void ExtensionsDiff::process(const openapi::Node* source, const openapi::Node* destination, Context& context) {
  if (destination != nullptr) {
    for (const auto& [name, value] : destination->extensions()) {
      if (source == nullptr || !source->hasExtension(name)) context.emitExtensionAdded(destination, name);
    }
  }
  if (source != nullptr) {
    for (const auto& [name, value] : source->extensions()) {
      if (destination == nullptr) {
        context.emitExtensionRemoved(source, name);
      } else if (!destination->hasExtension(name)) {
        // The removed member is placed where it was, in the old version of the node.
        context.emitExtensionRemoved(source, name);
      }
    }
  }
  // A modification needs both nodes, and a node compared with itself cannot have one.
  if (source == nullptr || destination == nullptr || source == destination) return;
  for (const auto& [name, value] : destination->extensions()) {
    const jv::JV* before = source->extension(name);
    // Names new in the destination were reported by the first loop and are passed over here.
    if (before != nullptr && !before->equal(*value)) context.emitExtensionModified(destination, name);
  }
}

}  // namespace zarvane::openapi_diff
