/*
 * Walks a model depth first, parents before children, and hands each node to a handler at most
 * once per visitor. A visit resolves its starting node and pushes it on a stack; the walk pops a
 * node, calls the handler for its type, and then pushes its children in reverse so that they come
 * off in order. References are replaced by their targets before they reach the stack, so shared
 * nodes and cycles do occur, and the set of visited nodes is what makes the walk end. The handler
 * can keep the walk out of a node's children through walksInto.
 */
#include "openapi/src/node_visitor.h"

#include <cstdint>

#include "openapi/src/callback.h"
#include "openapi/src/components.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/encoding.h"
#include "openapi/src/example.h"
#include "openapi/src/examples.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/header.h"
#include "openapi/src/info.h"
#include "openapi/src/link.h"
#include "openapi/src/media_type.h"
#include "openapi/src/oauth_flows.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_or_media_type.h"
#include "openapi/src/security_requirement.h"
#include "openapi/src/security_scheme.h"
#include "openapi/src/server.h"
#include "openapi/src/tag.h"
#include "openapi/src/xml.h"

namespace zarvane::openapi {

namespace {

// Collects the children of one node in walk order; null places and references without
// target are left out.
class Children {
 public:
  // Empties the caller's vector, so anything gathered in it earlier is lost.
  explicit Children(std::vector<const Node*>& nodes) : nodes(nodes) { nodes.clear(); }

  // What is stored is the resolved target, so two references to one node add the same pointer
  // twice; this class does not remove repeats.
  void add(const Node* node) {
    if (const Node* target = node ? node->resolveNode() : nullptr) {
      nodes.push_back(target);
    }
  }
  // Taking the address of the dereferenced element gives a plain pointer from raw and owning
  // pointers alike.
  template <typename List>
  void addAll(const List& list) {
    for (const auto& node : list) {
      add(&*node);
    }
  }
  template <typename Map>
  void addValues(const Map& map) {
    for (const auto& [key, node] : map) {
      add(node.get());
    }
  }
  // Only external mode contributes nodes; in any other mode the holder adds nothing.
  void add(const Examples& examples) {
    if (examples.exampleMode() == ExampleMode::External) {
      for (auto entry = examples.externalExampleNodesBegin(); entry != examples.externalExampleNodesEnd(); ++entry) {
        add(entry->second.get());
      }
    }
  }
  // In MediaType mode the media type itself is the child, and its schema is reached later, when
  // that node's own children are scheduled.
  void add(const SchemaOrMediaType& holder) {
    switch (holder.schemaMode()) {
      case SchemaMode::None:
        break;
      case SchemaMode::Schema:
        add(holder.schemaNode());
        break;
      case SchemaMode::MediaType:
        add(holder.mediaType().second);
        break;
    }
  }

  void addChildrenOf(const OpenAPI& document);
  void addChildrenOf(const Operation& operation);
  void addChildrenOf(const Schema& schema);
  void addChildrenOf(const Components& components);

