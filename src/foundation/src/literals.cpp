#include "foundation/src/literals.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

#include "foundation/src/utf8.h"

namespace zarvane {
namespace {

// What each byte is written as inside a literal; an empty entry copies the byte. Looking a byte
// up is one load, so a text is measured first and then written into room made once.
class EscapeTable {
 public:
  constexpr void set(unsigned char byte, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) texts_[byte][i] = text[i];
    sizes_[byte] = static_cast<std::uint8_t>(text.size());
    growth_[byte] = static_cast<std::uint8_t>(text.empty() ? 0 : text.size() - 1);
  }
  constexpr void set(std::initializer_list<std::pair<char, std::string_view>> escapes) {
    for (const auto& [byte, text] : escapes) set(static_cast<unsigned char>(byte), text);
  }
  constexpr std::string_view operator[](unsigned char byte) const { return {texts_[byte].data(), sizes_[byte]}; }
  // How many bytes longer the byte's escape is than the byte.
  constexpr std::size_t growth(unsigned char byte) const { return growth_[byte]; }

 private:
  std::array<std::array<char, 8>, 256> texts_{};
  std::array<std::uint8_t, 256> sizes_{};
  std::array<std::uint8_t, 256> growth_{};
};

constexpr char hexDigits[] = "0123456789abcdef";

constexpr EscapeTable quotedStringEscapes(char quoteMark) {
  EscapeTable table;
  for (unsigned char byte = 0; byte < 0x20; ++byte) {
    const char escape[] = {'\\', 'u', '0', '0', hexDigits[byte >> 4], hexDigits[byte & 0xF]};
    table.set(byte, {escape, sizeof escape});
  }
  table.set({{'\b', "\\b"}, {'\t', "\\t"}, {'\n', "\\n"}, {'\f', "\\f"}, {'\r', "\\r"}, {'\\', "\\\\"},
             {quoteMark, quoteMark == '"' ? "\\\"" : "\\'"}});
  return table;
}

// The entities take the double quote before any JSON escaping could, and hold no byte that
// JSON escapes, so one pass over the table gives toJsonLiteral(toAstroText(text)).
constexpr EscapeTable withAstroEntities(EscapeTable table) {
  table.set({{'"', "&quot;"}, {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'{', "&lcub;"}, {'}', "&rcub;"}});
  return table;
}

// XML 1.0 has no way to write the other control characters, not even a character reference:
// they become U+FFFD. A line break or tab kept as it is would become a space in an attribute.
// DEL, the C1 and the bidirectional controls are written as references, which keep them for
// the reader and away from a terminal the report is shown in.
constexpr EscapeTable xmlAttributeEscapes() {
  EscapeTable table;
  for (unsigned char byte = 0; byte < 0x20; ++byte) table.set(byte, "\xEF\xBF\xBD");
  table.set({{'\t', "&#9;"}, {'\n', "&#10;"}, {'\r', "&#13;"}, {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"},
             {'"', "&quot;"}, {'\'', "&#39;"}, {'\x7f', "&#x7f;"}});
  return table;
}

// A report read in a terminal must not carry the terminal's own commands (an escape
// sequence, a bell, a return that overwrites the line), so every control character is
// written as its JSON escape; a text of several lines keeps its line feeds.
constexpr EscapeTable oneLineEscapes() {
  EscapeTable table = quotedStringEscapes('"');
  table.set({{'\\', ""}, {'"', ""}, {'\x7f', "\\u007f"}});
  return table;
}

constexpr EscapeTable terminalLinesEscapes() {
  EscapeTable table = oneLineEscapes();
  table.set('\n', "");
  return table;
}

constexpr EscapeTable kJsonEscapes = quotedStringEscapes('"');
constexpr EscapeTable kJavaScriptEscapes = quotedStringEscapes('\'');
constexpr EscapeTable kAstroTextEscapes = withAstroEntities(EscapeTable{});
constexpr EscapeTable kAstroAttributeEscapes = withAstroEntities(kJsonEscapes);
constexpr EscapeTable kXmlAttributeEscapes = xmlAttributeEscapes();
constexpr EscapeTable kOneLineEscapes = oneLineEscapes();
constexpr EscapeTable kTerminalLinesEscapes = terminalLinesEscapes();

void appendEscaped(std::string& out, std::string_view text, const EscapeTable& escapes) {
  std::size_t growth = 0;
  for (const char c : text) growth += escapes.growth(static_cast<unsigned char>(c));
  if (growth == 0) {
    out.append(text);
    return;
  }
  const std::size_t start = out.size();
  out.resize(start + text.size() + growth);
  char* write = out.data() + start;
  for (const char c : text) {
    const std::string_view escape = escapes[static_cast<unsigned char>(c)];
    if (escape.empty()) {
      *write++ = c;
    } else {
      write = std::copy(escape.begin(), escape.end(), write);
    }
  }
}

void appendQuoted(std::string& out, std::string_view text, char quoteMark, const EscapeTable& escapes) {
  out += quoteMark;
  appendEscaped(out, text, escapes);
  out += quoteMark;
}

// appendEscaped, with the controls of more than one byte (which a table of bytes cannot
// hold) written by writeControl.
template <typename WriteControl>
void appendEscapedWithControls(std::string& out, std::string_view text, const EscapeTable& escapes,
                               WriteControl writeControl) {
  std::size_t runStart = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!mayStartMultiByteControl(text[at])) continue;
    const std::optional<DecodedCodePoint> control = multiByteControlAt(text, at);
    if (!control) continue;
    appendEscaped(out, text.substr(runStart, at - runStart), escapes);
    writeControl(out, control->value);
    at += control->length - 1;
    runStart = at + 1;
  }
  appendEscaped(out, text.substr(runStart), escapes);
}

