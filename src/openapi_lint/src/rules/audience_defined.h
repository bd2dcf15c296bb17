#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Asks for an "x-audience" on the info object naming who the API is for, so that
// reviewers know which compatibility promises apply.
class AudienceDefined : public Rule {
 public:
  static constexpr const char* Id = "audience-defined";
  explicit AudienceDefined(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
