/*
 * Gathers the security alternatives that apply to an operation, from its own list or the
 * document's, as sorted scheme and scope sets.
 */
#include "openapi_generator_doc_html/src/security_requirements.h"

#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/security_requirement.h"

namespace zarvane::openapi_generator::doc_html {

OperationSecurityRequirements collectSecurityRequirements(const openapi::Operation* operation) {
  OperationSecurityRequirements result;
  result.inherited = operation->inheritsSecurity();
  const openapi::OwnedList<openapi::SecurityRequirement>* listed = &operation->securityRequirements();
  if (result.inherited) {
    const auto* document = dynamic_cast<const openapi::OpenAPI*>(operation->root());
    // The result then says inherited but holds no requirements, as there is no document to read
    // them from.
    if (document == nullptr) return result;
    listed = &document->securityRequirements();
  }
  result.requirements.reserve(listed->size());
  for (const auto& requirement : *listed) {
    // Added before its items are read, so a requirement without items still leaves its empty map.
    SecurityRequirementSchemes& schemes = result.requirements.emplace_back();
    for (const auto& [scheme, scopes] : requirement->items()) {
      schemes[scheme].insert(scopes.begin(), scopes.end());
    }
  }
  return result;
}

}  // namespace zarvane::openapi_generator::doc_html
