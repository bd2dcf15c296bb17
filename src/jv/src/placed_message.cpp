/*
 * Puts together error messages from their parts, leaving out a part that is empty or absent, and
 * finishes by making any NUL visible.
 */
#include "jv/src/placed_message.h"

#include <fmt/format.h>

#include <iterator>

#include "foundation/src/literals.h"

namespace zarvane {

std::string placedMessage(std::string_view what, std::string_view file, const Pos& where, std::string_view reason) {
  std::string message(what);
  if (!file.empty()) fmt::format_to(std::back_inserter(message), " in {}", file);
  if (where.isValid()) fmt::format_to(std::back_inserter(message), " at line {}, column {}", where.line, where.column);
  fmt::format_to(std::back_inserter(message), ": {}", reason);
  // Runs over the finished message, so a NUL is caught whichever part brought it in.
  return withVisibleNul(message);
}

std::string configurationFileMessage(std::string_view file, const Pos& where, std::string_view pointer,
                                     std::string_view reason) {
  std::string message = fmt::format("Invalid configuration file {}", file);
  // Both numbers are left out together when either is negative.
  if (where.isValid()) fmt::format_to(std::back_inserter(message), " at line {}, column {}", where.line, where.column);
  if (!pointer.empty()) fmt::format_to(std::back_inserter(message), " ({})", pointer);
  fmt::format_to(std::back_inserter(message), ": {}", reason);
  return withVisibleNul(message);
}

}  // namespace zarvane
