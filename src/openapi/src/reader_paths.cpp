// Reading path items, operations and parameters.
#include <string_view>

#include "foundation/src/assertions.h"
#include "openapi/src/callback.h"
#include "openapi/src/components.h"
#include "openapi/src/http_method.h"
#include "openapi/src/media_type.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/path_item.h"
#include "openapi/src/reader.h"
#include "openapi/src/reader_values.h"
#include "openapi/src/request_body.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_or_media_type.h"

namespace zarvane::openapi {

namespace {

// A new parameter at the location the word names, made by the owner's adder for it: a path
// item's, an operation's, or the components' under a key.
template <typename Owner, typename... Key>
Parameter* addParameter(Owner* owner, const std::string& location, const std::string& name, const Key&... key) {
  switch (parameterLocationFromString(location)) {
    case Parameter::Location::Path: return owner->addPathParameter(key..., name);
    case Parameter::Location::Query: return owner->addQueryParameter(key..., name);
    case Parameter::Location::Header: return owner->addHeaderParameter(key..., name);
    case Parameter::Location::Cookie: return owner->addCookieParameter(key..., name);
  }
  ZARVANE_UNREACHABLE();
}

}  // namespace

void Parser::readPathItem(const jv::JV* value, PathItem* item) {
  if (!isObject(value)) {
    addIssue(item, value, "Expected an object");
    return;
  }
  readResult->addMapping(item, value);
  readOptionalStringProperty(value, "summary", item, &PathItem::setSummary);
  readOptionalStringProperty(value, "description", item, &PathItem::setDescription);
  for (const auto& [method, word] : operationMethods) {
    if (const jv::JV* operation = value->optionalObjectProperty(word)) {
      readOperation(operation, item->addOperation(method));
    }
  }
  readOptionalArrayProperty(value, "servers", item, &Parser::readServer<PathItem>);
  readParameters(value, item);
  readExtensions(value, item);
}

void Parser::readOperation(const jv::JV* value, Operation* operation) {
  readResult->addMapping(operation, value);
  readExtensions(value, operation);
  if (const jv::JV* tags = value->optionalArrayProperty("tags")) {
    for (const auto& tag : tags->array()) {
      // A name the document does not declare attaches nothing; the writer finds it in the
      // operation's source value.
      if (tag->type() == jv::JV::Type::String && !tag->string().empty()) {
        operation->addTag(tag->string());
      }
    }
  }
  readOptionalStringProperty(value, "summary", operation, &Operation::setSummary);
  readOptionalStringProperty(value, "description", operation, &Operation::setDescription);
  readOptionalObjectProperty(value, "externalDocs", operation, &Parser::readExternalDocs<Operation>);
  readOptionalStringProperty(value, "operationId", operation, &Operation::setOperationId);
  readOptionalBooleanProperty(value, "deprecated", operation, &Operation::setDeprecated);
  readParameters(value, operation);
  if (const jv::JV* body = value->optionalObjectProperty("requestBody")) {
    if (isReferenceObject(body)) {
      readComponentReference(body, operation, &Parser::findRequestBody,
                             [&](RequestBody* target) { return operation->setRequestBodyRef(target); });
    } else {
      readRequestBody(body, operation->setRequestBody());
    }
  }
  readResponses(value, operation);
  readCallbacks(value, operation);
  readOptionalArrayProperty(value, "security", operation, &Parser::readSecurityRequirement<Operation>);
  if (const jv::JV* security = value->property("security"); security && security->type() == jv::JV::Type::Array) {
    operation->setInheritsSecurity(false);
  }
  readOptionalArrayProperty(value, "servers", operation, &Parser::readServer<Operation>);
}

void Parser::readResponses(const jv::JV* value, Operation* operation) {
  const jv::JV* responses = value->optionalObjectProperty("responses");
  if (responses == nullptr) {
    return;
  }
  Responses* node = operation->responses();
  readResult->addMapping(node, responses);
  for (const auto& [key, entry] : responses->object()) {
    if (isReferenceObject(entry.get())) {
      readComponentReference(entry.get(), node, &Parser::findResponse,
                             [&](Response* target) { return node->addResponseRef(key, target); });
    } else if (!isExtensionKey(key)) {
      readResponse(entry.get(), node->addResponse(key));
    }
  }
  readExtensions(responses, node);
}

void Parser::readCallbacks(const jv::JV* value, Operation* operation) {
  const jv::JV* callbacks = value->optionalObjectProperty("callbacks");
  if (callbacks == nullptr) {
    return;
  }
  for (const auto& [name, entry] : callbacks->object()) {
    if (isReferenceObject(entry.get())) {
      readComponentReference(entry.get(), operation, &Parser::findCallback,
                             [&](Callback* target) { return operation->addCallbackRef(name, target); });
    } else {
      readCallback(entry.get(), operation->addCallback(name));
    }
  }
}

template <typename Owner>
void Parser::readParameters(const jv::JV* value, Owner* owner) {
  const jv::JV* parameters = value->optionalArrayProperty("parameters");
  if (parameters == nullptr) {
    return;
  }
  for (const auto& element : parameters->array()) {
    if (isReferenceObject(element.get())) {
      readComponentReference(element.get(), owner, &Parser::findParameter,
                             [&](Parameter* target) { return owner->addParameterRef(target); });
      continue;
    }
    try {
      readParameter(element.get(), owner);
    } catch (const std::runtime_error& error) {
      addIssue(owner, element.get(), error.what());
    }
  }
}

template <typename Owner>
void Parser::readParameter(const jv::JV* value, Owner* owner) {
  const std::string& location = value->stringPropertyValue("in");
  const std::string& name = value->stringPropertyValue("name");
  readParameterMembers(value, addParameter(owner, location, name));
}

void Parser::readParameter(const jv::JV* value, Components* components, const std::string& key) {
  const std::string& location = value->stringPropertyValue("in");
  const std::string& name = value->stringPropertyValue("name");
  readParameterMembers(value, addParameter(components, location, name, key));
}

void Parser::readParameterMembers(const jv::JV* value, Parameter* parameter) {
  readResult->addMapping(parameter, value);
  switch (parameter->location()) {
    case Parameter::Location::Path: {
      auto* path = static_cast<PathParameter*>(parameter);
      readParameterCommon(value, path);
      if (const jv::JV* required = value->optionalBooleanProperty("required"); required && !required->boolean()) {
        addIssue(path, required, "Path parameters must be required");
      }
      guarded(path, value, [&] {
        if (const jv::JV* style = value->optionalStringProperty("style")) {
          path->setStyle(std::string_view(style->string()));
        }
      });
      return;
    }
    case Parameter::Location::Query: {
      auto* query = static_cast<QueryParameter*>(parameter);
      readOptionalBooleanProperty(value, "required", query, &QueryParameter::setRequired);
      readOptionalBooleanProperty(value, "allowEmptyValue", query, &QueryParameter::setAllowEmptyValue);
      readOptionalBooleanProperty(value, "allowReserved", query, &QueryParameter::setAllowReserved);
      guarded(query, value, [&] {
        if (const jv::JV* style = value->optionalStringProperty("style")) {
          query->setStyle(std::string_view(style->string()));
        }
      });
      readParameterCommon(value, query);
      return;
    }
    case Parameter::Location::Header:
      readOptionalBooleanProperty(value, "required", static_cast<HeaderParameter*>(parameter),
                                  &HeaderParameter::setRequired);
      readParameterCommon(value, parameter);
      return;
    case Parameter::Location::Cookie:
      readOptionalBooleanProperty(value, "required", static_cast<CookieParameter*>(parameter),
                                  &CookieParameter::setRequired);
      readParameterCommon(value, parameter);
      return;
  }
}

void Parser::readParameterCommon(const jv::JV* value, Parameter* parameter) {
  readOptionalStringProperty(value, "description", parameter, &Parameter::setDescription);
  readOptionalBooleanProperty(value, "deprecated", parameter, &Parameter::setDeprecated);
  readOptionalBooleanProperty(value, "explode", parameter, &Parameter::setExplode);
  readExamples(value, parameter, parameter->examples());
  readSchemaOrMediaTypes(value, parameter, parameter->schemaOrContent());
  readExtensions(value, parameter);
}

void Parser::readSchemaOrMediaTypes(const jv::JV* value, Node* owner, SchemaOrMediaType& holder) {
  if (const jv::JV* schema = value->optionalObjectProperty("schema")) {
    if (isReferenceObject(schema)) {
      readSchemaReference(schema, [&](Schema* target) { return holder.setSchemaRef(target); });
    } else {
      readSchema(schema, holder.setSchema());
    }
    return;
  }
  if (const jv::JV* content = value->optionalObjectProperty("content")) {
    for (const auto& [name, mediaType] : content->object()) {
      // The holder keeps one media type; what was read of the one it replaces goes with it.
      if (holder.schemaMode() == SchemaMode::MediaType) {
        forgetSubtree(holder.mediaType().second, owner);
      }
      readMediaType(mediaType.get(), holder.setMediaType(name));
    }
  }
}

}  // namespace zarvane::openapi
