#include "template/src/value_text.h"

#include <charconv>
#include <string_view>

#include "foundation/src/literals.h"
#include "foundation/src/utf8.h"

namespace zarvane::templating {
namespace {

template <typename Integer>
void appendInteger(std::string& out, Integer value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

// HTML has no place for the control characters but tab, line feed and carriage return: the
// others (C1 too) become U+FFFD, as a browser shows them, the return and the bidirectional
// controls references, so that a page printed to a terminal cannot send it commands nor
// reorder what it shows.
void appendEscaped(std::string& out, std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (const std::optional<DecodedCodePoint> control = multiByteControlAt(text, at)) {
      if (control->value < 0x100) {
        out += "\xEF\xBF\xBD";
      } else {
        appendCharacterReference(out, control->value);
      }
      at += control->length - 1;
      continue;
    }
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      case '\r': out += "&#13;"; break;
      case '\t':
      case '\n': out += c; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') {
          out += "\xEF\xBF\xBD";
        } else {
          out += c;
        }
    }
  }
}

}  // namespace

void appendValueText(std::string& out, const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string:
      out += value.get_ref<const std::string&>();
      break;
    case nlohmann::json::value_t::number_integer:
      appendInteger(out, value.get<std::int64_t>());
      break;
    case nlohmann::json::value_t::number_unsigned:
      appendInteger(out, value.get<std::uint64_t>());
      break;
    case nlohmann::json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      break;
    default:
      out += value.dump();
  }
}

void appendEscapedValueText(std::string& out, const nlohmann::json& value) {
  if (value.is_string()) {
    appendEscaped(out, value.get_ref<const std::string&>());
    return;
  }
  std::string text;
  appendValueText(text, value);
  appendEscaped(out, text);
}

}  // namespace zarvane::templating
