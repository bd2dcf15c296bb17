#pragma once

#include <optional>
#include <unordered_map>
#include <utility>

#include <boost/unordered/unordered_flat_map.hpp>

#include "openapi/src/merged_schema.h"
#include "openapi/src/model_fwd.h"
#include "openapi/src/node.h"
#include "openapi/src/schema.h"

namespace zarvane::openapi_diff {

class Context;

// The joint schemas one walk makes for the properties and items that several allOf members
// give, and whether each merges into one schema. They live as long as the walk, so that a
// joint keeps its identity: the memo knows a pair by its nodes. With them, the pairs of
// aliases the walk compared through the pairs they lead to, so that no merge joins them.
class SchemaMerges {
 public:
  using SchemaPair = std::pair<const openapi::Schema*, const openapi::Schema*>;
  openapi::JointSchemas& joints() { return joints_; }
  // Whether the node is a joint schema, which is written nowhere. Every node of a document
  // has a parent: only a node without one is looked for among the joints.
  bool isJoint(const openapi::Node* node) const {
    return node != nullptr && node->parent() == nullptr && node->nodeType() == openapi::NodeType::Schema &&
           joints_.membersOf(static_cast<const openapi::Schema*>(node)) != nullptr;
  }
  // Whether the walk may meet the node again without passing a reference to it: a joint
  // schema, met wherever its members are, or a schema composing allOf members, whose merge
  // gives the subschemas of its members, among them the schema itself when a member holds
  // it (a property or the items written as an allOf of a reference to the schema holding
  // them).
  bool recursThroughMerges(const openapi::Node* node) const {
    return isJoint(node) || (node != nullptr && node->nodeType() == openapi::NodeType::Schema &&
                             !static_cast<const openapi::Schema*>(node)->allOfNodes().empty());
  }
  // The schema of the document that stands for the schema in scopes and places: itself, or
  // the first member of a joint schema.
  const openapi::Schema* named(const openapi::Schema* schema) const {
    return isJoint(schema) ? joints_.named(schema) : schema;
  }
  // Whether every joint schema the merge gives as a property or as the items merges into one
  // schema, with those these give in turn, however deep.
  bool jointsMerge(const openapi::MergedSchema& merge);
  // Where the source and the destination are both aliases (schemas written as a "$ref" and
  // nothing beside it): the pair their targets lead to, followed while both are aliases. None
  // where either is not an alias, or where the aliases come back to a pair met on the way.
  std::optional<SchemaPair> aliasTargets(const openapi::Schema* source, const openapi::Schema* destination,
                                         const Context& context);

 private:
  openapi::JointSchemas joints_;
  // Joint schemas known to merge, with all they lead to, or known not to.
  std::unordered_map<const openapi::Schema*, bool> known_;
  // The pairs of aliases followed, with the pair each leads to, so that every link of a chain
  // of aliases is followed once.
  boost::unordered_flat_map<SchemaPair, std::optional<SchemaPair>> aliasTargets_;
};

}  // namespace zarvane::openapi_diff
