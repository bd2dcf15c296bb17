#pragma once

#include "number/src/number.h"
#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Limits how many segments a path template has, as deep nesting makes URLs hard to use.
class PathsMaxDepth : public Rule {
 public:
  static constexpr const char* Id = "paths-max-depth";
  explicit PathsMaxDepth(Severity severity) : Rule(Id, severity) {}

  // A positive number, the new maximum.
  void setOptions(const jv::JV* options) override;
  void run(Context& context) override;

 private:
  number::Number maximum{4};
};

}  // namespace zarvane::openapi_lint
