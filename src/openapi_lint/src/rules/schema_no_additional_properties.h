#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Asks object schemas to state "additionalProperties": left out, any member is allowed,
// which readers rarely mean and clients come to rely on.
class SchemaNoAdditionalProperties : public Rule {
 public:
  static constexpr const char* Id = "schema-no-additional-properties";
  explicit SchemaNoAdditionalProperties(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
