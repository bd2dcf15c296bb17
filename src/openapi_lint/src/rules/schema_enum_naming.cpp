/*
 * Checks the strings a schema's "enum" or "const" lists against one naming convention and reports
 * each that breaks it at the schema. The option is turned into the convention by setOptions, run
 * copies it into a handler made for one walk, and the walk brings schemas to check.
 */
#include "openapi_lint/src/rules/schema_enum_naming.h"

#include "jv/src/jv.h"
#include "openapi/src/schema.h"
#include "openapi_lint/src/rule_helpers.h"
#include "openapi_lint/src/rules/schema_handler.h"

namespace zarvane::openapi_lint {

namespace {

class SchemaEnumNamingHandler : public SchemaHandler {
 public:
  SchemaEnumNamingHandler(const SchemaEnumNaming& rule, Context& context, NamingConvention convention)
      : SchemaHandler(rule, context), convention(convention) {}

 protected:
  void check(const openapi::Schema& schema) override {
    forEachListedValue(schema, [&](const jv::JV& value) {
      // Numbers, null and the other kinds have no spelling to judge, so string() is read from
      // string values alone.
      if (value.type() != jv::JV::Type::String || followsConvention(value.string(), convention)) return;
      addIssue("Schema enum value '" + value.string() + "' is not in the '" + conventionName(convention) +
                 "' convention",
             &schema);
    });
  }

 private:
  const NamingConvention convention;
};

}  // namespace

void SchemaEnumNaming::setOptions(const jv::JV* options) { convention = namingConventionOption(options, Id); }

void SchemaEnumNaming::run(Context& context) { SchemaEnumNamingHandler(*this, context, convention).walk(); }

}  // namespace zarvane::openapi_lint
