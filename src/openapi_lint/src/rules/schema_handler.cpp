#include "openapi_lint/src/rules/schema_handler.h"

#include "openapi/src/schema.h"

namespace zarvane::openapi_lint {

void SchemaHandler::handle(const openapi::Schema* schema) {
  if (!isDisabled(schema)) check(*schema);
}

}  // namespace zarvane::openapi_lint
