#include "openapi_diff/src/diffs/schema_merges.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

#include <boost/unordered/unordered_flat_set.hpp>

#include "jv/src/jv.h"
#include "openapi/src/schema.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/schema_version.h"

namespace zarvane::openapi_diff {

using openapi::Schema;

namespace {

// The schema an alias leads to: the "$ref" it is written as, with nothing beside it. Null for
// any other schema of one allOf member.
const Schema* aliasTarget(const Schema& schema, const jv::JV* written) {
  const Schema* target = schema.ownReferenceTarget();
  return target != nullptr && written != nullptr && written->size() == 1 ? target : nullptr;
}

}  // namespace

bool SchemaMerges::jointsMerge(const openapi::MergedSchema& merge) {
  // The walk's work list, so that joints leading to joints cost no stack.
  std::vector<const Schema*> reached;
  const auto reach = [this, &reached](const openapi::MergedSchema& from) {
    for (const auto& entry : from.properties) {
      if (isJoint(entry.second)) reached.push_back(entry.second);
    }
    if (isJoint(from.items)) reached.push_back(from.items);
  };
  reach(merge);
  std::unordered_set<const Schema*> met;
  for (std::size_t i = 0; i < reached.size(); ++i) {
    const Schema* joint = reached[i];
    if (!met.insert(joint).second) continue;
    if (const auto found = known_.find(joint); found != known_.end()) {
      if (!found->second) return false;
      continue;
    }
    const openapi::MergedSchema each(*joint, joints_);
    if (!SchemaVersion::merged(each)) {
      known_.emplace(joint, false);
      return false;
    }
    reach(each);
  }
  for (const Schema* joint : met) known_.emplace(joint, true);
  return true;
}

std::optional<SchemaMerges::SchemaPair> SchemaMerges::aliasTargets(const Schema* source, const Schema* destination,
                                                                  const Context& context) {
  // Followed link by link, not recursively: a chain of aliases may be as long as the document.
  std::vector<SchemaPair> followed;
  boost::unordered_flat_set<SchemaPair> met;
  SchemaPair at{source, destination};
  std::optional<SchemaPair> reached;
  for (;;) {
    // Most schemas are no alias, which their members tell before any look-up.
    const auto single = [](const Schema* schema) { return schema != nullptr && schema->allOfNodes().size() == 1; };
    if (!single(at.first) || !single(at.second)) {
      if (!followed.empty()) reached = at;
      break;
    }
    if (const auto known = aliasTargets_.find(at); known != aliasTargets_.end()) {
      reached = known->second;
      break;
    }
    const Schema* sourceTarget = aliasTarget(*at.first, context.sourceValue(at.first));
    const Schema* destinationTarget = aliasTarget(*at.second, context.destinationValue(at.second));
    if (sourceTarget == nullptr || destinationTarget == nullptr) {
      if (!followed.empty()) reached = at;
      break;
    }
    if (!met.insert(at).second) break;
    followed.push_back(at);
    at = {sourceTarget, destinationTarget};
  }
  for (const SchemaPair& pair : followed) aliasTargets_.emplace(pair, reached);
  return reached;
}

}  // namespace zarvane::openapi_diff
