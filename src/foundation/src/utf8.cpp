/*
 * Checks UTF-8 and converts it to and from UTF-16 with the utf8 library, whose exceptions are
 * rethrown as std::runtime_error so that callers need not know its types.
 * withReplacementCharacters uses decodeValidCodePointAt instead and repairs malformed text rather
 * than throwing.
 */
#include "foundation/src/utf8.h"

#include <utf8.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <stdexcept>

namespace zarvane {

bool isValidUtf8(const char* bytes, std::size_t length) {
  // Most texts are ASCII throughout: eight bytes at a time pass unless one has its top bit.
  std::size_t ascii = 0;
  for (std::uint64_t word = 0; ascii + sizeof word <= length; ascii += sizeof word) {
    // Copied because bytes may not be aligned for a 64-bit read. Byte order does not matter, as
    // the mask is the same for each byte.
    std::memcpy(&word, bytes + ascii, sizeof word);
    if ((word & 0x8080808080808080U) != 0) break;
  }
  // Everything before this point is ASCII, so the full check cannot start in the middle of a
  // sequence.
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
      // Moves on by one byte only, so a valid character right after a bad byte is kept. A cut-off
      // E2 82 gives two replacement characters.
      ++index;
    }
  }
  return valid;
}

std::optional<Utf16Order> utf16OrderOf(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return Utf16Order::Little;
  if (bytes.starts_with("\xFE\xFF")) return Utf16Order::Big;
  return std::nullopt;
}

std::string utf8FromUtf16(std::string_view bytes, Utf16Order order) {
  if (bytes.size() % 2 != 0) throw std::runtime_error("Incomplete UTF-16 character");
  std::u16string units(bytes.size() / 2, u'\0');
  // Offset of the high byte within each pair; 1 - high is that of the low byte. Little-endian 41
  // 00 thus reads as 0x0041.
  const int high = order == Utf16Order::Big ? 0 : 1;
  for (std::size_t index = 0; index < units.size(); ++index) {
    // Without the unsigned casts, a low byte from 0x80 could be sign-extended and overwrite the
    // high byte.
    units[index] = static_cast<char16_t>((static_cast<unsigned char>(bytes[2 * index + high]) << 8) |
                                         static_cast<unsigned char>(bytes[2 * index + 1 - high]));
  }
  std::string text;
  try {
    utf8::utf16to8(units.begin(), units.end(), std::back_inserter(text));
  } catch (const utf8::exception& error) {
    throw std::runtime_error(error.what());
  }
  return text;
}

std::string utf16FromUtf8(std::string_view text, Utf16Order order) {
  std::u16string units;
  try {
    utf8::utf8to16(text.begin(), text.end(), std::back_inserter(units));
  } catch (const utf8::exception& error) {
    throw std::runtime_error(error.what());
  }
  // Two bytes for each unit, not each character: U+1F600 becomes the units D83D DE00, in
  // little-endian order 3D D8 00 DE.
  std::string bytes(units.size() * 2, '\0');
  const int high = order == Utf16Order::Big ? 0 : 1;
  for (std::size_t index = 0; index < units.size(); ++index) {
    bytes[2 * index + high] = static_cast<char>(units[index] >> 8);
    bytes[2 * index + 1 - high] = static_cast<char>(units[index] & 0xFF);
  }
  return bytes;
}

}  // namespace zarvane
