#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Validates the document as written against the published OpenAPI document schema of its
// version, each violation reported once where the offending value stands.
class JSONSchemaValidation : public Rule {
 public:
  static constexpr const char* Id = "json-schema-validation";
  explicit JSONSchemaValidation(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
