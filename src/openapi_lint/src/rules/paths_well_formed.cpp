#include "openapi_lint/src/rules/paths_well_formed.h"

#include <functional>
#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/jv_pointer.h"
#include "openapi/src/node.h"
#include "openapi/src/open_api.h"
#include "openapi/src/paths.h"
#include "openapi/src/reader_result.h"
#include "openapi_lint/src/rule_helpers.h"

namespace zarvane::openapi_lint {

namespace {

// The pointer text a node read from a reference, or a link, gives: "$ref" or "operationRef"
// of its source value.
const jv::JV* pointerText(const openapi::Node* node, const jv::JV* source) {
  if (source == nullptr) return nullptr;
  const char* member = node->nodeType() == openapi::NodeType::Link ? "operationRef" : "$ref";
  const jv::JV* text = source->type() == jv::JV::Type::Object ? source->property(member)
                       : node->nodeType() == openapi::NodeType::Reference ? source
                                                                           : nullptr;
  return text != nullptr && text->type() == jv::JV::Type::String ? text : nullptr;
}

// The references and links that point into a renamed path follow it: their text gets the
// path's new key.
void followRenames(const std::map<std::string, std::string>& renames, Context& context) {
  std::vector<std::pair<std::string, std::string>> prefixes;
  for (const auto& [oldPath, newPath] : renames) {
    std::string before = "#/paths";
    jv::appendPointerToken(before, oldPath);
    std::string after = "#/paths";
    jv::appendPointerToken(after, newPath);
    prefixes.emplace_back(std::move(before), std::move(after));
  }
  for (const auto& [node, source] : context.readResult->mappings) {
    const jv::JV* text = pointerText(node, source);
    if (text == nullptr) continue;
    const std::string_view pointer = text->string();
    for (const auto& [before, after] : prefixes) {
      if (pointer.starts_with(before) && (pointer.size() == before.size() || pointer[before.size()] == '/')) {
        if (context.fixableSource(node) == nullptr) break;
        const std::string followed = after + std::string(pointer.substr(before.size()));
        context.edits->replace(*text, *context.edits->keep(std::make_unique<jv::JV>(followed)));
        break;
      }
    }
  }
}

}  // namespace

void PathsWellFormed::run(Context& context) {
  const openapi::Paths& paths = *context.model().paths();
  const std::map<std::string, std::string> renames = fixableRenames(paths);
  for (const auto& [path, node] : paths.items()) {
    const openapi::Node* item = node->resolveNode();
    // A disabled path item exempts its own key only.
    if (isDisabled(item) || wellFormedPath(path) == path) continue;
    const std::string message = "Path is not well-formed " + std::string(path);
    if (renames.contains(std::string(path))) addIssue(context, message, item);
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
  const jv::JV* source = context.fixableSource(&paths);
  if (source == nullptr || source->type() != jv::JV::Type::Object) return false;
  const std::map<std::string, std::string> renames = fixableRenames(paths);
  if (renames.empty()) return false;
  // A renamed path keeps its place among the others: only its key's text changes.
  std::vector<jv::SourceEdits::Entry> members = context.edits->entries(*source);
  for (jv::SourceEdits::Entry& member : members) {
    const auto renamed = renames.find(member.key);
    if (renamed != renames.end()) member.key = renamed->second;
  }
  context.edits->arrange(*source, std::move(members));
  followRenames(renames, context);
  for (const auto& [oldPath, newPath] : renames) paths.replaceUrl(oldPath, newPath);
  return true;
}

}  // namespace zarvane::openapi_lint
