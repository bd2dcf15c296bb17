#pragma once

#include "number/src/number.h"
#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Asks every declared tag for a description that says something, as documentation groups
// operations under it.
class TagDescriptionDefined : public Rule {
 public:
  static constexpr const char* Id = "tag-description-defined";
  explicit TagDescriptionDefined(Severity severity) : Rule(Id, severity) {}

  // A positive number: the least length of a description in bytes.
  void setOptions(const jv::JV* options) override;
  void run(Context& context) override;

 private:
  number::Number minLength{10};
};

}  // namespace zarvane::openapi_lint
