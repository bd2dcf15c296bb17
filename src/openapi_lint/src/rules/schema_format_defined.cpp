/*
 * Reports a schema whose single type is number or integer and whose format is not one of the two
 * known for that type. The walk passes schemas to check, which chooses the accepted pair by type
 * and places its finding at the schema.
 */
#include "openapi_lint/src/rules/schema_format_defined.h"

#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"
#include "openapi_lint/src/rules/schema_handler.h"

namespace zarvane::openapi_lint {

namespace {

using openapi::SchemaFormat;
using openapi::SchemaType;

class SchemaFormatDefinedHandler : public SchemaHandler {
 public:
  using SchemaHandler::SchemaHandler;

 protected:
  void check(const openapi::Schema& schema) override {
    // A schema of several types is left alone: no one format fits them all.
    if (schema.typeCount() != 1) return;
    const SchemaFormat* format = schema.format();
    // Compares with the schema's format, whichever pair the case passes: an integer schema with
    // format "float" is reported, since its case accepts Int32 and Int64 alone.
    const auto formatIs = [format](const SchemaFormat& first, const SchemaFormat& second) {
      return first.equal(format) || second.equal(format);
    };
    // The count was found to be one above, so index 0 exists and is the whole type list.
    switch (schema.typeAt(0)) {
      case SchemaType::Number:
        if (!formatIs(SchemaFormat::Float, SchemaFormat::Double)) {
          addIssue("Schema with number type does not define proper format", &schema);
        }
        break;
      case SchemaType::Integer:
        if (!formatIs(SchemaFormat::Int32, SchemaFormat::Int64)) {
          addIssue("Schema with integer type does not define proper format", &schema);
        }
        break;
      default: break;
    }
  }
};

}  // namespace

void SchemaFormatDefined::run(Context& context) { SchemaFormatDefinedHandler(*this, context).walk(); }

}  // namespace zarvane::openapi_lint
