#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// The keys whose members the model holds, one list per kind of object (schemas aside, whose
// keywords schemaKeywords lists). The readers read these and no other keys; the writer
// writes a changed object from the model under these keys and gives the author's members
// under any other key back as written, so a key must be listed for just the kinds that hold
// it: an unknown member of a tag named "schema" is the author's, not the model's.
namespace zarvane::openapi::heldKeys {

inline constexpr auto openAPI = std::to_array<std::string_view>({
    "openapi", "info", "jsonSchemaDialect", "servers", "tags", "components", "paths", "webhooks", "security",
    "externalDocs",
});
inline constexpr auto info = std::to_array<std::string_view>({
    "title", "summary", "description", "termsOfService", "contact", "license", "version",
});
inline constexpr auto contact = std::to_array<std::string_view>({"name", "url", "email"});
inline constexpr auto license = std::to_array<std::string_view>({"name", "identifier", "url"});
inline constexpr auto server = std::to_array<std::string_view>({"url", "description", "variables"});
inline constexpr auto serverVariable = std::to_array<std::string_view>({"enum", "default", "description"});
inline constexpr auto components = std::to_array<std::string_view>({
    "schemas", "responses", "parameters", "examples", "requestBodies", "headers", "securitySchemes", "links",
    "callbacks", "pathItems",
});
inline constexpr auto pathItem = std::to_array<std::string_view>({
    "summary", "description", "get", "put", "post", "delete", "options", "head", "patch", "trace", "parameters",
    "servers",
});
inline constexpr auto operation = std::to_array<std::string_view>({
    "tags", "summary", "description", "externalDocs", "operationId", "parameters", "requestBody", "responses",
    "callbacks", "deprecated", "security", "servers",
});
inline constexpr auto externalDocumentation = std::to_array<std::string_view>({"url", "description"});
// Every parameter holds these; a path or query parameter a few more.
inline constexpr auto parameter = std::to_array<std::string_view>({
    "name", "in", "description", "required", "deprecated", "explode", "schema", "content", "example", "examples",
});
inline constexpr auto pathParameterOnly = std::to_array<std::string_view>({"style"});
inline constexpr auto queryParameterOnly = std::to_array<std::string_view>({"style", "allowEmptyValue", "allowReserved"});
inline constexpr auto requestBody = std::to_array<std::string_view>({"description", "content", "required"});
inline constexpr auto mediaType = std::to_array<std::string_view>({"schema", "example", "examples", "encoding"});
inline constexpr auto encoding = std::to_array<std::string_view>({
    "contentType", "headers", "style", "explode", "allowReserved",
});
inline constexpr auto response = std::to_array<std::string_view>({"description", "headers", "content", "links"});
inline constexpr auto example = std::to_array<std::string_view>({"summary", "description", "value", "externalValue"});
inline constexpr auto link = std::to_array<std::string_view>({
    "operationRef", "operationId", "description", "server", "parameters", "requestBody",
});
inline constexpr auto header = std::to_array<std::string_view>({
    "description", "required", "deprecated", "explode", "schema", "content", "example", "examples",
});
inline constexpr auto tag = std::to_array<std::string_view>({"name", "description", "externalDocs"});
inline constexpr auto reference = std::to_array<std::string_view>({"$ref", "summary", "description"});
inline constexpr auto discriminator = std::to_array<std::string_view>({"propertyName", "mapping"});
inline constexpr auto xml = std::to_array<std::string_view>({"name", "namespace", "prefix", "attribute", "wrapped"});
inline constexpr auto apiKeySecurityScheme = std::to_array<std::string_view>({"type", "description", "name", "in"});
inline constexpr auto httpSecurityScheme = std::to_array<std::string_view>({
    "type", "description", "scheme", "bearerFormat",
});
inline constexpr auto mutualTlsSecurityScheme = std::to_array<std::string_view>({"type", "description"});
inline constexpr auto oAuth2SecurityScheme = std::to_array<std::string_view>({"type", "description", "flows"});
inline constexpr auto openIdConnectSecurityScheme = std::to_array<std::string_view>({
    "type", "description", "openIdConnectUrl",
});
inline constexpr auto oAuthFlows = std::to_array<std::string_view>({
    "implicit", "password", "clientCredentials", "authorizationCode",
});
inline constexpr auto implicitOAuthFlow = std::to_array<std::string_view>({"authorizationUrl", "refreshUrl", "scopes"});
// The password and client credentials flows.
inline constexpr auto tokenOAuthFlow = std::to_array<std::string_view>({"tokenUrl", "refreshUrl", "scopes"});
inline constexpr auto authorizationCodeOAuthFlow = std::to_array<std::string_view>({
    "authorizationUrl", "tokenUrl", "refreshUrl", "scopes",
});

// The keys of both lists, the first's first.
template <const auto& first, const auto& second>
inline constexpr auto joined = [] {
  std::array<std::string_view, first.size() + second.size()> keys{};
  std::copy(second.begin(), second.end(), std::copy(first.begin(), first.end(), keys.begin()));
  return keys;
}();

inline constexpr auto pathParameter = joined<parameter, pathParameterOnly>;
inline constexpr auto queryParameter = joined<parameter, queryParameterOnly>;

// The keys of all the lists, each once, in byte order.
template <const auto&... lists>
inline constexpr auto unionOf = [] {
  constexpr auto sorted = [] {
    std::array<std::string_view, (lists.size() + ...)> all{};
    auto end = all.begin();
    ((end = std::copy(lists.begin(), lists.end(), end)), ...);
    std::sort(all.begin(), all.end());
    return all;
  }();
  constexpr std::size_t distinct = [&] {
    std::array<std::string_view, sorted.size()> keys = sorted;
    return static_cast<std::size_t>(std::unique(keys.begin(), keys.end()) - keys.begin());
  }();
  std::array<std::string_view, distinct> keys{};
  std::unique_copy(sorted.begin(), sorted.end(), keys.begin());
  return keys;
}();

// Every key some kind of object but a schema holds.
inline constexpr auto everyObjectKind =
    unionOf<openAPI, info, contact, license, server, serverVariable, components, pathItem, operation,
            externalDocumentation, parameter, pathParameterOnly, queryParameterOnly, requestBody, mediaType,
            encoding, response, example, link, header, tag, reference, discriminator, xml, apiKeySecurityScheme,
            httpSecurityScheme, mutualTlsSecurityScheme, oAuth2SecurityScheme, openIdConnectSecurityScheme,
            oAuthFlows, implicitOAuthFlow, tokenOAuthFlow, authorizationCodeOAuthFlow>;

}  // namespace zarvane::openapi::heldKeys
