#pragma once

#include <cstddef>
#include <string_view>

// Character tests on well-formed UTF-8 text, as the YAML emitter and the patcher of a YAML
// source text see it: positions are byte offsets of a character's first byte; the end of the
// text counts as "end".
namespace zarvane::jv::yaml::characters {

// Bytes in the UTF-8 sequence that starts with `lead`.
inline std::size_t width(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  return 4;
}

inline std::size_t widthAt(std::string_view text, std::size_t position) {
  return width(static_cast<unsigned char>(text[position]));
}

inline char32_t codePointAt(std::string_view text, std::size_t position) {
  auto byte = [&](std::size_t offset) { return static_cast<unsigned char>(text[position + offset]); };
  switch (widthAt(text, position)) {
    case 1: return byte(0);
    case 2: return (char32_t(byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3: return (char32_t(byte(0) & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    default:
      return (char32_t(byte(0) & 0x07) << 18) | (char32_t(byte(1) & 0x3F) << 12) | (char32_t(byte(2) & 0x3F) << 6) |
             (byte(3) & 0x3F);
  }
}

inline bool isSpaceAt(std::string_view text, std::size_t position) {
  return position < text.size() && text[position] == ' ';
}

// CR, LF or NEL (U+0085). LS and PS are no breaks: see isPrintable.
inline bool isBreakAt(std::string_view text, std::size_t position) {
  if (position >= text.size()) return false;
  switch (static_cast<unsigned char>(text[position])) {
    case '\r':
    case '\n': return true;
    case 0xC2: return position + 1 < text.size() && static_cast<unsigned char>(text[position + 1]) == 0x85;
    default: return false;
  }
}

// The bytes of the line break that begins at position: 2 for CR LF and NEL, 1 for CR or LF
// alone, 0 for none.
inline std::size_t breakWidthAt(std::string_view text, std::size_t position) {
  if (!isBreakAt(text, position)) return 0;
  if (text[position] == '\n') return 1;
  if (text[position] == '\r') return position + 1 < text.size() && text[position + 1] == '\n' ? 2 : 1;
  return 2;
}

// The bytes of the line break that ends right before position; 0 for none.
inline std::size_t breakWidthBefore(std::string_view text, std::size_t position) {
  if (position >= 2 && breakWidthAt(text, position - 2) == 2) return 2;
  return position >= 1 && (text[position - 1] == '\n' || text[position - 1] == '\r') ? 1 : 0;
}

// A blank, a break, or the end of the text.
inline bool isBlankOrEndAt(std::string_view text, std::size_t position) {
  return position >= text.size() || text[position] == ' ' || text[position] == '\t' || isBreakAt(text, position);
}

// LF, U+0020..U+007E, U+00A0..U+D7FF, U+E000..U+FFFD except U+FEFF, LS (U+2028) and PS
// (U+2029). YAML 1.1 readers take LS and PS for line breaks and YAML 1.2 ones for text, so
// they are written only as escapes, which both read alike.
inline bool isPrintable(char32_t c) {
  return c == 0x0A || (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xD7FF && c != 0x2028 && c != 0x2029) ||
         (c >= 0xE000 && c <= 0xFFFD && c != 0xFEFF);
}

}  // namespace zarvane::jv::yaml::characters
