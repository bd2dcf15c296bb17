/*
 * Searches the response keys of each operation for one that stands for success and reports the
 * operation when none is found.
 */
#include "openapi_lint/src/rules/operation_success_response.h"

#include "openapi/src/operation.h"
#include "openapi/src/responses.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

class OperationSuccessResponseHandler : public RuleHandler<OperationSuccessResponse> {
 public:
  using RuleHandler::RuleHandler;

  void handle(const openapi::Operation* operation) override {
    if (isDisabled(operation)) return;
    for (const auto& entry : operation->responses()->responses()) {
      const std::string& key = entry.first;
      // Only the start of the key counts, so 201, 2XX and 302 all pass, while an operation with
      // just 400 and 500 is reported.
      if (key.starts_with('2') || key.starts_with('3') || key == "default") return;
    }
    addIssue("Operation must have at least one success response", operation);
  }
};

}  // namespace

void OperationSuccessResponse::run(Context& context) { OperationSuccessResponseHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
