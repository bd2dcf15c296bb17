/*
 * Finds an object's kind by reading its pointer from the end towards the root. A typical rule
 * strips the last segment or two, compares the fixed word, and asks other rules whether the
 * remaining owner is a kind that may hold such an object. Each of these calls gets a shorter text,
 * so the chain of calls must end. The rules see only the text, never the object's members.
 */
#include "openapi_format/src/pointer_rules.h"

#include <array>
#include <utility>

#include "openapi_format/src/pointer_segments.h"

namespace zarvane::openapi_format {

namespace {

constexpr std::string_view components = "/components";

// Compares whole words with case, so neither "GET" nor a path item's "parameters" passes for an
// operation.
bool isOperationMethod(std::string_view word) {
  for (std::string_view method : {"get", "put", "post", "delete", "options", "head", "patch", "trace"}) {
    if (word == method) return true;
  }
  return false;
}

// Tried in order; the first rule that holds gives the kind.
constexpr std::array<std::pair<PointerRule, ConfigKey>, 27> rules{{
    {isOpenAPIPtr, ConfigKey::OpenAPI},
    {isInfoPtr, ConfigKey::Info},
    {isContactPtr, ConfigKey::Contact},
    {isLicensePtr, ConfigKey::License},
    {isServerPtr, ConfigKey::Server},
    {isServerVariablePtr, ConfigKey::ServerVariable},
    {isPathsPtr, ConfigKey::Paths},
    {isPathItemPtr, ConfigKey::PathItem},
    {isOperationPtr, ConfigKey::Operation},
    {isComponentsPtr, ConfigKey::Components},
    {isExternalDocumentationPtr, ConfigKey::ExternalDocumentation},
    {isParameterPtr, ConfigKey::Parameter},
    {isRequestBodyPtr, ConfigKey::RequestBody},
    {isMediaTypePtr, ConfigKey::MediaType},
    {isResponsesPtr, ConfigKey::Responses},
    {isResponsePtr, ConfigKey::Response},
    {isTagPtr, ConfigKey::Tag},
    {isEncodingPtr, ConfigKey::Encoding},
    {isExamplePtr, ConfigKey::Example},
    {isLinkPtr, ConfigKey::Link},
    {isHeaderPtr, ConfigKey::Header},
    {isReferencePtr, ConfigKey::Reference},
    {isSchemaPtr, ConfigKey::Schema},
    {isDiscriminatorPtr, ConfigKey::Discriminator},
    {isXmlPtr, ConfigKey::XML},
    {isSecuritySchemePtr, ConfigKey::SecurityScheme},
    {isOAuthFlowsPtr, ConfigKey::OAuthFlows},
}};

}  // namespace

ConfigKey jpointerToConfigKey(const std::string& pointer) { return firstRuleKind(rules, pointer, ConfigKey::None); }

bool isOpenAPIPtr(std::string_view pointer) { return pointer.empty(); }

bool isInfoPtr(std::string_view pointer) { return pointer == "/info"; }

bool isContactPtr(std::string_view pointer) { return pointer == "/info/contact"; }

bool isLicensePtr(std::string_view pointer) { return pointer == "/info/license"; }

bool isServerPtr(std::string_view pointer) {
  std::string_view owner;
  // The match must be tested before owner is read: for "/info" isEntryOf fails without setting
  // owner, and the empty text left there would pass for the document root.
  // "/paths/~1pets/get/servers/0" leaves the owner "/paths/~1pets/get", which is an operation, so
  // the entry is a server.
  return isEntryOf(pointer, "servers", owner) && (owner.empty() || isPathItemPtr(owner) || isOperationPtr(owner));
}

bool isServerVariablePtr(std::string_view pointer) {
  std::string_view owner;
  // "/servers/0/variables/port" leaves "/servers/0", which the server rule accepts because its own
  // owner is the root.
  return isEntryOf(pointer, "variables", owner) && isServerPtr(owner);
}

// The paths object itself, so that a "paths" setting orders the path names.
bool isPathsPtr(std::string_view pointer) { return pointer == "/paths"; }

bool isPathItemPtr(std::string_view pointer) {
  std::string_view owner;
  // A path name is one segment because its slashes are escaped: "/paths/~1pets~1{id}" splits into
  // "/paths" and "~1pets~1{id}". The empty owner ties both words to the top level.
  if ((isEntryOf(pointer, "paths", owner) || isEntryOf(pointer, "webhooks", owner)) && owner.empty()) return true;
  if (isEntryOf(pointer, "pathItems", owner) && owner == components) return true;
  // /components/callbacks/{name}/{expression}, the expression not empty
  std::string_view callback, expression;
  // Callbacks sit one level deeper than the other components, so the expression is taken off first
  // and the rest must be an entry of "callbacks".
  return splitLast(pointer, callback, expression) && !expression.empty() &&
         isEntryOf(callback, "callbacks", owner) && owner == components;
}

bool isOperationPtr(std::string_view pointer) {
  std::string_view owner, method;
  // The cheap word test runs before the path item rule, which may split the text several times.
  return splitLast(pointer, owner, method) && isOperationMethod(method) && isPathItemPtr(owner);
}

bool isComponentsPtr(std::string_view pointer) { return pointer == components; }

bool isExternalDocumentationPtr(std::string_view pointer) {
  std::string_view owner;
  // An empty owner means the document's own "/externalDocs"; the other two places are an operation
  // and a tag.
  return isMember(pointer, "externalDocs", owner) && (owner.empty() || isOperationPtr(owner) || isTagPtr(owner));
}

bool isParameterPtr(std::string_view pointer) {
  std::string_view owner;
  // The last segment may be a name or an array index: "/components/parameters/Limit" and
  // "/paths/~1pets/get/parameters/0" both match.
  return isEntryOf(pointer, "parameters", owner) &&
         (owner == components || isPathItemPtr(owner) || isOperationPtr(owner));
}

bool isRequestBodyPtr(std::string_view pointer) {
  std::string_view owner;
  if (isMember(pointer, "requestBody", owner) && isOperationPtr(owner)) return true;
  return isEntryOf(pointer, "requestBodies", owner) && owner == components;
}

bool isMediaTypePtr(std::string_view pointer) {
  std::string_view owner;
  // The media type name is one escaped segment:
  // "/components/requestBodies/Pet/content/application~1json" leaves the owner
  // "/components/requestBodies/Pet", a request body.
  return isEntryOf(pointer, "content", owner) &&
         (isRequestBodyPtr(owner) || isParameterPtr(owner) || isResponsePtr(owner));
}

bool isResponsesPtr(std::string_view pointer) {
  std::string_view owner;
  // The map under "/components" counts as well as an operation's, so a "responses" setting orders
  // both. isResponsePtr relies on this to recognise "/components/responses/NotFound".
  return isMember(pointer, "responses", owner) && (owner == components || isOperationPtr(owner));
}

bool isResponsePtr(std::string_view pointer) {
  std::string_view owner, code;
  // Whatever stands directly below a responses map is a response; the code is not checked, so
  // "200", "default" and a component name are alike.
  return splitLast(pointer, owner, code) && isResponsesPtr(owner);
}

bool isTagPtr(std::string_view pointer) {
  std::string_view owner;
  // Only the document's own list holds tag objects, hence the empty owner.
  return isEntryOf(pointer, "tags", owner) && owner.empty();
}

bool isEncodingPtr(std::string_view pointer) {
  std::string_view owner;
  return isEntryOf(pointer, "encoding", owner) && isMediaTypePtr(owner);
}

bool isExamplePtr(std::string_view pointer) {
  std::string_view owner;
  return isEntryOf(pointer, "examples", owner) &&
         (owner == components || isParameterPtr(owner) || isMediaTypePtr(owner));
}

bool isLinkPtr(std::string_view pointer) {
  std::string_view owner;
  return isEntryOf(pointer, "links", owner) && (owner == components || isResponsePtr(owner));
}

bool isHeaderPtr(std::string_view pointer) {
  std::string_view owner;
  // Through an encoding this is the longest chain: encoding, media type, response or request body,
  // operation, path item.
  return isEntryOf(pointer, "headers", owner) &&
         (owner == components || isResponsePtr(owner) || isEncodingPtr(owner) || isParameterPtr(owner));
}

// An object holding "$ref" is therefore ordered by the kind its position gives, such as Schema for
// "/components/schemas/Pet".
bool isReferencePtr(std::string_view) { return false; }

// Holds for a schema at its point of entry only. "/components/schemas/Pet" matches, but
// "/components/schemas/Pet/properties/name" does not and keeps its recorded order. The
// discriminator and xml rules build on this one and share that limit.
bool isSchemaPtr(std::string_view pointer) {
  std::string_view owner;
  if (isMember(pointer, "schema", owner) && (isParameterPtr(owner) || isMediaTypePtr(owner))) return true;
  return isEntryOf(pointer, "schemas", owner) && owner == components;
}

bool isDiscriminatorPtr(std::string_view pointer) {
  std::string_view owner;
  return isMember(pointer, "discriminator", owner) && isSchemaPtr(owner);
}

bool isXmlPtr(std::string_view pointer) {
  std::string_view owner;
  return isMember(pointer, "xml", owner) && isSchemaPtr(owner);
}

bool isSecuritySchemePtr(std::string_view pointer) {
  std::string_view owner;
  return isEntryOf(pointer, "securitySchemes", owner) && owner == components;
}

bool isOAuthFlowsPtr(std::string_view pointer) {
  std::string_view owner;
  // Matches the flows object itself, as in "/components/securitySchemes/login/flows"; the single
  // flows below it get no kind.
  return isMember(pointer, "flows", owner) && isSecuritySchemePtr(owner);
}

}  // namespace zarvane::openapi_format
