#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/node.h"
#include "openapi/src/node_map.h"

namespace zarvane::openapi {

class Components;
class ExternalDocumentation;
class Info;
class Operation;
class PathItem;
class Paths;
class Reference;
class SecurityRequirement;
class Server;
class Tag;

// The root of a document model. It keeps the operationId index from the events of the
// operations below it.
class OpenAPI : public Node {
 public:
  OpenAPI();
  ~OpenAPI() override;

  void handleEvent(NodeEvent& event) override;
  Operation* operationById(std::string_view id);
  const Operation* operationById(std::string_view id) const;

  const std::string& specVersion() const { return specVersion_; }
  void setSpecVersion(std::string version) { touch(); specVersion_ = std::move(version); }
  Info* info() { return info_.get(); }
  const Info* info() const { return info_.get(); }
  // The title and version of the Info.
  void setTitle(std::string title);
  void setVersion(std::string version);
  const std::optional<std::string>& jsonSchemaDialect() const { return jsonSchemaDialect_; }
  void setJsonSchemaDialect(std::string dialect) { touch(); jsonSchemaDialect_ = std::move(dialect); }
  void removeJsonSchemaDialect() { touch(); jsonSchemaDialect_.reset(); }
  Components* components() { return components_.get(); }
  const Components* components() const { return components_.get(); }
  Paths* paths() { return paths_.get(); }
  const Paths* paths() const { return paths_.get(); }

  const OwnedList<Server>& servers() const { return servers_; }
  Server* findServer(std::string_view url) const;
  Server* addServer(std::string url);
  void removeServerAt(std::size_t index);
  void clearServers();

  const OwnedList<SecurityRequirement>& securityRequirements() const { return security_; }
  SecurityRequirement* addSecurityRequirement();
  void removeSecurityRequirementAt(std::size_t index);
  void clearSecurityRequirements();

  const std::vector<std::unique_ptr<Tag>>& tags() const { return tags_; }
  Tag* findTag(std::string_view name);
  const Tag* findTag(std::string_view name) const;
  // No uniqueness check: duplicates are the linter's to report. A name operations list
  // without a declaration gets declared: they keep listing the same tag.
  Tag* addTag(std::string name);
  // The tags operations list that "tags" does not declare: OpenAPI does not ask for the
  // declaration, so they are the document's tags all the same, only not written in "tags".
  const std::vector<std::unique_ptr<Tag>>& undeclaredTags() const { return undeclaredTags_; }
  // The declared tag of that name, else the undeclared one, made on first use.
  Tag* operationTag(std::string_view name);
  void removeTagAt(std::size_t index);
  void clearTags();
  // Not stable.
  void sortTags(const std::function<bool(const Tag*, const Tag*)>& before);

  const NodeMap& webhooks() const { return webhooks_; }
  PathItem* webhook(std::string_view name);
  const PathItem* webhook(std::string_view name) const;
  Node* webhookNode(std::string_view name) { return findNode(webhooks_, name); }
  const Node* webhookNode(std::string_view name) const { return findNode(webhooks_, name); }
  // "Webhook already exists" for a taken name.
  PathItem* addWebhook(std::string_view name);
  // "Path already exists" for a taken name.
  Reference* addWebhookRef(std::string_view name, PathItem* target);
  Reference* addWebhookRef(std::string_view name, Reference* target);
  void removeWebhook(std::string_view name) { touch(); eraseKey(webhooks_, name); }
  void clearWebhooks() { touch(); webhooks_.clear(); }

  ExternalDocumentation* externalDocs() { return externalDocs_.get(); }
  const ExternalDocumentation* externalDocs() const { return externalDocs_.get(); }
  // "ExternalDocs already exists" when there is one.
  ExternalDocumentation* addExternalDocs(std::string url);
  void removeExternalDocs();

 private:
  // First, so that it is destroyed last: operations dying with the document still report
  // their removal to a live index.
  std::map<std::string, Operation*, std::less<>> operationIndex_;
  std::unique_ptr<Components> components_;
  std::string specVersion_ = "3.1.0";
  std::unique_ptr<Info> info_;
  std::optional<std::string> jsonSchemaDialect_;
  OwnedList<Server> servers_;
  std::unique_ptr<Paths> paths_;
  NodeMap webhooks_;
  OwnedList<SecurityRequirement> security_;
  std::vector<std::unique_ptr<Tag>> tags_;
  std::vector<std::unique_ptr<Tag>> undeclaredTags_;
  std::unique_ptr<ExternalDocumentation> externalDocs_;
};

// The document a node belongs to, or null for a node outside any: told by the root's node
// type, with no run-time type search, as readers ask for each tag and scheme they list.
OpenAPI* documentOf(Node* node);
const OpenAPI* documentOf(const Node* node);

}  // namespace zarvane::openapi
