#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "foundation/src/assertions.h"
#include "foundation/src/utf8.h"
#include "jv/src/yaml_characters.h"
#include "jv/src/yaml_writer_impl.h"

// How the emitter writes one scalar: which styles can hold the value faithfully, which
// one is chosen, and the writers of the five styles.
namespace zarvane::jv::yaml {

namespace {

using characters::codePointAt;
using characters::isBlankOrEndAt;
using characters::isBreakAt;
using characters::isPrintable;
using characters::isSpaceAt;
using characters::widthAt;

bool isFirstCharacterIndicator(char c) {
  switch (c) {
    case '#': case ',': case '[': case ']': case '{': case '}': case '&': case '*': case '!': case '|':
    case '>': case '\'': case '"': case '%': case '@': case '`':
      return true;
    default: return false;
  }
}

bool isFlowIndicator(char c) {
  switch (c) {
    case ',': case '?': case '[': case ']': case '{': case '}': return true;
    default: return false;
  }
}

// Which of the 256 byte values belong to a set; a table, as the sets below are asked about
// every byte of every scalar.
using ByteSet = std::array<bool, 256>;

// Printable ASCII that, after the first character, is no indicator, blank or break.
constexpr ByteSet uneventfulAfterFirst = [] {
  ByteSet uneventful{};
  for (int byte = '!'; byte < 0x7F; ++byte) uneventful[byte] = true;
  for (char indicator : std::string_view(",?[]{}:#")) uneventful[static_cast<unsigned char>(indicator)] = false;
  return uneventful;
}();

bool isUneventfulAfterFirst(char c) { return uneventfulAfterFirst[static_cast<unsigned char>(c)]; }

// The escape letter of a double-quoted character, or 0 when it needs a numeric escape.
char shortEscape(char32_t c) {
  switch (c) {
    case 0x00: return '0';
    case 0x07: return 'a';
    case 0x08: return 'b';
    case 0x09: return 't';
    case 0x0A: return 'n';
    case 0x0B: return 'v';
    case 0x0C: return 'f';
    case 0x0D: return 'r';
    case 0x1B: return 'e';
    case '"': return '"';
    case '\\': return '\\';
    case 0x85: return 'N';
    case 0xA0: return '_';
    case 0x2028: return 'L';
    case 0x2029: return 'P';
    default: return 0;
  }
}

// The bytes that end a run of foldable text copied as it is: line breaks, with the lead
// byte of NEL (looked at as a whole character), the quote inside single quotes, and the
// space where a space may become a line break.
constexpr ByteSet foldableRunStops(bool singleQuoted, bool spacesMayFold) {
  ByteSet stops{};
  for (unsigned char byte : {'\n', '\r', '\xC2'}) stops[byte] = true;
  stops['\''] = singleQuoted;
  stops[' '] = spacesMayFold;
  return stops;
}

constexpr std::array<ByteSet, 4> foldableRunStopsByCase = {
    foldableRunStops(false, false), foldableRunStops(false, true), foldableRunStops(true, false),
    foldableRunStops(true, true)};

// Printable ASCII other than the space, the double quote and the backslash.
bool isOrdinaryInDoubleQuotes(char c) { return c > ' ' && c < '\x7F' && c != '"' && c != '\\'; }

std::size_t lastCharacterStart(std::string_view text) {
  std::size_t position = text.size() - 1;
  while (position > 0 && isUtf8Continuation(text[position])) --position;
  return position;
}

}  // namespace

void YAMLWriter::Impl::analyzeScalar(std::string_view value) {
  scalarInfo.value = value;
  if (value.empty()) {
    scalarInfo.isMultiline = false;
    scalarInfo.plainInFlowOk = false;
    scalarInfo.plainInBlockOk = true;
    scalarInfo.singleQuotedOk = true;
    scalarInfo.blockStyleOk = false;
    return;
  }

  bool blockIndicators = false;
  bool flowIndicators = false;
  if (value.starts_with("---") || value.starts_with("...")) blockIndicators = flowIndicators = true;

  bool lineBreaks = false;
  bool specialCharacters = false;
  bool leadingSpace = false, leadingBreak = false, trailingSpace = false, trailingBreak = false;
  bool breakSpace = false, spaceBreak = false;
  bool previousSpace = false, previousBreak = false;
  bool precededByWhitespace = true;

  for (std::size_t position = 0; position < value.size();) {
    if (position > 0 && isUneventfulAfterFirst(value[position])) {
      // Such a run changes nothing but ends the runs of spaces and breaks.
      do ++position;
      while (position < value.size() && isUneventfulAfterFirst(value[position]));
      previousSpace = previousBreak = precededByWhitespace = false;
      continue;
    }
    if (position > 0 && position + 1 < value.size() && value[position] == ' ' && !previousBreak) {
      // A space between words, the commonest eventful byte: it only starts a run of spaces.
      previousSpace = precededByWhitespace = true;
      ++position;
      continue;
    }
    if (position > 0 && isFlowIndicator(value[position])) {
      // As in "/users/{name}": only the flow styles care.
      flowIndicators = true;
      previousSpace = previousBreak = precededByWhitespace = false;
      ++position;
      continue;
    }
    char c = value[position];
    auto byte = static_cast<unsigned char>(c);
    bool ascii = byte < 0x80;
    std::size_t next = position + (ascii ? 1 : characters::width(byte));
    bool first = position == 0;
    bool last = next >= value.size();
    auto followedByWhitespace = [&] { return isBlankOrEndAt(value, next); };

    if (first) {
      if (isFirstCharacterIndicator(c)) flowIndicators = blockIndicators = true;
      if (c == '?' || c == ':') {
        flowIndicators = true;
        if (followedByWhitespace()) blockIndicators = true;
      }
      if (c == '-' && followedByWhitespace()) flowIndicators = blockIndicators = true;
    } else {
      if (isFlowIndicator(c)) flowIndicators = true;
      if (c == ':') {
        flowIndicators = true;
        if (followedByWhitespace()) blockIndicators = true;
      }
      if (c == '#' && precededByWhitespace) flowIndicators = blockIndicators = true;
    }

    bool isBreak;
    if (ascii) {
      if (c != '\n' && (byte < 0x20 || byte > 0x7E)) specialCharacters = true;
      isBreak = c == '\n' || c == '\r';
    } else {
      if (!allowUnicode || !isPrintable(codePointAt(value, position))) specialCharacters = true;
      isBreak = isBreakAt(value, position);
    }
    if (isBreak) lineBreaks = true;

    if (c == ' ') {
      if (first) leadingSpace = true;
      if (last) trailingSpace = true;
      if (previousBreak) breakSpace = true;
      previousSpace = true;
      previousBreak = false;
    } else if (isBreak) {
      if (first) leadingBreak = true;
      if (last) trailingBreak = true;
      if (previousSpace) spaceBreak = true;
      previousBreak = true;
      previousSpace = false;
    } else {
      previousSpace = previousBreak = false;
    }

    precededByWhitespace = c == ' ' || c == '\t' || isBreak;
    position = next;
  }

  scalarInfo.isMultiline = lineBreaks;
  scalarInfo.plainInFlowOk = true;
  scalarInfo.plainInBlockOk = true;
  scalarInfo.singleQuotedOk = true;
  scalarInfo.blockStyleOk = true;
  if (leadingSpace || leadingBreak || trailingSpace || trailingBreak) {
    scalarInfo.plainInFlowOk = scalarInfo.plainInBlockOk = false;
  }
  if (trailingSpace) scalarInfo.blockStyleOk = false;
  if (breakSpace) scalarInfo.plainInFlowOk = scalarInfo.plainInBlockOk = scalarInfo.singleQuotedOk = false;
  if (spaceBreak || specialCharacters) {
    scalarInfo.plainInFlowOk = scalarInfo.plainInBlockOk = scalarInfo.singleQuotedOk = false;
    scalarInfo.blockStyleOk = false;
  }
  if (lineBreaks) scalarInfo.plainInFlowOk = scalarInfo.plainInBlockOk = false;
  if (flowIndicators) scalarInfo.plainInFlowOk = false;
  if (blockIndicators) scalarInfo.plainInBlockOk = false;
}

bool YAMLWriter::Impl::selectScalarStyle(const Event& head) {
  bool noTag = tagInfo.handle.empty() && tagInfo.suffix.empty();
  if (noTag && !head.plainImplicit && !head.quotedImplicit) {
    return setEmitterError("neither tag nor implicit flags are specified");
  }
  ScalarStyle style = head.style == ScalarStyle::Any ? ScalarStyle::Plain : head.style;
  if (canonicalMode || (inSimpleKeyContext && scalarInfo.isMultiline)) style = ScalarStyle::DoubleQuoted;

  if (style == ScalarStyle::Plain) {
    bool plainOk = flowDepth > 0 ? scalarInfo.plainInFlowOk : scalarInfo.plainInBlockOk;
    if (!plainOk || (scalarInfo.value.empty() && (flowDepth > 0 || inSimpleKeyContext)) ||
        (noTag && !head.plainImplicit)) {
      style = ScalarStyle::SingleQuoted;
    }
  }
  if (style == ScalarStyle::SingleQuoted && !scalarInfo.singleQuotedOk) style = ScalarStyle::DoubleQuoted;
  if (style == ScalarStyle::Literal || style == ScalarStyle::Folded) {
    // The indentation indicator is one digit, so a step of 10 cannot introduce a value
    // that starts with a space or a break.
    bool needsIndicator = isSpaceAt(scalarInfo.value, 0) || isBreakAt(scalarInfo.value, 0);
    if (!scalarInfo.blockStyleOk || flowDepth > 0 || inSimpleKeyContext || (needsIndicator && indentStep > 9)) {
      style = ScalarStyle::DoubleQuoted;
    }
  }
  if (noTag && !head.quotedImplicit && style != ScalarStyle::Plain) tagInfo.handle = "!";
  scalarInfo.chosenStyle = style;
  return true;
}

void YAMLWriter::Impl::processScalar() {
  std::string_view value = scalarInfo.value;
  switch (scalarInfo.chosenStyle) {
    case ScalarStyle::Plain: return writePlainScalar(value, !inSimpleKeyContext);
    case ScalarStyle::SingleQuoted: return writeSingleQuotedScalar(value, !inSimpleKeyContext);
    case ScalarStyle::DoubleQuoted: return writeDoubleQuotedScalar(value, !inSimpleKeyContext);
    case ScalarStyle::Literal: return writeLiteralScalar(value);
    case ScalarStyle::Folded: return writeFoldedScalar(value);
    default: break;
  }
  ZARVANE_UNREACHABLE();
}

// Without a line width no space is ever turned into a line break.
bool YAMLWriter::Impl::spacesMayFold(bool allowBreaks) const {
  return allowBreaks && lineWidth < std::numeric_limits<std::int32_t>::max();
}

void YAMLWriter::Impl::writePlainScalar(std::string_view value, bool allowBreaks) {
  // An empty block value writes nothing, so the line ends right after the key's colon.
  if (!afterWhitespace && (!value.empty() || flowDepth > 0)) put(' ');
  // Line breaks rule the plain style out, so where no space may fold either the text is
  // written as it is.
  if (spacesMayFold(allowBreaks)) {
    writeFoldableText(value, allowBreaks, false);
  } else {
    writeRun(value);
  }
  afterWhitespace = false;
  atIndentation = false;
}

void YAMLWriter::Impl::writeSingleQuotedScalar(std::string_view value, bool allowBreaks) {
  writeIndicator("'", true, false, false);
  if (writeFoldableText(value, allowBreaks, true)) writeIndent();
  writeIndicator("'", false, false, false);
  afterWhitespace = false;
  atIndentation = false;
}

bool YAMLWriter::Impl::writeFoldableText(std::string_view value, bool allowBreaks, bool singleQuoted) {
  // The spaces after a word's start are copied with it where they may not fold.
  const ByteSet& runStops = foldableRunStopsByCase[(singleQuoted ? 2 : 0) + (spacesMayFold(allowBreaks) ? 1 : 0)];
  bool spaces = false;
  bool breaks = false;
  for (std::size_t position = 0; position < value.size();) {
    if (value[position] == ' ') {
      // Quotes keep their first and last space on the quote's line.
      bool edge = singleQuoted && (position == 0 || position + 1 == value.size());
      if (allowBreaks && !spaces && column > lineWidth && !edge && !isSpaceAt(value, position + 1)) {
        writeIndent();
        ++position;
      } else {
        position = writeCharacter(value, position);
      }
      spaces = true;
    } else if (isBreakAt(value, position)) {
      // A single line feed reads back as a space unless an empty line follows it.
      if (!breaks && value[position] == '\n') putBreak();
      position = writeBreak(value, position);
      atIndentation = true;
      breaks = true;
    } else {
      if (breaks) writeIndent();
      // The byte at position is no space, so a run never starts with one.
      std::size_t end = position;
      while (end < value.size() && !runStops[static_cast<unsigned char>(value[end])]) ++end;
      if (end > position) {
        writeRun(value.substr(position, end - position));
        spaces = value[end - 1] == ' ';
        position = end;
      } else {
        if (value[position] == '\'') put('\'');
        position = writeCharacter(value, position);
        spaces = false;
      }
      atIndentation = false;
      breaks = false;
    }
  }
  return breaks;
}

void YAMLWriter::Impl::writeDoubleQuotedScalar(std::string_view value, bool allowBreaks) {
  static constexpr char hexDigits[] = "0123456789ABCDEF";
  writeIndicator("\"", true, false, false);
  bool spaces = false;
  for (std::size_t position = 0; position < value.size();) {
    if (isOrdinaryInDoubleQuotes(value[position])) {
      std::size_t end = position + 1;
      while (end < value.size() && isOrdinaryInDoubleQuotes(value[end])) ++end;
      writeRun(value.substr(position, end - position));
      position = end;
      spaces = false;
      continue;
    }
    char32_t c = codePointAt(value, position);
    if (!isPrintable(c) || (!allowUnicode && c >= 0x80) || isBreakAt(value, position) || c == '"' ||
        c == '\\') {
      position += widthAt(value, position);
      put('\\');
      if (char letter = shortEscape(c)) {
        put(letter);
      } else {
        int digits = c <= 0xFF ? 2 : c <= 0xFFFF ? 4 : 8;
        put(c <= 0xFF ? 'x' : c <= 0xFFFF ? 'u' : 'U');
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) put(hexDigits[(c >> shift) & 0x0F]);
      }
      spaces = false;
    } else if (c == ' ') {
      if (allowBreaks && !spaces && column > lineWidth && position != 0 && position + 1 != value.size()) {
        writeIndent();
        if (isSpaceAt(value, position + 1)) put('\\');
        ++position;
      } else {
        position = writeCharacter(value, position);
      }
      spaces = true;
    } else {
      position = writeCharacter(value, position);
      spaces = false;
    }
  }
  writeIndicator("\"", false, false, false);
  afterWhitespace = false;
  atIndentation = false;
}

