// Reading the document root and its top-level objects.
#include <fmt/format.h>

#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "jv/src/jv_doc.h"
#include "openapi/src/callback.h"
#include "openapi/src/components.h"
#include "openapi/src/example.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/header.h"
#include "openapi/src/info.h"
#include "openapi/src/link.h"
#include "openapi/src/members_ahead.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi/src/reader.h"
#include "openapi/src/reader_values.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/schema.h"
#include "openapi/src/security_requirement.h"
#include "openapi/src/server.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi {

// Looks in the source document and not in the model, so a scheme that is written down but failed
// to read still counts as declared. Each step checks for a missing or wrongly typed value, so a
// document without "components" or "securitySchemes" gives false. readSecurityRequirement uses it
// to avoid a second report for one broken scheme.
bool Parser::declaresSecurityScheme(std::string_view name) const {
  const jv::JV* root = readResult->doc ? readResult->doc->root() : nullptr;
  const jv::JV* components = root != nullptr && isObject(root) ? root->property("components") : nullptr;
  const jv::JV* schemes =
      components != nullptr && isObject(components) ? components->property("securitySchemes") : nullptr;
  return schemes != nullptr && isObject(schemes) && schemes->property(name) != nullptr;
}

// Reads the root in a fixed order, not in the order of the source keys, because later steps depend
// on earlier ones: the version and dialect come first, then the components, then the paths,
// webhooks and security requirements that refer to them. A root that is no object is reported and
// leaves the model as it was; a root that is a reference is mapped but not read further.
void Parser::readOpenAPI(const jv::JV* value, OpenAPI* api) {
  if (value == nullptr || !isObject(value)) {
    addIssue(api, value, "OpenAPI object must be an object");
    // A document with no value at all (an empty file, or one of comments only) is wrong
    // from its start.
    if (value == nullptr) readResult->issues.back().pos = Pos::fromZeroBased(0, 0);
    return;
  }
  readResult->addMapping(api, value);
  if (refusesReference(value, api, "The OpenAPI object")) {
    return;
  }
  const ObjectMembers members(*value);
  readOptionalStringProperty(members, "openapi", api, &OpenAPI::setSpecVersion);
  // "3.0.3" sets the flag and "3.1.0" does not. It must be set before the members below are read,
  // since readTextsBesideReference depends on it.
  is30 = api->specVersion().starts_with("3.0");
  readOptionalObjectProperty(members, "info", api, &Parser::readInfo);
  readOptionalStringProperty(members, "jsonSchemaDialect", api, &OpenAPI::setJsonSchemaDialect);
  // Set ahead of the components and paths, so that the document's own dialect is in place before
  // any schema under them is read. Without the member, dialectInForce keeps the value it had.
  if (api->jsonSchemaDialect()) {
    dialectInForce = findDialect(*api->jsonSchemaDialect());
  }
  readOptionalArrayProperty(members, "servers", api, &Parser::readServer<OpenAPI>);
  readOptionalArrayProperty(members, "tags", api, &Parser::readTag);
  // Read before the paths, webhooks and security, whose references and scheme names lead to
  // components.
  readOptionalObjectProperty(members, "components", api->components(), &Parser::readComponents);
  readOptionalObjectProperty(members, "paths", api->paths(), &Parser::readPaths);
  readOptionalObjectProperty(members, "webhooks", api, &Parser::readWebhooks);
  readOptionalArrayProperty(members, "security", api, &Parser::readSecurityRequirement<OpenAPI>);
  readOptionalObjectProperty(members, "externalDocs", api, &Parser::readExternalDocs<OpenAPI>);
  readExtensions(members, api);
  // The closing steps run once the components, paths and webhooks have all been read, so they see
  // the whole model and not a half-built one.
  resolveSchemaLinks();
  checkCallbackNesting();
  reportOtherFileReferences();
}

