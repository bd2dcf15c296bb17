#pragma once

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// The built-in rule sets a configuration names under "extends".
class AllRuleset : public Ruleset {
 public:
  static constexpr const char* Id = "all";
  AllRuleset();
};

// "all" with seven rules lowered to warnings.
class StrictRuleset : public Ruleset {
 public:
  static constexpr const char* Id = "strict";
  StrictRuleset();
};

// The default selection.
class RecommendedRuleset : public Ruleset {
 public:
  static constexpr const char* Id = "recommended";
  RecommendedRuleset();
};

class JSONAPIRuleset : public Ruleset {
 public:
  static constexpr const char* Id = "json-api";
  JSONAPIRuleset();
};

}  // namespace zarvane::openapi_lint
