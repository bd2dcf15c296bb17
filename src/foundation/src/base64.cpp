/*
 * Decodes Base64 through a table built at compile time, which gives each byte its six-bit value or
 * marks it as outside the alphabet.
 */
#include "foundation/src/base64.h"

#include <array>
#include <cstdint>

namespace zarvane {
namespace {

constexpr std::int8_t notInAlphabet = -1;

constexpr std::array<std::int8_t, 256> makeDecodingTable() {
  std::array<std::int8_t, 256> table{};
  table.fill(notInAlphabet);
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
  }
  return table;
}

constexpr auto decodingTable = makeDecodingTable();

}  // namespace

std::optional<std::string> decodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  // A third "=" is not counted, so it stays in the text decoded below and is refused by the table.
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  int bitCount = 0;
  for (const char c : text.substr(0, text.size() - padding)) {
    const auto value = decodingTable[static_cast<unsigned char>(c)];
    if (value == notInAlphabet) return std::nullopt;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    bitCount += 6;
    // Only the low bitCount bits are still to be written: "TWE=" gives "M" with 4 bits left after
    // "W", then "a" with 2 left, which are dropped.
    if (bitCount >= 8) {
      bitCount -= 8;
      bytes += static_cast<char>((bits >> bitCount) & 0xFF);
    }
  }
  return bytes;
}

}  // namespace zarvane
