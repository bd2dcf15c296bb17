#include "openapi_lint/src/rules/operation_id_defined.h"

#include "openapi/src/operation.h"
#include "openapi_lint/src/rule_walk_handler.h"

namespace zarvane::openapi_lint {

namespace {

class OperationIdDefinedHandler : public RuleWalkHandler {
 public:
  using RuleWalkHandler::RuleWalkHandler;
  using RuleWalkHandler::handle;

  void handle(const openapi::Operation* operation) override {
    const auto& id = operation->operationId();
    if ((!id || id->empty()) && !disabledAt(operation)) report("Operation ID is not defined", operation);
  }
};

}  // namespace

void OperationIdDefined::run(Context& context) { OperationIdDefinedHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
