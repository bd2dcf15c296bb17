#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Known by its id so that configurations and rule sets naming it load; it checks nothing,
// whatever its severity, so it has no walk to make.
class SchemaExampleDefined : public Rule {
 public:
  static constexpr const char* Id = "schema-example-defined";
  explicit SchemaExampleDefined(Severity severity) : Rule(Id, severity) {}
};

}  // namespace zarvane::openapi_lint
