#include "openapi_generator_data/src/placed_schema_error.h"

#include <stdexcept>

#include <fmt/format.h>

#include "openapi_generator/src/context.h"

namespace zarvane::openapi_generator::data {

void throwPlaced(const jv_generator::SchemaError& error, const Context& context) {
  const Pos pos = error.node() ? context.nodePos(error.node(), error.member()) : Pos::invalid();
  if (!pos.isValid()) throw error;
  throw std::runtime_error(fmt::format("{} at {} ({}, {})", error.what(), context.inputPath(), pos.line, pos.column));
}

}  // namespace zarvane::openapi_generator::data
