#pragma once

#include <cstdint>

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants every 4xx and 5xx response to describe its error in one agreed format, so that
// clients handle the errors of every operation with one piece of code.
class StandardResponseErrors : public Rule {
 public:
  static constexpr const char* Id = "standard-response-errors";
  explicit StandardResponseErrors(Severity severity) : Rule(Id, severity) {}

  enum class Convention : std::int32_t { problemJson = 0, jsonApi = 1 };

  // "problem-json" or "json-api".
  void setOptions(const jv::JV* options) override;
  void run(Context& context) override;

 private:
  Convention convention = Convention::problemJson;
};

}  // namespace zarvane::openapi_lint
