#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants an operation id on every operation: code generators and links name operations by it.
class OperationIdDefined : public Rule {
 public:
  static constexpr const char* Id = "operation-id-defined";
  explicit OperationIdDefined(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
