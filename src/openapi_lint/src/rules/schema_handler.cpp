/*
 * Gives the schema rules their filter for switched-off schemas and their search for the schema
 * that names the types.
 */
#include "openapi_lint/src/rules/schema_handler.h"

#include <unordered_set>

#include "openapi/src/reader_result.h"
#include "openapi/src/schema.h"

namespace zarvane::openapi_lint {

void SchemaHandler::handle(const openapi::Schema* schema) {
  if (!isDisabled(schema)) check(*schema);
}

const openapi::Schema& SchemaHandler::typedSchema(const openapi::Schema& schema) const {
  std::unordered_set<const openapi::Schema*> met;
  const openapi::Schema* at = &schema;
  // The failed insert ends a cycle: where A refers to B, B to A and neither has types, A comes up
  // again and is returned.
  while (at->typeCount() == 0 && met.insert(at).second) {
    const openapi::Schema* target = at->ownReferenceTarget();
    if (target == nullptr) break;
    at = target;
  }
  return *at;
}

}  // namespace zarvane::openapi_lint
