#include "openapi_generator_doc_html/src/schema_usages.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

#include "openapi/src/media_type.h"
#include "openapi/src/node_visitor.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"

namespace zarvane::openapi_generator::doc_html {

using openapi::Node;
using openapi::NodeType;
using openapi::Operation;
using openapi::Schema;

bool OperationInfoOrder::operator()(const openapi::OperationInfo& left, const openapi::OperationInfo& right) const {
  if (left.path != right.path) return left.path < right.path;
  return static_cast<std::uint32_t>(left.method) < static_cast<std::uint32_t>(right.method);
}

// One step of a walk from a node: what it adds to the items found, if anything, and the nodes
// to go on to. Outside the anonymous namespace, as the members of SchemaUsages hold steps.
template <typename Item>
struct ClosureStep {
  const Item* item = nullptr;
  std::vector<const Node*> next;
};

namespace {

void addOperation(const Operation* operation, UsageSet& usages) {
  if (auto record = openapi::operationInfo(operation)) usages.insert(std::move(*record));
}

// One step of the climb from a node: the operation it ends at, if any, else the nodes to
// climb on from (its parent and, at every node passed, the parents of the references that
// point at it).
using ClimbStep = ClosureStep<Operation>;

ClimbStep climbStep(const Node* node) {
  if (node->nodeType() == NodeType::Operation) return {static_cast<const Operation*>(node), {}};
  const Node* parent = node->parent();
  if (parent == nullptr) return {};
  if (parent->nodeType() == NodeType::Operation) return {static_cast<const Operation*>(parent), {}};
  ClimbStep step{nullptr, {parent}};
  for (const openapi::Reference* reference : node->references()) {
    if (reference->parent() != nullptr) step.next.push_back(reference->parent());
  }
  return step;
}

}  // namespace

void collectUsages(const Node* node, UsageSet& usages, VisitedNodes& visited) {
  // A work list instead of recursion, as chains of references are as long as the document
  // makes them.
  std::vector<const Node*> pending{node};
  while (!pending.empty()) {
    const Node* current = pending.back();
    pending.pop_back();
    if (current == nullptr || !visited.insert(current).second) continue;
    ClimbStep step = climbStep(current);
    if (step.item != nullptr) addOperation(step.item, usages);
    pending.insert(pending.end(), step.next.begin(), step.next.end());
  }
}

void collectSchemaUsages(const Schema* schema, UsageSet& usages) {
  VisitedNodes visited;
  collectUsages(schema, usages, visited);
}

namespace {

void addContentSchemas(const openapi::Content& content, SchemaSet& schemas) {
  for (const auto& [name, mediaType] : content) schemas.insert(mediaType->schema());
}

// The schemas the operation's own parts name, before following them further.
SchemaSet directSchemas(const Operation* operation) {
  SchemaSet schemas;
  for (const openapi::Parameter* parameter : operation->effectiveParameters()) {
    // A parameter given with "content" is described by its media type's schema.
    if (parameter != nullptr) schemas.insert(parameter->schemaOrContent().effectiveSchema());
  }
  if (const openapi::RequestBody* body = operation->requestBody()) addContentSchemas(body->content(), schemas);
  if (const openapi::Responses* responses = operation->responses()) {
    for (const auto& [status, node] : responses->responses()) {
      if (const auto* response = openapi::resolveAs<const openapi::Response>(node.get())) {
        addContentSchemas(response->content(), schemas);
      }
    }
  }
  schemas.erase(nullptr);
  return schemas;
}

}  // namespace

void collectOperationResourceUsage(const openapi::OperationInfo& operation, ResourceUsageSet& usages) {
  const auto* document = dynamic_cast<const openapi::OpenAPI*>(operation.operation->root());
  const std::vector<SiteResource> components = siteResources(document, {});
  SchemaUsages(components).addResourcesShown(operation, usages);
}

// The items every node leads to, worked out by one depth-first walk (Tarjan's, without
// recursion) over the nodes not met before: the nodes that lead to each other, through
// references that lead back, share one set, completed once every set they lead on to is.
template <typename Item>
class Closure {
 public:
  using Step = std::function<ClosureStep<Item>(const Node*)>;

  explicit Closure(Step step) : step_(std::move(step)) {}

  // Sorted by address, without repeats.
  const std::vector<const Item*>& items(const Node* start);

 private:
  struct Open {
    std::size_t order;
    std::size_t low;
    ClosureStep<Item> step;
    std::size_t nextTaken = 0;
  };
  void complete(const Node* node);

