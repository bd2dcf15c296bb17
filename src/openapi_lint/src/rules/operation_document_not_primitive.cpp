#include "openapi_lint/src/rules/operation_document_not_primitive.h"

#include <unordered_map>
#include <vector>

#include "openapi/src/media_type.h"
#include "openapi/src/operation.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

using openapi::Schema;

// Shared bodies are checked, and reported, once for each operation that uses them.
class OperationDocumentNotPrimitiveHandler : public RuleHandler<OperationDocumentNotPrimitive> {
 public:
  using RuleHandler::RuleHandler;

  void handle(const openapi::Operation* operation) override {
    if (isDisabled(operation)) return;
    if (const openapi::RequestBody* body = operation->requestBody()) checkContent(body->content());
    for (const auto& entry : operation->responses()->responses()) {
      if (const auto* response = openapi::resolveAs<const openapi::Response>(entry.second.get())) {
        checkContent(response->content());
      }
    }
  }

  // A schema with several types passes when one of them is object or array; no schema, or
  // one without a type, says nothing of the body's shape and is reported.
  void check(const openapi::MediaType* mediaType) {
    const Schema* schema = mediaType->schema();
    if (schema == nullptr || !isStructured(schema)) {
      addIssue("Operation request or response body is not an object or array", mediaType);
    }
  }

 private:
  void checkContent(const openapi::Content& content) {
    for (const auto& entry : content) check(entry.second.get());
  }

  // The schema an alias leads to: a schema without a type of its own, written as a "$ref",
  // takes its type from there. Null for any other schema.
  const Schema* aliasTarget(const Schema* schema) const {
    if (schema->typeCount() > 0) return nullptr;
    return schema->ownReferenceTarget();
  }

  // Whether the schema, or the end of the chain of aliases it starts, has the type object or
  // array. A chain that comes back on itself names no type to fault and passes. Each alias
  // is followed once a walk, however many bodies lead to it.
  bool isStructured(const Schema* schema) {
    std::vector<const Schema*> followed;
    bool structured = false;
    for (const Schema* at = schema;;) {
      const Schema* target = aliasTarget(at);
      if (target == nullptr) {
        structured = at->hasType(openapi::SchemaType::Object) || at->hasType(openapi::SchemaType::Array);
        break;
      }
      // Entered as passing while its chain is followed, so that meeting it again ends a cycle.
      const auto [known, added] = aliasVerdicts_.try_emplace(at, true);
      if (!added) {
        structured = known->second;
        break;
      }
      followed.push_back(at);
      at = target;
    }
    for (const Schema* alias : followed) aliasVerdicts_[alias] = structured;
    return structured;
  }

  std::unordered_map<const Schema*, bool> aliasVerdicts_;
};

}  // namespace

void OperationDocumentNotPrimitive::run(Context& context) {
  OperationDocumentNotPrimitiveHandler(*this, context).walk();
}

}  // namespace zarvane::openapi_lint
