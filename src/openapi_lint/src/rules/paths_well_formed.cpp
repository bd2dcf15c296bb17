#include "openapi_lint/src/rules/paths_well_formed.h"

#include <functional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "jv/src/jv.h"
#include "openapi/src/node.h"
#include "openapi/src/open_api.h"
#include "openapi/src/paths.h"
#include "openapi_lint/src/rule_helpers.h"

namespace zarvane::openapi_lint {

namespace {

// A renamed path keeps its place among the others: only its key's text changes.
void renameKeys(jv::SourceEdits& edits, const jv::JV& source, const std::map<std::string, std::string>& renames) {
  std::vector<jv::SourceEdits::Entry> members = edits.entries(source);
  for (jv::SourceEdits::Entry& member : members) {
    const auto renamed = renames.find(member.key);
    if (renamed != renames.end()) member.key = renamed->second;
  }
  edits.arrange(source, std::move(members));
}

}  // namespace

void PathsWellFormed::run(Context& context) {
  const openapi::Paths& paths = *context.model().paths();
  const std::map<std::string, std::string> renames = fixableRenames(paths);
  const jv::JV* source = context.fixableObject(&paths);
  // A path a merge key brings cannot be renamed in the text.
  const bool fixWritable = renames.empty() || source == nullptr ||
                           context.fixCanBeWritten([&](jv::SourceEdits& edits) { renameKeys(edits, *source, renames); });
  for (const auto& [path, node] : paths.items()) {
    const openapi::Node* item = node->resolveNode();
    // A disabled path item exempts its own key only.
    if (isDisabled(item) || wellFormedPath(path) == path) continue;
    const std::string message = "Path is not well-formed " + std::string(path);
    if (fixWritable && renames.contains(std::string(path))) addIssue(context, message, item);
    else addUnfixableIssue(context, message, item);
  }
}

std::map<std::string, std::string> PathsWellFormed::fixableRenames(const openapi::Paths& paths) const {
  std::map<std::string, std::string> renames;
  std::set<std::string, std::less<>> keys;
  for (const auto& [path, node] : paths.items()) {
    keys.emplace(path);
    if (isDisabled(node->resolveNode())) continue;
    std::string wellFormed = wellFormedPath(path);
    if (wellFormed != path) renames.emplace(path, std::move(wellFormed));
  }
  // A spelling another key already has is left for the check to report: two paths cannot
  // share a key. Renaming in key order frees an old spelling for a later key.
  for (auto rename = renames.begin(); rename != renames.end();) {
    if (keys.contains(rename->second)) {
      rename = renames.erase(rename);
      continue;
    }
    keys.erase(rename->first);
    keys.insert(rename->second);
    ++rename;
  }
  return renames;
}

bool PathsWellFormed::autoFix(Context& context) {
  openapi::Paths& paths = *context.model().paths();
  const jv::JV* source = context.fixableObject(&paths);
  if (source == nullptr) return false;
  const std::map<std::string, std::string> renames = fixableRenames(paths);
  if (renames.empty()) return false;
  // The references into a renamed path follow it once every fix is made.
  renameKeys(*context.edits, *source, renames);
  for (const auto& [oldPath, newPath] : renames) paths.replaceUrl(oldPath, newPath);
  return true;
}

}  // namespace zarvane::openapi_lint