  std::vector<const Node*>& nodes;
};

// The order of these calls is the order of the visit. As paths come before components and tags, a
// component or tag that an operation leads to is handled there, and its later turn under the
// document is dropped as a repeat.
void Children::addChildrenOf(const OpenAPI& document) {
  add(document.info());
  addAll(document.servers());
  add(document.paths());
  addValues(document.webhooks());
  add(document.components());
  addAll(document.securityRequirements());
  addAll(document.tags());
  add(document.externalDocs());
}

// A parameter that the path item lists as well is handled here, since a path item's operations are
// walked before its parameters.
void Children::addChildrenOf(const Operation& operation) {
  addAll(operation.tags());
  add(operation.externalDocs());
  addAll(operation.effectiveParameters());
  add(operation.requestBodyNode());
  add(operation.responses());
  addValues(operation.callbacks());
  addAll(operation.securityRequirements());
  addAll(operation.servers());
}

// Schemas may lead back to themselves through any of these places. Nothing here checks for that;
// the walk stops at a schema it has already handled, and other callers must keep their own record.
void Children::addChildrenOf(const Schema& schema) {
  add(schema.contentSchemaNode());
  addAll(schema.prefixItemNodes());
  add(schema.itemsNode());
  add(schema.additionalItemsNode());
  add(schema.containsNode());
  add(schema.unevaluatedItemsNode());
  addValues(schema.properties());
  addValues(schema.patternProperties());
  add(schema.additionalPropertiesNode());
  add(schema.propertyNamesNode());
  addValues(schema.dependentSchemas());
  add(schema.unevaluatedPropertiesNode());
  addAll(schema.allOfNodes());
  addAll(schema.oneOfNodes());
  addAll(schema.anyOfNodes());
  add(schema.notNode());
  add(schema.ifNode());
  add(schema.thenNode());
  add(schema.elseNode());
  addValues(schema.definitions());
  add(schema.discriminator());
  add(schema.xml());
  add(schema.externalDocs());
}

void Children::addChildrenOf(const Components& components) {
  addValues(components.schemas());
  addValues(components.responses());
  addValues(components.parameters());
  addValues(components.examples());
  addValues(components.requestBodies());
  addValues(components.headers());
  addValues(components.securitySchemes());
  addValues(components.links());
  addValues(components.callbacks());
  addValues(components.pathItems());
}

// The cast is unchecked, so callers must have matched nodeType() to T first. It also needs T's
// full definition, hence the many includes.
template <typename T>
const T& as(const Node* node) {
  return *static_cast<const T*>(node);
}

// The cast type picks the handler's overload.
template <typename T>
void handleAs(NodeVisitHandler& handler, const Node* node) {
  handler.handle(static_cast<const T*>(node));
}

}  // namespace

// The visitor is made for this call, so a second call with the same document handles every node
// again.
void visitNodes(const OpenAPI* document, NodeVisitHandler& handler) {
  NodeVisitor visitor(handler);
  visitor.visit(document);
}

// Replaces the contents of children with the direct children only, references resolved. The list
// may hold the same schema twice, or the given schema itself.
void schemaChildren(const Schema& schema, std::vector<const Node*>& children) {
  Children(children).addChildrenOf(schema);
}

// Earlier visits on the same visitor still count: a node they handled is not handled again, nor
// are its children walked from here.
void NodeVisitor::visit(const Node* node) {
  if (const Node* target = node ? node->resolveNode() : nullptr) {
    pending_.push_back(target);
    walk();
  }
}

// Gathers into a local vector rather than children_, because each visit below walks on and refills
// children_, which would spoil the loop.
void NodeVisitor::visit(const Examples& examples) {
  std::vector<const Node*> nodes;
  Children(nodes).add(examples);
  for (const Node* node : nodes) {
    visit(node);
  }
}

// Uses a local vector for the same reason as the overload for examples.
void NodeVisitor::visit(const SchemaOrMediaType& holder) {
  std::vector<const Node*> nodes;
  Children(nodes).add(holder);
  for (const Node* node : nodes) {
    visit(node);
  }
}

// An explicit stack instead of recursion, so that deeply nested schemas do not use up the call
// stack. The loop runs until pending_ is empty, so a visit made from inside a handler would also
// work through the nodes the outer walk has waiting.
void NodeVisitor::walk() {
  while (!pending_.empty()) {
    const Node* node = pending_.back();
    pending_.pop_back();
    // The order matters: walksInto is asked only about a node just handled for the first time, and
    // a repeat schedules no children, which is what breaks cycles.
    if (doHandle(node) && handler_.walksInto(node)) {
      scheduleChildren(node);
    }
  }
}

// Returns whether the node is new. The table is open-addressed and at most half full, so probing
// always meets an empty slot and ends. With 1024 slots the 512th node still fits (2 * 512 is not
// above 1024), and the next insert grows the table first.
bool NodeVisitor::VisitedNodes::insert(const Node* node) {
  if (2 * (count_ + 1) > slots_.size()) {
    grow();
  }
  // Works as a remainder only because the size is a power of two, starting at 1024 and doubling.
  const std::size_t mask = slots_.size() - 1;
  // Nodes are at least 16-byte aligned; the multiplier spreads the remaining bits.
  std::size_t slot = ((reinterpret_cast<std::uintptr_t>(node) >> 4) * 0x9e3779b97f4a7c15ULL) & mask;
  while (slots_[slot]) {
    if (slots_[slot] == node) {
      return false;
    }
    // Wraps from the last slot to the first.
    slot = (slot + 1) & mask;
  }
  slots_[slot] = node;
  ++count_;
  return true;
}

// Each node must be inserted afresh, as its slot depends on the mask. The count restarts at 0
// because insert counts again, and these inserts cannot grow the table further: 512 nodes moving
// into 2048 slots fill a quarter.
void NodeVisitor::VisitedNodes::grow() {
  std::vector<const Node*> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : 2 * old.size(), nullptr);
  count_ = 0;
  for (const Node* node : old) {
    if (node) {
      insert(node);
    }
  }
}

