/*
 * Implements the document root: it owns the top-level parts, edits its lists and maps, and answers
 * lookups by operation id, tag name and server URL. Operation events arrive at handleEvent, which
 * keeps the id index that operationById reads. Tags live in two lists, declared and undeclared,
 * and a tag moves from the second to the first when it gets declared. Mutators call touch() first,
 * before any check that may throw.
 */
#include "openapi/src/open_api.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "openapi/src/components.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/info.h"
#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi/src/security_requirement.h"
#include "openapi/src/server.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi {

namespace {

// Operations with no id or an empty one stay out of the index. The check also guards the
// dereferences in handleEvent.
bool indexable(const std::optional<std::string>& id) { return id && !id->empty(); }

}  // namespace

// The null parent makes this node a root. Components, Info and Paths are created here and never
// reset, so their getters do not return null. They receive this before the later members exist, so
// their constructors must not reach into those.
OpenAPI::OpenAPI()
    : Node(nullptr, NodeType::OpenAPI),
      components_(std::make_unique<Components>(this)),
      info_(std::make_unique<Info>(this)),
      paths_(std::make_unique<Paths>(this)) {}

OpenAPI::~OpenAPI() = default;

void OpenAPI::handleEvent(NodeEvent& event) {
  std::visit(
      [this](auto& record) {
        using Record = std::decay_t<decltype(record)>;
        if constexpr (std::is_same_v<Record, OperationAddedEvent>) {
          const auto& id = record.operation->operationId();
          if (indexable(id)) {
            // emplace does not overwrite: an id already indexed keeps its earlier operation.
            operationIndex_.emplace(*id, record.operation);
          }
        } else if constexpr (std::is_same_v<Record, OperationRemovedEvent>) {
          if (indexable(record.operationId)) {
            operationIndex_.erase(*record.operationId);
          }
        } else {
          // Handles an id change. The old id goes first: if old and new were both "listPets",
          // emplacing first would do nothing and the erase would then drop the entry. Any further
          // event type would also land in this branch, and would compile only with these same
          // fields.
          if (indexable(record.oldOperationId)) {
            operationIndex_.erase(*record.oldOperationId);
          }
          if (indexable(record.newOperationId)) {
            operationIndex_.emplace(*record.newOperationId, record.operation);
          }
        }
      },
      event);
}

// Null for an unknown id, and for an empty one, as that is never indexed.
Operation* OpenAPI::operationById(std::string_view id) {
  auto found = operationIndex_.find(id);
  return found == operationIndex_.end() ? nullptr : found->second;
}

const Operation* OpenAPI::operationById(std::string_view id) const {
  return const_cast<OpenAPI*>(this)->operationById(id);
}

void OpenAPI::setTitle(std::string title) { touch(); info_->setTitle(std::move(title)); }

void OpenAPI::setVersion(std::string version) { touch(); info_->setVersion(std::move(version)); }

Server* OpenAPI::findServer(std::string_view url) const {
  // Exact text comparison, first match wins: "/v1" and "/v1/" are different servers.
  auto found =
      std::find_if(servers_.begin(), servers_.end(), [url](const auto& server) { return server->url() == url; });
  return found == servers_.end() ? nullptr : found->get();
}

Server* OpenAPI::addServer(std::string url) {
  touch();
  // URLs are not checked for duplicates. The list holds pointers, so servers handed out earlier
  // stay valid as it grows.
  servers_.push_back(std::make_unique<Server>(this, std::move(url)));
  return servers_.back().get();
}

void OpenAPI::removeServerAt(std::size_t index) { touch(); eraseAt(servers_, index); }

void OpenAPI::clearServers() { touch(); servers_.clear(); }

SecurityRequirement* OpenAPI::addSecurityRequirement() {
  touch();
  security_.push_back(std::make_unique<SecurityRequirement>(this));
  return security_.back().get();
}

void OpenAPI::removeSecurityRequirementAt(std::size_t index) { touch(); eraseAt(security_, index); }

void OpenAPI::clearSecurityRequirements() { touch(); security_.clear(); }

