/*
 * Compares the kind of each value in a schema's enum with the types that schema takes, and reports
 * the schema when one does not fit. The walk calls check, which finds the schema that names the
 * types and asks acceptsKindOf about the listed values.
 */
#include "openapi_lint/src/rules/schema_enum_types.h"

#include "foundation/src/assertions.h"
#include "jv/src/jv.h"
#include "openapi/src/schema.h"
#include "openapi_lint/src/rules/schema_handler.h"

namespace zarvane::openapi_lint {

namespace {

using openapi::SchemaType;

// A whole number fits either numeric type, any other only Number: under type integer, 3 passes and
// 3.5 does not.
bool acceptsKindOf(const openapi::Schema& schema, const jv::JV& value) {
  switch (value.type()) {
    case jv::JV::Type::Null: return schema.hasType(SchemaType::Null);
    case jv::JV::Type::Boolean: return schema.hasType(SchemaType::Boolean);
    case jv::JV::Type::Number:
      return schema.hasType(SchemaType::Number) || (value.isInteger() && schema.hasType(SchemaType::Integer));
    case jv::JV::Type::String: return schema.hasType(SchemaType::String);
    case jv::JV::Type::Array: return schema.hasType(SchemaType::Array);
    case jv::JV::Type::Object: return schema.hasType(SchemaType::Object);
  }
  ZARVANE_UNREACHABLE();
}

class SchemaEnumTypesHandler : public SchemaHandler {
 public:
  using SchemaHandler::SchemaHandler;

 protected:
  void check(const openapi::Schema& schema) override {
    if (schema.enumValues().empty()) return;
    const openapi::Schema& typed = typedSchema(schema);
    bool allAccepted = true;
    // The flag folds the answers into one finding per schema, however many values fail.
    forEachListedValue(schema, [&](const jv::JV& value) { allAccepted = allAccepted && acceptsKindOf(typed, value); });
    if (!allAccepted) addIssue("Enum value type is not in the schema type", &schema);
  }
};

}  // namespace

void SchemaEnumTypes::run(Context& context) { SchemaEnumTypesHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
