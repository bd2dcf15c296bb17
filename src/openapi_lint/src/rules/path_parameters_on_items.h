#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants every placeholder of a path template declared as a path parameter on the path item
// itself, once for all its operations. It has no fix: the declarations it would move may
// differ from one operation to the next.
class PathParametersOnItems : public Rule {
 public:
  static constexpr const char* Id = "path-parameters-on-items";
  explicit PathParametersOnItems(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
