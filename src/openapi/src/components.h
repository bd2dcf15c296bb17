#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/node.h"
#include "openapi/src/node_map.h"
#include "openapi/src/node_names.h"
#include "openapi/src/security_scheme.h"

namespace zarvane::openapi {

class Callback;
class CookieParameter;
class Example;
class Header;
class HeaderParameter;
class Link;
class Parameter;
class PathItem;
class PathParameter;
class QueryParameter;
class Reference;
class RequestBody;
class Response;
class Schema;

// The document's reusable objects in ten named collections (byte order of names), with a
// reverse index from each stored node to its name. A schema entry is always a schema; an
// entry of another kind may be a reference to a component of its kind, which the getters
// resolve.
class Components : public Node {
 public:
  explicit Components(Node* parent);
  ~Components() override;

  const NodeMap& schemas() const { return schemas_; }
  const NodeMap& headers() const { return headers_; }
  const NodeMap& links() const { return links_; }
  const NodeMap& responses() const { return responses_; }
  const NodeMap& parameters() const { return parameters_; }
  const NodeMap& examples() const { return examples_; }
  const NodeMap& requestBodies() const { return requestBodies_; }
  const NodeMap& securitySchemes() const { return securitySchemes_; }
  const NodeMap& callbacks() const { return callbacks_; }
  const NodeMap& pathItems() const { return pathItems_; }

  Schema* schema(std::string_view name) const;
  Response* response(std::string_view name) const;
  Parameter* parameter(std::string_view name) const;
  Example* example(std::string_view name) const;
  RequestBody* requestBody(std::string_view name) const;
  Header* header(std::string_view name) const;
  SecurityScheme* securityScheme(std::string_view name) const;
  Link* link(std::string_view name) const;
  Callback* callback(std::string_view name) const;
  PathItem* pathItem(std::string_view name) const;

  // Each adder refuses a taken name with its kind's message.
  Schema* addSchema(std::string_view name);
  Response* addResponse(std::string_view name);
  // "Parameter key cannot be empty" for an empty component name.
  PathParameter* addPathParameter(std::string_view key, std::string name);
  QueryParameter* addQueryParameter(std::string_view key, std::string name);
  HeaderParameter* addHeaderParameter(std::string_view key, std::string name);
  CookieParameter* addCookieParameter(std::string_view key, std::string name);
  Example* addExample(std::string_view name);
  RequestBody* addRequestBody(std::string_view name);
  Header* addHeader(std::string_view name);
  ApiKeySecurityScheme* addApiKeyScheme(std::string_view name, std::string keyName,
                                        ApiKeySecurityScheme::Location location);
  HTTPSecurityScheme* addHttpScheme(std::string_view name, HTTPSecurityScheme::Scheme scheme);
  MutualTLSSecurityScheme* addMutualTlsScheme(std::string_view name);
  OAuth2SecurityScheme* addOAuth2Scheme(std::string_view name);
  OpenIdConnectSecurityScheme* addOpenIdConnectScheme(std::string_view name, std::string url);
  Link* addLink(std::string_view name);
  Callback* addCallback(std::string_view name);
  PathItem* addPathItem(std::string_view name);
  // Entries that are a "$ref" to another component of the kind; names as the adders above.
  Reference* addResponseRef(std::string_view name, Response* target);
  Reference* addParameterRef(std::string_view name, Parameter* target);
  Reference* addExampleRef(std::string_view name, Example* target);
  Reference* addRequestBodyRef(std::string_view name, RequestBody* target);
  Reference* addHeaderRef(std::string_view name, Header* target);
  Reference* addSecuritySchemeRef(std::string_view name, SecurityScheme* target);
  Reference* addLinkRef(std::string_view name, Link* target);
  Reference* addCallbackRef(std::string_view name, Callback* target);
  Reference* addPathItemRef(std::string_view name, PathItem* target);

  // A schema read where a reference leads to a value outside every schema slot (inside an
  // extension member, say). It is in no collection and is not written: the document's text
  // there is kept as it was read.
  Schema* addUnlistedSchema();

  void removeSchema(std::string_view name) { touch(); remove(schemas_, name); }
  void removeResponse(std::string_view name) { touch(); remove(responses_, name); }
  void removeParameter(std::string_view name) { touch(); remove(parameters_, name); }
  void removeExample(std::string_view name) { touch(); remove(examples_, name); }
  void removeRequestBody(std::string_view name) { touch(); remove(requestBodies_, name); }
  void removeHeader(std::string_view name) { touch(); remove(headers_, name); }
  void removeSecurityScheme(std::string_view name) { touch(); remove(securitySchemes_, name); }
  void removeLink(std::string_view name) { touch(); remove(links_, name); }
  void removeCallback(std::string_view name) { touch(); remove(callbacks_, name); }
  void removePathItem(std::string_view name) { touch(); remove(pathItems_, name); }

  void clearSchemas() { touch(); clear(schemas_); }
  void clearResponses() { touch(); clear(responses_); }
  void clearParameters() { touch(); clear(parameters_); }
  void clearExamples() { touch(); clear(examples_); }
  void clearRequestBodies() { touch(); clear(requestBodies_); }
  void clearHeaders() { touch(); clear(headers_); }
  void clearSecuritySchemes() { touch(); clear(securitySchemes_); }
  void clearLinks() { touch(); clear(links_); }
  void clearCallbacks() { touch(); clear(callbacks_); }
  void clearPathItems() { touch(); clear(pathItems_); }

  bool isEmpty() const;
  // The name a node is stored under in any collection; none for any other node.
  std::optional<std::string> nodeKey(const Node* node) const;
  // The same, as the map's own key (valid while the entry stays), or null.
  const std::string* nodeKeyView(const Node* node) const;

 private:
  // Checks the name, then stores the node that make() creates and records its name.
  template <typename Make>
  auto* store(NodeMap& map, std::string_view name, const char* message, Make make);
  Reference* storeReference(NodeMap& map, std::string_view name, const char* message, Node* target);
  void remove(NodeMap& map, std::string_view name);
  void clear(NodeMap& map);
  std::array<const NodeMap*, 10> maps() const;

  NodeMap schemas_;
  NodeMap headers_;
  NodeMap links_;
  NodeMap responses_;
  NodeMap parameters_;
  NodeMap examples_;
  NodeMap requestBodies_;
  NodeMap securitySchemes_;
  NodeMap callbacks_;
  NodeMap pathItems_;
  std::vector<std::unique_ptr<Schema>> unlistedSchemas_;
  // The name of every stored node, a copy of its key (keys move as entries are added and
  // removed). Made on the first nodeKey and kept up to date from then on: reading a document
  // adds every component and asks for no name.
  mutable NodeNames nodeKeys_;
  mutable bool nodeKeysMade_ = false;
};

// The components of the document the node belongs to; null when it has none, or the node
// stands in no document.
const Components* componentsOf(const Node& node);

}  // namespace zarvane::openapi
