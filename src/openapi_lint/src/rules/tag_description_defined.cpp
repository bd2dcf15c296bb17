#include "openapi_lint/src/rules/tag_description_defined.h"

#include "jv/src/jv.h"
#include "openapi/src/open_api.h"
#include "openapi/src/tag.h"
#include "openapi_lint/src/rule_helpers.h"

namespace zarvane::openapi_lint {

void TagDescriptionDefined::setOptions(const jv::JV* options) {
  if (options == nullptr || options->type() == jv::JV::Type::Null) {
    throw RuleConfigurationError("Options must not be null", Id);
  }
  if (options->type() == jv::JV::Type::String) {
    throw RuleConfigurationError("Minimal description length must be a number", Id);
  }
  if (options->type() != jv::JV::Type::Number) {
    throw RuleConfigurationError("Options must be a string or an object", Id);
  }
  // Checked before it is taken, so that a rejected value leaves the previous one in force.
  if (options->number().compare(0LL) <= 0) {
    throw RuleConfigurationError("Minimal description length must be a positive number", Id);
  }
  minLength = options->number();
}

void TagDescriptionDefined::run(Context& context) {
  const openapi::OpenAPI& model = context.model();
  if (isDisabled(&model)) return;
  for (const auto& tag : model.tags()) {
    if (!isValidDescription(tag->description(), minLength)) {
      addIssue(context, "Tag '" + tag->name() + "' has no meaningful description defined", tag.get());
    }
  }
}

}  // namespace zarvane::openapi_lint