// Marks the node before any handler runs, then calls the handler for its type and after it the
// general handleNode. Returns false for a repeat or a Reference, which tells walk to go no deeper.
bool NodeVisitor::doHandle(const Node* node) {
  if (!visited_.insert(node)) {
    return false;
  }
  // Lists every NodeType without a default, so a compiler can warn when a new type has no case.
  switch (node->nodeType()) {
    case NodeType::OpenAPI:
      handleAs<OpenAPI>(handler_, node);
      break;
    case NodeType::Info:
      handleAs<Info>(handler_, node);
      break;
    case NodeType::Contact:
      handleAs<Contact>(handler_, node);
      break;
    case NodeType::License:
      handleAs<License>(handler_, node);
      break;
    case NodeType::Server:
      handleAs<Server>(handler_, node);
      break;
    case NodeType::ServerVariable:
      handleAs<ServerVariable>(handler_, node);
      break;
    case NodeType::Components:
      handleAs<Components>(handler_, node);
      break;
    case NodeType::Paths:
      handleAs<Paths>(handler_, node);
      break;
    case NodeType::PathItem:
      handleAs<PathItem>(handler_, node);
      break;
    case NodeType::Operation:
      handleAs<Operation>(handler_, node);
      break;
    case NodeType::ExternalDocumentation:
      handleAs<ExternalDocumentation>(handler_, node);
      break;
    // The concrete kinds share one handler overload, so a handler that needs the kind must ask the
    // node.
    case NodeType::Parameter:
    case NodeType::PathParameter:
    case NodeType::QueryParameter:
    case NodeType::HeaderParameter:
    case NodeType::CookieParameter:
      handleAs<Parameter>(handler_, node);
      break;
    case NodeType::RequestBody:
      handleAs<RequestBody>(handler_, node);
      break;
    case NodeType::MediaType:
      handleAs<MediaType>(handler_, node);
      break;
    case NodeType::Encoding:
      handleAs<Encoding>(handler_, node);
      break;
    case NodeType::Responses:
      handleAs<Responses>(handler_, node);
      break;
    case NodeType::Response:
      handleAs<Response>(handler_, node);
      break;
    case NodeType::Callback:
      handleAs<Callback>(handler_, node);
      break;
    case NodeType::Example:
      handleAs<Example>(handler_, node);
      break;
    case NodeType::Link:
      handleAs<Link>(handler_, node);
      break;
    case NodeType::Header:
      handleAs<Header>(handler_, node);
      break;
    case NodeType::Tag:
      handleAs<Tag>(handler_, node);
      break;
    // Neither handler is called for a Reference; visit and Children resolve nodes before pushing
    // them.
    case NodeType::Reference:
      return false;
    case NodeType::Schema:
      handleAs<Schema>(handler_, node);
      break;
    case NodeType::Discriminator:
      handleAs<Discriminator>(handler_, node);
      break;
    case NodeType::XML:
      handleAs<XML>(handler_, node);
      break;
    case NodeType::SecurityScheme:
    case NodeType::ApiKeySecurityScheme:
    case NodeType::HttpSecurityScheme:
    case NodeType::MutualTlsSecurityScheme:
    case NodeType::OAuth2SecurityScheme:
    case NodeType::OpenIdConnectSecurityScheme:
      handleAs<SecurityScheme>(handler_, node);
      break;
    case NodeType::OAuthFlows:
      handleAs<OAuthFlows>(handler_, node);
      break;
    case NodeType::OAuthFlow:
    case NodeType::ImplicitOAuthFlow:
    case NodeType::PasswordOAuthFlow:
    case NodeType::ClientCredentialsOAuthFlow:
    case NodeType::AuthorizationCodeOAuthFlow:
      handleAs<OAuthFlow>(handler_, node);
      break;
    case NodeType::SecurityRequirement:
      handleAs<SecurityRequirement>(handler_, node);
      break;
  }
  handler_.handleNode(node);
  return true;
}

