#include "openapi_lint/src/rules/operation_tags_defined.h"

#include "openapi/src/operation.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

class OperationTagsDefinedHandler : public RuleHandler<Rule> {
 public:
  using RuleHandler::RuleHandler;
  using RuleHandler::handle;

  // The model keeps only the tags the document declares, so a tag named but never declared
  // counts for nothing.
  void handle(const openapi::Operation* operation) override {
    if (operation->tags().empty() && !isDisabled(operation)) addIssue("Operation has no tags defined", operation);
  }
};

}  // namespace

void OperationTagsDefined::run(Context& context) { OperationTagsDefinedHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
