#pragma once

#include "foundation/src/naming_convention.h"
#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Reports property names not written in one naming convention, so that the members a
// client reads and writes follow one pattern.
class SchemaPropertyNaming : public Rule {
 public:
  static constexpr const char* Id = "schema-property-naming";
  explicit SchemaPropertyNaming(Severity severity) : Rule(Id, severity) {}

  // A convention word ("camel", "const", "kebab", "pascal", "header", "snake").
  void setOptions(const jv::JV* options) override;
  void run(Context& context) override;

 private:
  NamingConvention convention = NamingConvention::SnakeCase;
};

}  // namespace zarvane::openapi_lint
