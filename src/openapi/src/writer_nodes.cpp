// The writers of every node kind but schemas.
#include <algorithm>
#include <string_view>

#include "jv/src/jv.h"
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

// Turns the document model into the members of nested objects and arrays, starting at writeOpenAPI
// and going down through closures handed to ObjectOut and ArrayOut. The writer of a node first
// asks beginObject and stops at once when that returns true; otherwise it adds the fields, then
// the extensions where the kind has them, and last gives follow the key order for the finished
// object. A list or map is in general written when the model holds entries or when the source the
// node was read from had the key, so an empty one that was written out stays. Places that may hold
// a Reference instead of the node go through writeSlot or writeNodeList.
template <typename T>
using WriteNode = void (Writer::*)(const T*, ObjectOut&);

}  // namespace

// Writes what stands at a place that takes either a reference or a node of kind T. The node type
// alone decides: whatever is not a Reference is cast to T without a check, so the caller must pass
// the T and the write method that belong to that place.
template <typename T>
void Writer::writeSlot(const Node* node, ObjectOut& out, std::string_view name, WriteNode<T> write) {
  prefetchSource(node);
  if (node->nodeType() == NodeType::Reference) {
    out.object(name, [this, node](ObjectOut& object) { writeReference(static_cast<const Reference*>(node), object); });
  } else {
    out.object(name, [this, node, write](ObjectOut& object) { (this->*write)(static_cast<const T*>(node), object); });
  }
}

namespace {

// Each entry of the map as a member of out.
template <typename T>
void writeNodeMap(Writer& writer, const NodeMap& map, ObjectOut& out, WriteNode<T> write) {
  // No order is set here, because the map may share its object with other members: writePaths and
  // the responses of an operation add extensions to the same object and call follow once for both.
  for (const auto& [key, node] : map) writer.writeSlot<T>(node.get(), out, key, write);
}

// The map as the member name, its entries in order.
template <typename T>
void writeNodeMapMember(Writer& writer, const NodeMap& map, ObjectOut& out, std::string_view name, jv::KeyOrder order,
                        WriteNode<T> write) {
  // Here the map has an object of its own, so its order can be set as soon as the entries are in.
  // The map is held by reference and must be the model's own, not a temporary; the order is copied
  // into the closure.
  out.object(name, [&writer, &map, order, write](ObjectOut& entries) {
    writeNodeMap<T>(writer, map, entries, write);
    entries.follow(order);
  });
}

// A list of references and nodes, as an array in list order.
template <typename T>
void writeNodeList(Writer& writer, const NodeList& list, ObjectOut& out, std::string_view name, WriteNode<T> write) {
  // Makes the same choice as writeSlot, but elements of an array have no key, so it cannot go
  // through it. The cast relies in the same way on the list holding only references and nodes of
  // kind T.
  out.array(name, [&writer, &list, write](ArrayOut& array) {
    for (const auto& held : list) {
      const Node* node = held.get();
      if (node->nodeType() == NodeType::Reference) {
        array.object([&writer, node](ObjectOut& object) {
          writer.writeReference(static_cast<const Reference*>(node), object);
        });
      } else {
        array.object(
            [&writer, node, write](ObjectOut& object) { (writer.*write)(static_cast<const T*>(node), object); });
      }
    }
  });
}

// Takes an open array, so that it serves both writeServerList, whose caller opens the array, and
// writeServerMember, which opens its own.
void writeServers(Writer& writer, const OwnedList<Server>& servers, ArrayOut& array) {
  for (const auto& server : servers) {
    array.object([&writer, node = server.get()](ObjectOut& object) { writer.writeServer(node, object); });
  }
}

// Writes the member even for an empty list; whether it belongs in the output is for the caller to
// test first.
void writeServerMember(Writer& writer, const OwnedList<Server>& servers, ObjectOut& out) {
  out.array("servers", [&writer, &servers](ArrayOut& array) { writeServers(writer, servers, array); });
}

}  // namespace

// Extensions become members of the node's own object, beside its fixed fields. Callers therefore
// add them before follow, so that one order covers both.
void Writer::writeExtensions(const Node* node, ObjectOut& out) { writeExtensionMembers(node, out); }

