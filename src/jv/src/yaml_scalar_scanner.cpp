/*
 * Turns the characters at the reader's mark into one scalar token. Plain and quoted scalars
 * alternate between runs of text and runs of blanks and breaks; scanScalarBlanks sorts the latter
 * into buffers, which reach the value only once it is known what follows. Block scalars go line by
 * line, with scanBlockScalarBreaks finding the indentation and collecting the empty lines between
 * content lines. The scans compare the mark's column with the shared indent to tell whether a line
 * still belongs to the scalar. Characters must be cached before they are looked at, and a scan
 * that fails returns false.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "foundation/src/utf8.h"
#include "jv/src/yaml_reader_impl.h"

// The bodies of plain, quoted and block scalars, with folding, escapes and chomping applied.
namespace zarvane::jv::yaml {
namespace {

// One line break between two lines folds into a space; n + 1 breaks give n line feeds. An
// escaped break leaves no leading break and keeps the later ones.
void joinBreaks(std::string& string, std::string& leadingBreak, std::string& trailingBreaks) {
  // "a", a break and "b" fill only leadingBreak and give "a b"; with one empty line between them
  // trailingBreaks holds one line feed, which replaces the space.
  if (!leadingBreak.empty() && trailingBreaks.empty()) string.push_back(' ');
  string += trailingBreaks;
  leadingBreak.clear();
  trailingBreaks.clear();
}


Token scalarToken(YMark start, YMark end, std::string&& value, ScalarStyle style) {
  Token token(TokenType::Scalar, start, end);
  token.value = std::move(value);
  token.style = style;
  return token;
}

}  // namespace

// Blanks wait in whitespaces or the break buffers until more text follows, so those after the last
// word never reach the value.
bool YAMLReader::Impl::scanPlainScalar(Token& token) {
  constexpr const char* context = "while scanning a plain scalar";
  std::string string;
  std::string leadingBreak;
  std::string trailingBreaks;
  std::string whitespaces;
  bool leadingBlanks = false;
  // The leftmost column where a block context continues the scalar: 3 inside a collection at
  // column 2, and 0 at the stream level, where indent is -1.
  const std::int64_t indentation = static_cast<std::int64_t>(indent) + 1;
  const YMark start = mark;
  YMark end = mark;

  while (true) {
    if (!cache(4)) return false;
    // Tested only between words, so "a #b" ends after "a" while "a#b" keeps its '#'.
    if (isDocumentIndicator() || is('#')) break;
    while (!isBlankz()) {
      // "a: b" ends the scalar at the colon, while "a:b" goes on as one text.
      if ((is(':') && !isPlainSafe(1)) || (flowLevel > 0 && isFlowIndicator())) break;
      if (leadingBlanks) {
        joinBreaks(string, leadingBreak, trailingBreaks);
        leadingBlanks = false;
      } else if (!whitespaces.empty()) {
        string += whitespaces;
        whitespaces.clear();
      }
      const bool flow = flowLevel > 0;
      // Copies plain ASCII in bulk. The run stops at whatever the loop's tests must see, so a ':'
      // that passed them gives an empty run and is copied by read() as a single character.
      const std::size_t run = asciiRun([flow](unsigned char c) {
        return c > ' ' && c < 0x7F && c != ':' && !(flow && (c == ',' || c == '[' || c == ']' || c == '{' || c == '}'));
      });
      if (run > 0) {
        readAscii(string, run);
      } else {
        read(string);
      }
      // Moved only after text, so the token's end leaves out trailing blanks and breaks.
      end = mark;
      if (!cache(2)) return false;
    }
    if (!(isBlank() || isBreak())) break;
    if (!scanScalarBlanks(leadingBlanks, whitespaces, leadingBreak, trailingBreaks, indentation, true, context, start)) {
      return false;
    }
    if (flowLevel == 0 && static_cast<std::int64_t>(mark.column) < indentation) break;
    // Inside a flow collection a line too far left is the collection's fault, as no scalar
    // need go on there; the bracket that closes it at its key's column ends the scalar.
    if (flowLevel > 0 && leadingBlanks && !isNul() && static_cast<std::int64_t>(mark.column) <= indent) {
      if (closesFlowAtItsKey(static_cast<std::int64_t>(mark.column))) break;
      return flowIndentationError();
    }
    if (!checkContinuationIndentation(leadingBlanks, context, start)) return false;
  }

  token = scalarToken(start, end, std::move(string), ScalarStyle::Plain);
  // The line break after the scalar was consumed here and not by scanToNextToken, so the
  // permission for a key must be given here too: without it "c" in "a: b", break, "c: d" could not
  // be a key.
  if (leadingBlanks) simpleKeyAllowed = true;
  return true;
}

// Blanks before the first break go to whitespaces, the first break to leadingBreak and later ones
// to trailingBreaks. A caller that passes leadingBlanks as true, as after an escaped break, gets
// all breaks in trailingBreaks and the blanks dropped.
bool YAMLReader::Impl::scanScalarBlanks(bool& leadingBlanks, std::string& whitespaces, std::string& leadingBreak,
                                        std::string& trailingBreaks, std::int64_t tabIndentation, bool plain,
                                        const char* contextText, YMark start) {
  if (!cache(1)) return false;
  // A tab where the next line's indentation belongs is wrong only if text follows on that line.
  // (A flag beside the mark, not an optional: GCC 12 at -O3 wrongly warns the mark may be unset.)
  bool tabIndents = false;
  YMark indentingTab;
  while (isBlank() || isBreak()) {
    if (isBlank()) {
      if (leadingBlanks && static_cast<std::int64_t>(mark.column) < tabIndentation && is('\t') && !tabIndents) {
        indentingTab = mark;
        tabIndents = true;
      }
      // A tab gives a run of 0 spaces; taking at least 1 character consumes it and keeps the loop
      // moving.
      const std::size_t spaces = std::max<std::size_t>(asciiRun([](unsigned char c) { return c == ' '; }), 1);
      if (leadingBlanks) {
        skipAscii(spaces);
      } else {
        readAscii(whitespaces, spaces);
      }
    } else {
      if (!cache(2)) return false;
      if (leadingBlanks) {
        readLine(trailingBreaks);
      } else {
        // Blanks before a break are not content, so "a  " folded with "b" gives "a b" with one
        // space.
        whitespaces.clear();
        readLine(leadingBreak);
        leadingBlanks = true;
      }
      // The line that held the tab turned out to be empty, so its tab indented nothing.
      tabIndents = false;
    }
    if (!cache(1)) return false;
  }
  if (tabIndents && !isNul() && !(plain && closesFlowAtItsKey(static_cast<std::int64_t>(indentingTab.column)))) {
    return tabIndentationError(contextText, start, indentingTab);
  }
  return true;
}

// Text on the scalar's first line is exempt. With indent 2 a continuation needs column 3 or more;
// at the stream level, where indent is -1, column 0 is enough.
bool YAMLReader::Impl::checkContinuationIndentation(bool lineBroken, const char* contextText, YMark start) {
  if (!lineBroken || isNul() || static_cast<std::int64_t>(mark.column) > indent) return true;
  return setScannerError(contextText, start, "found too little indentation");
}

// Each pass copies text up to a blank, a break or the closing quote, then collects the blanks and
// breaks and folds them. Unlike in a plain scalar, blanks and breaks before the closing quote
// count: "a " keeps its space.
bool YAMLReader::Impl::scanFlowScalar(Token& token, bool single) {
  constexpr const char* context = "while scanning a quoted scalar";
  constexpr const char* escapeContext = "while parsing a quoted scalar";
  const char quote = single ? '\'' : '"';
  std::string string;
  std::string leadingBreak;
  std::string trailingBreaks;
  std::string whitespaces;
  const YMark start = mark;
  skip();

  while (true) {
    if (!cache(4)) return false;
    if (isDocumentIndicator()) {
      return setScannerError(context, start, "found unexpected document indicator");
    }
    if (isNul()) return setScannerError(context, start, "found unexpected end of stream");
    if (!cache(2)) return false;
    bool leadingBlanks = false;
    while (!isBlankz()) {
      // Must come before the test for the closing quote, or the first of two quotes would end the
      // scalar.
      if (single && is('\'') && is('\'', 1)) {
        string.push_back('\'');
        skip();
        skip();
      } else if (is(quote)) {
        break;
      } else if (!single && is('\\') && isBreak(1)) {
        // Three characters hold the backslash and a two-character break. With leadingBlanks set
        // and leadingBreak empty, joinBreaks adds no space and the next line's indentation is
        // dropped, so the two lines join directly.
        if (!cache(3)) return false;
        skip();
        skipLine();
        leadingBlanks = true;
        break;
      } else if (!single && is('\\')) {
        std::size_t codeLength = 0;
        switch (at(1)) {
          case '0': string.push_back('\0'); break;
          case 'a': string.push_back('\x07'); break;
          case 'b': string.push_back('\x08'); break;
          case 't':
          case '\t': string.push_back('\x09'); break;
          case 'n': string.push_back('\x0A'); break;
          case 'v': string.push_back('\x0B'); break;
          case 'f': string.push_back('\x0C'); break;
          case 'r': string.push_back('\x0D'); break;
          case 'e': string.push_back('\x1B'); break;
          case ' ': string.push_back(' '); break;
          case '"': string.push_back('"'); break;
          case '/': string.push_back('/'); break;
          case '\\': string.push_back('\\'); break;
          case 'N': string += "\xC2\x85"; break;
          case '_': string += "\xC2\xA0"; break;
          case 'L': string += "\xE2\x80\xA8"; break;
          case 'P': string += "\xE2\x80\xA9"; break;
          case 'x': codeLength = 2; break;
          case 'u': codeLength = 4; break;
          case 'U': codeLength = 8; break;
          default: return setScannerError(escapeContext, start, "found unknown escape character");
        }
        skip();
        skip();
        if (codeLength > 0) {
          if (!cache(codeLength)) return false;
          std::uint64_t value = 0;
          for (std::size_t k = 0; k < codeLength; ++k) {
            if (!isHex(k)) return setScannerError(escapeContext, start, "did not find expected hexdecimal number");
            value = (value << 4) + hexValue(k);
          }
          if ((value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
            return setScannerError(escapeContext, start, "found invalid Unicode character escape code");
          }
          appendUtf8(string, static_cast<std::uint32_t>(value));
          for (std::size_t k = 0; k < codeLength; ++k) skip();
        }
      } else {
        const std::size_t run = asciiRun([quote](unsigned char c) { return c > ' ' && c < 0x7F && c != quote && c != '\\'; });
        if (run > 0) {
          readAscii(string, run);
        } else {
          read(string);
        }
      }
      if (!cache(2)) return false;
    }
    if (!cache(1)) return false;
    if (is(quote)) break;
    const std::int64_t indentation = static_cast<std::int64_t>(indent) + 1;
    if (!scanScalarBlanks(leadingBlanks, whitespaces, leadingBreak, trailingBreaks, indentation, false, context, start) ||
        !cache(4)) {
      return false;
    }
    // A document marker is let through here so that the top of the loop reports it as such, not as
    // bad indentation.
    if (!isDocumentIndicator() && !checkContinuationIndentation(leadingBlanks, context, start)) return false;
    if (leadingBlanks) {
      joinBreaks(string, leadingBreak, trailingBreaks);
    } else {
      string += whitespaces;
      whitespaces.clear();
    }
  }

  skip();
  token = scalarToken(start, mark, std::move(string), single ? ScalarStyle::SingleQuoted : ScalarStyle::DoubleQuoted);
  return true;
}

// The header takes the chomping sign and the indentation digit in either order. After it each
// content line is copied, while its break is held back until the next line or the chomping decides
// what becomes of it.
bool YAMLReader::Impl::scanBlockScalar(Token& token, bool literal) {
  constexpr const char* context = "while scanning a block scalar";
  const YMark start = mark;
  skip();

  int chomping = 0;  // -1 strip, 0 clip, +1 keep
  std::int64_t increment = 0;
  auto scanChomping = [&] {
    chomping = is('+') ? 1 : -1;
    skip();
  };
  auto scanIncrement = [&] {
    if (is('0')) return setScannerError(context, start, "found an indentation indicator equal to 0");
    increment = at() - '0';
    skip();
    return true;
  };
  if (!cache(1)) return false;
  if (is('+') || is('-')) {
    scanChomping();
    if (!cache(1)) return false;
    if (isDigit() && !scanIncrement()) return false;
  } else if (isDigit()) {
    if (!scanIncrement() || !cache(1)) return false;
    if (is('+') || is('-')) scanChomping();
  }

  if (!skipToLineEnd(context, start)) return false;
  YMark end = mark;

  std::int64_t indentation = -1;  // detected from the first content line unless given
  // An explicit digit counts from the parent: "|2" under a mapping at column 0 puts the content at
  // column 2, and so it does at the stream level.
  if (increment > 0) indentation = indent >= 0 ? indent + increment : increment;

  std::string string;
  std::string leadingBreak;
  std::string trailingBreaks;
  bool leadingBlank = false;
  if (!scanBlockScalarBreaks(indentation, trailingBreaks, start, end) || !cache(1)) return false;

  // A document at the stream level may hold a block scalar at column 0, which a document
  // marker ends.
  while (static_cast<std::int64_t>(mark.column) == indentation && !isNul()) {
    if (!cache(4)) return false;
    if (isDocumentIndicator()) break;
    // Despite its name, this tells whether the current line starts with a blank, and leadingBlank
    // tells the same of the line before. Either one keeps the break between them from folding.
    const bool trailingBlank = isBlank();
    // Folded style joins lines with a space, except around more-indented lines.
    if (!literal && !leadingBreak.empty() && !leadingBlank && !trailingBlank) {
      // In folded style "a", one empty line and "b" give a single line feed: the first break is
      // dropped and trailingBreaks supplies the rest.
      if (trailingBreaks.empty()) string.push_back(' ');
      leadingBreak.clear();
    } else {
      string += leadingBreak;
      leadingBreak.clear();
    }
    string += trailingBreaks;
    trailingBreaks.clear();
    leadingBlank = isBlank();
    while (!isBreakz()) {
      const std::size_t run = asciiRun([](unsigned char c) { return isPrintableAscii(c) || c == '\t'; });
      if (run > 0) {
        readAscii(string, run);
      } else {
        read(string);
      }
      if (!cache(1)) return false;
    }
    if (!cache(2)) return false;
    endBlockScalarLine(leadingBreak);
    if (!scanBlockScalarBreaks(indentation, trailingBreaks, start, end) || !cache(1)) return false;
  }

  // For "a" followed by two empty lines, leadingBreak holds one line feed and trailingBreaks two:
  // strip gives no line feed, clip one and keep three.
  if (chomping != -1) string += leadingBreak;
  if (chomping == 1) string += trailingBreaks;
  token = scalarToken(start, end, std::move(string), literal ? ScalarStyle::Literal : ScalarStyle::Folded);
  return true;
}

// A last line cut off by the end of the stream counts as ended by a line feed, so chomping works
// the same with or without a final break.
void YAMLReader::Impl::endBlockScalarLine(std::string& breaks) {
  if (isNul()) {
    breaks.push_back('\n');
  } else {
    readLine(breaks);
  }
}

// Eats indentation and empty lines up to the next content line, adding their breaks to breaks. A
// negative indentation asks for detection and is replaced by the detected column; end moves past
// the last empty line taken.
bool YAMLReader::Impl::scanBlockScalarBreaks(std::int64_t& indentation, std::string& breaks, YMark start,
                                             YMark& end) {
  constexpr const char* context = "while scanning a block scalar";
  std::int64_t maxIndent = 0;
  end = mark;
  const bool detecting = indentation < 0;
  while (true) {
    if (!cache(1)) return false;
    bool spaces = false;
    // Once the indentation is known, spaces beyond it are content and stay for the caller.
    while ((detecting || static_cast<std::int64_t>(mark.column) < indentation) && is(' ')) {
      skip();
      spaces = true;
      if (!cache(1)) return false;
    }
    maxIndent = std::max(maxIndent, static_cast<std::int64_t>(mark.column));
    // A tab after enough spaces starts the first content line; before them it would indent.
    if (detecting && is('\t') && static_cast<std::int64_t>(mark.column) > indent) break;
    if ((detecting || static_cast<std::int64_t>(mark.column) < indentation) && is('\t')) {
      return setScannerError(context, start, "found a tab character where an indentation space is expected");
    }
    // A final line of spaces alone still counts as an empty line; a stream that ends right at the
    // line start adds none.
    if (isNul() && spaces) {
      endBlockScalarLine(breaks);
      break;
    }
    if (!isBreak()) break;
    if (!cache(2)) return false;
    readLine(breaks);
    end = mark;
  }
  if (!detecting) return true;
  // The first content line sets the indentation, which no empty line before it may exceed.
  const auto column = static_cast<std::int64_t>(mark.column);
  // With indent 0, an empty line of 4 spaces before text at column 2 is an error. Text at or left
  // of indent is no content, so then the widths of the empty lines do not matter.
  if (!isNul() && column > indent && column < maxIndent) {
    if (!cache(4)) return false;
    if (!isDocumentIndicator()) {
      return setScannerError(context, start, "found an empty line with more spaces than the first content line");
    }
  }
  // If the next text belongs to an outer level, this lies right of the mark, so the caller's loop
  // never runs and the scalar stays empty.
  indentation = std::max(maxIndent, static_cast<std::int64_t>(indent) + 1);
  return true;
}

}  // namespace zarvane::jv::yaml
