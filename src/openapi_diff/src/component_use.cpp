#include "openapi_diff/src/component_use.h"

#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

#include "openapi/src/components.h"
#include "openapi/src/node.h"
#include "openapi/src/node_visitor.h"
#include "openapi/src/reference.h"
#include "openapi/src/schema.h"
#include "openapi/src/security_requirement.h"
#include "openapi_diff/src/discriminator_targets.h"

namespace zarvane::openapi_diff {

namespace {

// Security schemes are named, not referenced, by the requirements of the document and its
// operations.
class SchemeNameSearch : public openapi::NodeVisitHandler {
 public:
  explicit SchemeNameSearch(std::string_view name) : name_(name) {}

  void handle(const openapi::SecurityRequirement* requirement) override {
    found = found || requirement->hasItem(name_);
  }

  bool found = false;

 private:
  std::string_view name_;
};

bool schemeNamed(const openapi::Components& components, std::string_view name) {
  const openapi::Node* root = &components;
  while (root->parent() != nullptr) root = root->parent();
  SchemeNameSearch search(name);
  openapi::NodeVisitor(search).visit(root);
  return search.found;
}

}  // namespace

bool isComponent(const openapi::Node* node) {
  return node != nullptr && node->parent() != nullptr && node->parent()->nodeType() == openapi::NodeType::Components;
}

bool isComponentMapKey(ConfigKey key) {
  return key >= ConfigKey::ComponentsSchemas && key <= ConfigKey::ComponentsPathItems;
}

ComponentKind componentKind(ConfigKey key) {
  using openapi::Components;
  switch (key) {
    case ConfigKey::ComponentsSchemas: return {"schema", &Components::schemas};
    case ConfigKey::ComponentsResponses: return {"response", &Components::responses};
    case ConfigKey::ComponentsParameters: return {"parameter", &Components::parameters};
    case ConfigKey::ComponentsExamples: return {"example", &Components::examples};
    case ConfigKey::ComponentsRequestBodies: return {"request body", &Components::requestBodies};
    case ConfigKey::ComponentsHeaders: return {"header", &Components::headers};
    case ConfigKey::ComponentsSecuritySchemes: return {"security scheme", &Components::securitySchemes};
    case ConfigKey::ComponentsLinks: return {"link", &Components::links};
    case ConfigKey::ComponentsCallbacks: return {"callback", &Components::callbacks};
    default: return {"path item", &Components::pathItems};
  }
}

ComponentUse ComponentUses::of(const openapi::Components* components, ConfigKey kind, std::string_view name) {
  const openapi::Node* slot =
      components != nullptr ? openapi::findNode((components->*componentKind(kind).map)(), name) : nullptr;
  if (slot == nullptr) return ComponentUse::Absent;
  const bool used = kind == ConfigKey::ComponentsSecuritySchemes ? schemeNamed(*components, name)
                                                                 : usedOutsideComponents(slot->resolveNode());
  return used ? ComponentUse::Used : ComponentUse::Unused;
}

// Whether references lead from the paths or webhooks to the node, directly or through other
// components, or discriminators that select a schema from schemas that do. Walked with a
// list of the components still to follow, as references may form long chains and cycles.
// A search that finds no use has met every node that leads to the one searched from, none
// used; one that finds a use knows the way to it, each node on it used.
bool ComponentUses::usedOutsideComponents(const openapi::Node* component) {
  if (const auto found = known_.find(component); found != known_.end()) return found->second;
  // Each node met, with the node it is a user of (none for the first).
  boost::unordered_flat_map<const openapi::Node*, const openapi::Node*> userOf{{component, nullptr}};
  std::vector<const openapi::Node*> pending{component};
  // The node met last on the way to a use.
  const openapi::Node* usedAt = nullptr;
  // Follows a user of a node up to its component; true when that leads to a use.
  const auto reach = [&](const openapi::Node* node, const openapi::Node* user) {
    const openapi::Node* at = user;
    while (at->parent() != nullptr && !isComponent(at)) at = at->parent();
    if (at->parent() == nullptr) {
      usedAt = node;
      return true;
    }
    if (const auto known = known_.find(at); known != known_.end()) {
      if (!known->second) return false;
      userOf.try_emplace(at, node);
      usedAt = at;
      return true;
    }
    if (userOf.try_emplace(at, node).second) pending.push_back(at);
    return false;
  };
  const auto search = [&] {
    while (!pending.empty()) {
      const openapi::Node* node = pending.back();
      pending.pop_back();
      for (const openapi::Reference* reference : node->references()) {
        if (reach(node, reference)) return;
      }
      const auto* schema = dynamic_cast<const openapi::Schema*>(node);
      if (schema == nullptr) continue;
      for (const openapi::Schema* selecting : selectingSchemas(*schema)) {
        if (reach(node, selecting)) return;
      }
    }
  };
  search();
  if (usedAt == nullptr) {
    for (const auto& [node, user] : userOf) known_.emplace(node, false);
    return false;
  }
  for (const openapi::Node* node = usedAt; node != nullptr; node = userOf.at(node)) known_.insert_or_assign(node, true);
  return true;
}

}  // namespace zarvane::openapi_diff