// Writes the root object and, through it, the whole document. The parts have their own conditions
// for being present, since a part left out and an empty one are different texts.
void Writer::writeOpenAPI(const OpenAPI* api, ObjectOut& out) {
  if (beginObject(api, out)) return;
  const jv::JV* source = sourceOf(api);
  out.string("openapi", api->specVersion());
  out.object("info", [this, info = api->info()](ObjectOut& object) { writeInfo(info, object); });
  out.optionalString("jsonSchemaDialect", api->jsonSchemaDialect());
  // Two tests, here and in the like conditions below: entries in the model are written whatever
  // the source said, and a key in the source is written even when the list is now empty. A
  // document read with "servers": [] thus keeps it, while one built without servers gets no such
  // key.
  if (!api->servers().empty() || given(source, "servers")) {
    out.array("servers", [this, api](ArrayOut& array) { writeServerList(api, array); });
  }
  const Components* components = api->components();
  // Extensions are tested on their own, so a components object that holds nothing but an extension
  // is still written.
  if (!components->isEmpty() || !components->extensions().empty() || given(source, "components")) {
    out.object("components", [this, components](ObjectOut& object) { writeComponents(components, object); });
  }
  // A document read without "paths" (3.1 allows that) gets none, unless paths were added.
  const Paths* paths = api->paths();
  // With no source the document was not read from text, and "paths" is written even when it is
  // empty, as OpenAPI 3.0 requires the key.
  if (source == nullptr || given(source, "paths") || !paths->items().empty() || !paths->extensions().empty()) {
    out.object("paths", [this, paths](ObjectOut& object) { writePaths(paths, object); });
  }
  // The order passed is a default KeyOrder, unlike the maps in writeComponents, which take theirs
  // from subMapOrder.
  if (!api->webhooks().empty() || given(source, "webhooks")) {
    writeNodeMapMember<PathItem>(*this, api->webhooks(), out, "webhooks", {}, &Writer::writePathItem);
  }
  // At the root an empty list counts as nothing to write unless the source had the key. An
  // operation decides this differently, by inheritsSecurity, because there an empty list has a
  // meaning of its own.
  if (!api->securityRequirements().empty() || given(source, "security")) {
    out.array("security", [this, api](ArrayOut& array) {
      for (const auto& requirement : api->securityRequirements()) {
        array.object([this, node = requirement.get()](ObjectOut& object) { writeSecurityRequirement(node, object); });
      }
    });
  }
  if (!api->tags().empty() || given(source, "tags")) {
    out.array("tags", [this, api](ArrayOut& array) { writeTags(api, array); });
  }
  if (const ExternalDocumentation* docs = api->externalDocs()) {
    out.object("externalDocs", [this, docs](ObjectOut& object) { writeExternalDocs(docs, object); });
  }
  writeExtensions(api, out);
  // Has to come last, when all members have been added. The source found above is passed along;
  // writers with no other use for it call orderOf with the node alone.
  out.follow(orderOf(api, source));
}

// OpenAPI requires title and version, so these two are written without a test, even when they are
// empty strings; the other texts go through optionalString.
void Writer::writeInfo(const Info* info, ObjectOut& out) {
  if (beginObject(info, out)) return;
  out.string("title", info->title());
  out.optionalString("summary", info->summary());
  out.optionalString("description", info->description());
  out.optionalString("termsOfService", info->termsOfService());
  // A null pointer means there is no contact, and the key is left out. A contact without any field
  // set is still an object and is written as one.
  if (const Contact* contact = info->contact()) {
    out.object("contact", [this, contact](ObjectOut& object) { writeContact(contact, object); });
  }
  if (const License* license = info->license()) {
    out.object("license", [this, license](ObjectOut& object) { writeLicense(license, object); });
  }
  out.string("version", info->version());
  writeExtensions(info, out);
  out.follow(orderOf(info));
}

void Writer::writeContact(const Contact* contact, ObjectOut& out) {
  if (beginObject(contact, out)) return;
  out.optionalString("name", contact->name());
  out.optionalString("url", contact->url());
  out.optionalString("email", contact->email());
  writeExtensions(contact, out);
  out.follow(orderOf(contact));
}

// Only the name is written without a test, being the one field OpenAPI requires of a license.
void Writer::writeLicense(const License* license, ObjectOut& out) {
  if (beginObject(license, out)) return;
  out.string("name", license->name());
  out.optionalString("identifier", license->identifier());
  out.optionalString("url", license->url());
  writeExtensions(license, out);
  out.follow(orderOf(license));
}

