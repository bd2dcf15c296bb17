#pragma once

#include "number/src/number.h"
#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Asks every parameter for a description that says something, as a client cannot guess
// what an undescribed input means.
class ParameterDescriptionDefined : public Rule {
 public:
  static constexpr const char* Id = "parameter-description-defined";
  explicit ParameterDescriptionDefined(Severity severity) : Rule(Id, severity) {}

  // A positive number: the least length of a description in bytes.
  void setOptions(const jv::JV* options) override;
  void run(Context& context) override;

 private:
  number::Number minLength{10};
};

}  // namespace zarvane::openapi_lint
