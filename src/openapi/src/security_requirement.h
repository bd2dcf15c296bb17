#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/keyed_map.h"
#include "openapi/src/node.h"

namespace zarvane::openapi {

// In model memory, as the node is, rather than a block per scheme.
using SecurityRequirementItems = KeyedMap<std::vector<std::string>>;

// One entry of a "security" array: schemes a request must satisfy together, each with the
// scopes it needs. An empty requirement means "no authentication".
class SecurityRequirement : public Node {
 public:
  explicit SecurityRequirement(Node* parent);
  ~SecurityRequirement() override;

  const SecurityRequirementItems& items() const { return items_; }
  bool hasItem(std::string_view scheme) const { return items_.contains(scheme); }
  bool hasItem(std::string_view scheme, std::string_view scope) const;
  // Lists the scheme with no scopes; the document must define the scheme, otherwise
  // "Security scheme not found: {}". A listed scheme keeps its scopes.
  void addItem(std::string_view scheme);
  // Appends the scope, listing the scheme first when needed; nothing is checked.
  void addItem(std::string_view scheme, std::string scope);
  void removeItem(std::string_view scheme);
  // Removes the first occurrence of the scope. The scheme stays listed even when no scope
  // is left: dropping it could turn the requirement into "no authentication".
  void removeItem(std::string_view scheme, std::string_view scope);
  void clearItems() { touch(); items_.clear(); }
  // std::out_of_range when the scheme is not listed.
  std::size_t itemScopeCount(std::string_view scheme) const;

 private:
  std::vector<std::string>& scopesOf(std::string_view scheme);

  SecurityRequirementItems items_;
};

}  // namespace zarvane::openapi
