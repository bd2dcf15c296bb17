// The writers of every node kind but schemas.
#include <algorithm>
#include <string_view>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "openapi/src/callback.h"
#include "openapi/src/components.h"
#include "openapi/src/encoding.h"
#include "openapi/src/example.h"
#include "openapi/src/examples.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/header.h"
#include "openapi/src/http_method.h"
#include "openapi/src/info.h"
#include "openapi/src/link.h"
#include "openapi/src/media_type.h"
#include "openapi/src/oauth_flows.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_writer.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi/src/reference.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_or_media_type.h"
#include "openapi/src/security_requirement.h"
#include "openapi/src/security_scheme.h"
#include "openapi/src/server.h"
#include "openapi/src/tag.h"
#include "openapi/src/writer_values.h"

namespace zarvane::openapi {

using namespace writing;

namespace {

template <typename T>
using WriteNode = void (Writer::*)(const T*, jv::JV*);

// A slot holding a reference or a node: the reference object, or the node by write.
template <typename T>
void writeSlot(Writer& writer, const Node* node, jv::JV* object, const std::string& name, WriteNode<T> write) {
  if (node->nodeType() == NodeType::Reference) {
    writer.writeReference(static_cast<const Reference*>(node), object, name);
  } else {
    (writer.*write)(static_cast<const T*>(node), object->setObjectProperty(name));
  }
}

template <typename T>
void writeNodeMap(Writer& writer, const NodeMap& map, jv::JV* object, WriteNode<T> write) {
  for (const auto& [key, node] : map) writeSlot<T>(writer, node.get(), object, key, write);
}

// A list of references and nodes, as an array in list order.
template <typename T>
void writeNodeList(Writer& writer, const NodeList& list, jv::JV* array, WriteNode<T> write) {
  for (const auto& node : list) {
    if (node->nodeType() == NodeType::Reference) {
      writer.writeReference(static_cast<const Reference*>(node.get()), array);
    } else {
      (writer.*write)(static_cast<const T*>(node.get()), array->addObject());
    }
  }
}

}  // namespace

void Writer::writeExtensions(const Node* node, jv::JV* object) { writeExtensionMembers(node, object); }

void Writer::writeOpenAPI(const OpenAPI* api, jv::JV* object) {
  const jv::JV* source = sourceOf(api);
  writeString(api->specVersion(), object, "openapi");
  writeInfo(api->info(), object->setObjectProperty("info"));
  writeOptionalString(api->jsonSchemaDialect(), object, "jsonSchemaDialect");
  if (!api->servers().empty() || given(source, "servers")) writeServerList(api, object->setArrayProperty("servers"));
  const Components* components = api->components();
  if (!components->isEmpty() || !components->extensions().empty() || given(source, "components")) {
    writeComponents(components, object->setObjectProperty("components"));
  }
  writePaths(api->paths(), object->setObjectProperty("paths"));
  if (!api->webhooks().empty() || given(source, "webhooks")) {
    writeNodeMap<PathItem>(*this, api->webhooks(), object->setObjectProperty("webhooks"), &Writer::writePathItem);
  }
  if (!api->securityRequirements().empty() || given(source, "security")) {
    jv::JV* array = object->setArrayProperty("security");
    for (const auto& requirement : api->securityRequirements()) {
      writeSecurityRequirement(requirement.get(), array->addObject());
    }
  }
  if (!api->tags().empty() || given(source, "tags")) writeTags(api, object->setArrayProperty("tags"));
  if (api->externalDocs()) writeExternalDocs(api->externalDocs(), object->setObjectProperty("externalDocs"));
  writeExtensions(api, object);
  copyPropertyOrder(api, source, object);
}

void Writer::writeInfo(const Info* info, jv::JV* object) {
  writeString(info->title(), object, "title");
  writeOptionalString(info->summary(), object, "summary");
  writeOptionalString(info->description(), object, "description");
  writeOptionalString(info->termsOfService(), object, "termsOfService");
  if (info->contact()) writeContact(info->contact(), object->setObjectProperty("contact"));
  if (info->license()) writeLicense(info->license(), object->setObjectProperty("license"));
  writeString(info->version(), object, "version");
  writeExtensions(info, object);
  copyPropertyOrder(info, object);
}

void Writer::writeContact(const Contact* contact, jv::JV* object) {
  writeOptionalString(contact->name(), object, "name");
  writeOptionalString(contact->url(), object, "url");
  writeOptionalString(contact->email(), object, "email");
  writeExtensions(contact, object);
  copyPropertyOrder(contact, object);
}

void Writer::writeLicense(const License* license, jv::JV* object) {
  writeString(license->name(), object, "name");
  writeOptionalString(license->identifier(), object, "identifier");
  writeOptionalString(license->url(), object, "url");
  writeExtensions(license, object);
  copyPropertyOrder(license, object);
}

void Writer::writeServer(const Server* server, jv::JV* object) {
  writeString(server->url(), object, "url");
  writeOptionalString(server->description(), object, "description");
  if (!server->variables().empty() || given(sourceOf(server), "variables")) {
    jv::JV* variables = object->setObjectProperty("variables");
    for (const auto& [name, variable] : server->variables()) {
      jv::JV* out = variables->setObjectProperty(name);
      const jv::JV* source = sourceOf(variable.get());
      writeString(variable->defaultValue(), out, "default");
      writeOptionalString(variable->description(), out, "description");
      if (!variable->enumValues().empty() || given(source, "enum")) {
        jv::JV* array = out->setArrayProperty("enum");
        for (const auto& value : variable->enumValues()) array->addString(value);
      }
      writeExtensions(variable.get(), out);
      copyPropertyOrder(variable.get(), source, out);
    }
    copyPropertyOrder(server, "variables", object);
  }
  writeExtensions(server, object);
  copyPropertyOrder(server, object);
}

namespace {

void writeServers(Writer& writer, const std::vector<std::unique_ptr<Server>>& servers, jv::JV* array) {
  for (const auto& server : servers) writer.writeServer(server.get(), array->addObject());
}

}  // namespace

void Writer::writeServerList(const OpenAPI* api, jv::JV* array) { writeServers(*this, api->servers(), array); }

void Writer::writeTags(const OpenAPI* api, jv::JV* array) {
  for (const auto& tag : api->tags()) {
    jv::JV* object = array->addObject();
    writeString(tag->name(), object, "name");
    writeOptionalString(tag->description(), object, "description");
    if (tag->externalDocs()) writeExternalDocs(tag->externalDocs(), object->setObjectProperty("externalDocs"));
    writeExtensions(tag.get(), object);
    copyPropertyOrder(tag.get(), object);
  }
}

void Writer::writeExternalDocs(const ExternalDocumentation* docs, jv::JV* object) {
  writeExternalDocsMembers(docs, object);
  copyPropertyOrder(docs, object);
}

void Writer::writeComponents(const Components* components, jv::JV* object) {
  const jv::JV* source = sourceOf(components);
  const auto writeMap = [&]<typename T>(const NodeMap& map, const std::string& name, WriteNode<T> write) {
    if (map.empty() && !given(source, name)) return;
    writeNodeMap<T>(*this, map, object->setObjectProperty(name), write);
    copyPropertyOrder(components, name, object);
  };
  writeMap(components->schemas(), "schemas", &Writer::writeSchema);
  writeMap(components->responses(), "responses", &Writer::writeResponse);
  writeMap(components->parameters(), "parameters", &Writer::writeParameter);
  writeMap(components->examples(), "examples", &Writer::writeExample);
  writeMap(components->requestBodies(), "requestBodies", &Writer::writeRequestBody);
  writeMap(components->headers(), "headers", &Writer::writeHeader);
  writeMap(components->securitySchemes(), "securitySchemes", &Writer::writeSecurityScheme);
  writeMap(components->links(), "links", &Writer::writeLink);
  writeMap(components->callbacks(), "callbacks", &Writer::writeCallback);
  writeMap(components->pathItems(), "pathItems", &Writer::writePathItem);
  writeExtensions(components, object);
  copyPropertyOrder(components, source, object);
}

void Writer::writePaths(const Paths* paths, jv::JV* object) {
  writeNodeMap<PathItem>(*this, paths->items(), object, &Writer::writePathItem);
  writeExtensions(paths, object);
  copyPropertyOrder(paths, object);
}

void Writer::writePathItem(const PathItem* item, jv::JV* object) {
  const jv::JV* source = sourceOf(item);
  writeOptionalString(item->summary(), object, "summary");
  writeOptionalString(item->description(), object, "description");
  for (const auto& [method, operation] : item->operations()) {
    writeOperation(operation.get(), object->setObjectProperty(operationMethodToString(method)));
  }
  if (!item->parameters().empty() || given(source, "parameters")) {
    writeNodeList<Parameter>(*this, item->parameters(), object->setArrayProperty("parameters"),
                             &Writer::writeParameter);
  }
  if (!item->servers().empty() || given(source, "servers")) {
    writeServers(*this, item->servers(), object->setArrayProperty("servers"));
  }
  writeExtensions(item, object);
  copyPropertyOrder(item, source, object);
}

void Writer::writeOperationTags(const Operation* operation, const jv::JV* source, jv::JV* object) {
  // The model lists declared tags only. The source's list gives the undeclared names
  // and the place of each name; declared tags the operation no longer has are left out,
  // and tags added after reading follow.
  std::vector<const Tag*> remaining(operation->tags().begin(), operation->tags().end());
  std::vector<std::string_view> names;
  const jv::JV* written = source ? source->property("tags") : nullptr;
  if (written && written->type() == jv::JV::Type::Array) {
    for (const auto& element : written->array()) {
      if (element->type() != jv::JV::Type::String || element->string().empty()) continue;
      const std::string& name = element->string();
      if (model->findTag(name) == nullptr) {
        names.push_back(name);
        continue;
      }
      auto found = std::find_if(remaining.begin(), remaining.end(), [&](const Tag* tag) { return tag->name() == name; });
      if (found != remaining.end()) {
        names.push_back(name);
        remaining.erase(found);
      }
    }
  }
  for (const Tag* tag : remaining) names.push_back(tag->name());
  if (names.empty() && !given(source, "tags")) return;
  jv::JV* array = object->setArrayProperty("tags");
  for (std::string_view name : names) array->addString(name);
}

void Writer::writeOperation(const Operation* operation, jv::JV* object) {
  const jv::JV* source = sourceOf(operation);
  writeOperationTags(operation, source, object);
  writeOptionalString(operation->summary(), object, "summary");
  writeOptionalString(operation->description(), object, "description");
  if (operation->externalDocs()) {
    writeExternalDocs(operation->externalDocs(), object->setObjectProperty("externalDocs"));
  }
  writeOptionalString(operation->operationId(), object, "operationId");
  if (!operation->parameters().empty() || given(source, "parameters")) {
    writeNodeList<Parameter>(*this, operation->parameters(), object->setArrayProperty("parameters"),
                             &Writer::writeParameter);
  }
  if (const Node* body = operation->requestBodyNode()) {
    writeSlot<RequestBody>(*this, body, object, "requestBody", &Writer::writeRequestBody);
  }
  const Responses* responses = operation->responses();
  if (!responses->responses().empty() || !responses->extensions().empty() || given(source, "responses")) {
    jv::JV* out = object->setObjectProperty("responses");
    writeNodeMap<Response>(*this, responses->responses(), out, &Writer::writeResponse);
    writeExtensions(responses, out);
    copyPropertyOrder(responses, out);
  }
  if (!operation->callbacks().empty() || given(source, "callbacks")) {
    writeNodeMap<Callback>(*this, operation->callbacks(), object->setObjectProperty("callbacks"),
                           &Writer::writeCallback);
  }
  writeFlag(operation->deprecated(), source, object, "deprecated");
  if (!operation->inheritsSecurity()) {
    jv::JV* array = object->setArrayProperty("security");
    for (const auto& requirement : operation->securityRequirements()) {
      writeSecurityRequirement(requirement.get(), array->addObject());
    }
  }
  if (!operation->servers().empty() || given(source, "servers")) {
    writeServers(*this, operation->servers(), object->setArrayProperty("servers"));
  }
  writeExtensions(operation, object);
  copyPropertyOrder(operation, source, object);
}

void Writer::writeParameter(const Parameter* parameter, jv::JV* object) {
  const jv::JV* source = sourceOf(parameter);
  writeString(parameter->name(), object, "name");
  writeString(parameterLocationToString(parameter->location()), object, "in");
  writeOptionalString(parameter->description(), object, "description");
  writeFlag(parameter->deprecated(), source, object, "deprecated");
  writeSchemaOrMediaType(parameter->schemaOrContent(), object);
  writeExamples(parameter->examples(), source, object);
  writeParameterLocationMembers(parameter, source, object);
  writeExtensions(parameter, object);
  copyPropertyOrder(parameter, source, object);
}

void Writer::writeParameterLocationMembers(const Parameter* parameter, const jv::JV* source, jv::JV* object) {
  switch (parameter->location()) {
    case Parameter::Location::Path: {
      const auto* path = static_cast<const PathParameter*>(parameter);
      writeBoolean(true, object, "required");
      if (path->style() != PathParameter::Style::Simple || given(source, "style")) {
        writeString(pathParameterStyleToString(path->style()), object, "style");
      }
      writeFlag(path->explode(), source, object, "explode");
      return;
    }
    case Parameter::Location::Query: {
      const auto* query = static_cast<const QueryParameter*>(parameter);
      writeFlag(query->required(), source, object, "required");
      if (query->style() != QueryParameter::Style::Form || given(source, "style")) {
        writeString(queryParameterStyleToString(query->style()), object, "style");
      }
      // A parameter read without "explode" holds the model's initial value, whatever its
      // style; writing that would change what a "pipeDelimited" parameter means.
      const bool explodeDefault = source ? true : query->style() == QueryParameter::Style::Form;
      writeFlag(query->explode(), source, object, "explode", explodeDefault);
      writeFlag(query->allowEmptyValue(), source, object, "allowEmptyValue");
      writeFlag(query->allowReserved(), source, object, "allowReserved");
      return;
    }
    case Parameter::Location::Header:
    case Parameter::Location::Cookie:
      writeFlag(parameter->required(), source, object, "required");
      writeFlag(parameter->explode(), source, object, "explode");
      return;
  }
}

void Writer::writeRequestBody(const RequestBody* body, jv::JV* object) {
  const jv::JV* source = sourceOf(body);
  writeOptionalString(body->description(), object, "description");
  jv::JV* content = object->setObjectProperty("content");
  for (const auto& [name, mediaType] : body->content()) writeMediaType(mediaType.get(), content->setObjectProperty(name));
  copyPropertyOrder(body, "content", object);
  writeFlag(body->required(), source, object, "required");
  writeExtensions(body, object);
  copyPropertyOrder(body, source, object);
}

void Writer::writeResponse(const Response* response, jv::JV* object) {
  const jv::JV* source = sourceOf(response);
  writeString(response->description(), object, "description");
  if (!response->headers().empty() || given(source, "headers")) {
    writeNodeMap<Header>(*this, response->headers(), object->setObjectProperty("headers"), &Writer::writeHeader);
    copyPropertyOrder(response, "headers", object);
  }
  if (!response->content().empty() || given(source, "content")) {
    jv::JV* content = object->setObjectProperty("content");
    for (const auto& [name, mediaType] : response->content()) {
      writeMediaType(mediaType.get(), content->setObjectProperty(name));
    }
    copyPropertyOrder(response, "content", object);
  }
  if (!response->links().empty() || given(source, "links")) {
    writeNodeMap<Link>(*this, response->links(), object->setObjectProperty("links"), &Writer::writeLink);
    copyPropertyOrder(response, "links", object);
  }
  writeExtensions(response, object);
  copyPropertyOrder(response, source, object);
}

void Writer::writeMediaType(const MediaType* mediaType, jv::JV* object) {
  const jv::JV* source = sourceOf(mediaType);
  if (const Node* schema = mediaType->schemaNode()) writeSchemaSlot(schema, object, "schema");
  writeExamples(mediaType->examples(), source, object);
  if (!mediaType->encodings().empty() || given(source, "encoding")) {
    jv::JV* encodings = object->setObjectProperty("encoding");
    for (const auto& [name, encoding] : mediaType->encodings()) {
      writeEncoding(encoding.get(), encodings->setObjectProperty(name));
    }
    copyPropertyOrder(mediaType, "encoding", object);
  }
  writeExtensions(mediaType, object);
  copyPropertyOrder(mediaType, source, object);
}

void Writer::writeEncoding(const Encoding* encoding, jv::JV* object) {
  const jv::JV* source = sourceOf(encoding);
  writeOptionalString(encoding->contentType(), object, "contentType");
  if (!encoding->headers().empty() || given(source, "headers")) {
    writeNodeMap<Header>(*this, encoding->headers(), object->setObjectProperty("headers"), &Writer::writeHeader);
    copyPropertyOrder(encoding, "headers", object);
  }
  if (encoding->style() != Encoding::Style::Form || given(source, "style")) {
    writeString(encodingStyleToString(encoding->style()), object, "style");
  }
  writeFlag(encoding->explode(), source, object, "explode");
  writeFlag(encoding->allowReserved(), source, object, "allowReserved");
  writeExtensions(encoding, object);
  copyPropertyOrder(encoding, source, object);
}

void Writer::writeHeader(const Header* header, jv::JV* object) {
  const jv::JV* source = sourceOf(header);
  writeOptionalString(header->description(), object, "description");
  writeFlag(header->required(), source, object, "required");
  writeFlag(header->deprecated(), source, object, "deprecated");
  writeFlag(header->explode(), source, object, "explode");
  writeSchemaOrMediaType(header->schemaOrContent(), object);
  writeExamples(header->examples(), source, object);
  writeExtensions(header, object);
  copyPropertyOrder(header, source, object);
}

void Writer::writeExample(const Example* example, jv::JV* object) {
  writeOptionalString(example->summary(), object, "summary");
  writeOptionalString(example->description(), object, "description");
  if (example->value()) object->setProperty("value", example->value()->clone());
  writeOptionalString(example->externalValue(), object, "externalValue");
  writeExtensions(example, object);
  copyPropertyOrder(example, object);
}

void Writer::writeExamples(const Examples& examples, const jv::JV* source, jv::JV* owner) {
  switch (examples.exampleMode()) {
    case ExampleMode::None:
      // An "example" beside it wins when reading, so only a lone empty map is the author's.
      if (given(source, "examples") && !given(source, "example")) owner->setObjectProperty("examples");
      return;
    case ExampleMode::Embedded: owner->setProperty("example", examples.embeddedExample()->clone()); return;
    case ExampleMode::External: {
      jv::JV* object = owner->setObjectProperty("examples");
      for (auto entry = examples.externalExampleNodesBegin(); entry != examples.externalExampleNodesEnd(); ++entry) {
        writeSlot<Example>(*this, entry->second.get(), object, entry->first, &Writer::writeExample);
      }
      return;
    }
  }
}

void Writer::writeSchemaOrMediaType(const SchemaOrMediaType& holder, jv::JV* owner) {
  switch (holder.schemaMode()) {
    case SchemaMode::None: return;
    case SchemaMode::Schema:
      if (const Node* schema = holder.schemaNode()) writeSchemaSlot(schema, owner, "schema");
      return;
    case SchemaMode::MediaType: {
      const auto [name, mediaType] = holder.mediaType();
      writeMediaType(mediaType, owner->setObjectProperty("content")->setObjectProperty(name));
      return;
    }
  }
}

void Writer::writeLink(const Link* link, jv::JV* object) {
  writeOptionalString(link->operationRef(), object, "operationRef");
  writeOptionalString(link->operationId(), object, "operationId");
  writeOptionalString(link->description(), object, "description");
  if (link->server()) writeServer(link->server(), object->setObjectProperty("server"));
  if (!link->parameters().empty() || given(sourceOf(link), "parameters")) {
    jv::JV* parameters = object->setObjectProperty("parameters");
    for (const auto& [name, value] : link->parameters()) parameters->setProperty(name, value->clone());
  }
  if (link->requestBody()) object->setProperty("requestBody", link->requestBody()->clone());
  writeExtensions(link, object);
  copyPropertyOrder(link, object);
}

void Writer::writeCallback(const Callback* callback, jv::JV* object) {
  for (const auto& [expression, item] : callback->items()) {
    writePathItem(item.get(), object->setObjectProperty(expression));
  }
  writeExtensions(callback, object);
  copyPropertyOrder(callback, object);
}

void Writer::writeSecurityScheme(const SecurityScheme* scheme, jv::JV* object) {
  writeString(securitySchemeTypeToString(scheme->type()), object, "type");
  writeOptionalString(scheme->description(), object, "description");
  switch (scheme->type()) {
    case SecurityScheme::Type::ApiKey: {
      const auto* apiKey = static_cast<const ApiKeySecurityScheme*>(scheme);
      writeString(apiKey->name(), object, "name");
      writeString(apiKeySchemeLocationToString(apiKey->location()), object, "in");
      break;
    }
    case SecurityScheme::Type::Http: {
      const auto* http = static_cast<const HTTPSecurityScheme*>(scheme);
      writeString(httpSchemeSchemeToString(http->scheme()), object, "scheme");
      writeOptionalString(http->bearerFormat(), object, "bearerFormat");
      break;
    }
    case SecurityScheme::Type::MutualTLS: break;
    case SecurityScheme::Type::OAuth2:
      writeOAuthFlows(static_cast<const OAuth2SecurityScheme*>(scheme)->flows(), object->setObjectProperty("flows"));
      break;
    case SecurityScheme::Type::OpenIdConnect:
      writeString(static_cast<const OpenIdConnectSecurityScheme*>(scheme)->openIdConnectUrl(), object,
                  "openIdConnectUrl");
      break;
  }
  writeExtensions(scheme, object);
  copyPropertyOrder(scheme, object);
}

void Writer::writeOAuthFlows(const OAuthFlows* flows, jv::JV* object) {
  const auto writeFlow = [&](const OAuthFlow* flow, const char* name, const std::string* authorizationUrl,
                             const std::string* tokenUrl) {
    if (flow == nullptr) return;
    jv::JV* out = object->setObjectProperty(name);
    if (authorizationUrl) writeString(*authorizationUrl, out, "authorizationUrl");
    if (tokenUrl) writeString(*tokenUrl, out, "tokenUrl");
    writeOptionalString(flow->refreshUrl(), out, "refreshUrl");
    writeScopeMap(flow, out->setObjectProperty("scopes"));
    copyPropertyOrder(flow, "scopes", out);
    writeExtensions(flow, out);
    copyPropertyOrder(flow, out);
  };
  if (const auto* flow = flows->implicit()) writeFlow(flow, "implicit", &flow->authorizationUrl(), nullptr);
  if (const auto* flow = flows->password()) writeFlow(flow, "password", nullptr, &flow->tokenUrl());
  if (const auto* flow = flows->clientCredentials()) {
    writeFlow(flow, "clientCredentials", nullptr, &flow->tokenUrl());
  }
  if (const auto* flow = flows->authorizationCode()) {
    writeFlow(flow, "authorizationCode", &flow->authorizationUrl(), &flow->tokenUrl());
  }
  writeExtensions(flows, object);
  copyPropertyOrder(flows, object);
}

void Writer::writeScopeMap(const OAuthFlow* flow, jv::JV* scopes) {
  for (const auto& [name, description] : flow->scopes()) scopes->setStringProperty(name, description);
}

void Writer::writeSecurityRequirement(const SecurityRequirement* requirement, jv::JV* object) {
  for (const auto& [scheme, scopes] : requirement->items()) {
    jv::JV* array = object->setArrayProperty(scheme);
    for (const auto& scope : scopes) array->addString(scope);
  }
  copyPropertyOrder(requirement, object);
}

}  // namespace zarvane::openapi
