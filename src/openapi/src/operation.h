#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/lazy_block.h"
#include "openapi/src/node.h"
#include "openapi/src/node_map.h"
#include "openapi/src/parameter.h"
#include "openapi/src/parameter_list.h"

namespace zarvane::openapi {

class Callback;
class ExternalDocumentation;
class Reference;
class RequestBody;
class Responses;
class SecurityRequirement;
class Server;
class Tag;

// One HTTP method of a path item. It reports its creation, its operationId changes and its
// destruction to its ancestors, which is how the document keeps its operationId index.
class Operation : public Node {
 public:
  explicit Operation(Node* parent);
  ~Operation() override;

  // Tags are the document's own Tag objects, listed by identity.
  const CompactArray<Tag*>& tags() const { return tags_; }
  // The document's tag of that name, declared or not, appended (even twice); null outside
  // a document.
  Tag* addTag(std::string_view name);
  bool hasTag(std::string_view name) const;
  bool hasTag(const Tag* tag) const;
  Tag* findTag(std::string_view name) const;
  void removeTag(std::size_t index);
  void clearTags() { touch(); tags_.clear(); }

  const std::optional<std::string>& summary() const { return summary_; }
  void setSummary(std::string text) { touch(); summary_ = std::move(text); }
  void removeSummary() { touch(); summary_.reset(); }
  const std::optional<std::string>& description() const { return description_; }
  void setDescription(std::string text) { touch(); description_ = std::move(text); }
  void removeDescription() { touch(); description_.reset(); }
  bool deprecated() const { return deprecated_; }
  void setDeprecated(bool value) { touch(); deprecated_ = value; }

  ExternalDocumentation* externalDocs() { return rare_ ? rare_->externalDocs.get() : nullptr; }
  const ExternalDocumentation* externalDocs() const { return viewBlock(rare_).externalDocs.get(); }
  // The present documentation, or a new one with the URL.
  ExternalDocumentation* addExternalDocs(std::string url);
  void removeExternalDocs();

  const std::optional<std::string>& operationId() const { return operationId_; }
  // "OperationId cannot be empty" for the empty text.
  void setOperationId(std::string id);
  void removeOperationId();

  const NodeList& parameters() const { return parameters_.entries(); }
  // std::out_of_range past the end; null for a reference without target.
  Parameter* parameter(std::size_t index);
  const Parameter* parameter(std::size_t index) const;
  Parameter* parameter(std::string_view name, Parameter::Location location);
  const Parameter* parameter(std::string_view name, Parameter::Location location) const;
  // Each refuses a name already present at the location with "Parameter already exists".
  PathParameter* addPathParameter(std::string name);
  QueryParameter* addQueryParameter(std::string name);
  HeaderParameter* addHeaderParameter(std::string name);
  CookieParameter* addCookieParameter(std::string name);
  Reference* addParameterRef(Parameter* target);
  Reference* addParameterRef(Reference* target);
  void removeParameter(std::size_t index);
  void clearParameters() { touch(); parameters_.clear(); }
  // The operation's own parameters, then the path item's that none of them overrides.
  std::vector<Parameter*> effectiveParameters() const;
  // An effective parameter with the node whose list holds it (the operation or its path
  // item) and its place in that list.
  struct HeldParameter {
    Parameter* parameter;
    const Node* holder;
    std::size_t index;
  };
  // The effective parameters, each with where it is held.
  std::vector<HeldParameter> heldEffectiveParameters() const;

  const Node* requestBodyNode() const { return requestBody_.get(); }
  RequestBody* requestBody();
  const RequestBody* requestBody() const;
  // The body in the slot (resolved), a new inline body when the slot is empty.
  RequestBody* setRequestBody();
  Reference* setRequestBodyRef(RequestBody* target);
  Reference* setRequestBodyRef(Reference* target);
  void removeRequestBody() { touch(); requestBody_.reset(); }

  Responses* responses() { return responses_.get(); }
  const Responses* responses() const { return responses_.get(); }

  const NodeMap& callbacks() const { return viewBlock(rare_).callbacks; }
  Callback* callback(std::string_view name);
  const Callback* callback(std::string_view name) const;
  Node* callbackNode(std::string_view name) { return findNode(callbacks(), name); }
  const Node* callbackNode(std::string_view name) const { return findNode(callbacks(), name); }
  // "Callback already exists" for a taken name.
  Callback* addCallback(std::string_view name);
  Reference* addCallbackRef(std::string_view name, Callback* target);
  Reference* addCallbackRef(std::string_view name, Reference* target);
  void removeCallback(std::string_view name) { touch(); eraseKey(makeBlock(rare_).callbacks, name); }
  void clearCallbacks() { touch(); makeBlock(rare_).callbacks.clear(); }

  // True: the document-level requirements apply. False: the operation's own list does,
  // and an empty list means that it needs no security.
  bool inheritsSecurity() const { return inheritsSecurity_; }
  // True also drops the operation's own requirements.
  void setInheritsSecurity(bool value);
  const OwnedList<SecurityRequirement>& securityRequirements() const {
    return viewBlock(rare_).security;
  }
  // Appends an empty requirement and stops inheriting.
  SecurityRequirement* addSecurityRequirement();
  void removeSecurityRequirement(std::size_t index);
  void clearSecurityRequirements();

  const OwnedList<Server>& servers() const { return viewBlock(rare_).servers; }
  Server* addServer(std::string url);
  void removeServer(std::size_t index);
  void clearServers();

 private:
  void requireNewParameter(std::string_view name, Parameter::Location location) const;
  template <typename T>
  T* addParameter(std::string name, Parameter::Location location);
  Reference* addParameterReference(Node* target);

  // What most operations lack, in a block made on first use.
  struct Rare : ModelMemory {
    std::unique_ptr<ExternalDocumentation> externalDocs;
    NodeMap callbacks;
    OwnedList<SecurityRequirement> security;
    OwnedList<Server> servers;
    Rare();
    ~Rare();
  };

  CompactArray<Tag*> tags_;
  RareText summary_;
  RareText description_;
  std::optional<std::string> operationId_;
  ParameterList parameters_;
  std::unique_ptr<Node> requestBody_;
  std::unique_ptr<Responses> responses_;
  bool deprecated_ = false;
  bool inheritsSecurity_ = true;
  std::unique_ptr<Rare> rare_;
};

}  // namespace zarvane::openapi
