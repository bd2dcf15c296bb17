#include "openapi_lint/src/rules/operation_document_not_primitive.h"

#include "openapi/src/media_type.h"
#include "openapi/src/operation.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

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
    const openapi::Schema* schema = mediaType->schema();
    if (schema == nullptr ||
        (!schema->hasType(openapi::SchemaType::Object) && !schema->hasType(openapi::SchemaType::Array))) {
      addIssue("Operation request or response body is not an object or array", mediaType);
    }
  }

 private:
  void checkContent(const openapi::Content& content) {
    for (const auto& entry : content) check(entry.second.get());
  }
};

}  // namespace

void OperationDocumentNotPrimitive::run(Context& context) {
  OperationDocumentNotPrimitiveHandler(*this, context).walk();
}

}  // namespace zarvane::openapi_lint