// Fills the Info that api already holds instead of adding one. A value that is refused is
// therefore not mapped, and the Info stays without a source position.
void Parser::readInfo(const jv::JV* value, OpenAPI* api) {
  if (!isObject(value)) {
    addIssue(api, value, "Info object must be an object");
    return;
  }
  Info* info = api->info();
  if (refusesReference(value, info, "The info object")) {
    return;
  }
  readResult->addMapping(info, value);
  const ObjectMembers members(*value);
  readText(members, "title", info, &Info::setTitle);
  readOptionalText(members, "summary", info, &Info::setSummary);
  readOptionalText(members, "description", info, &Info::setDescription);
  readOptionalStringProperty(members, "termsOfService", info, &Info::setTermsOfService);
  readOptionalObjectProperty(members, "contact", info, &Parser::readContact);
  readOptionalObjectProperty(members, "license", info, &Parser::readLicense);
  readOptionalStringProperty(members, "version", info, &Info::setVersion);
  readExtensions(members, info);
}

// The Contact is added only after both checks, so a refused value leaves info without one, and the
// issue is put on info because no contact exists to carry it.
void Parser::readContact(const jv::JV* value, Info* info) {
  if (!isObject(value)) {
    addIssue(info, value, "Expected object");
    return;
  }
  if (refusesReference(value, info, "A contact")) {
    return;
  }
  Contact* contact = info->addContact();
  readResult->addMapping(contact, value);
  const ObjectMembers members(*value);
  readOptionalText(members, "name", contact, &Contact::setName);
  readOptionalStringProperty(members, "url", contact, &Contact::setUrl);
  readOptionalStringProperty(members, "email", contact, &Contact::setEmail);
  readExtensions(members, contact);
}

void Parser::readLicense(const jv::JV* value, Info* info) {
  if (!isObject(value)) {
    addIssue(info, value, "Expected object");
    return;
  }
  if (refusesReference(value, info, "A license")) {
    return;
  }
  License* license = info->addLicense();
  readResult->addMapping(license, value);
  const ObjectMembers members(*value);
  readText(members, "name", license, &License::setName);
  // The clash is reported but costs nothing else: both members are still read below, so a license
  // with "identifier" and "url" keeps both values in the model.
  if (members.hasProperty("identifier") && members.hasProperty("url")) {
    addIssue(license, value, "License object must have either identifier or url, not both");
  }
  readOptionalStringProperty(members, "identifier", license, &License::setIdentifier);
  readOptionalStringProperty(members, "url", license, &License::setUrl);
  readExtensions(members, license);
}

// Makes the server for any owner that has addServer, then hands it to the overload below for the
// rest. The url is read first because addServer takes it as its argument.
template <typename Owner>
void Parser::readServer(const jv::JV* value, Owner* owner) {
  if (!isObject(value)) {
    addIssue(owner, value, "Expected object");
    return;
  }
  if (refusesReference(value, owner, "A server")) {
    return;
  }
  Server* server = owner->addServer(ObjectMembers(*value).stringPropertyValue("url"));
  // Picks the plain overload and not this template again: for a Server* both match exactly, and
  // C++ then prefers the function that is no template.
  readServer(value, server);
}

// The template's body is visible in this source file only, so each owner type used from another
// one needs a line here; without it the program does not link.
template void Parser::readServer<OpenAPI>(const jv::JV*, OpenAPI*);
template void Parser::readServer<PathItem>(const jv::JV*, PathItem*);
template void Parser::readServer<Operation>(const jv::JV*, Operation*);

// Reads what is left of a server whose url is already set. If the "variables" map is refused as a
// reference, only the variables are lost: the description and the extensions are still read.
void Parser::readServer(const jv::JV* value, Server* server) {
  readResult->addMapping(server, value);
  const ObjectMembers members(*value);
  readOptionalText(members, "description", server, &Server::setDescription);
  const jv::JV* variables = members.optionalObjectProperty("variables");
  if (variables != nullptr && !refusesReference(variables, server, "A map of server variables")) {
    for (const auto& [name, variableValue] : variables->object()) {
      readServerVariable(variableValue.get(), server->declaredVariable(name));
    }
  }
  readExtensions(members, server);
}

