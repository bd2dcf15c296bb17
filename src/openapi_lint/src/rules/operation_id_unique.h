#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Reports an operation id taken by an earlier operation (in the walk's order): an id must
// name one operation.
class OperationIdUnique : public Rule {
 public:
  static constexpr const char* Id = "operation-id-unique";
  explicit OperationIdUnique(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