void YAMLWriter::Impl::writeBlockScalarHints(std::string_view value) {
  if (isSpaceAt(value, 0) || isBreakAt(value, 0)) {
    char indentHint = static_cast<char>('0' + indentStep);
    writeIndicator(std::string_view(&indentHint, 1), false, false, false);
  }
  openEnded = 0;
  const char* chompHint = nullptr;
  if (value.empty()) {
    chompHint = "-";
  } else {
    std::size_t last = lastCharacterStart(value);
    if (!isBreakAt(value, last)) {
      chompHint = "-";
    } else if (last == 0 || isBreakAt(value, lastCharacterStart(value.substr(0, last)))) {
      chompHint = "+";
      openEnded = 2;
    }
  }
  if (chompHint) writeIndicator(chompHint, false, false, false);
}

void YAMLWriter::Impl::writeLiteralScalar(std::string_view value) {
  writeIndicator("|", true, false, false);
  writeBlockScalarHints(value);
  putBreak();
  atIndentation = true;
  afterWhitespace = true;
  bool breaks = true;
  for (std::size_t position = 0; position < value.size();) {
    if (isBreakAt(value, position)) {
      position = writeBreak(value, position);
      atIndentation = true;
      breaks = true;
    } else {
      if (breaks) writeIndent();
      position = writeCharacter(value, position);
      atIndentation = false;
      breaks = false;
    }
  }
}

void YAMLWriter::Impl::writeFoldedScalar(std::string_view value) {
  writeIndicator(">", true, false, false);
  writeBlockScalarHints(value);
  putBreak();
  atIndentation = true;
  afterWhitespace = true;
  bool breaks = true;
  bool leadingSpaces = true;
  for (std::size_t position = 0; position < value.size();) {
    if (isBreakAt(value, position)) {
      if (!breaks && !leadingSpaces && value[position] == '\n') {
        std::size_t afterRun = position;
        while (isBreakAt(value, afterRun)) afterRun += widthAt(value, afterRun);
        if (!isBlankOrEndAt(value, afterRun)) putBreak();
      }
      position = writeBreak(value, position);
      atIndentation = true;
      breaks = true;
    } else {
      if (breaks) {
        writeIndent();
        leadingSpaces = value[position] == ' ' || value[position] == '\t';
      }
      if (!breaks && value[position] == ' ' && !isSpaceAt(value, position + 1) && column > lineWidth) {
        writeIndent();
        ++position;
      } else {
        position = writeCharacter(value, position);
      }
      atIndentation = false;
      breaks = false;
    }
  }
}

}  // namespace zarvane::jv::yaml
