#include "openapi_lint/src/rules/schema_datetime_suffix.h"

#include "foundation/src/strings.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"
#include "openapi_lint/src/rule_helpers.h"
#include "openapi_lint/src/rules/schema_handler.h"

namespace zarvane::openapi_lint {

namespace {

using openapi::SchemaFormat;

bool holdsDateOrTime(const openapi::Schema& schema) {
  const SchemaFormat* format = schema.format();
  return SchemaFormat::Date.equal(format) || SchemaFormat::DateTime.equal(format) || SchemaFormat::Time.equal(format);
}

// The properties are met from the object that holds them, so that each is found in one
// pass over the object's members rather than in a search per date property.
class SchemaDatetimeSuffixHandler : public SchemaHandler {
 public:
  SchemaDatetimeSuffixHandler(const SchemaDatetimeSuffix& rule, Context& context, const std::string& suffix)
      : SchemaHandler(rule, context), suffix(suffix) {}

 protected:
  void check(const openapi::Schema& object) override {
    if (!object.hasType(openapi::SchemaType::Object)) return;
    for (const auto& [name, place] : object.properties()) {
      // Only a date schema held by this object counts: one given by reference to a shared
      // schema belongs to the components.
      const auto* property = openapi::resolveAs<const openapi::Schema>(place.get());
      if (property == nullptr || property->parent() != &object || !holdsDateOrTime(*property) ||
          endsWith(name, suffix) || isDisabled(property)) {
        continue;
      }
      addIssue("Property name " + std::string(name) + " should end with " + suffix, property);
    }
  }

 private:
  const std::string& suffix;
};

}  // namespace

void SchemaDatetimeSuffix::setOptions(const jv::JV* options) {
  const std::string& text = stringOption(options, Id);
  if (text.empty()) throw RuleConfigurationError("Options must not be empty", Id);
  suffix = text;
}

void SchemaDatetimeSuffix::run(Context& context) { SchemaDatetimeSuffixHandler(*this, context, suffix).walk(); }

}  // namespace zarvane::openapi_lint
