#include "openapi_diff/src/component_use.h"

#include <unordered_set>
#include <vector>

#include "openapi/src/components.h"
#include "openapi/src/node.h"
#include "openapi/src/node_visitor.h"
#include "openapi/src/reference.h"
#include "openapi/src/schema.h"
#include "openapi/src/security_requirement.h"
#include "openapi_diff/src/discriminator_targets.h"

namespace zarvane::openapi_diff {

namespace {

// Whether references lead from the paths or webhooks to the node, directly or through other
// components, or discriminators that select a schema from schemas that do. Walked with a
// list of the components still to follow, as references may form long chains and cycles.
bool usedOutsideComponents(const openapi::Node* component) {
  std::vector<const openapi::Node*> pending{component};
  std::unordered_set<const openapi::Node*> seen{component};
  // Follows a user of a node up to its component; true when it is outside the components.
  const auto reach = [&](const openapi::Node* user) {
    const openapi::Node* at = user;
    while (at->parent() != nullptr && !isComponent(at)) at = at->parent();
    if (at->parent() == nullptr) return true;
    if (seen.insert(at).second) pending.push_back(at);
    return false;
  };
  while (!pending.empty()) {
    const openapi::Node* node = pending.back();
    pending.pop_back();
    for (const openapi::Reference* reference : node->references()) {
      if (reach(reference)) return true;
    }
    const auto* schema = dynamic_cast<const openapi::Schema*>(node);
    if (schema == nullptr) continue;
    for (const openapi::Schema* selecting : selectingSchemas(*schema)) {
      if (reach(selecting)) return true;
    }
  }
  return false;
}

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

ComponentUse componentUse(const openapi::Components* components, ConfigKey kind, std::string_view name) {
  const openapi::Node* slot =
      components != nullptr ? openapi::findNode((components->*componentKind(kind).map)(), name) : nullptr;
  if (slot == nullptr) return ComponentUse::Absent;
  const bool used = kind == ConfigKey::ComponentsSecuritySchemes ? schemeNamed(*components, name)
                                                                 : usedOutsideComponents(slot->resolveNode());
  return used ? ComponentUse::Used : ComponentUse::Unused;
}

}  // namespace zarvane::openapi_diff