// Writes a server wherever one can stand: in the lists of the document, a path item or an
// operation, and as the single server of a link.
void Writer::writeServer(const Server* server, ObjectOut& out) {
  if (beginObject(server, out)) return;
  out.string("url", server->url());
  out.optionalString("description", server->description());
  // The map of variables follows the usual rule, entries or a key in the source, and then needs
  // two orders: one for the names inside it and one, further down, for the members of the server.
  if (!server->variables().empty() || given(sourceOf(server), "variables")) {
    out.object("variables", [this, server](ObjectOut& variables) {
      for (const auto& [name, held] : server->variables()) {
        variables.object(name, [this, variable = held.get()](ObjectOut& object) {
          // Returns from the closure of this one variable only; the loop goes on with the next.
          if (beginObject(variable, object)) return;
          const jv::JV* source = sourceOf(variable);
          object.string("default", variable->defaultValue());
          object.optionalString("description", variable->description());
          // The values keep the order of the model's list, as they are elements of an array and no
          // key order applies to them.
          if (!variable->enumValues().empty() || given(source, "enum")) {
            object.array("enum", [variable](ArrayOut& values) {
              for (const auto& value : variable->enumValues()) values.string(value);
            });
          }
          writeExtensions(variable, object);
          object.follow(orderOf(variable, source));
        });
      }
      // Orders the variable names, after all of them are in. The server's own members are ordered
      // separately at the end of writeServer.
      variables.follow(subMapOrder(server, sourceOf(server), "variables"));
    });
  }
  writeExtensions(server, out);
  out.follow(orderOf(server));
}

// Fills an array the caller has opened; the caller has also decided that there should be one.
void Writer::writeServerList(const OpenAPI* api, ArrayOut& out) { writeServers(*this, api->servers(), out); }

// Writes the full tag objects of the document. An operation lists the same tags by name alone, in
// writeOperationTags.
void Writer::writeTags(const OpenAPI* api, ArrayOut& out) {
  for (const auto& held : api->tags()) {
    out.object([this, tag = held.get()](ObjectOut& object) {
      // Ends this tag only; the tags after it are still written.
      if (beginObject(tag, object)) return;
      object.string("name", tag->name());
      object.optionalString("description", tag->description());
      if (const ExternalDocumentation* docs = tag->externalDocs()) {
        object.object("externalDocs", [this, docs](ObjectOut& member) { writeExternalDocs(docs, member); });
      }
      writeExtensions(tag, object);
      object.follow(orderOf(tag));
    });
  }
}

// The members come from a shared helper, while the early return and the key order are handled
// here, as for the other nodes.
void Writer::writeExternalDocs(const ExternalDocumentation* docs, ObjectOut& out) {
  if (beginObject(docs, out)) return;
  writeExternalDocsMembers(docs, out);
  out.follow(orderOf(docs));
}

// Writes one map for each kind of component. Every map has its own key order, taken from the
// source of the components object under the name of that map.
void Writer::writeComponents(const Components* components, ObjectOut& out) {
  if (beginObject(components, out)) return;
  const jv::JV* source = sourceOf(components);
  // Schemas have a map writer of their own, since their places are not filled through a WriteNode
  // method.
  if (!components->schemas().empty() || given(source, "schemas")) {
    writeSchemaMap(components->schemas(), out, "schemas", subMapOrder(components, source, "schemas"), true);
  }
  // T is deduced from the member pointer passed as write, so the calls below need not name it. The
  // name serves both as the key looked up in the source and as the key written, so it must be
  // spelled exactly as in the document.
  const auto writeMap = [&]<typename T>(const NodeMap& map, const char* name, WriteNode<T> write) {
    // Leaves only this lambda, so an absent map is skipped and the next call goes on.
    if (map.empty() && !given(source, name)) return;
    writeNodeMapMember<T>(*this, map, out, name, subMapOrder(components, source, name), write);
  };
  writeMap(components->responses(), "responses", &Writer::writeResponse);
  writeMap(components->parameters(), "parameters", &Writer::writeParameter);
  writeMap(components->examples(), "examples", &Writer::writeExample);
  writeMap(components->requestBodies(), "requestBodies", &Writer::writeRequestBody);
  writeMap(components->headers(), "headers", &Writer::writeHeader);
  writeMap(components->securitySchemes(), "securitySchemes", &Writer::writeSecurityScheme);
  writeMap(components->links(), "links", &Writer::writeLink);
  writeMap(components->callbacks(), "callbacks", &Writer::writeCallback);
  writeMap(components->pathItems(), "pathItems", &Writer::writePathItem);
  writeExtensions(components, out);
  out.follow(orderOf(components, source));
}

// Path items and extensions are members of one object, with no map object between, so they are
// added side by side and ordered together. The items go through writeSlot and may be references.
void Writer::writePaths(const Paths* paths, ObjectOut& out) {
  if (beginObject(paths, out)) return;
  writeNodeMap<PathItem>(*this, paths->items(), out, &Writer::writePathItem);
  writeExtensions(paths, out);
  out.follow(orderOf(paths));
}

