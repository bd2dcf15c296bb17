#pragma once

#include <memory>
#include <string>

#include "openapi_lint/src/types.h"

namespace zarvane {
class EcmaScriptRegex;
}

namespace zarvane::openapi_lint {

// Wants a machine-readable API identifier in an extension of the info object ("x-id", a
// UUID unless configured otherwise), so that catalogues can tell APIs apart whatever their
// titles; the fix adds a new UUID.
class IDDefined : public Rule {
 public:
  static constexpr const char* Id = "id-defined";
  explicit IDDefined(Severity severity);
  ~IDDefined() override;

  // Only UUIDs can be made up; an identifier of a custom form has no fix.
  bool autoFixable() const override { return format == "uuid"; }
  // An object with the "attribute" (an "x-" name) and the "pattern" ("uuid" or an
  // ECMAScript expression the whole identifier must match).
  void setOptions(const jv::JV* options) override;
  void run(Context& context) override;
  bool autoFix(Context& context) override;

 private:
  // Whether the value is a string of the required form; a pattern too complex to decide
  // raises PatternTooComplexError.
  bool isValidIdentifier(const jv::JV* value) const;

  std::string attribute = "x-id";
  std::string format = "uuid";
  std::unique_ptr<EcmaScriptRegex> pattern;
};

}  // namespace zarvane::openapi_lint
