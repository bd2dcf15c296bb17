/*
 * Edits a map from security scheme name to a list of scopes. Both addItem overloads insert through
 * scopesOf, which creates a missing entry, but just the overload without a scope looks the scheme
 * up in the document first. Mutators call touch() before they do anything else, so it runs even
 * when the call then throws or finds nothing to remove.
 */
#include "openapi/src/security_requirement.h"

#include <algorithm>
#include <stdexcept>

#include "openapi/src/components.h"
#include "openapi/src/node_map.h"
#include "openapi/src/open_api.h"

namespace zarvane::openapi {

SecurityRequirement::SecurityRequirement(Node* parent) : Node(parent, NodeType::SecurityRequirement) {}

SecurityRequirement::~SecurityRequirement() = default;

bool SecurityRequirement::hasItem(std::string_view scheme, std::string_view scope) const {
  auto found = items_.find(scheme);
  return found != items_.end() && std::find(found->second.begin(), found->second.end(), scope) != found->second.end();
}

// The reference points into items_, so use it before the map changes again.
std::vector<std::string>& SecurityRequirement::scopesOf(std::string_view scheme) {
  touch();
  // try_emplace leaves an existing entry alone: a scheme listed with "read" comes back still
  // holding "read".
  return items_.try_emplace(scheme).first->second;
}

void SecurityRequirement::addItem(std::string_view scheme) {
  touch();
  const auto* document = documentOf(this);
  // Checked before the insertion, so a refused scheme leaves items_ as it was. A requirement
  // outside a document gets the same error.
  if (!document || !document->components()->securityScheme(scheme)) {
    throw std::runtime_error("Security scheme not found: " + std::string(scheme));
  }
  scopesOf(scheme);
}

void SecurityRequirement::addItem(std::string_view scheme, std::string scope) {
  touch();
  // Repeats are kept: adding "read" twice makes itemScopeCount return 2, and removing that scope
  // once leaves 1.
  scopesOf(scheme).push_back(std::move(scope));
}

void SecurityRequirement::removeItem(std::string_view scheme) { touch(); eraseKey(items_, scheme); }

void SecurityRequirement::removeItem(std::string_view scheme, std::string_view scope) {
  touch();
  auto found = items_.find(scheme);
  if (found == items_.end()) {
    return;
  }
  auto& scopes = found->second;
  auto position = std::find(scopes.begin(), scopes.end(), scope);
  if (position != scopes.end()) {
    scopes.erase(position);
  }
}

std::size_t SecurityRequirement::itemScopeCount(std::string_view scheme) const {
  auto found = items_.find(scheme);
  if (found == items_.end()) {
    // Zero is a valid answer for a scheme listed without scopes, so an unlisted one has to throw
    // instead.
    throw std::out_of_range("Security scheme is not listed: " + std::string(scheme));
  }
  return found->second.size();
}

}  // namespace zarvane::openapi
