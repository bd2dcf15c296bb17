#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants every operation to say what it answers when it succeeds: a 2xx or 3xx response, or
// a default one.
class OperationSuccessResponse : public Rule {
 public:
  static constexpr const char* Id = "operation-success-response";
  explicit OperationSuccessResponse(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
