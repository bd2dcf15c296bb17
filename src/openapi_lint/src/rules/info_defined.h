#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Asks for the info summary, description and version that catalogues and changelogs show.
class InfoDefined : public Rule {
 public:
  static constexpr const char* Id = "info-defined";
  explicit InfoDefined(Severity severity) : Rule(Id, severity) {}

  void run(Context& context) override;
};

}  // namespace zarvane::openapi_lint
