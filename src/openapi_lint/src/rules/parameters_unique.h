#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Reports a parameter listed again with the name and location of an earlier one in the same
// list: a request cannot carry both.
class ParametersUnique : public Rule {
 public:
  static constexpr const char* Id = "parameters-unique";
  explicit ParametersUnique(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
