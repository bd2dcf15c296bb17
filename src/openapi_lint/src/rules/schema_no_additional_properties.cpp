/*
 * Reports a schema that takes the object type and leaves "additionalProperties" unstated. The walk
 * made by run brings schemas to check, which needs nothing from other schemas to decide.
 */
#include "openapi_lint/src/rules/schema_no_additional_properties.h"

#include "openapi/src/schema.h"
#include "openapi_lint/src/rules/schema_handler.h"

namespace zarvane::openapi_lint {

namespace {

class SchemaNoAdditionalPropertiesHandler : public SchemaHandler {
 public:
  using SchemaHandler::SchemaHandler;

 protected:
  void check(const openapi::Schema& schema) override {
    // Any stated value passes: false, true or a schema.
    if (schema.hasType(openapi::SchemaType::Object) && schema.additionalPropertiesNode() == nullptr) {
      // Reached only when the keyword is absent, so a schema that states it as true gets no
      // finding, despite the wording.
      addIssue("Object schema does not disable additional properties", &schema);
    }
  }
};

}  // namespace

void SchemaNoAdditionalProperties::run(Context& context) { SchemaNoAdditionalPropertiesHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
