#include "openapi_generator_doc_html/src/schema_usages.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "openapi/src/components.h"
#include "openapi/src/media_type.h"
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

void SchemaVisitHandler::handle(const Schema* schema) { schemas_->insert(schema); }

namespace {

void addOperation(const Operation* operation, UsageSet& usages) {
  if (auto record = openapi::operationInfo(operation)) usages.insert(std::move(*record));
}

// One step of the climb from a node: the operation it ends at, if any, else the nodes to
// climb on from (its parent and, at every node passed, the parents of the references that
// point at it).
struct ClimbStep {
  const Operation* operation = nullptr;
  std::vector<const Node*> next;
};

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
    if (step.operation != nullptr) addOperation(step.operation, usages);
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

// The schemas reached, directly or through subschemas and references.
SchemaSet reachedSchemas(const Operation* operation) {
  SchemaSet reached = directSchemas(operation);
  // The visitor walks each start's subschemas and references with its own stack; the starts
  // are copied first, as the handler adds to the set being closed.
  const std::vector<const Schema*> starts(reached.begin(), reached.end());
  SchemaVisitHandler handler(&reached);
  openapi::NodeVisitor visitor(handler);
  for (const Schema* schema : starts) visitor.visit(schema);
  return reached;
}

}  // namespace

void collectOperationResourceUsage(const openapi::OperationInfo& operation, ResourceUsageSet& usages) {
  SchemaUsages().addResourcesShown(operation, usages);
}

// What every node climbs to, worked out by one depth-first walk (Tarjan's, without recursion)
// over the nodes not met before: the nodes that climb to each other, through references
// that lead back, share one set, completed once every set they climb on to is.
struct SchemaUsages::Climb {
  // The operations each completed node climbs to, as an index into sets.
  std::unordered_map<const Node*, std::size_t> setOf;
  // Each sorted by address, without repeats; the first one empty.
  std::vector<std::vector<const Operation*>> sets{{}};

  const std::vector<const Operation*>& operations(const Node* start);

 private:
  struct Open {
    std::size_t order;
    std::size_t low;
    ClimbStep step;
    std::size_t nextTaken = 0;
  };
  void complete(const Node* node);

  std::unordered_map<const Node*, Open> open_;
  std::vector<const Node*> walk_;
  std::vector<const Node*> uncompleted_;
  std::size_t order_ = 0;
};

const std::vector<const Operation*>& SchemaUsages::Climb::operations(const Node* start) {
  const auto enter = [this](const Node* node) {
    open_.emplace(node, Open{order_, order_, climbStep(node)});
    ++order_;
    walk_.push_back(node);
    uncompleted_.push_back(node);
  };
  if (!setOf.contains(start)) enter(start);
  while (!walk_.empty()) {
    const Node* node = walk_.back();
    Open& state = open_.at(node);
    if (state.nextTaken < state.step.next.size()) {
      const Node* next = state.step.next[state.nextTaken++];
      if (setOf.contains(next)) continue;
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
  return sets[setOf.at(start)];
}

// node heads a group of nodes that climb to each other: they share the set of their own
// operations and of every set they climb on to.
void SchemaUsages::Climb::complete(const Node* node) {
  std::vector<const Node*> members;
  std::vector<const Operation*> operations;
  std::vector<std::size_t> reachedSets;
  do {
    members.push_back(uncompleted_.back());
    uncompleted_.pop_back();
    const Open& member = open_.at(members.back());
    if (member.step.operation != nullptr) operations.push_back(member.step.operation);
    for (const Node* next : member.step.next) {
      if (const auto found = setOf.find(next); found != setOf.end() && found->second != 0) {
        reachedSets.push_back(found->second);
      }
    }
  } while (members.back() != node);
  std::sort(reachedSets.begin(), reachedSets.end());
  reachedSets.erase(std::unique(reachedSets.begin(), reachedSets.end()), reachedSets.end());
  std::size_t set = 0;
  if (operations.empty() && reachedSets.size() == 1) {
    set = reachedSets.front();  // most nodes only pass a parent's set on: share it
  } else if (!operations.empty() || !reachedSets.empty()) {
    for (const std::size_t reached : reachedSets) operations.insert(operations.end(), sets[reached].begin(), sets[reached].end());
    std::sort(operations.begin(), operations.end());
    operations.erase(std::unique(operations.begin(), operations.end()), operations.end());
    set = sets.size();
    sets.push_back(std::move(operations));
  }
  for (const Node* member : members) {
    setOf.emplace(member, set);
    open_.erase(member);
  }
}

// Every component schema, references resolved, with the keys it is listed under.
struct SchemaUsages::Components {
  explicit Components(const Node* anyNode) {
    const auto* document = dynamic_cast<const openapi::OpenAPI*>(anyNode->root());
    const openapi::Components* components = document ? document->components() : nullptr;
    if (components == nullptr) return;
    for (const auto& [name, node] : components->schemas()) {
      if (const auto* schema = openapi::resolveAs<const Schema>(node.get())) names[schema].push_back(name);
    }
  }

  std::unordered_map<const Schema*, std::vector<std::string>> names;
};

SchemaUsages::SchemaUsages() : climb_(std::make_unique<Climb>()) {}

SchemaUsages::~SchemaUsages() = default;

void SchemaUsages::addOperationsShowing(const Schema* schema, UsageSet& usages) {
  if (schema == nullptr) return;
  for (const Operation* operation : climb_->operations(schema)) addOperation(operation, usages);
}

void SchemaUsages::addResourcesShown(const openapi::OperationInfo& operation, ResourceUsageSet& usages) {
  if (!components_) components_ = std::make_unique<Components>(operation.operation);
  for (const Schema* schema : reachedSchemas(operation.operation)) {
    const auto found = components_->names.find(schema);
    if (found == components_->names.end()) continue;
    for (const std::string& name : found->second) usages.emplace(name, schema);
  }
}

}  // namespace zarvane::openapi_generator::doc_html
