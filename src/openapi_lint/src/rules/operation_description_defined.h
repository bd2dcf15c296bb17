#pragma once

#include "number/src/number.h"
#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Asks every operation for a description that says something: a summary alone rarely tells
// a client what the call does and what it must mind.
class OperationDescriptionDefined : public Rule {
 public:
  static constexpr const char* Id = "operation-description-defined";
  explicit OperationDescriptionDefined(Severity severity) : Rule(Id, severity) {}

  // A positive number: the least length of a description in bytes.
  void setOptions(const jv::JV* options) override;
  void run(Context& context) override;

 private:
  number::Number minLength{10};
};

}  // namespace zarvane::openapi_lint