// Reuses children_ for every node to spare an allocation, which works because its contents are
// copied to pending_ before the next node is taken. Children A, B, C are pushed as C, B, A, so A
// and everything below it is handled before B.
void NodeVisitor::scheduleChildren(const Node* node) {
  Children children(children_);
  switch (node->nodeType()) {
    case NodeType::OpenAPI:
      children.addChildrenOf(as<OpenAPI>(node));
      break;
    case NodeType::Info:
      children.add(as<Info>(node).contact());
      children.add(as<Info>(node).license());
      break;
    case NodeType::Server:
      children.addValues(as<Server>(node).variables());
      break;
    case NodeType::Paths:
      children.addValues(as<Paths>(node).items());
      break;
    case NodeType::PathItem:
      children.addValues(as<PathItem>(node).operations());
      children.addAll(as<PathItem>(node).servers());
      children.addAll(as<PathItem>(node).parameters());
      break;
    case NodeType::Operation:
      children.addChildrenOf(as<Operation>(node));
      break;
    // The folded Parameter type has no case here, as no node carries it.
    case NodeType::PathParameter:
    case NodeType::QueryParameter:
    case NodeType::HeaderParameter:
    case NodeType::CookieParameter:
      children.add(as<Parameter>(node).examples());
      children.add(as<Parameter>(node).schemaOrContent());
      break;
    case NodeType::Header:
      children.add(as<Header>(node).examples());
      children.add(as<Header>(node).schemaOrContent());
      break;
    case NodeType::RequestBody:
      children.addValues(as<RequestBody>(node).content());
      break;
    case NodeType::Responses:
      children.addValues(as<Responses>(node).responses());
      break;
    case NodeType::Response:
      children.addValues(as<Response>(node).headers());
      children.addValues(as<Response>(node).content());
      children.addValues(as<Response>(node).links());
      break;
    case NodeType::Link:
      children.add(as<Link>(node).server());
      break;
    case NodeType::Callback:
      children.addValues(as<Callback>(node).items());
      break;
    case NodeType::MediaType:
      children.add(as<MediaType>(node).schemaNode());
      children.add(as<MediaType>(node).examples());
      children.addValues(as<MediaType>(node).encodings());
      break;
    case NodeType::Encoding:
      children.addValues(as<Encoding>(node).headers());
      break;
    case NodeType::Tag:
      children.add(as<Tag>(node).externalDocs());
      break;
    case NodeType::Components:
      children.addChildrenOf(as<Components>(node));
      break;
    // The only security scheme with child nodes; the other kinds end in the default.
    case NodeType::OAuth2SecurityScheme:
      children.add(as<OAuth2SecurityScheme>(node).flows());
      break;
    case NodeType::OAuthFlows: {
      const auto& flows = as<OAuthFlows>(node);
      children.add(flows.implicit());
      children.add(flows.password());
      children.add(flows.clientCredentials());
      children.add(flows.authorizationCode());
      break;
    }
    case NodeType::Schema:
      children.addChildrenOf(as<Schema>(node));
      break;
    // Types without child nodes, such as Contact, Example or XML. A new type that has children
    // needs its own case above, or the walk passes over them silently.
    default:
      break;
  }
  // Last pushed is visited first.
  pending_.insert(pending_.end(), children_.rbegin(), children_.rend());
}

}  // namespace zarvane::openapi
