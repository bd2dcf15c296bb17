#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Reports an enum value that a schema lists again: the repetition allows nothing new and
// often hides a value meant to differ. The fix keeps the first occurrence of each value.
class SchemaEnumNoDuplicates : public Rule {
 public:
  static constexpr const char* Id = "schema-enum-no-duplicates";
  explicit SchemaEnumNoDuplicates(Severity severity) : Rule(Id, severity) {}

  bool autoFixable() const override { return true; }
  void run(Context& context) override;
  bool autoFix(Context& context) override;
};

}  // namespace zarvane::openapi_lint
