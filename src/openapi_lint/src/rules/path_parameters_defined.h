#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants every placeholder of a path template declared as a path parameter of each of its
// operations, on the operation or on its path item: otherwise a client cannot fill it in.
class PathParametersDefined : public Rule {
 public:
  static constexpr const char* Id = "path-parameters-defined";
  explicit PathParametersDefined(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