  Step step_;
  // The items each completed node leads to, as an index into sets.
  std::unordered_map<const Node*, std::size_t> setOf_;
  // Each sorted by address, without repeats; the first one empty.
  std::vector<std::vector<const Item*>> sets_{{}};
  std::unordered_map<const Node*, Open> open_;
  std::vector<const Node*> walk_;
  std::vector<const Node*> uncompleted_;
  std::size_t order_ = 0;
};

template <typename Item>
const std::vector<const Item*>& Closure<Item>::items(const Node* start) {
  const auto enter = [this](const Node* node) {
    open_.emplace(node, Open{order_, order_, step_(node)});
    ++order_;
    walk_.push_back(node);
    uncompleted_.push_back(node);
  };
  if (!setOf_.contains(start)) enter(start);
  while (!walk_.empty()) {
    const Node* node = walk_.back();
    Open& state = open_.at(node);
    if (state.nextTaken < state.step.next.size()) {
      const Node* next = state.step.next[state.nextTaken++];
      if (setOf_.contains(next)) continue;
      if (const auto found = open_.find(next); found != open_.end()) {
        state.low = std::min(state.low, found->second.order);
      } else {
        enter(next);
      }
      continue;
    }
    walk_.pop_back();
    const std::size_t low = state.low;
    if (low == state.order) complete(node);
    if (!walk_.empty()) {
      Open& caller = open_.at(walk_.back());
      caller.low = std::min(caller.low, low);
    }
  }
  return sets_[setOf_.at(start)];
}

// node heads a group of nodes that lead to each other: they share the set of their own
// items and of every set they lead on to.
template <typename Item>
void Closure<Item>::complete(const Node* node) {
  std::vector<const Node*> members;
  std::vector<const Item*> items;
  std::vector<std::size_t> reachedSets;
  do {
    members.push_back(uncompleted_.back());
    uncompleted_.pop_back();
    const Open& member = open_.at(members.back());
    if (member.step.item != nullptr) items.push_back(member.step.item);
    for (const Node* next : member.step.next) {
      if (const auto found = setOf_.find(next); found != setOf_.end() && found->second != 0) {
        reachedSets.push_back(found->second);
      }
    }
  } while (members.back() != node);
  std::sort(reachedSets.begin(), reachedSets.end());
  reachedSets.erase(std::unique(reachedSets.begin(), reachedSets.end()), reachedSets.end());
  std::size_t set = 0;
  if (items.empty() && reachedSets.size() == 1) {
    set = reachedSets.front();  // most nodes only pass a set they lead to on: share it
  } else if (!items.empty() || !reachedSets.empty()) {
    for (const std::size_t reached : reachedSets) items.insert(items.end(), sets_[reached].begin(), sets_[reached].end());
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    set = sets_.size();
    sets_.push_back(std::move(items));
  }
  for (const Node* member : members) {
    setOf_.emplace(member, set);
    open_.erase(member);
  }
}

// What every node climbs to.
struct SchemaUsages::Climb : Closure<Operation> {
  Climb() : Closure(climbStep) {}
};

// Every resource's schema with the names it is listed under; and the resources each schema
// reaches, itself included, directly or through subschemas and references: worked out once
// for the run however many operations reach the same schemas.
struct SchemaUsages::Components {
  explicit Components(const std::vector<SiteResource>& resources)
      : reach([this](const Node* node) { return reachStep(node); }) {
    for (const auto& [schema, name] : resources) names[schema].push_back(name);
  }

  // The schema if it is a resource, and the schemas a walk goes on to from it.
  ClosureStep<Schema> reachStep(const Node* node) const {
    const auto* schema = static_cast<const Schema*>(node);
    ClosureStep<Schema> step;
    if (names.contains(schema)) step.item = schema;
    std::vector<const Node*> children;
    openapi::schemaChildren(*schema, children);
    for (const Node* child : children) {
      if (child->nodeType() == NodeType::Schema) step.next.push_back(child);
    }
    return step;
  }

  std::unordered_map<const Schema*, std::vector<std::string>> names;
  Closure<Schema> reach;
};

SchemaUsages::SchemaUsages(const std::vector<SiteResource>& resources)
    : resources_(resources), climb_(std::make_unique<Climb>()) {}

SchemaUsages::~SchemaUsages() = default;

void SchemaUsages::addOperationsShowing(const Schema* schema, UsageSet& usages) {
  if (schema == nullptr) return;
  for (const Operation* operation : climb_->items(schema)) addOperation(operation, usages);
}

void SchemaUsages::addResourcesShown(const openapi::OperationInfo& operation, ResourceUsageSet& usages) {
  if (!components_) components_ = std::make_unique<Components>(resources_);
  for (const Schema* start : directSchemas(operation.operation)) {
    for (const Schema* schema : components_->reach.items(start)) {
      for (const std::string& name : components_->names.at(schema)) usages.emplace(name, schema);
    }
  }
}

}  // namespace zarvane::openapi_generator::doc_html
