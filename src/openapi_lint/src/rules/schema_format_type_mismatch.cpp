/*
 * Reports a schema whose format applies to none of the types it takes. For each schema of the
 * walk, check tries the known types until one is both covered by the format and taken by the
 * schema.
 */
#include "openapi_lint/src/rules/schema_format_type_mismatch.h"

#include <algorithm>

#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"
#include "openapi_lint/src/rules/schema_handler.h"

namespace zarvane::openapi_lint {

namespace {

class SchemaFormatTypeMismatchHandler : public SchemaHandler {
 public:
  using SchemaHandler::SchemaHandler;

 protected:
  void check(const openapi::Schema& schema) override {
    // Without a declared type the format belongs to no type of the schema.
    const openapi::SchemaFormat* format = schema.format();
    if (format == nullptr) return;
    // The format is read from the schema itself, but its types may come from one further along the
    // references; the finding stays with the schema that states the format.
    const openapi::Schema& typed = typedSchema(schema);
    const bool matches = std::any_of(openapi::allSchemaTypes.begin(), openapi::allSchemaTypes.end(),
                                     [&](openapi::SchemaType type) { return format->appliesTo(type) && typed.hasType(type); });
    if (!matches) addIssue("Schema type and format do not match", &schema);
  }
};

}  // namespace

void SchemaFormatTypeMismatch::run(Context& context) { SchemaFormatTypeMismatchHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
