#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants the responses that clients pace themselves by to carry the headers they read: a
// Retry-After on 429 and 503, a rate-limit header on 2xx and 4xx.
class OperationRateLimitingDefined : public Rule {
 public:
  static constexpr const char* Id = "operation-rate-limiting-defined";
  explicit OperationRateLimitingDefined(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
