#include "foundation/src/literals.h"

namespace zarvane {
namespace {

std::string quote(std::string_view text, char quoteMark) {
  static constexpr char hexDigits[] = "0123456789abcdef";
  std::string result;
  result.reserve(text.size() + 2);
  result += quoteMark;
  for (const char c : text) {
    switch (c) {
      case '\b': result += "\\b"; break;
      case '\t': result += "\\t"; break;
      case '\n': result += "\\n"; break;
      case '\f': result += "\\f"; break;
      case '\r': result += "\\r"; break;
      case '\\': result += "\\\\"; break;
      default:
        if (c == quoteMark) {
          result += '\\';
          result += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
          result += "\\u00";
          result += hexDigits[c >> 4];
          result += hexDigits[c & 0xF];
        } else {
          result += c;
        }
    }
  }
  result += quoteMark;
  return result;
}

}  // namespace

std::string toJsonLiteral(std::string_view text) { return quote(text, '"'); }

std::string toJavaScriptLiteral(std::string_view text) { return quote(text, '\''); }

std::string toAstroText(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '"': result += "&quot;"; break;
      case '&': result += "&amp;"; break;
      case '<': result += "&lt;"; break;
      case '>': result += "&gt;"; break;
      case '{': result += "&lcub;"; break;
      case '}': result += "&rcub;"; break;
      default: result += c;
    }
  }
  return result;
}

std::string toAstroAttribute(std::string_view text) { return toJsonLiteral(toAstroText(text)); }

}  // namespace zarvane
