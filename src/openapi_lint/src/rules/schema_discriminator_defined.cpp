/*
 * Reports each visited schema that has entries under oneOf but no discriminator. Only the presence
 * of the discriminator is tested, not its content, and a schema with an empty oneOf list passes.
 */
#include "openapi_lint/src/rules/schema_discriminator_defined.h"

#include "openapi/src/schema.h"
#include "openapi_lint/src/rules/schema_handler.h"

namespace zarvane::openapi_lint {

namespace {

class SchemaDiscriminatorDefinedHandler : public SchemaHandler {
 public:
  using SchemaHandler::SchemaHandler;

 protected:
  void check(const openapi::Schema& schema) override {
    if (!schema.oneOfNodes().empty() && schema.discriminator() == nullptr) {
      addIssue("Schema with oneOf clause does not have a discriminator", &schema);
    }
  }
};

}  // namespace

void SchemaDiscriminatorDefined::run(Context& context) { SchemaDiscriminatorDefinedHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
