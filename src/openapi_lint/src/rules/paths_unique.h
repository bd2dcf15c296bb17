#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Reports path templates that differ only in parameter names or slashes: a server cannot
// tell which one a request means.
class PathsUnique : public Rule {
 public:
  static constexpr const char* Id = "paths-unique";
  explicit PathsUnique(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