void Writer::writePathItem(const PathItem* item, ObjectOut& out) {
  if (beginObject(item, out)) return;
  const jv::JV* source = sourceOf(item);
  out.optionalString("summary", item->summary());
  out.optionalString("description", item->description());
  // Each operation becomes a member of the path item itself, keyed by its method, next to
  // "summary" and "parameters".
  for (const auto& [method, operation] : item->operations()) {
    // The key is text made for this call, not a literal or a string held by the model, so it is
    // passed through keep before it is used as a name.
    out.object(out.keep(operationMethodToString(method)),
               [this, node = operation.get()](ObjectOut& object) { writeOperation(node, object); });
  }
  if (!item->parameters().empty() || given(source, "parameters")) {
    writeNodeList<Parameter>(*this, item->parameters(), out, "parameters", &Writer::writeParameter);
  }
  if (!item->servers().empty() || given(source, "servers")) writeServerMember(*this, item->servers(), out);
  writeExtensions(item, out);
  out.follow(orderOf(item, source));
}

// Writes the names of an operation's tags, keeping the order of the source where it can. Names are
// read from the Tag objects at the time of writing, so a rename by Tag::setName shows here without
// a change to the operation's list.
void Writer::writeOperationTags(const Operation* operation, const jv::JV* source, ObjectOut& out) {
  // The source's list gives the place of each name; tags the operation no longer has are
  // left out (so are names whose tag was renamed since), and tags added after reading follow.
  const jv::JV* written = source ? source->property("tags") : nullptr;
  // The key is left out only when there are no tags and the source had no "tags" either; an empty
  // list in the source stays an empty list.
  if (operation->tags().empty() && written == nullptr) return;
  out.array("tags", [operation, written](ArrayOut& array) {
    // A working copy of the pointers, from which each tag is taken once it is written; the
    // operation's own list is left as it is.
    std::vector<const Tag*> remaining(operation->tags().begin(), operation->tags().end());
    // Anything but an array gives no order to follow, and all tags are then written by the last
    // loop.
    if (written && written->type() == jv::JV::Type::Array) {
      for (const auto& element : written->array()) {
        if (element->type() != jv::JV::Type::String) continue;
        const std::string& name = element->string();
        // Matches by the present name. With "b", "a", "c" in the source and the tags a, c and d on
        // the operation, "b" finds nothing, "a" and "c" are written in turn, and d is left for the
        // end: "a", "c", "d".
        auto found =
            std::find_if(remaining.begin(), remaining.end(), [&](const Tag* tag) { return tag->name() == name; });
        if (found != remaining.end()) {
          array.string(name);
          // Taking the tag out keeps a name repeated in the source from matching it twice: "a",
          // "a" with a single tag a gives one "a". It also leaves in remaining just the tags still
          // to be written.
          remaining.erase(found);
        }
      }
    }
    // What is left had no place in the source and follows in the operation's own order. A tag
    // renamed from "a" to "z" lands here: "a", "b" in the source becomes "b", "z".
    for (const Tag* tag : remaining) array.string(tag->name());
  });
}

// Writes an operation, whose parameters, request body, responses and callbacks may each be
// references. What differs from the plain pattern is the tag list, the responses object written in
// place, and security.
void Writer::writeOperation(const Operation* operation, ObjectOut& out) {
  if (beginObject(operation, out)) return;
  const jv::JV* source = sourceOf(operation);
  writeOperationTags(operation, source, out);
  out.optionalString("summary", operation->summary());
  out.optionalString("description", operation->description());
  if (const ExternalDocumentation* docs = operation->externalDocs()) {
    out.object("externalDocs", [this, docs](ObjectOut& object) { writeExternalDocs(docs, object); });
  }
  out.optionalString("operationId", operation->operationId());
  if (!operation->parameters().empty() || given(source, "parameters")) {
    writeNodeList<Parameter>(*this, operation->parameters(), out, "parameters", &Writer::writeParameter);
  }
  // The raw node is asked for, not a RequestBody, because the place may hold a Reference;
  // writeSlot tells them apart.
  if (const Node* body = operation->requestBodyNode()) {
    writeSlot<RequestBody>(body, out, "requestBody", &Writer::writeRequestBody);
  }
  const Responses* responses = operation->responses();
  // As with components, an extension alone is enough for the object to be written.
  if (!responses->responses().empty() || !responses->extensions().empty() || given(source, "responses")) {
    out.object("responses", [this, responses](ObjectOut& object) {
      // Ends only the responses object; the operation goes on with its callbacks.
      if (beginObject(responses, object)) return;
      writeNodeMap<Response>(*this, responses->responses(), object, &Writer::writeResponse);
      writeExtensions(responses, object);
      object.follow(orderOf(responses));
    });
  }
  if (!operation->callbacks().empty() || given(source, "callbacks")) {
    writeNodeMapMember<Callback>(*this, operation->callbacks(), out, "callbacks", {}, &Writer::writeCallback);
  }
  out.flag("deprecated", operation->deprecated(), source);
  // In OpenAPI an operation without "security" takes the document's requirements, while an empty
  // array lifts them. The test is therefore whether the operation inherits, not whether its list
  // is empty: one that does not inherit and has no requirements must get [].
  if (!operation->inheritsSecurity()) {
    out.array("security", [this, operation](ArrayOut& array) {
      for (const auto& requirement : operation->securityRequirements()) {
        array.object([this, node = requirement.get()](ObjectOut& object) { writeSecurityRequirement(node, object); });
      }
    });
  }
  if (!operation->servers().empty() || given(source, "servers")) writeServerMember(*this, operation->servers(), out);
  writeExtensions(operation, out);
  out.follow(orderOf(operation, source));
}

