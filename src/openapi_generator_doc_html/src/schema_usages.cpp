#include "openapi_generator_doc_html/src/schema_usages.h"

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

void addOperation(const Node* node, UsageSet& usages) {
  if (auto record = openapi::operationInfo(static_cast<const Operation*>(node))) usages.insert(std::move(*record));
}

}  // namespace

void collectUsages(const Node* node, UsageSet& usages, VisitedNodes& visited) {
  // Walks still to climb, each from its own start: a work list instead of recursion, as
  // chains of references are as long as the document makes them.
  std::vector<const Node*> starts{node};
  while (!starts.empty()) {
    const Node* current = starts.back();
    starts.pop_back();
    while (current != nullptr && visited.insert(current).second) {
      if (current->nodeType() == NodeType::Operation) {
        addOperation(current, usages);
        break;
      }
      const Node* parent = current->parent();
      if (parent == nullptr) break;
      if (parent->nodeType() == NodeType::Operation) {
        addOperation(parent, usages);
        break;
      }
      for (const openapi::Reference* reference : current->references()) starts.push_back(reference->parent());
      current = parent;
    }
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
  SchemaSet reached = directSchemas(operation.operation);
  // The visitor walks each start's subschemas and references with its own stack; the starts
  // are copied first, as the handler adds to the set being closed.
  const std::vector<const Schema*> starts(reached.begin(), reached.end());
  SchemaVisitHandler handler(&reached);
  openapi::NodeVisitor visitor(handler);
  for (const Schema* schema : starts) visitor.visit(schema);

  const auto* document = dynamic_cast<const openapi::OpenAPI*>(operation.operation->root());
  const openapi::Components* components = document ? document->components() : nullptr;
  if (components == nullptr) return;
  for (const auto& [name, node] : components->schemas()) {
    const auto* schema = openapi::resolveAs<const Schema>(node.get());
    if (schema != nullptr && reached.contains(schema)) usages.emplace(name, schema);
  }
}

}  // namespace zarvane::openapi_generator::doc_html
