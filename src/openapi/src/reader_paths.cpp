// Reading path items, operations and parameters.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/src/assertions.h"
#include "openapi/src/callback.h"
#include "openapi/src/components.h"
#include "openapi/src/http_method.h"
#include "openapi/src/media_type.h"
#include "openapi/src/members_ahead.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/path_item.h"
#include "openapi/src/reader.h"
#include "openapi/src/reader_values.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_or_media_type.h"

namespace zarvane::openapi {

namespace {

// A new parameter at the location the word names, made by the owner's adder for it: a path
// item's, an operation's, or the components' under a key.
template <typename Owner, typename... Key>
Parameter* addParameter(Owner* owner, Parameter::Location location, const std::string& name, const Key&... key) {
  // The key pack is empty for a path item or an operation and holds the component key for the
  // components, so one switch serves both shapes of adder, addQueryParameter(name) and
  // addQueryParameter(key, name).
  switch (location) {
    case Parameter::Location::Path: return owner->addPathParameter(key..., name);
    case Parameter::Location::Query: return owner->addQueryParameter(key..., name);
    case Parameter::Location::Header: return owner->addHeaderParameter(key..., name);
    case Parameter::Location::Cookie: return owner->addCookieParameter(key..., name);
  }
  ZARVANE_UNREACHABLE();
}

// Looking up the word and turning it into a location both run inside atValue, which is given the
// place of "in".
Parameter::Location readLocation(const ObjectMembers& members) {
  return atValue(members.placeOf("in"), [&] { return parameterLocationFromString(members.stringPropertyValue("in")); });
}

}  // namespace

// The caller has already added the item to its owner, so a value that expectObject turns down
// leaves an item there with no mapping and no members.
void Parser::readPathItem(const jv::JV* value, PathItem* item) {
  if (!expectObject(item, value)) {
    return;
  }
  readResult->addMapping(item, value);
  const ObjectMembers members(*value);
  readOptionalText(members, "summary", item, &PathItem::setSummary);
  readOptionalText(members, "description", item, &PathItem::setDescription);
  // The keys are made at compile time, one for each entry of operationMethods in the same order,
  // so methodKeys[index] and operationMethods[index] speak of the same method. The loop below
  // depends on that pairing.
  static constexpr auto methodKeys = []<std::size_t... Index>(std::index_sequence<Index...>) {
    return std::array{ObjectMembers::Key(operationMethods[Index].second)...};
  }(std::make_index_sequence<operationMethods.size()>());
  // Operations are added in the order of operationMethods, not in the order the document writes
  // them.
  for (std::size_t index = 0; index < operationMethods.size(); ++index) {
    if (const jv::JV* operation = members.optionalObjectProperty(methodKeys[index])) {
      readOperation(operation, item->addOperation(operationMethods[index].first));
    }
  }
  readOptionalArrayProperty(members, "servers", item, &Parser::readServer<PathItem>);
  readParameters(members, item);
  readExtensions(members, item);
}

// Gathers the operations, "parameters" and "servers" first and reports them after sorting. Other
// members draw no issue: beside a "$ref", a "summary" passes and a "get" is told. The value must
// be an object holding a reference, as each message quotes its text.
void Parser::refuseMembersBesidePathItemReference(const jv::JV* value, const Node* owner) {
  std::vector<std::pair<std::string_view, const jv::JV*>> beside;
  for (const auto& [key, member] : value->object()) {
    if (isValidOperationMethod(key) || key == "parameters" || key == "servers") {
      beside.emplace_back(key, member.get());
    }
  }
  // With nothing beside the reference, referenceUnread_ must stay as it was, so the return comes
  // before it is set.
  if (beside.empty()) {
    return;
  }
  referenceUnread_ = true;
  // Issues come out in the order of the text, by line and then by column: 4:9 before 4:30 before
  // 5:1. Members at equal places keep the order of the object.
  std::ranges::stable_sort(beside, {}, [](const auto& member) {
    return std::pair(member.second->pos.line, member.second->pos.column);
  });
  for (const auto& [key, member] : beside) {
    addIssue(owner, member,
             fmt::format("'{}' cannot stand beside a path item's $ref, which zarvane reads alone: {}", key,
                         referenceText(value)));
  }
}

// The mapping is added before the reference check, so an operation refused as a reference still
// has the value it came from. The value must already be an object, which readPathItem ensures by
// asking for an object property.
void Parser::readOperation(const jv::JV* value, Operation* operation) {
  readResult->addMapping(operation, value);
  if (refusesReference(value, operation, "An operation")) {
    return;
  }
  const ObjectMembers members(*value);
  readExtensions(members, operation);
  // For ["pets", "", 3] only "pets" becomes a tag; the empty text and the number take the other
  // branch.
  if (const jv::JV* tags = members.optionalArrayProperty("tags")) {
    for (const auto& tag : tags->array()) {
      if (tag->type() == jv::JV::Type::String && !tag->string().empty()) {
        operation->addTag(tag->string());
      } else {
        // Other values name no tag and are left out; a reference was meant as one.
        refusesEntryReference(tag.get(), operation, "tags");
      }
    }
  }
  readOptionalText(members, "summary", operation, &Operation::setSummary);
  readOptionalText(members, "description", operation, &Operation::setDescription);
  readOptionalObjectProperty(members, "externalDocs", operation, &Parser::readExternalDocs<Operation>);
  readOptionalStringProperty(members, "operationId", operation, &Operation::setOperationId);
  readOptionalBooleanProperty(members, "deprecated", operation, &Operation::setDeprecated);
  readParameters(members, operation);
  if (const jv::JV* body = members.optionalObjectProperty("requestBody")) {
    if (isReferenceObject(body)) {
      // The reference reader is given three things: how to find a request body already read, how
      // to make the operation refer to one, and how to read the target's value into a body of the
      // operation's own. The other component kinds follow the same pattern.
      readComponentReference(body, operation, &Parser::findRequestBody,
                             [&](RequestBody* target) { return operation->setRequestBodyRef(target); },
                             [&](const jv::JV* target) { return readInto(&Parser::readRequestBody, target, operation->setRequestBody()); });
    } else {
      readRequestBody(body, operation->setRequestBody());
    }
  }
  readResponses(members, operation);
  readCallbacks(members, operation);
  readOptionalArrayProperty(members, "security", operation, &Parser::readSecurityRequirement<Operation>);
  // An empty array matters here: "security": [] adds no requirement, yet it must stop the
  // operation from inheriting the document's. A missing member, or one that is not an array,
  // leaves the inheriting flag untouched.
  if (const jv::JV* security = members.property("security"); security && security->type() == jv::JV::Type::Array) {
    operation->setInheritsSecurity(false);
  }
  readOptionalArrayProperty(members, "servers", operation, &Parser::readServer<Operation>);
}

void Parser::readResponses(const ObjectMembers& members, Operation* operation) {
  const jv::JV* responses = members.optionalObjectProperty("responses");
  if (responses == nullptr || refusesReference(responses, operation, "A responses object")) {
    return;
  }
  // The operation's own responses node is filled, and it is asked for only after the checks above,
  // so a missing or refused object leaves it alone.
  Responses* node = operation->responses();
  readResult->addMapping(node, responses);
  // Counts extension keys too, so it is an upper bound: "200", "404" and a plain "x-note" reserve
  // three places and fill two.
  node->reserveResponses(responses->object().size());
  for (const auto& [key, entry] : MembersAhead(responses->object())) {
    if (isReferenceObject(entry.get())) {
      // The key is captured by an explicit initializer because not every compiler lets a lambda
      // capture a structured binding through a plain "&".
      readComponentReference(entry.get(), node, &Parser::findResponse,
                             [&, &key = key](Response* target) { return node->addResponseRef(key, target); },
                             [&, &key = key](const jv::JV* target) {
                               return readInto(&Parser::readResponse, target, node->addResponse(key));
                             });
    } else if (!isExtensionKey(key)) {
      readResponse(entry.get(), node->addResponse(key));
    }
  }
  // The keys of this object are free names such as status codes, so no ObjectMembers pass was made
  // over it, and the extensions are read from the value itself.
  readExtensions(responses, node);
}

void Parser::readCallbacks(const ObjectMembers& members, Operation* operation) {
  const jv::JV* callbacks = members.optionalObjectProperty("callbacks");
  if (callbacks == nullptr || refusesReference(callbacks, operation, "A map of callbacks")) {
    return;
  }
  // Each name in the map becomes one entry of the operation, either a reference or a callback read
  // in place. Reading in place can come back here through readCallback, readPathItem and
  // readOperation, so callbacks nest by recursion.
  for (const auto& [name, entry] : MembersAhead(callbacks->object())) {
    if (isReferenceObject(entry.get())) {
      readComponentReference(entry.get(), operation, &Parser::findCallback,
                             [&, &name = name](Callback* target) { return operation->addCallbackRef(name, target); },
                             [&, &name = name](const jv::JV* target) {
                               return readInto(&Parser::readCallback, target, operation->addCallback(name));
                             });
    } else {
      readCallback(entry.get(), operation->addCallback(name));
    }
  }
}

template <typename Owner>
void Parser::readParameters(const ObjectMembers& members, Owner* owner) {
  // Serves path items and operations alike; the owner needs addParameterRef and the four adders
  // that addParameter calls.
  const jv::JV* parameters = members.optionalArrayProperty("parameters");
  if (parameters == nullptr) {
    return;
  }
  for (const auto& element : parameters->array()) {
    // Each element is guarded on its own, with the owner and the element passed along, rather than
    // the array as a whole.
    guarded(owner, element.get(), [&] {
      readToEnd([&] {
        if (isReferenceObject(element.get())) {
          readComponentReference(element.get(), owner, &Parser::findParameter,
                                 [&](Parameter* target) { return owner->addParameterRef(target); },
                                 [&](const jv::JV* target) { return readParameter(target, owner); });
        } else {
          readParameter(element.get(), owner);
        }
      });
    });
  }
}

template <typename Owner>
Parameter* Parser::readParameter(const jv::JV* value, Owner* owner) {
  const ObjectMembers members(*value);
  // The location picks the adder and with it the class of the node, so "in" and "name" must be
  // read before any node exists. If reading either throws, the owner gains no parameter. This is
  // also why the parameter is returned from here instead of being made by the caller and passed
  // in.
  const Parameter::Location location = readLocation(members);
  const std::string& name = members.stringPropertyValue("name");
  Parameter* parameter = addParameter(owner, location, name);
  readParameterMembers(members, parameter);
  return parameter;
}

Parameter* Parser::readParameter(const jv::JV* value, Components* components, const std::string& key) {
  const ObjectMembers members(*value);
  const Parameter::Location location = readLocation(members);
  const std::string& name = members.stringPropertyValue("name");
  // The key and the name are different things: an entry "PageSize" whose "name" is "page_size" and
  // whose "in" is "query" is added with addQueryParameter("PageSize", "page_size"). The node goes
  // through noted under its key before its members are read.
  Parameter* parameter = noted(key, addParameter(components, location, name, key));
  readParameterMembers(members, parameter);
  return parameter;
}

void Parser::readParameterMembers(const ObjectMembers& members, Parameter* parameter) {
  readResult->addMapping(parameter, members.object());
  switch (parameter->location()) {
    case Parameter::Location::Path: {
      // The cast is unchecked. It holds because addParameter makes each location through the adder
      // of that location, so location() and the class of the node must stay in step.
      auto* path = static_cast<PathParameter*>(parameter);
      readParameterCommon(members, path);
      // Only a written false is reported, at that value; a missing "required" or a true one
      // passes. Reading goes on after the issue.
      if (const jv::JV* required = members.optionalBooleanProperty("required"); required && !required->boolean()) {
        addIssue(path, required, "Path parameters must be required");
      }
      // The style has a guarded step of its own, named after its member, so it stands apart from
      // the reading of the other members.
      guardedMember(members, "style", path, [&] {
        if (const jv::JV* style = members.optionalStringProperty("style")) {
          path->setStyle(std::string_view(style->string()));
        }
      });
      return;
    }
    case Parameter::Location::Query: {
      auto* query = static_cast<QueryParameter*>(parameter);
      readOptionalBooleanProperty(members, "required", query, &QueryParameter::setRequired);
      readOptionalBooleanProperty(members, "allowEmptyValue", query, &QueryParameter::setAllowEmptyValue);
      readOptionalBooleanProperty(members, "allowReserved", query, &QueryParameter::setAllowReserved);
      guardedMember(members, "style", query, [&] {
        if (const jv::JV* style = members.optionalStringProperty("style")) {
          query->setStyle(std::string_view(style->string()));
        }
      });
      readParameterCommon(members, query);
      return;
    }
    case Parameter::Location::Header:
      // The setter belongs to the derived class, so the cast must name the class that matches the
      // case; the common members need only the base.
      readOptionalBooleanProperty(members, "required", static_cast<HeaderParameter*>(parameter),
                                  &HeaderParameter::setRequired);
      readParameterCommon(members, parameter);
      return;
    case Parameter::Location::Cookie:
      readOptionalBooleanProperty(members, "required", static_cast<CookieParameter*>(parameter),
                                  &CookieParameter::setRequired);
      readParameterCommon(members, parameter);
      return;
  }
}

void Parser::readParameterCommon(const ObjectMembers& members, Parameter* parameter) {
  readOptionalText(members, "description", parameter, &Parameter::setDescription);
  readOptionalBooleanProperty(members, "deprecated", parameter, &Parameter::setDeprecated);
  readOptionalBooleanProperty(members, "explode", parameter, &Parameter::setExplode);
  // The examples and the schema or content live in holders inside the parameter. The parameter is
  // passed beside each holder as the node that refused references are reported on.
  readExamples(members, parameter, parameter->examples());
  readSchemaOrMediaTypes(members, parameter, parameter->schemaOrContent());
  readExtensions(members, parameter);
}

void Parser::readSchemaOrMediaTypes(const ObjectMembers& members, Node* owner, SchemaOrMediaType& holder) {
  // A schema wins over content: when both are written, "content" is not looked at.
  if (const jv::JV* schema = optionalSchemaProperty(members)) {
    // A reference that readsAsConjunction accepts is read as a schema in its own right by
    // readSchema; another reference fills the slot with a link to its target.
    if (isReferenceObject(schema) && !readsAsConjunction(schema)) {
      readSchemaSlotReference(schema, [&](Schema* target) { return holder.setSchemaRef(target); });
    } else {
      readSchema(schema, holder.setSchema());
    }
    return;
  }
  if (const jv::JV* content = members.optionalObjectProperty("content");
      content != nullptr && !refusesReference(content, owner, "A map of media types")) {
    for (const auto& [name, mediaType] : MembersAhead(content->object())) {
      // The holder keeps one media type; what was read of the one it replaces goes with it.
      if (holder.schemaMode() == SchemaMode::MediaType) {
        // This must come before setMediaType, while the old media type still exists to be walked.
        // With "application/json" followed by "text/plain", the second pass forgets the first
        // entry and the holder ends with "text/plain".
        forgetSubtree(holder.mediaType().second, owner);
      }
      readMediaType(mediaType.get(), holder.setMediaType(name));
    }
  }
}

}  // namespace zarvane::openapi