// The variable exists before its value is checked, as the caller gets it from the server by name.
// A refused value leaves it unmapped and without the members read here.
void Parser::readServerVariable(const jv::JV* value, ServerVariable* variable) {
  if (!isObject(value)) {
    addIssue(variable, value, "Expected object");
    return;
  }
  if (refusesReference(value, variable, "A server variable")) {
    return;
  }
  readResult->addMapping(variable, value);
  const ObjectMembers members(*value);
  if (const jv::JV* values = members.optionalArrayProperty("enum")) {
    for (const auto& element : values->array()) {
      // A bad entry does not end the list: from ["a", 1, "b"] the variable gets "a" and "b", and
      // the 1 is reported. A reference among the entries is left to refusesEntryReference, so it
      // does not get the plain message as well.
      if (element->type() == jv::JV::Type::String) {
        variable->addEnum(element->string());
      } else if (!refusesEntryReference(element.get(), variable, "enum")) {
        addIssue(variable, element.get(), "Expected string value");
      }
    }
  }
  readStringProperty(members, "default", variable, &ServerVariable::setDefaultValue);
  readOptionalText(members, "description", variable, &ServerVariable::setDescription);
  readExtensions(members, variable);
}

// The name is read before the tag is made, since addTag takes it; the mapping can only follow once
// there is a tag to map.
void Parser::readTag(const jv::JV* value, OpenAPI* api) {
  if (refusesReference(value, api, "A tag")) {
    return;
  }
  const ObjectMembers members(*value);
  Tag* tag = api->addTag(members.stringPropertyValue("name"));
  readResult->addMapping(tag, value);
  readOptionalText(members, "description", tag, &Tag::setDescription);
  readOptionalObjectProperty(members, "externalDocs", tag, &Parser::readExternalDocs<Tag>);
  readExtensions(members, tag);
}

// Works like readTag for any owner with addExternalDocs: the url goes into the call that makes the
// object, and the remaining members are set on it afterwards.
template <typename Owner>
void Parser::readExternalDocs(const jv::JV* value, Owner* owner) {
  if (refusesReference(value, owner, "An external documentation object")) {
    return;
  }
  const ObjectMembers members(*value);
  ExternalDocumentation* docs = owner->addExternalDocs(members.stringPropertyValue("url"));
  readResult->addMapping(docs, value);
  readOptionalText(members, "description", docs, &ExternalDocumentation::setDescription);
  readExtensions(members, docs);
}

// One line for each owner type, for the same reason as with readServer: a new kind of owner has to
// be added here.
template void Parser::readExternalDocs<OpenAPI>(const jv::JV*, OpenAPI*);
template void Parser::readExternalDocs<Tag>(const jv::JV*, Tag*);
template void Parser::readExternalDocs<Operation>(const jv::JV*, Operation*);
template void Parser::readExternalDocs<Schema>(const jv::JV*, Schema*);

