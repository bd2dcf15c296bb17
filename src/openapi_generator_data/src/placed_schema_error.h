#pragma once

#include "jv_generator/src/schema_error.h"

namespace zarvane::openapi_generator {
class Context;
}

namespace zarvane::openapi_generator::data {

// Raises the generator's error as one naming where in the input file the value it is about
// stands (the keyword's value, else the schema); the error itself where no place is known.
[[noreturn]] void throwPlaced(const jv_generator::SchemaError& error, const Context& context);

}  // namespace zarvane::openapi_generator::data
