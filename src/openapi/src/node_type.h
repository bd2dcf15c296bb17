#pragma once

#include <cstdint>

namespace zarvane::openapi {

// The class of a model node. Parameter, SecurityScheme and OAuthFlow are never carried by a
// node: they are the folded types of their kinds (see normalizeSubtypes).
enum class NodeType : std::uint8_t {
  OpenAPI = 0,
  Info = 1,
  Contact = 2,
  License = 3,
  Server = 4,
  ServerVariable = 5,
  Components = 6,
  Paths = 7,
  PathItem = 8,
  Operation = 9,
  ExternalDocumentation = 10,
  Parameter = 11,
  PathParameter = 12,
  QueryParameter = 13,
  HeaderParameter = 14,
  CookieParameter = 15,
  RequestBody = 16,
  MediaType = 17,
  Encoding = 18,
  Responses = 19,
  Response = 20,
  Callback = 21,
  Example = 22,
  Link = 23,
  Header = 24,
  Tag = 25,
  Reference = 26,
  Schema = 27,
  Discriminator = 28,
  XML = 29,
  SecurityScheme = 30,
  ApiKeySecurityScheme = 31,
  HttpSecurityScheme = 32,
  MutualTlsSecurityScheme = 33,
  OAuth2SecurityScheme = 34,
  OpenIdConnectSecurityScheme = 35,
  OAuthFlows = 36,
  OAuthFlow = 37,
  ImplicitOAuthFlow = 38,
  PasswordOAuthFlow = 39,
  ClientCredentialsOAuthFlow = 40,
  AuthorizationCodeOAuthFlow = 41,
  SecurityRequirement = 42,
};

const char* nodeTypeToString(NodeType type);
// Parameter, security-scheme and OAuth-flow kinds fold to their common type; every other
// type is returned unchanged.
NodeType normalizeSubtypes(NodeType type);

}  // namespace zarvane::openapi
