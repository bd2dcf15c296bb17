#pragma once

#include "number/src/number.h"
#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Limits how many path templates one document holds: a larger API is better split.
class PathsMaxCount : public Rule {
 public:
  static constexpr const char* Id = "paths-max-count";
  explicit PathsMaxCount(Severity severity) : Rule(Id, severity) {}

  // A positive number, the new maximum.
  void setOptions(const jv::JV* options) override;
  void run(Context& context) override;

 private:
  number::Number maximum{8};
};

}  // namespace zarvane::openapi_lint