// Writes what all parameters share, then leaves the members that depend on the location to
// writeParameterLocationMembers. The key order is set only after both parts are in.
void Writer::writeParameter(const Parameter* parameter, ObjectOut& out) {
  if (beginObject(parameter, out)) return;
  const jv::JV* source = sourceOf(parameter);
  out.string("name", parameter->name());
  // The location is copied into the closure, and its word is made when the value is written.
  out.value("in", [location = parameter->location()](ValueOut& sink) {
    sink.string(parameterLocationToString(location));
  });
  out.optionalString("description", parameter->description());
  out.flag("deprecated", parameter->deprecated(), source);
  writeSchemaOrMediaType(parameter->schemaOrContent(), out);
  writeExamples(parameter->examples(), source, out);
  writeParameterLocationMembers(parameter, source, out);
  writeExtensions(parameter, out);
  out.follow(orderOf(parameter, source));
}

// Adds to the parameter's object that is already open, so it neither calls beginObject nor sets an
// order. The casts rely on location() naming the class the parameter really has.
void Writer::writeParameterLocationMembers(const Parameter* parameter, const jv::JV* source, ObjectOut& out) {
  switch (parameter->location()) {
    case Parameter::Location::Path: {
      const auto* path = static_cast<const PathParameter*>(parameter);
      // A path parameter must be required in OpenAPI, so this is written as a fixed true and not
      // as a flag that could be left out.
      out.boolean("required", true);
      // "simple" is the default style in a path and is left out unless the source spelled it out;
      // any other style has to be written to be kept.
      if (path->style() != PathParameter::Style::Simple || given(source, "style")) {
        out.string("style", pathParameterStyleToString(path->style()));
      }
      out.flag("explode", path->explode(), source);
      return;
    }
    case Parameter::Location::Query: {
      const auto* query = static_cast<const QueryParameter*>(parameter);
      out.flag("required", query->required(), source);
      // The same rule as for a path, but the default style of a query parameter is "form".
      if (query->style() != QueryParameter::Style::Form || given(source, "style")) {
        out.string("style", queryParameterStyleToString(query->style()));
      }
      // A parameter read without "explode" holds the model's initial value, whatever its
      // style; writing that would change what a "pipeDelimited" parameter means.
      const bool explodeDefault = source ? true : query->style() == QueryParameter::Style::Form;
      // The default passed depends on where the parameter came from. One built in code with the
      // style "pipeDelimited" gets false, the default OpenAPI gives to styles other than "form";
      // one read from a source gets true, whatever its style.
      out.flag("explode", query->explode(), source, explodeDefault);
      out.flag("allowEmptyValue", query->allowEmptyValue(), source);
      out.flag("allowReserved", query->allowReserved(), source);
      return;
    }
    case Parameter::Location::Header:
    case Parameter::Location::Cookie:
      // These two locations share their members and use the accessors of Parameter itself, so no
      // cast is needed.
      out.flag("required", parameter->required(), source);
      out.flag("explode", parameter->explode(), source);
      return;
  }
}

