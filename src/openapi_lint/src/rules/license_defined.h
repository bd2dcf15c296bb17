#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Asks for a licence with a name and an SPDX identifier or a URL, so that users know on
// which terms they may use the API.
class LicenseDefined : public Rule {
 public:
  static constexpr const char* Id = "license-defined";
  explicit LicenseDefined(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
