/*
 * Walks the parameters and reports those whose description fails the shared length check, naming
 * the parameter in the issue.
 */
#include "openapi_lint/src/rules/parameter_description_defined.h"

#include "openapi/src/parameter.h"
#include "openapi_lint/src/rule_helpers.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

class ParameterDescriptionDefinedHandler : public RuleHandler<Rule> {
 public:
  // The rule arrives as a plain Rule reference, so the limit is handed over beside it.
  ParameterDescriptionDefinedHandler(const Rule& rule, Context& context, const number::Number& minLength)
      : RuleHandler(rule, context), minLength(minLength) {}
  using RuleHandler::handle;

  // A shared parameter is met once, at its definition, however many operations use it.
  void handle(const openapi::Parameter* parameter) override {
    if (!isDisabled(parameter) && !isValidDescription(parameter->description(), minLength)) {
      addIssue("Parameter '" + parameter->name() + "' has no meaningful description", parameter);
    }
  }

 private:
  // Borrowed from the rule, which has to live as long as the handler.
  const number::Number& minLength;
};

}  // namespace

// Takes effect for walks started afterwards; without this call the limit stays at 10.
void ParameterDescriptionDefined::setOptions(const jv::JV* options) {
  minLength = descriptionLengthOption(options, Id);
}

void ParameterDescriptionDefined::run(Context& context) {
  ParameterDescriptionDefinedHandler(*this, context, minLength).walk();
}

}  // namespace zarvane::openapi_lint