namespace {

// A media type map ("content", "encoding"-like maps of nodes held by value).
template <typename Map, typename T>
void writeOwnedMap(Writer& writer, const Map& map, ObjectOut& out, std::string_view name, jv::KeyOrder order,
                   WriteNode<T> write) {
  // The nodes in such a map have the static type the write method takes, so unlike in writeNodeMap
  // there is no test for a Reference and no cast. The entries are ordered after the last one is
  // in.
  out.object(name, [&writer, &map, order, write](ObjectOut& entries) {
    for (const auto& [key, held] : map) {
      entries.object(key, [&writer, node = held.get(), write](ObjectOut& object) { (writer.*write)(node, object); });
    }
    entries.follow(order);
  });
}

}  // namespace

void Writer::writeRequestBody(const RequestBody* body, ObjectOut& out) {
  if (beginObject(body, out)) return;
  const jv::JV* source = sourceOf(body);
  out.optionalString("description", body->description());
  // Written without a test, so a body with no media types gets an empty "content" object; OpenAPI
  // requires the key here. A response, where it is optional, tests first.
  writeOwnedMap<Content, MediaType>(*this, body->content(), out, "content", subMapOrder(body, source, "content"),
                                    &Writer::writeMediaType);
  out.flag("required", body->required(), source);
  writeExtensions(body, out);
  out.follow(orderOf(body, source));
}

// Only the description is written in every case, as OpenAPI requires it. Headers and links may
// hold references and go through writeNodeMapMember, while the media types are held directly and
// go through writeOwnedMap.
void Writer::writeResponse(const Response* response, ObjectOut& out) {
  if (beginObject(response, out)) return;
  const jv::JV* source = sourceOf(response);
  out.string("description", response->description());
  if (!response->headers().empty() || given(source, "headers")) {
    writeNodeMapMember<Header>(*this, response->headers(), out, "headers", subMapOrder(response, source, "headers"),
                               &Writer::writeHeader);
  }
  if (!response->content().empty() || given(source, "content")) {
    writeOwnedMap<Content, MediaType>(*this, response->content(), out, "content",
                                      subMapOrder(response, source, "content"), &Writer::writeMediaType);
  }
  if (!response->links().empty() || given(source, "links")) {
    writeNodeMapMember<Link>(*this, response->links(), out, "links", subMapOrder(response, source, "links"),
                             &Writer::writeLink);
  }
  writeExtensions(response, out);
  out.follow(orderOf(response, source));
}

void Writer::writeMediaType(const MediaType* mediaType, ObjectOut& out) {
  if (beginObject(mediaType, out)) return;
  const jv::JV* source = sourceOf(mediaType);
  // The node is passed on without a cast, since it may be a reference; a null one means there is
  // no schema.
  if (const Node* schema = mediaType->schemaNode()) writeSchemaSlot(schema, out, "schema");
  writeExamples(mediaType->examples(), source, out);
  if (!mediaType->encodings().empty() || given(source, "encoding")) {
    writeOwnedMap<Encodings, Encoding>(*this, mediaType->encodings(), out, "encoding",
                                       subMapOrder(mediaType, source, "encoding"), &Writer::writeEncoding);
  }
  writeExtensions(mediaType, out);
  out.follow(orderOf(mediaType, source));
}

// Encodings are reached only through the "encoding" map of a media type, whose key names the
// property they apply to.
void Writer::writeEncoding(const Encoding* encoding, ObjectOut& out) {
  if (beginObject(encoding, out)) return;
  const jv::JV* source = sourceOf(encoding);
  out.optionalString("contentType", encoding->contentType());
  if (!encoding->headers().empty() || given(source, "headers")) {
    writeNodeMapMember<Header>(*this, encoding->headers(), out, "headers", subMapOrder(encoding, source, "headers"),
                               &Writer::writeHeader);
  }
  // "form" is the default and is written only when the source had the key.
  if (encoding->style() != Encoding::Style::Form || given(source, "style")) {
    out.string("style", encodingStyleToString(encoding->style()));
  }
  out.flag("explode", encoding->explode(), source);
  out.flag("allowReserved", encoding->allowReserved(), source);
  writeExtensions(encoding, out);
  out.follow(orderOf(encoding, source));
}

// A header is close to a parameter but has no "name" or "in" of its own: its name is the key of
// the map that holds it.
void Writer::writeHeader(const Header* header, ObjectOut& out) {
  if (beginObject(header, out)) return;
  const jv::JV* source = sourceOf(header);
  out.optionalString("description", header->description());
  out.flag("required", header->required(), source);
  out.flag("deprecated", header->deprecated(), source);
  out.flag("explode", header->explode(), source);
  writeSchemaOrMediaType(header->schemaOrContent(), out);
  writeExamples(header->examples(), source, out);
  writeExtensions(header, out);
  out.follow(orderOf(header, source));
}

