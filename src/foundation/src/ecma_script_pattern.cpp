#include "foundation/src/ecma_script_pattern.h"

#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "foundation/src/ascii.h"
#include "foundation/src/ecma_script_regex.h"
#include "foundation/src/unicode_properties.h"
#include "foundation/src/utf8.h"

namespace zarvane {
namespace {

using unicode::CodePointRange;

constexpr char32_t maxCodePoint = 0x10FFFF;

// The classes of \d, \w and \s as ECMAScript defines them (ASCII digits and word
// characters; white space and line terminators of Unicode).
constexpr CodePointRange digitRanges[] = {{'0', '9'}};
constexpr CodePointRange wordRanges[] = {{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}};
constexpr CodePointRange spaceRanges[] = {{0x9, 0xD},       {0x20, 0x20},     {0xA0, 0xA0},
                                          {0x1680, 0x1680}, {0x2000, 0x200A}, {0x2028, 0x2029},
                                          {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
                                          {0xFEFF, 0xFEFF}};
// "." matches every code point but the line terminators.
constexpr CodePointRange lineTerminators[] = {{0xA, 0xA}, {0xD, 0xD}, {0x2028, 0x2029}};

class PatternWriter {
 public:
  explicit PatternWriter(std::string_view pattern) : pattern(pattern) {}

  std::wstring write() {
    while (position < pattern.size()) {
      const char32_t c = next();
      switch (c) {
        case '\\': escape(); break;
        case '[': characterClass(); break;
        case '.': appendClass(lineTerminators, true); break;
        // Anchors of the whole text, whatever the matcher makes of line breaks.
        case '^': out += L"\\A"; break;
        case '$': out += L"\\z"; break;
        default: out += static_cast<wchar_t>(c);
      }
    }
    return std::move(out);
  }

 private:
  // What an escape or a class member stands for: one code point, or the code points of
  // ranges (or of all others).
  struct CodePointSet {
    std::span<const CodePointRange> ranges;
    bool complement = false;
  };
  using Member = std::variant<char32_t, CodePointSet>;

  [[noreturn]] void fail(const std::string& reason) const {
    throw InvalidPatternError("Invalid regular expression '" + std::string(pattern) + "': " + reason);
  }

  char32_t next() {
    const std::optional<DecodedCodePoint> decoded = decodeValidCodePointAt(pattern, position);
    if (!decoded) fail("not UTF-8");
    position += decoded->length;
    return decoded->value;
  }

  char peek() const { return position < pattern.size() ? pattern[position] : '\0'; }

  bool take(char c) {
    if (peek() != c || position == pattern.size()) return false;
    ++position;
    return true;
  }

  // After "[". Every member is written as code points, so that a "-" that ECMAScript reads
  // as itself (first, last, or right after a range or a class escape) stays one for the
  // matcher too.
  void characterClass() {
    const bool negated = take('^');
    if (take(']')) {
      // "[]" matches nothing and "[^]" any code point; the matcher would read the "]"
      // as a member.
      if (negated)
        appendClass({}, true);
      else
        out += L"(?!)";
      return;
    }
    out += negated ? L"[^" : L"[";
    inClass = true;
    while (!take(']')) {
      const Member first = classAtom();
      // A "-" between two members makes a range, unless the class ends right after it.
      if (peek() == '-' && position + 1 < pattern.size() && pattern[position + 1] != ']') {
        ++position;
        appendRange(first, classAtom());
      } else {
        appendMember(first);
      }
    }
    inClass = false;
    out += L']';
  }

  Member classAtom() {
    if (position == pattern.size()) fail("unterminated character class");
    const char32_t c = next();
    if (c != '\\') return c;  // "[" and "-" included
    if (position == pattern.size()) fail("\\ at end of pattern");
    const char32_t escaped = next();
    if (escaped == 'b') return char32_t(0x8);
    if (escaped == 'B') fail("\\B in a character class");
    if (escaped >= '1' && escaped <= '9') fail("back-reference in a character class");
    return memberEscape(escaped);
  }

  // After "\" outside a class.
  void escape() {
    if (position == pattern.size()) fail("\\ at end of pattern");
    const char32_t c = next();
    switch (c) {
      case 'b': out += L"\\b"; return;
      case 'B': out += L"\\B"; return;
      case 'k': return namedReference();
      default: break;
    }
    if (c >= '1' && c <= '9') {
      out += L'\\';
      out += static_cast<wchar_t>(c);
      while (ascii::isDigit(peek())) out += static_cast<wchar_t>(pattern[position++]);
      return;
    }
    appendMember(memberEscape(c));
  }

  // The escapes that mean the same in and out of a class (the letter after "\" is read).
  Member memberEscape(char32_t c) {
    switch (c) {
      case 'p': case 'P': return CodePointSet{property(), c == 'P'};
      case 'd': return CodePointSet{digitRanges, false};
      case 'D': return CodePointSet{digitRanges, true};
      case 'w': return CodePointSet{wordRanges, false};
      case 'W': return CodePointSet{wordRanges, true};
      case 's': return CodePointSet{spaceRanges, false};
      case 'S': return CodePointSet{spaceRanges, true};
      case 'f': return char32_t(0xC);
      case 'n': return char32_t(0xA);
      case 'r': return char32_t(0xD);
      case 't': return char32_t(0x9);
      case 'v': return char32_t(0xB);
      case '0':
        if (ascii::isDigit(peek())) fail("\\0 followed by a digit");
        return char32_t(0);
      case 'c': {
        const char letter = peek();
        if (!ascii::isLetter(letter)) fail("\\c without a letter");
        ++position;
        return static_cast<char32_t>(letter) % 32;
      }
      case 'x': return hexDigits(2);
      case 'u': return unicodeEscape();
      default: break;
    }
    if (c < 0x80 && ascii::isLetterOrDigit(static_cast<char>(c)))
      fail(std::string("\\") + static_cast<char>(c) + " is no escape of ECMAScript");
    return c;  // a syntax character (or other punctuation) standing for itself
  }

  std::span<const CodePointRange> property() {
    if (!take('{')) fail("\\p without {");
    const std::size_t close = pattern.find('}', position);
    if (close == std::string_view::npos) fail("\\p{ without }");
    const std::string_view name = pattern.substr(position, close - position);
    position = close + 1;
    auto ranges = unicode::findProperty(name);
    if (!ranges) fail("unknown Unicode property " + std::string(name));
    return *ranges;
  }

  void namedReference() {
    if (!take('<')) fail("\\k without a group name");
    const std::size_t close = pattern.find('>', position);
    if (close == std::string_view::npos || close == position) fail("\\k without a group name");
    out += L"\\k<";
    while (position < close) out += static_cast<wchar_t>(next());  // as the group's name was written
    out += L'>';
    ++position;
  }

  char32_t hexDigits(std::size_t count) {
    char32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (!ascii::isHexDigit(peek())) fail("incomplete hexadecimal escape");
      value = value * 16 + static_cast<char32_t>(ascii::hexValue(pattern[position++]));
    }
    return value;
  }

  // \uHHHH (a surrogate pair written as two escapes is one code point) or \u{H...}.
  char32_t unicodeEscape() {
    if (take('{')) {
      char32_t value = 0;
      std::size_t digits = 0;
      while (ascii::isHexDigit(peek())) {
        value = value * 16 + static_cast<char32_t>(ascii::hexValue(pattern[position++]));
        if (value > maxCodePoint) fail("code point above U+10FFFF");
        ++digits;
      }
      if (digits == 0 || !take('}')) fail("incomplete \\u{...} escape");
      return value;
    }
    const char32_t unit = hexDigits(4);
    if (unit >= 0xD800 && unit <= 0xDBFF && pattern.substr(position, 2) == "\\u") {
      const std::size_t afterHigh = position;
      position += 2;
      const char32_t low = hexDigits(4);
      if (low >= 0xDC00 && low <= 0xDFFF) return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      position = afterHigh;
    }
    return unit;
  }

  void appendCodePoint(char32_t c) {
    static constexpr wchar_t hex[] = L"0123456789ABCDEF";
    out += L"\\x{";
    bool started = false;
    for (int shift = 20; shift >= 0; shift -= 4) {
      const auto digit = (c >> shift) & 0xF;
      if (digit == 0 && !started && shift != 0) continue;
      started = true;
      out += hex[digit];
    }
    out += L'}';
  }

  void appendRange(char32_t first, char32_t last) {
    appendCodePoint(first);
    if (last == first) return;
    out += L'-';
    appendCodePoint(last);
  }

  void appendMember(const Member& member) {
    if (const auto* codePoint = std::get_if<char32_t>(&member)) return appendCodePoint(*codePoint);
    const auto& set = std::get<CodePointSet>(member);
    appendClass(set.ranges, set.complement);
  }

  void appendRange(const Member& first, const Member& last) {
    const auto* from = std::get_if<char32_t>(&first);
    const auto* to = std::get_if<char32_t>(&last);
    if (from == nullptr || to == nullptr) fail("class escape as an end of a range");
    if (*from > *to) fail("range out of order in character class");
    appendRange(*from, *to);
  }

  // The code points of the ranges (or of all others): as members of the class being
  // written, or as a class of their own.
  void appendClass(std::span<const CodePointRange> ranges, bool complement) {
    if (!inClass) out += L'[';
    if (!complement) {
      for (const CodePointRange& range : ranges) appendRange(range.first, range.last);
    } else {
      char32_t from = 0;
      for (const CodePointRange& range : ranges) {
        if (range.first > from) appendRange(from, range.first - 1);
        from = range.last + 1;
      }
      if (from <= maxCodePoint) appendRange(from, maxCodePoint);
    }
    if (!inClass) out += L']';
  }

  std::string_view pattern;
  std::size_t position = 0;
  bool inClass = false;
  std::wstring out;
};

}  // namespace

std::wstring matcherPattern(std::string_view pattern) { return PatternWriter(pattern).write(); }

AnchoredPrefix anchoredPrefix(std::string_view pattern) {
  AnchoredPrefix prefix;
  if (pattern.empty() || pattern.front() != '^' || pattern.find('|') != std::string_view::npos) return prefix;
  std::size_t position = 1;
  while (position < pattern.size()) {
    char c = pattern[position];
    std::size_t length = 1;
    if (c == '\\' && position + 1 < pattern.size() && std::string_view("/.-").find(pattern[position + 1]) != std::string_view::npos) {
      c = pattern[position + 1];
      length = 2;
    } else if (!ascii::isLetterOrDigit(c) && c != '-' && c != '_' && c != '/' && c != ':' && c != '@') {
      break;
    }
    // A character that a quantifier follows may be missing or repeated.
    const char next = position + length < pattern.size() ? pattern[position + length] : '\0';
    if (next == '*' || next == '+' || next == '?' || next == '{') return prefix;
    prefix.text += c;
    position += length;
  }
  prefix.whole = position == pattern.size();
  return prefix;
}

void widenText(std::string_view text, std::wstring& out) {
  out.resize(text.size());
  std::size_t written = 0;
  for (std::size_t position = 0; position < text.size();) {
    const auto byte = static_cast<unsigned char>(text[position]);
    if (byte < 0x80) {
      out[written++] = static_cast<wchar_t>(byte);
      ++position;
    } else if (const std::optional<DecodedCodePoint> decoded = decodeValidCodePointAt(text, position)) {
      out[written++] = static_cast<wchar_t>(decoded->value);
      position += decoded->length;
    } else {
      out[written++] = static_cast<wchar_t>(byte);
      ++position;
    }
  }
  out.resize(written);
}

}  // namespace zarvane
