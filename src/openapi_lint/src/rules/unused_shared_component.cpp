#include "openapi_lint/src/rules/unused_shared_component.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "jv/src/jv_doc.h"
#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/security_requirement.h"
#include "openapi_lint/src/referenced_components.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

// Collects during the walk, judges after it: a reference may be met after its target.
class UnusedSharedComponentHandler : public RuleHandler<UnusedSharedComponent> {
 public:
  using RuleHandler::RuleHandler;

  // Every node whose parent is the Components object is a component of one of its ten
  // kinds (an entry that is a reference is walked at its target). Kept in walk order, so
  // that findings come in a fixed order.
  void handleNode(const openapi::Node* node) override {
    const openapi::Node* parent = node->parent();
    if (parent != nullptr && parent->nodeType() == openapi::NodeType::Components && !isDisabled(node)) {
      components.push_back(node);
    }
  }

  void handle(const openapi::SecurityRequirement* requirement) override {
    if (isDisabled(requirement)) return;
    for (const auto& item : requirement->items()) securitySchemeNames.insert(item.first);
  }

  // Security schemes are used by name, every other component by reference, also one
  // from an unused component or from itself. The model holds the references it reads; the
  // text of the document also those of extensions, examples and discriminator mappings.
  void postVisit() {
    std::unordered_set<const openapi::Node*> namedSchemes;
    if (const openapi::Components* shared = context.model().components()) {
      for (const std::string& name : securitySchemeNames) namedSchemes.insert(shared->securityScheme(name));
    }
    std::optional<std::unordered_set<std::string>> referencedInText;
    for (const openapi::Node* component : components) {
      if (!component->references().empty() || namedSchemes.contains(component)) continue;
      if (!referencedInText) referencedInText = referencedInSource();
      const std::optional<std::string> pointer = context.readResult->jsonPointer(component);
      if (pointer && referencedInText->contains(*pointer)) continue;
      addIssue("Unused shared component", component);
    }
  }

 private:
  std::unordered_set<std::string> referencedInSource() const {
    const jv::JVDoc* doc = context.readResult->doc.get();
    return doc != nullptr && doc->root() != nullptr ? referencedComponents(*doc->root())
                                                    : std::unordered_set<std::string>();
  }

  std::vector<const openapi::Node*> components;
  std::unordered_set<std::string> securitySchemeNames;
};

}  // namespace

void UnusedSharedComponent::run(Context& context) {
  UnusedSharedComponentHandler handler(*this, context);
  handler.walk();
  handler.postVisit();
}

}  // namespace zarvane::openapi_lint
