/*
 * Shortens names to a byte limit, a hash of the whole name standing in for what was cut.
 */
#include "foundation/src/file_names.h"

#include <fmt/format.h>

#include "foundation/src/strings.h"
#include "foundation/src/utf8.h"

namespace zarvane {

std::string_view cutAtCharacter(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // text[end] is the first byte dropped; while it continues a sequence the cut moves back, so "aé"
  // at 2 bytes gives "a".
  std::size_t end = maxBytes;
  while (end > 0 && isUtf8Continuation(text[end])) --end;
  return text.substr(0, end);
}

std::string fitName(std::string_view name, std::size_t room) {
  if (name.size() <= room) return std::string(name);
  constexpr std::size_t hashBytes = 9;  // "_" and eight digits
  return fmt::format("{}_{:08x}", cutAtCharacter(name, room - hashBytes), fnv1a32(name));
}

}  // namespace zarvane
