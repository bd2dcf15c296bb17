// Following "$ref" into the document's own components.
#include <algorithm>

#include "openapi/src/callback.h"
#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/reader.h"
#include "openapi/src/schema.h"

namespace zarvane::openapi {

namespace {

// The component name of a reference text "#/components/<kind>/<name>", taken as written
// (no unescaping, a further "/" belongs to the name); none for any other text.
std::optional<std::string_view> componentName(std::string_view text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) {
    return std::nullopt;
  }
  return text.substr(prefix.size());
}

template <typename T>
T* findComponent(const OpenAPIReadResult& result, std::string_view text, std::string_view prefix,
                 T* (Components::*lookup)(std::string_view) const) {
  const auto name = componentName(text, prefix);
  return name ? (result.api->components()->*lookup)(*name) : nullptr;
}

}  // namespace

Schema* Parser::findSchema(std::string_view text) {
  const auto name = componentName(text, "#/components/schemas/");
  return name ? schemaComponents.find(*name) : nullptr;
}

Parameter* Parser::findParameter(std::string_view text) {
  return findComponent(*readResult, text, "#/components/parameters/", &Components::parameter);
}

RequestBody* Parser::findRequestBody(std::string_view text) {
  return findComponent(*readResult, text, "#/components/requestBodies/", &Components::requestBody);
}

Response* Parser::findResponse(std::string_view text) {
  return findComponent(*readResult, text, "#/components/responses/", &Components::response);
}

Header* Parser::findHeader(std::string_view text) {
  return findComponent(*readResult, text, "#/components/headers/", &Components::header);
}

Example* Parser::findExample(std::string_view text) {
  return findComponent(*readResult, text, "#/components/examples/", &Components::example);
}

Link* Parser::findLink(std::string_view text) {
  return findComponent(*readResult, text, "#/components/links/", &Components::link);
}

Callback* Parser::findCallback(std::string_view text) {
  return findComponent(*readResult, text, "#/components/callbacks/", &Components::callback);
}

PathItem* Parser::findPathItem(std::string_view text) {
  return findComponent(*readResult, text, "#/components/pathItems/", &Components::pathItem);
}

SecurityScheme* Parser::findSecurityScheme(std::string_view text) {
  return findComponent(*readResult, text, "#/components/securitySchemes/", &Components::securityScheme);
}

void Parser::resolveSchemaLinks() {
  std::size_t kept = 0;
  for (const PendingSchemaRef& pending : pendingSchemaRefs) {
    if (Schema* target = findSchema(pending.text)) {
      pending.reference->setNode(target);
    } else {
      pendingSchemaRefs[kept++] = pending;
    }
  }
  pendingSchemaRefs.resize(kept);
  if (pendingSchemaRefs.empty()) {
    placeholder->clearReferences();
    return;
  }
  // Reported by text, and in reading order for one text; only the few left are sorted.
  std::stable_sort(pendingSchemaRefs.begin(), pendingSchemaRefs.end(),
                   [](const PendingSchemaRef& left, const PendingSchemaRef& right) { return left.text < right.text; });
  // The placeholder goes when reading ends, so the summary names the Components node.
  addIssue(readResult->api->components(), nullptr, "Unresolved references found");
  for (const PendingSchemaRef& pending : pendingSchemaRefs) {
    addIssue(pending.reference, pending.value, "Unresolved reference: " + std::string(pending.text));
  }
}

}  // namespace zarvane::openapi
