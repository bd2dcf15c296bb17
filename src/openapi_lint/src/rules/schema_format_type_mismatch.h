#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Reports a format that belongs to none of the schema's types (such as "int32" on a
// string), which validators ignore and readers misread.
class SchemaFormatTypeMismatch : public Rule {
 public:
  static constexpr const char* Id = "schema-format-type-mismatch";
  explicit SchemaFormatTypeMismatch(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
