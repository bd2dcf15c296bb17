#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants at least one top-level server: without one, clients and tools guess the base URL.
class ServersDefined : public Rule {
 public:
  static constexpr const char* Id = "servers-defined";
  explicit ServersDefined(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
