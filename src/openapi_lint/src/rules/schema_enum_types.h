#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Reports a schema whose enum lists a value of a kind its declared types do not take: such
// a value can never validate, so the enum promises what the schema refuses.
class SchemaEnumTypes : public Rule {
 public:
  static constexpr const char* Id = "schema-enum-types";
  explicit SchemaEnumTypes(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
