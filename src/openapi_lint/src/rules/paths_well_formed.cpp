#include "openapi_lint/src/rules/paths_well_formed.h"

#include <functional>
#include <set>
#include <string_view>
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

// Marks changed the references and links that point into a renamed path, so that they are
// written anew, with the path's new key.
void touchPointersInto(const std::map<std::string, std::string>& renames, openapi::OpenAPIReadResult& result) {
  std::vector<std::string> prefixes;
  for (const auto& [oldPath, newPath] : renames) {
    std::string prefix = "#/paths";
    jv::appendPointerToken(prefix, oldPath);
    prefixes.push_back(std::move(prefix));
  }
  for (const auto& [node, source] : result.mappings) {
    const jv::JV* text = pointerText(node, source);
    if (text == nullptr) continue;
    const std::string_view pointer = text->string();
    for (const std::string& prefix : prefixes) {
      if (pointer.starts_with(prefix) && (pointer.size() == prefix.size() || pointer[prefix.size()] == '/')) {
        const_cast<openapi::Node*>(node)->touch();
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
  const std::map<std::string, std::string> renames = fixableRenames(paths);
  if (renames.empty()) return false;
  // A renamed path keeps its place among the others: only its key's text changes.
  std::vector<std::string> order;
  for (std::string_view key : context.readResult->propOrder(&paths)) {
    const auto renamed = renames.find(std::string(key));
    order.emplace_back(renamed == renames.end() ? key : std::string_view(renamed->second));
  }
  for (const auto& [oldPath, newPath] : renames) paths.replaceUrl(oldPath, newPath);
  context.readResult->setPropOrder(&paths, order);
  touchPointersInto(renames, *context.readResult);
  return true;
}

}  // namespace zarvane::openapi_lint
