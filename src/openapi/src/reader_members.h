#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "openapi/src/known_members.h"
#include "openapi/src/schema_keyword_groups.h"

namespace zarvane::openapi {

// Every key the readers ask OpenAPI objects other than schemas for.
inline constexpr auto objectKeys = std::to_array<std::string_view>({
    "allowEmptyValue", "allowReserved", "attribute", "authorizationCode", "authorizationUrl", "bearerFormat",
    "callbacks", "clientCredentials", "components", "contact", "content", "contentType", "default", "delete",
    "deprecated", "description", "email", "encoding", "enum", "example", "examples", "explode", "externalDocs",
    "externalValue", "flows", "get", "head", "headers", "identifier", "implicit", "in", "info", "jsonSchemaDialect",
    "license", "links", "mapping", "name", "namespace", "openIdConnectUrl", "openapi", "operationId", "operationRef",
    "options", "parameters", "password", "patch", "pathItems", "paths", "post", "prefix", "propertyName", "put",
    "refreshUrl", "requestBodies", "requestBody", "required", "responses", "schema", "schemas", "scheme", "scopes",
    "security", "securitySchemes", "server", "servers", "style", "summary", "tags", "termsOfService", "title",
    "tokenUrl", "trace", "type", "url", "value", "variables", "version", "webhooks", "wrapped",
});
using ObjectMembers = KnownMembers<objectKeys>;

// Every keyword the schema reader asks a schema for, in the places of schemaKeywords.
inline constexpr auto schemaKeys = [] {
  std::array<std::string_view, schemaKeywords.size()> keys;
  for (std::size_t place = 0; place < keys.size(); ++place) {
    keys[place] = schemaKeywords[place].text;
  }
  return keys;
}();
using SchemaMembers = KnownMembers<schemaKeys>;

}  // namespace zarvane::openapi
