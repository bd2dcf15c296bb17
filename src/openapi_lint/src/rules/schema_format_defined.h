#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Asks number and integer schemas for a format that names their precision ("float" or
// "double", "int32" or "int64"), so that generated code picks a type that holds every value.
class SchemaFormatDefined : public Rule {
 public:
  static constexpr const char* Id = "schema-format-defined";
  explicit SchemaFormatDefined(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
