#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants every media type of a payload, parameter or header to be a registered, widely known
// one, as clients and tools handle no other; parameters after ";" are not judged.
class StandardMediaTypes : public Rule {
 public:
  static constexpr const char* Id = "standard-media-types";
  explicit StandardMediaTypes(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