void Writer::writeExample(const Example* example, ObjectOut& out) {
  if (beginObject(example, out)) return;
  out.optionalString("summary", example->summary());
  out.optionalString("description", example->description());
  if (const jv::JV* value = example->value()) out.copy("value", *value);
  out.optionalString("externalValue", example->externalValue());
  writeExtensions(example, out);
  out.follow(orderOf(example));
}

// Adds "example" or "examples", or neither, to the object of the owner. Parameters, headers and
// media types share it, and the source passed in is that of the owner, not one of the examples.
void Writer::writeExamples(const Examples& examples, const jv::JV* source, ObjectOut& owner) {
  switch (examples.exampleMode()) {
    case ExampleMode::None:
      // An "example" beside it wins when reading, so only a lone empty map is the author's.
      if (given(source, "examples") && !given(source, "example")) owner.object("examples", [](ObjectOut&) {});
      return;
    // The value is dereferenced untested, so this mode must go together with an embedded example
    // that exists.
    case ExampleMode::Embedded: owner.copy("example", *examples.embeddedExample()); return;
    case ExampleMode::External:
      // The order is worked out while the closure is made and is stored in it; the examples are
      // held by reference and belong to the node being written.
      owner.object("examples", [this, &examples, order = givenOrder(source, "examples")](ObjectOut& object) {
        for (auto entry = examples.externalExampleNodesBegin(); entry != examples.externalExampleNodesEnd(); ++entry) {
          // An entry may be a reference to a shared example, so it goes through writeSlot.
          writeSlot<Example>(entry->second.get(), object, entry->first, &Writer::writeExample);
        }
        object.follow(order);
      });
      return;
  }
}

// Writes one of two exclusive forms into the owner, "schema" or "content", or nothing. The mode
// decides, so both can never appear from here.
void Writer::writeSchemaOrMediaType(const SchemaOrMediaType& holder, ObjectOut& owner) {
  switch (holder.schemaMode()) {
    case SchemaMode::None: return;
    case SchemaMode::Schema:
      if (const Node* schema = holder.schemaNode()) writeSchemaSlot(schema, owner, "schema");
      return;
    case SchemaMode::MediaType:
      owner.object("content", [this, &holder](ObjectOut& content) {
        // In this mode the holder has a single media type, so "content" gets exactly one entry and
        // needs no order.
        const auto [name, mediaType] = holder.mediaType();
        // The name is a local of this closure, so it goes through keep before it serves as a key.
        content.object(content.keep(name),
                       [this, node = mediaType](ObjectOut& object) { writeMediaType(node, object); });
      });
      return;
  }
}

void Writer::writeLink(const Link* link, ObjectOut& out) {
  if (beginObject(link, out)) return;
  // Unlike the other texts, this one points at an operation by its path in the document, so it is
  // passed through followingPathRenames and not copied as it stands. The test comes first because
  // the optional is dereferenced.
  if (link->operationRef()) out.string("operationRef", followingPathRenames(*link->operationRef()));
  out.optionalString("operationId", link->operationId());
  out.optionalString("description", link->description());
  if (const Server* server = link->server()) {
    out.object("server", [this, server](ObjectOut& object) { writeServer(server, object); });
  }
  const jv::JV* source = sourceOf(link);
  if (!link->parameters().empty() || given(source, "parameters")) {
    out.object("parameters", [link, order = givenOrder(source, "parameters")](ObjectOut& parameters) {
      // The values are JSON, constants or expressions, and are copied whole whatever their type.
      for (const auto& [name, value] : link->parameters()) parameters.copy(name, *value);
      parameters.follow(order);
    });
  }
  if (const jv::JV* body = link->requestBody()) out.copy("requestBody", *body);
  writeExtensions(link, out);
  out.follow(orderOf(link, source));
}

void Writer::writeCallback(const Callback* callback, ObjectOut& out) {
  if (beginObject(callback, out)) return;
  // The keys are runtime expressions, which share the object with the extensions. The path items
  // are held directly here, so writePathItem is called without the test for a reference that
  // writePaths gets from writeSlot.
  for (const auto& [expression, item] : callback->items()) {
    out.object(expression, [this, node = item.get()](ObjectOut& object) { writePathItem(node, object); });
  }
  writeExtensions(callback, out);
  out.follow(orderOf(callback));
}

