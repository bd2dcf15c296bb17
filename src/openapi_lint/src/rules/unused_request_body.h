#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Refuses a request body on GET, HEAD and TRACE, whose requests carry no content that a
// server may give a meaning to.
class UnusedRequestBody : public Rule {
 public:
  static constexpr const char* Id = "unused-request-body";
  explicit UnusedRequestBody(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
