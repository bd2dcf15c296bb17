#pragma once

#include <map>

#include "foundation/src/naming_convention.h"
#include "openapi/src/parameter.h"
#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

// Wants every parameter name in the naming convention of its location, so that a client
// can guess names: snake_case by default, kebab-case in queries and Header-Case in headers.
class ParameterNaming : public Rule {
 public:
  static constexpr const char* Id = "parameter-naming";
  explicit ParameterNaming(Severity severity) : Rule(Id, severity) {}

  // A convention word for every location, or an object with a "default" word and words for
  // any of "path", "query", "header" and "cookie". Either replaces all earlier settings.
  void setOptions(const jv::JV* options) override;
  void run(Context& context) override;

  NamingConvention conventionForType(openapi::Parameter::Location location) const;

 private:
  NamingConvention defaultConvention = NamingConvention::SnakeCase;
  std::map<openapi::Parameter::Location, NamingConvention> overrides{
      {openapi::Parameter::Location::Query, NamingConvention::KebabCase},
      {openapi::Parameter::Location::Header, NamingConvention::HeaderCase},
  };
};

}  // namespace zarvane::openapi_lint
