/*
 * Compares each parameter name with the same name converted to the convention of its location. The
 * options set a default convention and overrides by location, which conventionForType combines for
 * the handler. Options must be set before run, as the handler reads them from the rule during the
 * walk.
 */
#include "openapi_lint/src/rules/parameter_naming.h"

#include <utility>

#include "jv/src/jv.h"
#include "openapi_lint/src/rule_helpers.h"
#include "openapi_lint/src/rule_handler.h"

namespace zarvane::openapi_lint {

namespace {

using Location = openapi::Parameter::Location;

class ParameterNamingHandler : public RuleHandler<Rule> {
 public:
  ParameterNamingHandler(const ParameterNaming& rule, Context& context)
      : RuleHandler(rule, context), naming(rule) {}
  using RuleHandler::handle;

  void handle(const openapi::Parameter* parameter) override {
    if (isDisabled(parameter)) return;
    const std::string wanted = toConvention(parameter->name(), naming.conventionForType(parameter->location()));
    // A name passes when the conversion leaves it unchanged, so the issue can suggest the
    // converted name.
    if (wanted != parameter->name()) addIssue("Parameter should be named " + wanted, parameter);
  }

 private:
  // Kept in its own type, since conventionForType belongs to ParameterNaming.
  const ParameterNaming& naming;
};

}  // namespace

void ParameterNaming::setOptions(const jv::JV* options) {
  if (options == nullptr || options->type() == jv::JV::Type::Null) {
    throw RuleConfigurationError("Options must not be null", Id);
  }
  if (options->type() == jv::JV::Type::String) {
    // Converted before the overrides are cleared, so an unknown word throws with the old settings
    // intact. Clearing also drops the built-in conventions for queries and headers.
    defaultConvention = namingConventionFromString(options->string(), Id);
    overrides.clear();
    return;
  }
  if (options->type() != jv::JV::Type::Object) {
    throw RuleConfigurationError("Options must be a string or an object", Id);
  }
  rejectUnknownOptions(*options, {"default", "path", "query", "header", "cookie"});
  const jv::JV* defaultWord = options->property("default");
  // An object must carry a default, even when it names all four locations.
  if (defaultWord == nullptr || defaultWord->type() != jv::JV::Type::String) {
    throw RuleConfigurationError("Invalid default convention", Id);
  }
  const NamingConvention newDefault = [&] {
    try {
      return namingConventionFromString(defaultWord->string(), Id);
    } catch (const RuleConfigurationError&) {
      // Replaces the general error for an unknown word with one that points at the default.
      throw RuleConfigurationError("Invalid default convention", Id);
    }
  }();
  // Built aside, so that a rejected member leaves the previous settings in force.
  std::map<Location, NamingConvention> newOverrides;
  for (Location location : {Location::Path, Location::Query, Location::Header, Location::Cookie}) {
    const jv::JV* word = options->optionalStringProperty(openapi::parameterLocationToString(location));
    // A location left out gets no override and so follows the new default, not its earlier
    // convention.
    if (word != nullptr) newOverrides.emplace(location, namingConventionFromString(word->string(), Id));
  }
  defaultConvention = newDefault;
  overrides = std::move(newOverrides);
}

NamingConvention ParameterNaming::conventionForType(Location location) const {
  const auto found = overrides.find(location);
  // With the initial settings a query parameter finds kebab-case here, while path and cookie
  // parameters fall back to snake_case.
  return found != overrides.end() ? found->second : defaultConvention;
}

void ParameterNaming::run(Context& context) { ParameterNamingHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
