#include "openapi_lint/src/rules/paths_well_formed.h"

#include <map>
#include <string>

#include "openapi/src/open_api.h"
#include "openapi/src/paths.h"
#include "openapi_lint/src/rule_helpers.h"

namespace zarvane::openapi_lint {

void PathsWellFormed::run(Context& context) {
  for (const auto& [path, node] : context.model().paths()->items()) {
    const openapi::Node* item = node->resolveNode();
    // A disabled path item exempts its own key only.
    if (isDisabled(item)) continue;
    if (wellFormedPath(path) != path) addIssue(context, "Path is not well-formed " + std::string(path), item);
  }
}

bool PathsWellFormed::autoFix(Context& context) {
  openapi::Paths& paths = *context.model().paths();
  // Collected first: renaming while walking the map would move the walk.
  std::map<std::string, std::string> renames;
  for (const auto& [path, node] : paths.items()) {
    if (isDisabled(node->resolveNode())) continue;
    std::string wellFormed = wellFormedPath(path);
    if (wellFormed != path) renames.emplace(path, std::move(wellFormed));
  }
  bool changed = false;
  for (const auto& [oldPath, newPath] : renames) {
    // A spelling another key already has is left for the check to report: two paths
    // cannot share a key.
    if (paths.itemNode(newPath) != nullptr) continue;
    paths.replaceUrl(oldPath, newPath);
    changed = true;
  }
  return changed;
}

}  // namespace zarvane::openapi_lint
