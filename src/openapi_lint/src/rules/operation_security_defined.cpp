#include "openapi_lint/src/rules/operation_security_defined.h"

#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

class OperationSecurityDefinedHandler : public RuleHandler<Rule> {
 public:
  using RuleHandler::RuleHandler;
  using RuleHandler::handle;

  // The walk meets the root before any operation.
  void handle(const openapi::OpenAPI* root) override {
    documentRequiresSecurity = !root->securityRequirements().empty();
  }

  // One empty requirement (anyone may call) is a requirement; an empty list is none.
  void handle(const openapi::Operation* operation) override {
    if (documentRequiresSecurity || !operation->securityRequirements().empty() || isDisabled(operation)) return;
    addIssue("Security requirement is not defined", operation);
  }

 private:
  bool documentRequiresSecurity = false;
};

}  // namespace

void OperationSecurityDefined::run(Context& context) { OperationSecurityDefinedHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
