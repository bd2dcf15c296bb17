#pragma once

#include <array>
#include <string_view>

#include "openapi/src/known_members.h"

namespace zarvane::openapi {

// Every key the readers ask OpenAPI objects other than schemas for.
inline constexpr auto objectKeys = std::to_array<std::string_view>({
    "$ref", "allowEmptyValue", "allowReserved", "authorizationCode", "authorizationUrl", "bearerFormat", "callbacks",
    "clientCredentials", "components", "contact", "content", "contentType", "default", "delete", "deprecated",
    "description", "email", "encoding", "enum", "example", "examples", "explode", "externalDocs", "externalValue",
    "flows", "get", "head", "headers", "identifier", "implicit", "in", "info", "jsonSchemaDialect", "license", "links",
    "mapping", "name", "openIdConnectUrl", "openapi", "operationId", "operationRef", "options", "parameters",
    "password", "patch", "paths", "post", "propertyName", "put", "refreshUrl", "requestBody", "required", "responses",
    "schema", "scheme", "scopes", "security", "server", "servers", "style", "summary", "tags", "termsOfService",
    "title", "tokenUrl", "trace", "type", "url", "value", "variables", "version", "webhooks",
    "namespace", "prefix", "attribute", "wrapped", "schemas", "requestBodies", "securitySchemes", "pathItems",
});
using ObjectMembers = KnownMembers<objectKeys>;

// Every keyword the schema reader asks a schema for.
inline constexpr auto schemaKeys = std::to_array<std::string_view>({
    "$anchor", "$comment", "$defs", "$dynamicAnchor", "$dynamicRef", "$id", "$ref", "$schema", "$vocabulary",
    "additionalItems", "additionalProperties", "allOf", "anyOf", "const", "contains", "contentEncoding",
    "contentMediaType", "contentSchema", "default", "definitions", "dependentRequired", "dependentSchemas",
    "deprecated", "description", "discriminator", "else", "enum", "example", "examples", "exclusiveMaximum",
    "exclusiveMinimum", "externalDocs", "format", "if", "items", "maxContains", "maxItems", "maxLength",
    "maxProperties", "maximum", "minContains", "minItems", "minLength", "minProperties", "minimum", "multipleOf",
    "not", "nullable", "oneOf", "pattern", "patternProperties", "prefixItems", "properties", "propertyNames",
    "readOnly", "required", "then", "title", "type", "unevaluatedItems", "unevaluatedProperties", "uniqueItems",
    "writeOnly", "xml",
});
using SchemaMembers = KnownMembers<schemaKeys>;

}  // namespace zarvane::openapi
