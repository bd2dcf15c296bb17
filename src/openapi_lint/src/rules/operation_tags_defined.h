#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants every operation under at least one declared tag, as documentation groups operations
// by their tags.
class OperationTagsDefined : public Rule {
 public:
  static constexpr const char* Id = "operation-tags-defined";
  explicit OperationTagsDefined(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