void appendHexDigits(std::string& out, char32_t codePoint, int digits) {
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += hexDigits[(codePoint >> shift) & 0xF];
}

void appendJsonEscape(std::string& out, char32_t codePoint) {
  out += "\\u";
  appendHexDigits(out, codePoint, 4);
}

template <void (*append)(std::string&, std::string_view)>
std::string returned(std::string_view text) {
  std::string result;
  append(result, text);
  return result;
}

}  // namespace

void appendJsonLiteral(std::string& out, std::string_view text) { appendQuoted(out, text, '"', kJsonEscapes); }

void appendJavaScriptLiteral(std::string& out, std::string_view text) {
  appendQuoted(out, text, '\'', kJavaScriptEscapes);
}

void appendAstroText(std::string& out, std::string_view text) {
  appendEscaped(out, text, kAstroTextEscapes);
}

void appendAstroAttribute(std::string& out, std::string_view text) {
  appendQuoted(out, text, '"', kAstroAttributeEscapes);
}

void appendXmlAttribute(std::string& out, std::string_view text) {
  appendEscapedWithControls(out, text, kXmlAttributeEscapes, appendCharacterReference);
}

void appendOnOneLine(std::string& out, std::string_view text) {
  appendEscapedWithControls(out, text, kOneLineEscapes, appendJsonEscape);
}

void appendTerminalLines(std::string& out, std::string_view text) {
  appendEscapedWithControls(out, text, kTerminalLinesEscapes, appendJsonEscape);
}

std::size_t firstTerminalControl(std::string_view text) {
  // Eight bytes at a time past runs of printable ASCII and line feeds, which most reports
  // are. Each byte's test is made on its low seven bits with the high bit set, so that no
  // borrow crosses into the next byte: the high bit of each byte of the results tells.
  constexpr std::uint64_t ones = 0x0101010101010101U;
  constexpr std::uint64_t highs = 0x8080808080808080U;
  std::size_t at = 0;
  while (at < text.size()) {
    if (at + 8 <= text.size()) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + at, sizeof word);
      const std::uint64_t notBelowSpace = (word | highs) - ones * 0x20;
      const std::uint64_t notLineFeed = ((word ^ (ones * '\n')) | highs) - ones;
      // DEL, and every byte of a character beyond ASCII: left to the closer look below.
      const std::uint64_t wide = word | ((word & ~highs) + ones);
      if ((((~notBelowSpace & notLineFeed) | wide) & highs) == 0) {
        at += 8;
        continue;
      }
    }
    for (const std::size_t end = std::min(at + 8, text.size()); at < end; ++at) {
      const auto byte = static_cast<unsigned char>(text[at]);
      if (kTerminalLinesEscapes.growth(byte) != 0) return at;
      if (mayStartMultiByteControl(text[at]) && multiByteControlAt(text, at)) return at;
    }
  }
  return std::string_view::npos;
}

std::string withVisibleNul(std::string_view text) {
  std::string visible;
  visible.reserve(text.size());
  for (std::size_t nul = text.find('\0'); nul != std::string_view::npos; nul = text.find('\0')) {
    visible.append(text.substr(0, nul)).append("\\u0000");
    text.remove_prefix(nul + 1);
  }
  return visible.append(text);
}

void appendCharacterReference(std::string& out, char32_t codePoint) {
  out += "&#x";
  appendHexDigits(out, codePoint, codePoint < 0x100 ? 2 : codePoint < 0x10000 ? 4 : 6);
  out += ';';
}

std::string toJsonLiteral(std::string_view text) { return returned<appendJsonLiteral>(text); }

std::string toJavaScriptLiteral(std::string_view text) { return returned<appendJavaScriptLiteral>(text); }

std::string toAstroText(std::string_view text) { return returned<appendAstroText>(text); }

std::string toAstroAttribute(std::string_view text) { return returned<appendAstroAttribute>(text); }

std::string toXmlAttribute(std::string_view text) { return returned<appendXmlAttribute>(text); }

std::string onOneLine(std::string_view text) { return returned<appendOnOneLine>(text); }

}  // namespace zarvane
