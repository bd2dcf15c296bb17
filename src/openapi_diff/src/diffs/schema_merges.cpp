#include "openapi_diff/src/diffs/schema_merges.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "openapi/src/schema.h"
#include "openapi_diff/src/diffs/schema_version.h"

namespace zarvane::openapi_diff {

using openapi::Schema;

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

}  // namespace zarvane::openapi_diff
