#include "openapi_lint/src/rules/schema_handler.h"

#include "openapi/src/open_api.h"
#include "openapi/src/schema.h"

namespace zarvane::openapi_lint {

void SchemaHandler::handle(const openapi::Schema* schema) {
  if (!disabled.contains(schema)) check(*schema);
}

void SchemaHandler::walk() { openapi::visitNodes(&context.model(), *this); }

}  // namespace zarvane::openapi_lint
