/*
 * Walks the operations and reports those whose description fails the shared length check, using a
 * limit that the options can replace before the run.
 */
#include "openapi_lint/src/rules/operation_description_defined.h"

#include "openapi/src/operation.h"
#include "openapi_lint/src/rule_helpers.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

class OperationDescriptionDefinedHandler : public RuleHandler<Rule> {
 public:
  OperationDescriptionDefinedHandler(const Rule& rule, Context& context, const number::Number& minLength)
      : RuleHandler(rule, context), minLength(minLength) {}
  using RuleHandler::handle;

  void handle(const openapi::Operation* operation) override {
    if (!isDisabled(operation) && !isValidDescription(operation->description(), minLength)) {
      addIssue("Operation has no meaningful description", operation);
    }
  }

 private:
  // Refers to the rule's own member, so the handler must not outlive the rule; run keeps it for a
  // single walk.
  const number::Number& minLength;
};

}  // namespace

// Without this call the limit stays at 10.
void OperationDescriptionDefined::setOptions(const jv::JV* options) {
  minLength = descriptionLengthOption(options, Id);
}

void OperationDescriptionDefined::run(Context& context) {
  OperationDescriptionDefinedHandler(*this, context, minLength).walk();
}

}  // namespace zarvane::openapi_lint
