/*
 * Validates the raw JSON tree, not the model read from it, and turns the validator's findings into
 * issues at the offending values.
 */
#include "openapi_lint/src/rules/json_schema_validation.h"

#include <set>
#include <string_view>
#include <utility>

#include "jv/src/jv_doc.h"
#include "jv_schema/src/built_in_schemas.h"
#include "jv_schema/src/jv_schema.h"
#include "jv_schema/src/jv_validation_result.h"
#include "openapi/src/open_api.h"
#include "openapi/src/reader_result.h"

namespace zarvane::openapi_lint {

void JSONSchemaValidation::run(Context& context) {
  const openapi::OpenAPI& model = context.model();
  // Version 3.0.3 selects the 3.0 schema; any text that does not begin with 3.0, such as 3.1.0,
  // gets the 3.1 schema.
  const jv::schema::JVSchema* schema = model.specVersion().starts_with("3.0") ? jv::schema::openapi30MetaSchema()
                                                                               : jv::schema::openapi31MetaSchema();
  jv::schema::JVValidationResult result;
  if (schema->validate(context.readResult->doc.get(), result)) return;
  // A failure without details would otherwise pass unseen, so it becomes one issue on the root.
  if (result.issues.empty()) {
    addIssue(context, "JSON schema validation failed", &model);
    return;
  }
  // A mistake that several alternatives or patterns of the schema find is one finding.
  std::set<std::pair<const jv::JV*, std::string_view>> reported;
  for (const auto& issue : result.issues) {
    // The set holds views of the messages, so result must stay unchanged during the loop.
    if (reported.emplace(issue.instance, issue.message).second) addIssue(context, issue.message, issue.instance);
  }
}

}  // namespace zarvane::openapi_lint
