#pragma once

#include <optional>
#include <string>

#include "jv_generator/src/schema_error.h"

namespace zarvane::openapi_generator {
class Context;
}

namespace zarvane::openapi_generator::data {

// The generator's message followed by where in the input file the value it is about stands
// (the keyword's value, else the schema): "… at FILE (LINE, COLUMN)"; null where no place is
// known.
std::optional<std::string> placedMessage(const jv_generator::SchemaError& error, const Context& context);

// Raises the generator's error as one naming that place; the error itself where none is known.
[[noreturn]] void throwPlaced(const jv_generator::SchemaError& error, const Context& context);

}  // namespace zarvane::openapi_generator::data
