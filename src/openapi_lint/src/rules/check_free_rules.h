#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// A rule that configurations and rule sets may name, at any severity, and that checks
// nothing by design: the JSON:API companions of json-api/content-type, and the document
// schema check whose work json-schema-validation does.
template <const char* RuleId>
class CheckFreeRule : public Rule {
 public:
  static constexpr const char* Id = RuleId;
  explicit CheckFreeRule(Severity severity) : Rule(Id, severity) {}
};

inline constexpr char jsonApiSchemaValidationId[] = "json-api/schema-validation";
inline constexpr char resourceTypeUniqueId[] = "json-api/resource-type-unique";
inline constexpr char openApiJsonSchemaValidationId[] = "openapi-json-schema-validation";

using JSONAPISchemaValidation = CheckFreeRule<jsonApiSchemaValidationId>;
using ResourceTypeUnique = CheckFreeRule<resourceTypeUniqueId>;
using OpenAPIJSONSchemaValidation = CheckFreeRule<openApiJsonSchemaValidationId>;

}  // namespace zarvane::openapi_lint
