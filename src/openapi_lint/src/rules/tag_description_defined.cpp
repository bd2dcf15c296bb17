/*
 * Checks the description of each tag in the model against the configured minimum length and
 * reports the failing ones at the tag itself; a disable list at the document root silences the
 * whole rule.
 */
#include "openapi_lint/src/rules/tag_description_defined.h"

#include "openapi/src/open_api.h"
#include "openapi/src/tag.h"
#include "openapi_lint/src/rule_helpers.h"

namespace zarvane::openapi_lint {

void TagDescriptionDefined::setOptions(const jv::JV* options) { minLength = descriptionLengthOption(options, Id); }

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
