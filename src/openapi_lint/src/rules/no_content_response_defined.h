#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Refuses a body on a 204 response, which by its definition has none.
class NoContentResponseDefined : public Rule {
 public:
  static constexpr const char* Id = "no-content-response-defined";
  explicit NoContentResponseDefined(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
