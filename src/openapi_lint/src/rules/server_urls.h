#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants top-level server URLs in lower case over https (plain http only towards
// localhost), as traffic to a real host must be encrypted.
class ServerURLs : public Rule {
 public:
  static constexpr const char* Id = "server-urls";
  explicit ServerURLs(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
