#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants every request and response body to be an object or an array: a bare string or
// number cannot grow a new member later without breaking its clients.
class OperationDocumentNotPrimitive : public Rule {
 public:
  static constexpr const char* Id = "operation-document-not-primitive";
  explicit OperationDocumentNotPrimitive(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
