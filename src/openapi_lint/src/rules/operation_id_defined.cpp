/*
 * Walks the document and reports operations whose id is absent or empty.
 */
#include "openapi_lint/src/rules/operation_id_defined.h"

#include "openapi/src/operation.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

class OperationIdDefinedHandler : public RuleHandler<Rule> {
 public:
  using RuleHandler::RuleHandler;
  using RuleHandler::handle;

  void handle(const openapi::Operation* operation) override {
    const auto& id = operation->operationId();
    // The absent case is tested first because only an id that is present may be asked whether it
    // is empty.
    if ((!id || id->empty()) && !isDisabled(operation)) addIssue("Operation ID is not defined", operation);
  }
};

}  // namespace

void OperationIdDefined::run(Context& context) { OperationIdDefinedHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
