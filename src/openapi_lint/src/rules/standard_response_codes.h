#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants every key of a Responses object to be a status code (100 to 599) or a class of them
// (1XX to 5XX): clients and tools know nothing else, and "default" hides what can happen.
class StandardResponseCodes : public Rule {
 public:
  static constexpr const char* Id = "standard-response-codes";
  explicit StandardResponseCodes(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
