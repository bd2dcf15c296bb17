#pragma once

#include <string>
#include <string_view>

// Quoting of texts for generated JSON, JavaScript, Astro and XML sources and for line-based reports. Each comes in two forms:
// one returning the text, one appending it to a buffer (for writers that build a large text).
namespace zarvane {

// A double-quoted JSON string; every byte below 0x20 is escaped (short escapes
// where JSON has one, else \u00XX), so the literal is always valid JSON.
std::string toJsonLiteral(std::string_view text);
void appendJsonLiteral(std::string& out, std::string_view text);
// The same in single quotes, escaping "'" instead of the double quote.
std::string toJavaScriptLiteral(std::string_view text);
void appendJavaScriptLiteral(std::string& out, std::string_view text);
// Replaces the double quote, "&", "<", ">", "{" and "}" by HTML entities.
std::string toAstroText(std::string_view text);
void appendAstroText(std::string& out, std::string_view text);
// toAstroText quoted as a JSON literal, for an attribute value.
std::string toAstroAttribute(std::string_view text);
void appendAstroAttribute(std::string& out, std::string_view text);
// The text of a double-quoted XML attribute value: markup characters as entities, tab, line
// feed and carriage return as character references (so that they survive the attribute's
// normalisation), the control characters XML cannot hold as U+FFFD, DEL, the C1 and the
// bidirectional controls as character references.
std::string toXmlAttribute(std::string_view text);
void appendXmlAttribute(std::string& out, std::string_view text);
// The text with its control characters escaped as in JSON (line feed and carriage return as
// \n and \r, escape as \u001b, DEL as \u007f, U+009B as \u009b), the bidirectional controls
// too (U+202E as \u202e), so that it cannot split a record of a line-based report nor send
// commands to the terminal it is shown in, nor reorder what the terminal shows.
std::string onOneLine(std::string_view text);
void appendOnOneLine(std::string& out, std::string_view text);
// The same escapes for text of several lines: its line feeds stay as they are.
void appendTerminalLines(std::string& out, std::string_view text);
// Where the first character that appendTerminalLines escapes starts; npos when there is none,
// and the text can be passed on as it is.
std::size_t firstTerminalControl(std::string_view text);
// The text with each NUL written as \u0000, for a message an exception carries: whoever prints
// it reads it up to its first NUL, and would lose the rest (the place, say).
std::string withVisibleNul(std::string_view text);
// "&#x" and the code point in hexadecimal digits and ";": an XML or HTML character reference.
void appendCharacterReference(std::string& out, char32_t codePoint);

}  // namespace zarvane
