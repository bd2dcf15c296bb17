#include "openapi_lint/src/rules/operation_security_defined.h"

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/reader_result.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

class OperationSecurityDefinedHandler : public RuleHandler<Rule> {
 public:
  using RuleHandler::RuleHandler;
  using RuleHandler::handle;

  // The walk meets the root before any operation. An empty "security" list is the author's
  // explicit word that no authentication is needed, as much as a list of requirements.
  void handle(const openapi::OpenAPI* root) override {
    const jv::JV* source = context.readResult->doc ? context.readResult->doc->root() : nullptr;
    const jv::JV* security = source != nullptr && source->type() == jv::JV::Type::Object
                                 ? source->property("security")
                                 : nullptr;
    documentDeclaresSecurity = !root->securityRequirements().empty() ||
                               (security != nullptr && security->type() == jv::JV::Type::Array);
  }

  // An operation with a "security" list of its own, empty or not, has said what it needs.
  void handle(const openapi::Operation* operation) override {
    if (documentDeclaresSecurity || !operation->inheritsSecurity() || isDisabled(operation)) return;
    addIssue("Security requirement is not defined", operation);
  }

 private:
  bool documentDeclaresSecurity = false;
};

}  // namespace

void OperationSecurityDefined::run(Context& context) { OperationSecurityDefinedHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
