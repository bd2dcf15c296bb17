#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Finds shared components that nothing refers to (security schemes that no security
// requirement names): left-overs that readers of the document must still study.
class UnusedSharedComponent : public Rule {
 public:
  static constexpr const char* Id = "unused-shared-component";
  explicit UnusedSharedComponent(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
