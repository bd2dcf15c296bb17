#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Asks a schema with "oneOf" for a discriminator, so that a reader can tell which of the
// alternatives a value is without trying each.
class SchemaDiscriminatorDefined : public Rule {
 public:
  static constexpr const char* Id = "schema-discriminator-defined";
  explicit SchemaDiscriminatorDefined(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
