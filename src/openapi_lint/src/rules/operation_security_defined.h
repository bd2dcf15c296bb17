#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants a security requirement on every operation unless the document sets one for all:
// an operation without one is open to anyone, often by oversight.
class OperationSecurityDefined : public Rule {
 public:
  static constexpr const char* Id = "operation-security-defined";
  explicit OperationSecurityDefined(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
