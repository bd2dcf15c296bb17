/*
 * Turns a schema error into a message that names its line and column in the input file, and passes
 * the error on as it is where no place is known.
 */
#include "openapi_generator_data/src/placed_schema_error.h"

#include <stdexcept>

#include <fmt/format.h>

#include "openapi_generator/src/context.h"

namespace zarvane::openapi_generator::data {

std::optional<std::string> placedMessage(const jv_generator::SchemaError& error, const Context& context) {
  // nodePos may be unset, so it is tested before it is called.
  const Pos pos = error.node() && context.nodePos ? context.nodePos(error.node(), error.member()) : Pos::invalid();
  if (!pos.isValid()) return std::nullopt;
  return fmt::format("{} at {} ({}, {})", error.what(), context.inputPath(), pos.line, pos.column);
}

void throwPlaced(const jv_generator::SchemaError& error, const Context& context) {
  std::optional<std::string> message = placedMessage(error, context);
  if (!message) throw error;
  throw std::runtime_error(*message);
}

}  // namespace zarvane::openapi_generator::data
