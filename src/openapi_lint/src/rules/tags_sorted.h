#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants the declared tags in byte order of their names, the order readers look them up
// in; the fix sorts them.
class TagsSorted : public Rule {
 public:
  static constexpr const char* Id = "tags-sorted";
  explicit TagsSorted(Severity severity) : Rule(Id, severity) {}

  bool autoFixable() const override { return true; }
  bool fixSorts() const override { return true; }
  void run(Context& context) override;
  bool autoFix(Context& context) override;
};

}  // namespace zarvane::openapi_lint
