#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants the JSON:API media type on every response and request body of a JSON:API service,
// as its clients negotiate with exactly that type.
class JSONAPIContentType : public Rule {
 public:
  static constexpr const char* Id = "json-api/content-type";
  explicit JSONAPIContentType(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
