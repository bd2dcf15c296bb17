/*
 * Adds, finds, names and removes the nodes of the ten collections. An adder for a collection calls
 * touch(), then hands its map and a lambda that makes the node to store, which settles the name
 * before the node is made; the reference adders get there through storeReference. A getter goes
 * through stored, which looks past a reference entry to its component. nodeKeys_ leads from a node
 * back to its name: nodeKeyView fills it when first called, and store, remove and clear keep it
 * true from then on, so a change to a collection has to go through those three.
 */
#include "openapi/src/components.h"

#include <stdexcept>

#include "openapi/src/callback.h"
#include "openapi/src/example.h"
#include "openapi/src/header.h"
#include "openapi/src/link.h"
#include "openapi/src/open_api.h"
#include "openapi/src/parameter.h"
#include "openapi/src/path_item.h"
#include "openapi/src/reference.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/schema.h"

namespace zarvane::openapi {

namespace {

// Each message is shared by the plain adders and the reference adder of its kind, so a taken name
// reads the same from either: parameterTaken serves five adders and schemeTaken six.
constexpr const char* responseTaken = "Response already exists";
constexpr const char* parameterTaken = "Parameter already exists";
constexpr const char* exampleTaken = "Example already exists";
constexpr const char* requestBodyTaken = "Request body already exists";
constexpr const char* headerTaken = "Header already exists";
constexpr const char* schemeTaken = "Security scheme already exists";
constexpr const char* linkTaken = "Link already exists";
constexpr const char* callbackTaken = "Callback already exists";
constexpr const char* pathItemTaken = "Path item already exists";

// The entry, or the component it refers to (always one of the entry's kind).
template <typename T>
T* stored(const NodeMap& map, std::string_view name) {
  // A missing name gives null. The cast is not checked at run time: it holds because the typed
  // adders put into each map only nodes of its kind, or references to such nodes.
  Node* node = findNode(map, name);
  return node ? static_cast<T*>(node->resolveNode()) : nullptr;
}

// Called ahead of store by the five parameter adders, so an empty key throws before any node is
// made. The other adders here have no such check.
void requireParameterKey(std::string_view key) {
  if (key.empty()) {
    throw std::runtime_error("Parameter key cannot be empty");
  }
}

}  // namespace

Components::Components(Node* parent) : Node(parent, NodeType::Components) {}

// Defined here, where schema.h is included: the header only declares Schema, and destroying
// unlistedSchemas_ needs the complete type.
Components::~Components() = default;

Schema* Components::schema(std::string_view name) const { return stored<Schema>(schemas_, name); }

Response* Components::response(std::string_view name) const { return stored<Response>(responses_, name); }

Parameter* Components::parameter(std::string_view name) const { return stored<Parameter>(parameters_, name); }

Example* Components::example(std::string_view name) const { return stored<Example>(examples_, name); }

RequestBody* Components::requestBody(std::string_view name) const { return stored<RequestBody>(requestBodies_, name); }

Header* Components::header(std::string_view name) const { return stored<Header>(headers_, name); }

SecurityScheme* Components::securityScheme(std::string_view name) const {
  return stored<SecurityScheme>(securitySchemes_, name);
}

Link* Components::link(std::string_view name) const { return stored<Link>(links_, name); }

Callback* Components::callback(std::string_view name) const { return stored<Callback>(callbacks_, name); }

PathItem* Components::pathItem(std::string_view name) const { return stored<PathItem>(pathItems_, name); }

// The return type is deduced from the node that make() creates, so addPathParameter gets its
// PathParameter without a cast. A deduced type also means that this definition must stand above
// the adders that call it.
template <typename Make>
auto* Components::store(NodeMap& map, std::string_view name, const char* message, Make make) {
  // The name is settled before make() runs, so a taken one leaves no node behind and, for a
  // reference entry, never reaches the target's addReference. The place is used after make()
  // returns, so make() must not add to or remove from this map.
  auto place = freeKeyPlace(map, name, message);
  auto* added = insertNodeAt(map, place, name, make());
  // Until the index has been made there is nothing to keep up: the first nodeKeyView will find
  // this node in its map.
  if (nodeKeysMade_) {
    nodeKeys_.set(added, name);
  }
  return added;
}

Schema* Components::addSchema(std::string_view name) {
  touch();
  return store(schemas_, name, "Schema already exists", [&] { return std::make_unique<Schema>(this); });
}

// The vector owns the schema through a pointer, so the address returned stays good as more are
// added, until the Components is destroyed. The schema gets no entry in nodeKeys_, so nodeKey
// finds no name for it although its parent is this object.
Schema* Components::addUnlistedSchema() {
  return unlistedSchemas_.emplace_back(std::make_unique<Schema>(this)).get();
}

Response* Components::addResponse(std::string_view name) {
  touch();
  return store(responses_, name, responseTaken, [&] { return std::make_unique<Response>(this); });
}

PathParameter* Components::addPathParameter(std::string_view key, std::string name) {
  touch();
  requireParameterKey(key);
  return store(parameters_, key, parameterTaken,
               [&] { return std::make_unique<PathParameter>(this, std::move(name)); });
}

QueryParameter* Components::addQueryParameter(std::string_view key, std::string name) {
  touch();
  requireParameterKey(key);
  return store(parameters_, key, parameterTaken,
               [&] { return std::make_unique<QueryParameter>(this, std::move(name)); });
}

HeaderParameter* Components::addHeaderParameter(std::string_view key, std::string name) {
  touch();
  requireParameterKey(key);
  return store(parameters_, key, parameterTaken,
               [&] { return std::make_unique<HeaderParameter>(this, std::move(name)); });
}

CookieParameter* Components::addCookieParameter(std::string_view key, std::string name) {
  touch();
  requireParameterKey(key);
  return store(parameters_, key, parameterTaken,
               [&] { return std::make_unique<CookieParameter>(this, std::move(name)); });
}

Example* Components::addExample(std::string_view name) {
  touch();
  return store(examples_, name, exampleTaken, [&] { return std::make_unique<Example>(this); });
}

RequestBody* Components::addRequestBody(std::string_view name) {
  touch();
  return store(requestBodies_, name, requestBodyTaken, [&] { return std::make_unique<RequestBody>(this); });
}

Header* Components::addHeader(std::string_view name) {
  touch();
  return store(headers_, name, headerTaken, [&] { return std::make_unique<Header>(this); });
}

ApiKeySecurityScheme* Components::addApiKeyScheme(std::string_view name, std::string keyName,
                                                  ApiKeySecurityScheme::Location location) {
  touch();
  return store(securitySchemes_, name, schemeTaken,
               [&] { return ApiKeySecurityScheme::create(this, std::move(keyName), location); });
}

HTTPSecurityScheme* Components::addHttpScheme(std::string_view name, HTTPSecurityScheme::Scheme scheme) {
  touch();
  return store(securitySchemes_, name, schemeTaken, [&] { return std::make_unique<HTTPSecurityScheme>(this, scheme); });
}

MutualTLSSecurityScheme* Components::addMutualTlsScheme(std::string_view name) {
  touch();
  return store(securitySchemes_, name, schemeTaken, [&] { return std::make_unique<MutualTLSSecurityScheme>(this); });
}

OAuth2SecurityScheme* Components::addOAuth2Scheme(std::string_view name) {
  touch();
  return store(securitySchemes_, name, schemeTaken, [&] { return std::make_unique<OAuth2SecurityScheme>(this); });
}

OpenIdConnectSecurityScheme* Components::addOpenIdConnectScheme(std::string_view name, std::string url) {
  touch();
  return store(securitySchemes_, name, schemeTaken,
               [&] { return OpenIdConnectSecurityScheme::create(this, std::move(url)); });
}

Link* Components::addLink(std::string_view name) {
  touch();
  return store(links_, name, linkTaken, [&] { return std::make_unique<Link>(this); });
}

Callback* Components::addCallback(std::string_view name) {
  touch();
  return store(callbacks_, name, callbackTaken, [&] { return std::make_unique<Callback>(this); });
}

PathItem* Components::addPathItem(std::string_view name) {
  touch();
  return store(pathItems_, name, pathItemTaken, [&] { return std::make_unique<PathItem>(this); });
}

// The target makes the reference itself, with this object as its parent. The target must not be
// null, and must be of the map's kind, because stored casts what the entry resolves to; the public
// adders ensure the kind through their parameter types.
Reference* Components::storeReference(NodeMap& map, std::string_view name, const char* message, Node* target) {
  return store(map, name, message, [&] { return target->addReference(this); });
}

Reference* Components::addResponseRef(std::string_view name, Response* target) {
  touch();
  return storeReference(responses_, name, responseTaken, target);
}

Reference* Components::addParameterRef(std::string_view name, Parameter* target) {
  touch();
  requireParameterKey(name);
  return storeReference(parameters_, name, parameterTaken, target);
}

Reference* Components::addExampleRef(std::string_view name, Example* target) {
  touch();
  return storeReference(examples_, name, exampleTaken, target);
}

Reference* Components::addRequestBodyRef(std::string_view name, RequestBody* target) {
  touch();
  return storeReference(requestBodies_, name, requestBodyTaken, target);
}

Reference* Components::addHeaderRef(std::string_view name, Header* target) {
  touch();
  return storeReference(headers_, name, headerTaken, target);
}

Reference* Components::addSecuritySchemeRef(std::string_view name, SecurityScheme* target) {
  touch();
  return storeReference(securitySchemes_, name, schemeTaken, target);
}

Reference* Components::addLinkRef(std::string_view name, Link* target) {
  touch();
  return storeReference(links_, name, linkTaken, target);
}

Reference* Components::addCallbackRef(std::string_view name, Callback* target) {
  touch();
  return storeReference(callbacks_, name, callbackTaken, target);
}

Reference* Components::addPathItemRef(std::string_view name, PathItem* target) {
  touch();
  return storeReference(pathItems_, name, pathItemTaken, target);
}

// An unknown name changes no collection, though touch() has run by then.
void Components::remove(NodeMap& map, std::string_view name) {
  touch();
  auto found = map.find(name);
  if (found == map.end()) {
    return;
  }
  // The index goes by node address, so its entry must go while the node still exists: erasing from
  // the map destroys the node and ends the iterator, and an entry left behind could give the old
  // name to a later node at the same address.
  nodeKeys_.erase(found->second.get());
  map.erase(found);
}

void Components::clear(NodeMap& map) {
  touch();
  // nodeKeys_ covers all ten collections, so only this map's nodes are taken out of it, one by
  // one, before map.clear() destroys them.
  for (const auto& [name, node] : map) {
    nodeKeys_.erase(node.get());
  }
  map.clear();
}

// Unlisted schemas do not count, as maps() leaves them out: a Components holding nothing else is
// empty.
bool Components::isEmpty() const {
  for (const NodeMap* map : maps()) {
    if (!map->empty()) {
      return false;
    }
  }
  return true;
}

// isEmpty and the filling of the index see only what is listed here. A new collection must be
// added to it, and to the array's size, or its entries would count as absent and go without names
// when the index is made.
std::array<const NodeMap*, 10> Components::maps() const {
  return {&schemas_,  &headers_,       &links_,           &responses_, &parameters_,
          &examples_, &requestBodies_, &securitySchemes_, &callbacks_, &pathItems_};
}

// Returns a copy, which the caller may keep after the entry is removed.
std::optional<std::string> Components::nodeKey(const Node* node) const {
  const std::string* key = nodeKeyView(node);
  if (key == nullptr) {
    return std::nullopt;
  }
  return *key;
}

// Although const, the first call writes to the mutable index, walking every entry of the ten
// collections; later calls are a single lookup.
const std::string* Components::nodeKeyView(const Node* node) const {
  if (!nodeKeysMade_) {
    for (const NodeMap* map : maps()) {
      for (const auto& [name, stored] : *map) {
        // The key is the stored node itself, not what it resolves to. If responses holds A and a
        // reference B to A, the response gives "A" and the reference node gives "B".
        nodeKeys_.set(stored.get(), name);
      }
    }
    // Set only once every map has been read, so that a failure partway makes the next call fill
    // the index again.
    nodeKeysMade_ = true;
  }
  return nodeKeys_.find(node);
}

// The node type is checked before the cast because a node's topmost ancestor need not be a
// document, as in a tree not yet attached to one.
const Components* componentsOf(const Node& node) {
  const Node* root = node.root();
  if (root == nullptr || root->nodeType() != NodeType::OpenAPI) return nullptr;
  return static_cast<const OpenAPI*>(root)->components();
}

}  // namespace zarvane::openapi
