#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants the path templates to stand in byte order in the source, so that readers find a
// path where they look for it; the fix writes the "paths" object in that order.
class PathsSorted : public Rule {
 public:
  static constexpr const char* Id = "paths-sorted";
  explicit PathsSorted(Severity severity) : Rule(Id, severity) {}

  bool autoFixable() const override { return true; }
  bool fixSorts() const override { return true; }
  void run(Context& context) override;
  bool autoFix(Context& context) override;
};

}  // namespace zarvane::openapi_lint
