#include "foundation/src/utf8.h"

#include <utf8.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace zarvane {

bool isValidUtf8(const char* bytes, std::size_t length) {
  // Most texts are ASCII throughout: eight bytes at a time pass unless one has its top bit.
  std::size_t ascii = 0;
  for (std::uint64_t word = 0; ascii + sizeof word <= length; ascii += sizeof word) {
    std::memcpy(&word, bytes + ascii, sizeof word);
    if ((word & 0x8080808080808080U) != 0) break;
  }
  return utf8::is_valid(bytes + ascii, bytes + length);
}

std::int64_t utf8Length(std::string_view text) {
  try {
    return static_cast<std::int64_t>(utf8::distance(text.begin(), text.end()));
  } catch (const utf8::exception& error) {
    throw std::runtime_error(error.what());
  }
}

std::string withReplacementCharacters(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  for (std::size_t index = 0; index < text.size();) {
    if (const std::optional<DecodedCodePoint> decoded = decodeValidCodePointAt(text, index)) {
      valid.append(text.substr(index, decoded->length));
      index += decoded->length;
    } else {
      valid.append("\xEF\xBF\xBD");
      ++index;
    }
  }
  return valid;
}

}  // namespace zarvane
