#pragma once

#include <string>

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Asks properties holding a date or a time ("date", "date-time" or "time" format) for a
// name ending in one suffix, such as created_at, so that a reader sees a timestamp by its
// name.
class SchemaDatetimeSuffix : public Rule {
 public:
  static constexpr const char* Id = "schema-datetime-suffix";
  explicit SchemaDatetimeSuffix(Severity severity) : Rule(Id, severity) {}

  // A non-empty string: the suffix.
  void setOptions(const jv::JV* options) override;
  void run(Context& context) override;

 private:
  std::string suffix = "_at";
};

}  // namespace zarvane::openapi_lint
