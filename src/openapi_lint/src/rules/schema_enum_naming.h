#pragma once

#include "foundation/src/naming_convention.h"
#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Reports string enum values not written in one naming convention, so that the values a
// client must spell exactly follow one pattern.
class SchemaEnumNaming : public Rule {
 public:
  static constexpr const char* Id = "schema-enum-naming";
  explicit SchemaEnumNaming(Severity severity) : Rule(Id, severity) {}

  // A convention word ("camel", "const", "kebab", "pascal", "header", "snake").
  void setOptions(const jv::JV* options) override;
  void run(Context& context) override;

 private:
  NamingConvention convention = NamingConvention::ConstCase;
};

}  // namespace zarvane::openapi_lint