OpenAPI* documentOf(Node* node) {
  Node* root = node->root();
  // The node type is checked before the cast because a detached subtree has some other node as its
  // root. The node itself must not be null.
  return root->nodeType() == NodeType::OpenAPI ? static_cast<OpenAPI*>(root) : nullptr;
}

const OpenAPI* documentOf(const Node* node) { return documentOf(const_cast<Node*>(node)); }

// Searches declared tags only and returns the first of several with the same name.
Tag* OpenAPI::findTag(std::string_view name) {
  auto found = std::find_if(tags_.begin(), tags_.end(), [name](const auto& tag) { return tag->name() == name; });
  return found == tags_.end() ? nullptr : found->get();
}

const Tag* OpenAPI::findTag(std::string_view name) const { return const_cast<OpenAPI*>(this)->findTag(name); }

Tag* OpenAPI::addTag(std::string name) {
  touch();
  auto undeclared = std::find_if(undeclaredTags_.begin(), undeclaredTags_.end(),
                                 [&name](const auto& tag) { return tag->name() == name; });
  if (undeclared != undeclaredTags_.end()) {
    // Moves the Tag object itself, so pointers from operationTag("pets") stay valid after
    // addTag("pets"). The emptied slot must be erased at once, since the searches dereference
    // every entry. A second addTag("pets") finds nothing undeclared and appends a new tag.
    tags_.push_back(std::move(*undeclared));
    undeclaredTags_.erase(undeclared);
  } else {
    tags_.push_back(Tag::create(this, std::move(name)));
  }
  return tags_.back().get();
}

Tag* OpenAPI::operationTag(std::string_view name) {
  if (Tag* declared = findTag(name)) {
    return declared;
  }
  auto undeclared = std::find_if(undeclaredTags_.begin(), undeclaredTags_.end(),
                                 [name](const auto& tag) { return tag->name() == name; });
  if (undeclared != undeclaredTags_.end()) {
    return undeclared->get();
  }
  // The only place that adds an undeclared tag, reached after both lists were searched, so
  // repeated calls with one name get the same tag. Unlike addTag, it does not call touch().
  undeclaredTags_.push_back(Tag::create(this, std::string(name)));
  return undeclaredTags_.back().get();
}

void OpenAPI::removeTagAt(std::size_t index) { touch(); eraseAt(tags_, index); }

// Destroys the declared tags only; undeclaredTags_ is left as it is.
void OpenAPI::clearTags() { touch(); tags_.clear(); }

// before must be a strict ordering, false for equal tags; a "<=" comparison breaks std::sort. Only
// the owning pointers change places, so Tag pointers stay valid.
void OpenAPI::sortTags(const std::function<bool(const Tag*, const Tag*)>& before) {
  touch();
  std::sort(tags_.begin(), tags_.end(),
            [&before](const auto& left, const auto& right) { return before(left.get(), right.get()); });
}

PathItem* OpenAPI::webhook(std::string_view name) { return findResolved<PathItem>(webhooks_, name); }

const PathItem* OpenAPI::webhook(std::string_view name) const { return findResolved<const PathItem>(webhooks_, name); }

PathItem* OpenAPI::addWebhook(std::string_view name) {
  touch();
  return addNewEntry<PathItem>(webhooks_, name, this, "Webhook already exists");
}

Reference* OpenAPI::addWebhookRef(std::string_view name, PathItem* target) {
  touch();
  return addReferenceEntry(webhooks_, name, target, this, "Path already exists");
}

// Lets a webhook refer to an entry that is itself a Reference; the other overload takes the
// PathItem directly.
Reference* OpenAPI::addWebhookRef(std::string_view name, Reference* target) {
  touch();
  return addReferenceEntry(webhooks_, name, target, this, "Path already exists");
}

ExternalDocumentation* OpenAPI::addExternalDocs(std::string url) {
  touch();
  // An existing entry is kept, not replaced: call removeExternalDocs first to set another URL.
  if (externalDocs_) {
    throw std::runtime_error("ExternalDocs already exists");
  }
  externalDocs_ = ExternalDocumentation::create(this, std::move(url));
  return externalDocs_.get();
}

void OpenAPI::removeExternalDocs() { touch(); externalDocs_.reset(); }

}  // namespace zarvane::openapi
