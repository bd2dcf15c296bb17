#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Stands for a rule whose check is not part of this build yet, so that every rule set and
// every configuration naming it loads. It takes any options and reports nothing.
class PendingRule : public Rule {
 public:
  PendingRule(const char* id, Severity severity) : Rule(id, severity) {}
};

}  // namespace zarvane::openapi_lint
