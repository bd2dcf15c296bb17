/*
 * Turns UTF-8 text into an ASCII Java string literal, one code point at a time. The text is
 * repaired first, and each code point then becomes itself, a short escape, an octal escape or one
 * or two UTF-16 escapes.
 */
#include "code_morph_java/src/java_literal.h"

#include <fmt/format.h>
#include <utf8.h>

namespace zarvane::code_morph::java {
namespace {

// Never a \u escape below U+0080: javac turns those into characters before it reads the
// literal, so \u000a would end the line inside it.
void appendCodePoint(char32_t codePoint, std::string& out) {
  switch (codePoint) {
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    default: break;
  }
  // Three digits are always written, since a shorter octal escape would swallow a digit that
  // follows it: \1 before a 7 would read as \17.
  if (codePoint < 0x20 || codePoint == 0x7f) {
    fmt::format_to(std::back_inserter(out), "\\{:03o}", static_cast<unsigned>(codePoint));
  } else if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x10000) {
    fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(codePoint));
  } else {
    const auto offset = static_cast<unsigned>(codePoint - 0x10000);
    fmt::format_to(std::back_inserter(out), "\\u{:04x}\\u{:04x}", 0xd800 + (offset >> 10), 0xdc00 + (offset & 0x3ff));
  }
}

}  // namespace

std::string toJavaLiteral(std::string_view text) {
  // Must come first, because the unchecked iteration below does not validate.
  const auto valid = utf8::replace_invalid(text);
  std::string out;
  out.reserve(valid.size() + 2);
  out += '"';
  for (auto at = valid.begin(); at != valid.end();) appendCodePoint(utf8::unchecked::next(at), out);
  out += '"';
  return out;
}

}  // namespace zarvane::code_morph::java
