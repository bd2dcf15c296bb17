/*
 * Checks the names of a schema's own properties against one naming convention. The convention set
 * through setOptions, or the rule's default, is copied into a handler by run, and the walk then
 * brings schemas to check.
 */
#include "openapi_lint/src/rules/schema_property_naming.h"

#include "openapi/src/schema.h"
#include "openapi_lint/src/rule_helpers.h"
#include "openapi_lint/src/rules/schema_handler.h"

namespace zarvane::openapi_lint {

namespace {

class SchemaPropertyNamingHandler : public SchemaHandler {
 public:
  SchemaPropertyNamingHandler(const SchemaPropertyNaming& rule, Context& context, NamingConvention convention)
      : SchemaHandler(rule, context), convention(convention) {}

 protected:
  void check(const openapi::Schema& schema) override {
    for (const auto& [name, property] : schema.properties()) {
      // Each offending name gives its own finding, placed at the schema that holds the property
      // and not at the property's schema.
      if (followsConvention(name, convention)) continue;
      addIssue("Schema property '" + std::string(name) + "' is not in the '" + conventionName(convention) +
                 "' convention",
             &schema);
    }
  }

 private:
  const NamingConvention convention;
};

}  // namespace

void SchemaPropertyNaming::setOptions(const jv::JV* options) { convention = namingConventionOption(options, Id); }

void SchemaPropertyNaming::run(Context& context) { SchemaPropertyNamingHandler(*this, context, convention).walk(); }

}  // namespace zarvane::openapi_lint
