#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zarvane {

bool isValidUtf8(const char* bytes, std::size_t length);

// Number of code points. Malformed text raises std::runtime_error: "Invalid UTF-8"
// (bad lead byte, broken or overlong sequence), "Invalid code point" (surrogate or
// above U+10FFFF) or "Not enough space" (sequence cut off by the end).
std::int64_t utf8Length(std::string_view text);

// The code point that starts at text[index] and its length in bytes, for scanning text
// that may be malformed: a byte that starts no complete sequence reads as U+FFFD of
// length 1, so a scan always moves on.
struct DecodedCodePoint {
  char32_t value;
  std::size_t length;
};

inline DecodedCodePoint decodeCodePointAt(std::string_view text, std::size_t index) {
  const auto lead = static_cast<unsigned char>(text[index]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || index + length > text.size()) return {0xFFFD, 1};
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t offset = 1; offset < length; ++offset) {
    const auto next = static_cast<unsigned char>(text[index + offset]);
    if ((next & 0xC0) != 0x80) return {0xFFFD, 1};
    value = (value << 6) | (next & 0x3F);
  }
  return {value, length};
}

}  // namespace zarvane
