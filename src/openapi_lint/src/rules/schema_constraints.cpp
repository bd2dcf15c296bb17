/*
 * Checks each schema for the bounds its types call for and reports the ones it lacks. The rule
 * object holds the set of types to check, which setOptions replaces, and the handler asks it
 * through shouldCheck before it adds an issue.
 */
#include "openapi_lint/src/rules/schema_constraints.h"

#include <utility>
#include <variant>

#include "jv/src/jv.h"
#include "openapi_lint/src/rule_helpers.h"
#include "openapi_lint/src/rules/schema_handler.h"

namespace zarvane::openapi_lint {

namespace {

using openapi::SchemaType;

// Bounded on both sides, by an inclusive or an exclusive bound (either form).
bool hasRange(const openapi::Schema& schema) {
  const auto bounded = [](const auto& inclusive, const openapi::ExclusiveBound& exclusive) {
    // The monostate alternative means that no exclusive bound is set.
    return inclusive.has_value() || !std::holds_alternative<std::monostate>(exclusive);
  };
  // A minimum of 0 with an exclusive maximum of 100 passes; a minimum alone does not.
  return bounded(schema.maximum(), schema.exclusiveMaximum()) && bounded(schema.minimum(), schema.exclusiveMinimum());
}

// Any one of the four is enough, so a string with just a format or an enum passes without a
// maximum length.
bool hasLengthOrForm(const openapi::Schema& schema) {
  return schema.maxLength() || schema.format() != nullptr || schema.pattern() || schema.hasEnum();
}

// "additionalProperties" that accepts nothing, as false does, also through a reference.
bool hasSize(const openapi::Schema& schema) {
  if (schema.maxProperties()) return true;
  const openapi::Schema* additional = schema.additionalProperties();
  // Without "additionalProperties" the pointer is null and the object counts as unbounded, even if
  // it lists its properties.
  return additional != nullptr && additional->isFalsy();
}

class SchemaConstraintsHandler : public SchemaHandler {
 public:
  SchemaConstraintsHandler(const SchemaConstraints& rule, Context& context) : SchemaHandler(rule, context), constraints(rule) {}

 protected:
  void check(const openapi::Schema& schema) override {
    // The met argument is worked out before shouldCheck is asked, so the helpers above run on
    // schemas of any type. A schema with several types can get an issue for each.
    const auto demand = [&](SchemaType type, bool met, const char* message) {
      if (constraints.shouldCheck(schema, type) && !met) addIssue(message, &schema);
    };
    demand(SchemaType::Integer, hasRange(schema), "Integer schema does not define constraints restricting its range");
    demand(SchemaType::Number, hasRange(schema), "Numeric schema does not define constraints restricting its range");
    demand(SchemaType::String, hasLengthOrForm(schema),
           "String schema does not define constraints restricting its length");
    demand(SchemaType::Array, schema.maxItems().has_value(),
           "Array schema does not define constraints restricting its size");
    demand(SchemaType::Object, hasSize(schema), "Object schema does not define constraints restricting its size");
  }

 private:
  // Kept under its own type because shouldCheck belongs to this rule class; the rule must outlive
  // the handler.
  const SchemaConstraints& constraints;
};

}  // namespace

void SchemaConstraints::setOptions(const jv::JV* options) {
  if (options == nullptr || options->type() != jv::JV::Type::Object) {
    throw RuleConfigurationError("Options must be an object", Id);
  }
  rejectUnknownOptions(*options, {"integer", "number", "string", "array", "object"});
  std::set<SchemaType> chosen;
  for (const auto& [word, type] : {std::pair{"integer", SchemaType::Integer}, std::pair{"number", SchemaType::Number},
                                   std::pair{"string", SchemaType::String}, std::pair{"array", SchemaType::Array},
                                   std::pair{"object", SchemaType::Object}}) {
    const jv::JV* member = options->optionalBooleanProperty(word);
    // A member set to false counts the same as an absent one: {"string": true, "array": false}
    // leaves strings as the one type checked.
    if (member != nullptr && member->boolean()) chosen.insert(type);
  }
  if (chosen.empty()) {
    throw RuleConfigurationError("At least one of integer, number, string, array or object must be true", Id);
  }
  // Assigned last, so options rejected by a throw above leave the earlier set as it was.
  types = std::move(chosen);
}

bool SchemaConstraints::shouldCheck(const openapi::Schema& schema, SchemaType type) const {
  return type != SchemaType::Null && type != SchemaType::Boolean && schema.hasType(type) && types.contains(type);
}

void SchemaConstraints::run(Context& context) { SchemaConstraintsHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
