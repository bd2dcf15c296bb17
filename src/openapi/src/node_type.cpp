/*
 * Gives each node type its printable name and folds the concrete kinds of parameter, security
 * scheme and OAuth flow into their common type. Both jobs rest on the numeric order of NodeType,
 * so renumbering or inserting an enumerator affects the table and the ranges alike.
 */
#include "openapi/src/node_type.h"

#include <array>

#include "foundation/src/assertions.h"

namespace zarvane::openapi {

namespace {

// Indexed by the enumerator's value: Schema is 27, so its word must be at index 27.
constexpr std::array<const char*, 43> nodeTypeWords = {
    "OpenAPI",
    "Info",
    "Contact",
    "License",
    "Server",
    "ServerVariable",
    "Components",
    "Paths",
    "PathItem",
    "Operation",
    "ExternalDocumentation",
    "Parameter",
    "PathParameter",
    "QueryParameter",
    "HeaderParameter",
    "CookieParameter",
    "RequestBody",
    "MediaType",
    "Encoding",
    "Responses",
    "Response",
    "Callback",
    "Example",
    "Link",
    "Header",
    "Tag",
    "Reference",
    "Schema",
    "Discriminator",
    "XML",
    "SecurityScheme",
    "ApiKeySecurityScheme",
    "HttpSecurityScheme",
    "MutualTlsSecurityScheme",
    "OAuth2SecurityScheme",
    "OpenIdConnectSecurityScheme",
    "OAuthFlows",
    "OAuthFlow",
    "ImplicitOAuthFlow",
    "PasswordOAuthFlow",
    "ClientCredentialsOAuthFlow",
    "AuthorizationCodeOAuthFlow",
    "SecurityRequirement",
};

bool isBetween(NodeType type, NodeType first, NodeType last) { return type >= first && type <= last; }

}  // namespace

const char* nodeTypeToString(NodeType type) {
  const auto index = static_cast<std::uint32_t>(type);
  if (index >= nodeTypeWords.size()) {
    ZARVANE_UNREACHABLE();
  }
  return nodeTypeWords[index];
}

// Each range must stay contiguous in the enum. Values 31 to 35 fold to SecurityScheme (30), while
// OAuthFlows (36) lies outside the ranges and comes back unchanged.
NodeType normalizeSubtypes(NodeType type) {
  if (isBetween(type, NodeType::PathParameter, NodeType::CookieParameter)) {
    return NodeType::Parameter;
  }
  if (isBetween(type, NodeType::ApiKeySecurityScheme, NodeType::OpenIdConnectSecurityScheme)) {
    return NodeType::SecurityScheme;
  }
  if (isBetween(type, NodeType::ImplicitOAuthFlow, NodeType::AuthorizationCodeOAuthFlow)) {
    return NodeType::OAuthFlow;
  }
  return type;
}

}  // namespace zarvane::openapi
