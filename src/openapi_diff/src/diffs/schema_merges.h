#pragma once

#include <unordered_map>

#include "openapi/src/merged_schema.h"
#include "openapi/src/model_fwd.h"
#include "openapi/src/node.h"
#include "openapi/src/schema.h"

namespace zarvane::openapi_diff {

// The joint schemas one walk makes for the properties and items that several allOf members
// give, and whether each merges into one schema. They live as long as the walk, so that a
// joint keeps its identity: the memo knows a pair by its nodes.
class SchemaMerges {
 public:
  openapi::JointSchemas& joints() { return joints_; }
  // Whether the node is a joint schema, which is written nowhere. Every node of a document
  // has a parent: only a node without one is looked for among the joints.
  bool isJoint(const openapi::Node* node) const {
    return node != nullptr && node->parent() == nullptr && node->nodeType() == openapi::NodeType::Schema &&
           joints_.membersOf(static_cast<const openapi::Schema*>(node)) != nullptr;
  }
  // The schema of the document that stands for the schema in scopes and places: itself, or
  // the first member of a joint schema.
  const openapi::Schema* named(const openapi::Schema* schema) const {
    return isJoint(schema) ? joints_.named(schema) : schema;
  }
  // Whether every joint schema the merge gives as a property or as the items merges into one
  // schema, with those these give in turn, however deep.
  bool jointsMerge(const openapi::MergedSchema& merge);

 private:
  openapi::JointSchemas joints_;
  // Joint schemas known to merge, with all they lead to, or known not to.
  std::unordered_map<const openapi::Schema*, bool> known_;
};

}  // namespace zarvane::openapi_diff