// Reads the component maps kind by kind. readKind walks one map, readKindOrReference adds a second
// pass for entries that are references, and madeThenRead builds the entry reader for most kinds.
// Each entry goes through readAlone, so a failure stays with that entry.
void Parser::readComponents(const jv::JV* value, Components* components) {
  if (!expectObject(components, value) || refusesReference(value, components, "The components object")) {
    return;
  }
  readResult->addMapping(components, value);
  // While the components are read, a reference to one not read yet makes it, to be read in
  // its turn.
  struct BeingRead {
    // Holds a reference to the parser's own componentsBeingRead, which the initializer sets, so
    // the destructor resets that member to null on every way out, an exception included. A pointer
    // left behind would make later references look as if the components were still being read.
    const jv::JV*& components;
    ~BeingRead() { components = nullptr; }
  } beingRead{componentsBeingRead = value};
  const ObjectMembers members(*value);
  // A component that fails to read costs itself alone: the others, and what names them, are
  // read as written.
  auto readAlone = [&](const jv::JV* entry, auto&& read) {
    guarded(components, entry, [&] { readToEnd(read); });
  };
  // The kinds in reading order: a reference inside components to a component of a kind read
  // later, or of its own kind after itself, makes that component to be read in its turn.
  auto readKind = [&](ObjectMembers::Key kind, auto&& readEntry) {
    const jv::JV* map = members.optionalObjectProperty(kind);
    // (The refusal's words are made only for a map that is a reference.)
    if (map == nullptr || (isReferenceObject(map) &&
                           refusesReference(map, components, fmt::format("The components' {} map", kind.text())))) {
      return;
    }
    for (const auto& [name, entry] : MembersAhead(map->object())) {
      readAlone(entry.get(), [&, &name = name, &entry = entry] { readEntry(name, entry.get()); });
    }
  };
  // Every kind but schemas may hold a "$ref" to a component of its own kind. Such entries
  // are read once the others are, each after the entry it names when that is one of them,
  // so that the order of the entries does not matter.
  auto readKindOrReference = [&]<typename Target>(ObjectMembers::Key kind, Target* (Parser::*find)(std::string_view),
                                                  Reference* (Components::*addReference)(std::string_view, Target*),
                                                  auto&& readEntry) {
    // The names are kept by address, not copied, so they must be the keys of the source map, which
    // outlive this call. Entries that are no references are read at once; only references wait.
    std::vector<std::pair<const std::string*, const jv::JV*>> waiting;
    readKind(kind, [&](const std::string& name, const jv::JV* entry) {
      if (isReferenceObject(entry)) {
        waiting.emplace_back(&name, entry);
      } else {
        readEntry(name, entry);
      }
    });
    // Gives readComponentReference two ways to finish: the first adds a Reference to a target that
    // was found, the second reads the target's value as if it stood under this name. The second
    // returns what readEntry returns, so an entry reader must hand back the component it read.
    auto readReferenceEntry = [&](const std::string& name, const jv::JV* entry) {
      readComponentReference(
          entry, components, find,
          [&](Target* target) {
            Reference* reference = (components->*addReference)(name, target);
            // Notes the target under the entry's own name too, so a later reference that names
            // this entry finds the same target.
            noted(name, target);
            return reference;
          },
          [&](const jv::JV* target) { return readEntry(name, target); });
    };
    // A waiting entry is read after the waiting entry it names, so that a chain of them is
    // read in one walk whatever their order; an entry met again in its own walk closes a
    // cycle and is read unresolved.
    const std::string prefix = fmt::format("#/components/{}/", kind.text());
    // Maps a waiting entry's name to its index in waiting. The keys are views of the names in the
    // source map, so nothing is copied.
    std::unordered_map<std::string_view, std::size_t> places;
    for (std::size_t place = 0; place < waiting.size(); ++place) {
      places.emplace(*waiting[place].first, place);
    }
    // Gives the index of the waiting entry that this one names, if there is one. For headers,
    // "#/components/headers/B" loses its prefix and "B" is looked up; a reference to another kind,
    // to another file or to an entry already read in the first pass gives nullopt and ends the
    // chain.
    auto namedPlace = [&](std::size_t place) -> std::optional<std::size_t> {
      const jv::JV* text = waiting[place].second->property("$ref");
      if (text->type() != jv::JV::Type::String || !text->string().starts_with(prefix)) {
        return std::nullopt;
      }
      auto found = places.find(std::string_view(text->string()).substr(prefix.size()));
      return found == places.end() ? std::nullopt : std::optional(found->second);
    };
    // Shared by all the walks, so each waiting entry joins exactly one chain and is read once.
    std::vector<bool> walked(waiting.size());
    std::vector<std::size_t> chain;
    for (std::size_t first = 0; first < waiting.size(); ++first) {
      // With A naming B, B naming C and C naming a plain entry, the walk from A collects A, B, C
      // and stops. An entry walked earlier stops it too: it was either read in a former walk, or
      // it closes a cycle in this one. For A and B naming each other the chain is A, B.
      for (std::optional<std::size_t> next = first; next && !walked[*next]; next = namedPlace(*next)) {
        walked[*next] = true;
        chain.push_back(*next);
      }
      // Backwards, because the last entry collected is the one the others depend on: for A, B, C
      // the order is C, B, A, so B finds C and A finds B.
      for (auto place = chain.rbegin(); place != chain.rend(); ++place) {
        readAlone(waiting[*place].second,
                  [&] { readReferenceEntry(*waiting[*place].first, waiting[*place].second); });
      }
      chain.clear();
    }
  };
  // The entry reader of a kind whose components are made under their name, noted for the
  // references after them, then read.
  auto madeThenRead = [&]<typename Target>(Target* (Components::*add)(std::string_view),
                                           void (Parser::*read)(const jv::JV*, Target*)) {
    // Captures by copy, since the returned reader outlives this call and its parameters; capturing
    // add and read by reference would leave them dangling.
    return [this, components, add, read](const std::string& name, const jv::JV* entry) {
      // A reference read before the component made it already.
      Target* made = std::get<NameIndex<Target>>(componentsRead).find(name);
      // A component made early by a reference is filled, not added again: that reference already
      // points to it, and a second object under the name would leave the first one unread. One not
      // made yet is noted before its members are read, so that a reference to it from inside
      // itself finds it.
      return readInto(read, entry, made != nullptr ? made : noted(name, (components->*add)(name)));
    };
  };
  readKindOrReference("examples", &Parser::findExample, &Components::addExampleRef,
                      madeThenRead(&Components::addExample, &Parser::readExample));
  readKind("schemas", madeThenRead(&Components::addSchema, &Parser::readSchema));
  // Parameters do not use madeThenRead: readParameter gets the components and the name, not a
  // finished object to fill.
  readKindOrReference("parameters", &Parser::findParameter, &Components::addParameterRef,
                      [&](const std::string& name, const jv::JV* entry) { return readParameter(entry, components, name); });
  readKindOrReference("headers", &Parser::findHeader, &Components::addHeaderRef,
                      madeThenRead(&Components::addHeader, &Parser::readHeader));
  readKindOrReference("links", &Parser::findLink, &Components::addLinkRef,
                      madeThenRead(&Components::addLink, &Parser::readLink));
  readKindOrReference("responses", &Parser::findResponse, &Components::addResponseRef,
                      madeThenRead(&Components::addResponse, &Parser::readResponse));
  readKindOrReference("requestBodies", &Parser::findRequestBody, &Components::addRequestBodyRef,
                      madeThenRead(&Components::addRequestBody, &Parser::readRequestBody));
  // As with parameters, the reader itself gets the components and the name. This fills the schemes
  // that the security requirements name later.
  readKindOrReference("securitySchemes", &Parser::findSecurityScheme, &Components::addSecuritySchemeRef,
                      [&](const std::string& name, const jv::JV* entry) {
                        return readSecurityScheme(entry, components, name);
                      });
  readKindOrReference("callbacks", &Parser::findCallback, &Components::addCallbackRef,
                      madeThenRead(&Components::addCallback, &Parser::readCallback));
  readKindOrReference("pathItems", &Parser::findPathItem, &Components::addPathItemRef,
                      madeThenRead(&Components::addPathItem, &Parser::readPathItem));
  readExtensions(members, components);
}

