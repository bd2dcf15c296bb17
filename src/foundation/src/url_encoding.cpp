/*
 * Percent-encodes and decodes text byte by byte. Both encoders run through encodeAllBut and differ
 * only in the test that says which bytes stay. isPercentEncoded is the one definition of an
 * escape, shared by the encoder that keeps escapes and by urlDecode.
 */
#include "foundation/src/url_encoding.h"

#include "foundation/src/ascii.h"

namespace zarvane {

void appendPercentEncoded(std::string& out, char byte) {
  static constexpr char hexDigits[] = "0123456789ABCDEF";
  // A negative char would index before hexDigits; as unsigned, byte 0xE9 gives "%E9".
  const auto value = static_cast<unsigned char>(byte);
  out += '%';
  out += hexDigits[value >> 4];
  out += hexDigits[value & 0xF];
}

namespace {

bool isUnreserved(char c) { return ascii::isLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

constexpr std::string_view reservedCharacters = ":/?#[]@!$&'()*+,;=";

// Percent-encodes each byte of text but those keeps(text, position) keeps.
template <typename Keeps>
std::string encodeAllBut(std::string_view text, Keeps&& keeps) {
  std::string result;
  // A lower bound only: each encoded byte takes three.
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (keeps(text, i)) {
      result += text[i];
    } else {
      appendPercentEncoded(result, text[i]);
    }
  }
  return result;
}

}  // namespace

bool isPercentEncoded(std::string_view text, std::size_t at) {
  // The length test guards both reads after it, so a "%4" that ends the text is no escape.
  return at + 2 < text.size() && text[at] == '%' && ascii::isHexDigit(text[at + 1]) &&
         ascii::isHexDigit(text[at + 2]);
}

std::string urlEncode(std::string_view text) {
  return encodeAllBut(text, [](std::string_view all, std::size_t i) { return isUnreserved(all[i]); });
}

std::string urlEncodeKeepingReserved(std::string_view text) {
  return encodeAllBut(text, [](std::string_view all, std::size_t i) {
    // Only the "%" of an escape needs the last test, since its digits are unreserved: "%41" stays,
    // while "100%" becomes "100%25".
    return isUnreserved(all[i]) || reservedCharacters.find(all[i]) != std::string_view::npos ||
           isPercentEncoded(all, i);
  });
}

std::string urlDecode(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isPercentEncoded(text, i)) {
      result += static_cast<char>(ascii::hexValue(text[i + 1]) * 16 + ascii::hexValue(text[i + 2]));
      // Skips the two digits; the loop steps over the "%". Decoded bytes are not read again, so
      // "%2541" gives "%41".
      i += 2;
    } else {
      result += text[i];
    }
  }
  return result;
}

}  // namespace zarvane
