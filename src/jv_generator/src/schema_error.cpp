#include "jv_generator/src/schema_error.h"

#include "openapi/src/reader_result.h"

namespace zarvane::jv_generator {

std::string describeError(const SchemaError& error, const openapi::OpenAPIReadResult& source) {
  std::string message = error.what();
  if (error.node()) {
    if (auto pointer = source.jsonPointer(error.node())) message.append(" at ").append(*pointer);
  }
  return message;
}

}  // namespace zarvane::jv_generator