// Each entry becomes a path item under its key. One with a "$ref" goes through
// readComponentReference, which either links the key to a path item it finds or reads the target's
// value into a new item of this key. The mapping is set even when the whole object is refused as a
// reference.
void Parser::readPaths(const jv::JV* value, Paths* paths) {
  readResult->addMapping(paths, value);
  if (refusesReference(value, paths, "The paths object")) {
    return;
  }
  for (const auto& [key, item] : MembersAhead(value->object())) {
    if (isReferenceObject(item.get())) {
      readComponentReference(item.get(), paths, &Parser::findPathItem,
                             [&, &key = key](PathItem* target) { return paths->addItemRef(key, target); },
                             [&, &key = key](const jv::JV* target) {
                               return readInto(&Parser::readPathItem, target, paths->addItem(key));
                             });
    } else if (!isExtensionKey(key)) {
      // Reached only for keys that are not extensions, so "x-owner": "me" makes no path item;
      // readExtensions stores it below.
      readPathItem(item.get(), paths->addItem(key));
    }
  }
  readExtensions(value, paths);
}

// Works like readPaths, but the map has no extensions of its own: a key that starts with "x-" is a
// webhook's name here, like any other key.
void Parser::readWebhooks(const jv::JV* value, OpenAPI* api) {
  if (refusesReference(value, api, "A map of webhooks")) {
    return;
  }
  for (const auto& [key, item] : MembersAhead(value->object())) {
    if (isReferenceObject(item.get())) {
      readComponentReference(item.get(), api, &Parser::findPathItem,
                             [&, &key = key](PathItem* target) { return api->addWebhookRef(key, target); },
                             [&, &key = key](const jv::JV* target) {
                               return readInto(&Parser::readPathItem, target, api->addWebhook(key));
                             });
    } else {
      readPathItem(item.get(), api->addWebhook(key));
    }
  }
}

