/*
 * Turns a schema error into text that locates the schema, and converts schema numbers to double
 * within its finite range.
 */
#include "jv_generator/src/schema_error.h"

#include <limits>

#include "number/src/number.h"
#include "openapi/src/reader_result.h"

namespace zarvane::jv_generator {

std::string describeError(const SchemaError& error, const openapi::OpenAPIReadResult& source) {
  std::string message = error.what();
  // An error raised without a node keeps its bare message.
  if (error.node()) {
    if (auto pointer = source.jsonPointer(error.node())) message.append(" at ").append(*pointer);
  }
  return message;
}

double doubleOf(const number::Number& value, const openapi::Node* schema, std::string keyword) {
  constexpr double largest = std::numeric_limits<double>::max();
  // Compared before converting: 1e400 is refused, while the largest finite double passes with
  // either sign.
  if (value.compare(largest) > 0 || value.compare(-largest) < 0) {
    throw SchemaError("Number is out of range", schema, std::move(keyword));
  }
  return value.toDouble();
}

}  // namespace zarvane::jv_generator
