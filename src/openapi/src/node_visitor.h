#pragma once

#include <cstddef>
#include <vector>

#include "openapi/src/model_fwd.h"

namespace zarvane::openapi {

// Receives every node of a walk: the typed handle of its class (parameter, security-scheme
// and flow kinds arrive at their base class), then handleNode. Each does nothing by default.
class NodeVisitHandler {
 public:
  virtual ~NodeVisitHandler() = default;
  virtual void handle(const OpenAPI*) {}
  virtual void handle(const Info*) {}
  virtual void handle(const Contact*) {}
  virtual void handle(const License*) {}
  virtual void handle(const Server*) {}
  virtual void handle(const ServerVariable*) {}
  virtual void handle(const Paths*) {}
  virtual void handle(const PathItem*) {}
  virtual void handle(const Components*) {}
  virtual void handle(const Schema*) {}
  virtual void handle(const Responses*) {}
  virtual void handle(const Response*) {}
  virtual void handle(const Parameter*) {}
  virtual void handle(const Example*) {}
  virtual void handle(const RequestBody*) {}
  virtual void handle(const Header*) {}
  virtual void handle(const SecurityScheme*) {}
  virtual void handle(const Link*) {}
  virtual void handle(const Callback*) {}
  virtual void handle(const Operation*) {}
  virtual void handle(const ExternalDocumentation*) {}
  virtual void handle(const Tag*) {}
  virtual void handle(const SecurityRequirement*) {}
  virtual void handle(const Encoding*) {}
  virtual void handle(const MediaType*) {}
  virtual void handle(const OAuthFlows*) {}
  virtual void handle(const OAuthFlow*) {}
  virtual void handle(const Discriminator*) {}
  virtual void handle(const XML*) {}
  virtual void handleNode(const Node*) {}
  // Whether the walk goes on to the children of the node just handled.
  virtual bool walksInto(const Node*) { return true; }
};

// Walks nodes in the fixed order, following references, handling every node once: a node
// met again (through another reference or path, or a schema that refers to itself) is
// neither handled nor walked again. The walk keeps its own stack, so deep documents cannot
// exhaust the call stack.
class NodeVisitor {
 public:
  explicit NodeVisitor(NodeVisitHandler& handler) : handler_(handler) {}
  virtual ~NodeVisitor() = default;

  // Handles the node and then walks its children; a Reference is visited at its target.
  void visit(const Node* node);
  // The holders are not nodes: only what they hold is visited.
  void visit(const Examples& examples);
  void visit(const SchemaOrMediaType& holder);
  // Hands a node not yet handled to the handler; false when it was handled before.
  bool doHandle(const Node* node);

 private:
  void walk();
  // Schedules the children of node, to be visited in their order.
  void scheduleChildren(const Node* node);

  // The nodes handled so far: an open-addressing table of pointers, as every node of a
  // document passes through it once per walk.
  class VisitedNodes {
   public:
    // False when the node was there already.
    bool insert(const Node* node);

   private:
    void grow();

    std::vector<const Node*> slots_;
    std::size_t count_ = 0;
  };

  NodeVisitHandler& handler_;
  VisitedNodes visited_;
  std::vector<const Node*> pending_;
  // The children of the node being walked, kept to save an allocation per node.
  std::vector<const Node*> children_;
};

void visitNodes(const OpenAPI* document, NodeVisitHandler& handler);

// The nodes a walk goes on to from the schema, in walk order, references resolved: its
// subschemas, then its discriminator, xml and externalDocs.
void schemaChildren(const Schema& schema, std::vector<const Node*>& children);

}  // namespace zarvane::openapi