// An empty object still adds a requirement, one without items, which in OpenAPI means that access
// without credentials is allowed. A scheme that is refused is left out, and the others of the same
// requirement are still read.
template <typename Owner>
void Parser::readSecurityRequirement(const jv::JV* value, Owner* owner) {
  if (!expectObject(owner, value) || refusesReference(value, owner, "A security requirement")) {
    return;
  }
  SecurityRequirement* requirement = owner->addSecurityRequirement();
  for (const auto& [scheme, scopes] : value->object()) {
    try {
      // Adds the scheme before its scopes are looked at, so {"key": []} leaves an item with no
      // scopes. The call throws for a name it does not accept, and the scopes of that name are
      // then skipped.
      requirement->addItem(scheme);
    } catch (const std::runtime_error&) {
      // A scheme the components declare but could not read is reported where it stands.
      if (!declaresSecurityScheme(scheme)) {
        addIssue(requirement, scopes.get(), fmt::format("Invalid security scheme name: {}", scheme));
      }
      continue;
    }
    // Problems with the scopes are kept to this scheme: its item stays, and the loop goes on to
    // the next scheme.
    guarded(requirement, scopes.get(), [&, &scheme = scheme, &scopes = scopes] {
      for (const auto& scope : memberOfKind(scheme, scopes.get(), jv::JV::Expected::Array)->array()) {
        if (scope->type() == jv::JV::Type::String) {
          requirement->addItem(scheme, scope->string());
        } else if (!refusesEntryReference(scope.get(), requirement, scheme)) {
          addIssue(requirement, scope.get(), "Expected string value");
        }
      }
    });
  }
  readResult->addMapping(requirement, value);
}

template void Parser::readSecurityRequirement<OpenAPI>(const jv::JV*, OpenAPI*);
template void Parser::readSecurityRequirement<Operation>(const jv::JV*, Operation*);

// With the keys "title", "x-a", "x-b" and "y", the backward walk passes "y", "x-b" and "x-a" and
// stops at "title", so the forward loop starts at "x-a". This relies on the sorted order of the
// object's members.
void Parser::readExtensions(const jv::JV* value, Node* node) {
  // Members come in key byte order, where "x-" keys sort near the end: the walk starts at
  // the first key from "x-" on, found from the end, and adds the extensions in order.
  const jv::JVObject& members = value->object();
  auto first = members.end();
  while (first != members.begin() && std::prev(first)->first >= "x-") {
    --first;
  }
  for (auto member = first; member != members.end(); ++member) {
    // Still needed after the search, because keys such as "y" also sort after "x-" and lie within
    // the range.
    if (isExtensionKey(member->first)) {
      // The node gets a copy of its own, so changing the extension in the model leaves the source
      // document as it was read.
      node->setExtension(member->first, member->second->clone());
      if (member->first == "x-lint-disable" || member->first == "x-zarvane-lint-disable") {
        // Keeps the source value and not the clone, so the pointer stays good only as long as doc
        // holds that member.
        readResult->lintDisableLists.push_back(member->second.get());
      }
    }
  }
}

// Reads only what stands beside the "$ref". The target was settled before the Reference was made,
// so it is not looked up here.
void Parser::readReference(const jv::JV* value, Reference* reference) {
  readResult->addMapping(reference, value);
  const ObjectMembers members(*value);
  readTextsBesideReference(members, reference);
  readExtensions(members, reference);
}

// Both texts are stored on the node whatever the version; the version and the kind of target only
// decide whether they are also noted as texts. In a 3.0 document a "description" beside a
// reference to a schema is kept but not noted, while beside a reference to a path item it is both.
void Parser::readTextsBesideReference(const ObjectMembers& members, Node* node) {
  // Only 3.1 gives the "summary" and "description" beside a "$ref" a meaning, as texts, but
  // for those of a Path Item, which are its own fields in 3.0 too.
  if (!is30 || node->resolveNode()->nodeType() == NodeType::PathItem) {
    noteText(members, "summary");
    noteText(members, "description");
  }
  readOptionalStringProperty(members, "summary", node, &Node::setReferenceSummary);
  readOptionalStringProperty(members, "description", node, &Node::setReferenceDescription);
}

}  // namespace zarvane::openapi