// Writes the type and description, which all schemes have, then the members of the one type. A new
// type needs a case here, or its own members are left out.
void Writer::writeSecurityScheme(const SecurityScheme* scheme, ObjectOut& out) {
  if (beginObject(scheme, out)) return;
  out.value("type", [type = scheme->type()](ValueOut& sink) { sink.string(securitySchemeTypeToString(type)); });
  out.optionalString("description", scheme->description());
  // Each cast relies on type() agreeing with the class of the scheme.
  switch (scheme->type()) {
    case SecurityScheme::Type::ApiKey: {
      const auto* apiKey = static_cast<const ApiKeySecurityScheme*>(scheme);
      out.string("name", apiKey->name());
      out.string("in", apiKeySchemeLocationToString(apiKey->location()));
      break;
    }
    case SecurityScheme::Type::Http: {
      const auto* http = static_cast<const HTTPSecurityScheme*>(scheme);
      out.string("scheme", std::string_view(http->schemeWord()));
      out.optionalString("bearerFormat", http->bearerFormat());
      break;
    }
    // Mutual TLS has no members beyond the common ones.
    case SecurityScheme::Type::MutualTLS: break;
    case SecurityScheme::Type::OAuth2:
      out.object("flows", [this, flows = static_cast<const OAuth2SecurityScheme*>(scheme)->flows()](ObjectOut& object) {
        writeOAuthFlows(flows, object);
      });
      break;
    case SecurityScheme::Type::OpenIdConnect:
      out.string("openIdConnectUrl", static_cast<const OpenIdConnectSecurityScheme*>(scheme)->openIdConnectUrl());
      break;
  }
  writeExtensions(scheme, out);
  out.follow(orderOf(scheme));
}

void Writer::writeOAuthFlows(const OAuthFlows* flows, ObjectOut& out) {
  if (beginObject(flows, out)) return;
  // Writes one flow of any kind. A null URL pointer says that this kind of flow has no such
  // member; an empty string behind a pointer that is set is still written.
  const auto writeFlow = [&](const OAuthFlow* flow, const char* name, const std::string* authorizationUrl,
                             const std::string* tokenUrl) {
    if (flow == nullptr) return;
    // The pointers are copied into the closure and not captured by reference, so it does not
    // depend on the parameters of writeFlow.
    out.object(name, [this, flow, authorizationUrl, tokenUrl](ObjectOut& object) {
      if (beginObject(flow, object)) return;
      if (authorizationUrl) object.string("authorizationUrl", *authorizationUrl);
      if (tokenUrl) object.string("tokenUrl", *tokenUrl);
      object.optionalString("refreshUrl", flow->refreshUrl());
      // OpenAPI requires "scopes", so the object is written even when it is empty.
      object.object("scopes", [this, flow](ObjectOut& scopes) {
        writeScopeMap(flow, scopes);
        scopes.follow(subMapOrder(flow, sourceOf(flow), "scopes"));
      });
      writeExtensions(flow, object);
      object.follow(orderOf(flow));
    });
  };
  // The four kinds differ only in their URLs: implicit has the authorization URL, password and
  // client credentials the token URL, and authorization code both. The addresses taken are those
  // of strings held by the flow.
  if (const auto* flow = flows->implicit()) writeFlow(flow, "implicit", &flow->authorizationUrl(), nullptr);
  if (const auto* flow = flows->password()) writeFlow(flow, "password", nullptr, &flow->tokenUrl());
  if (const auto* flow = flows->clientCredentials()) {
    writeFlow(flow, "clientCredentials", nullptr, &flow->tokenUrl());
  }
  if (const auto* flow = flows->authorizationCode()) {
    writeFlow(flow, "authorizationCode", &flow->authorizationUrl(), &flow->tokenUrl());
  }
  writeExtensions(flows, out);
  out.follow(orderOf(flows));
}

// Adds the scopes to an object already open, and leaves the order to the caller. A scope with an
// empty description is still written, since its name is what counts.
void Writer::writeScopeMap(const OAuthFlow* flow, ObjectOut& scopes) {
  for (const auto& [name, description] : flow->scopes()) scopes.string(name, description);
}

// Writes one alternative of a "security" list. A requirement with no schemes becomes {}, which in
// OpenAPI allows a request without credentials, so it must not be dropped as empty.
void Writer::writeSecurityRequirement(const SecurityRequirement* requirement, ObjectOut& out) {
  if (beginObject(requirement, out)) return;
  for (const auto& [scheme, held] : requirement->items()) {
    // The array is written even without scopes, as the key alone says that the scheme is needed: a
    // scheme with no scopes becomes "name": [].
    out.array(scheme, [&scopes = held](ArrayOut& array) {
      for (const auto& scope : scopes) array.string(scope);
    });
  }
  out.follow(orderOf(requirement));
}

}  // namespace zarvane::openapi
