#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarvane {

bool isValidUtf8(const char* bytes, std::size_t length);

// Whether the byte continues a UTF-8 sequence (10xxxxxx) rather than starting a character.
inline bool isUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Number of code points. Malformed text raises std::runtime_error: "Invalid UTF-8"
// (bad lead byte, broken or overlong sequence), "Invalid code point" (surrogate or
// above U+10FFFF) or "Not enough space" (sequence cut off by the end).
std::int64_t utf8Length(std::string_view text);

struct DecodedCodePoint {
  char32_t value;
  std::size_t length;
};

// The code point of the UTF-8 sequence that starts at text[index] and its length in bytes,
// or nothing when the bytes there are no valid sequence (bad lead byte, broken, cut off,
// overlong, surrogate or above U+10FFFF).
inline std::optional<DecodedCodePoint> decodeValidCodePointAt(std::string_view text, std::size_t index) {
  const auto lead = static_cast<unsigned char>(text[index]);
  if (lead < 0x80) return DecodedCodePoint{lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (index + length > text.size()) return std::nullopt;
  for (std::size_t offset = 1; offset < length; ++offset) {
    const auto next = static_cast<unsigned char>(text[index + offset]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return DecodedCodePoint{value, length};
}

// Whether the byte is the first of a control character of more than one byte
// (multiByteControlAt): a quick test that lets a scan pass every other byte by.
inline bool mayStartMultiByteControl(char byte) { return byte == '\xC2' || byte == '\xD8' || byte == '\xE2'; }

// The control character of more than one byte that starts at text[index], with its length:
// a C1 control (U+0080 to U+009F), which a terminal takes as it takes ESC and a letter
// (U+009B begins a command as ESC "[" does), or a bidirectional control (U+061C, U+200E,
// U+200F, U+202A to U+202E, U+2066 to U+2069), which reorders the text shown after it.
inline std::optional<DecodedCodePoint> multiByteControlAt(std::string_view text, std::size_t index) {
  const auto byteAt = [&](std::size_t offset) {
    return index + offset < text.size() ? static_cast<unsigned char>(text[index + offset]) : 0U;
  };
  const unsigned lead = byteAt(0);
  const unsigned second = byteAt(1);
  if (lead == 0xC2 && second >= 0x80 && second <= 0x9F) return DecodedCodePoint{second, 2};
  if (lead == 0xD8 && second == 0x9C) return DecodedCodePoint{0x61C, 2};
  if (lead != 0xE2 || (second != 0x80 && second != 0x81)) return std::nullopt;
  const unsigned third = byteAt(2);
  const bool bidirectional = second == 0x80 ? (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE))
                                            : third >= 0xA6 && third <= 0xA9;
  if (!bidirectional) return std::nullopt;
  return DecodedCodePoint{0x2000 | ((second & 0x3F) << 6) | (third & 0x3F), 3};
}

// How many bytes at the end of text (0 to 2) may begin such a control that the text after
// them completes: a writer that passes text on in pieces holds them back for the next one.
inline std::size_t unfinishedControlBytes(std::string_view text) {
  const std::size_t size = text.size();
  if (size >= 2 && text[size - 2] == '\xE2' && (text[size - 1] == '\x80' || text[size - 1] == '\x81')) return 2;
  return size != 0 && mayStartMultiByteControl(text[size - 1]) ? 1 : 0;
}

// The same for scanning text that may be malformed: a byte that starts no valid sequence
// reads as U+FFFD of length 1, so a scan always moves on.
inline DecodedCodePoint decodeCodePointAt(std::string_view text, std::size_t index) {
  return decodeValidCodePointAt(text, index).value_or(DecodedCodePoint{0xFFFD, 1});
}

// The text with each byte that starts no valid sequence replaced by U+FFFD, for text from
// outside (a file name) that goes into a report that must be UTF-8.
std::string withReplacementCharacters(std::string_view text);

// A text in UTF-16 is known by its byte order mark: FF FE (little-endian) or FE FF.
enum class Utf16Order { Little, Big };
std::optional<Utf16Order> utf16OrderOf(std::string_view bytes);
// The UTF-16 bytes after the byte order mark as UTF-8, and back (without the mark).
// Malformed text raises std::runtime_error.
std::string utf8FromUtf16(std::string_view bytes, Utf16Order order);
std::string utf16FromUtf8(std::string_view text, Utf16Order order);

// Appends the UTF-8 sequence of a code point (at most U+10FFFF).
inline void appendUtf8(std::string& out, char32_t value) {
  if (value < 0x80) {
    out.push_back(static_cast<char>(value));
  } else if (value < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (value >> 6)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  } else if (value < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (value >> 12)));
    out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (value >> 18)));
    out.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  }
}

}  // namespace zarvane
