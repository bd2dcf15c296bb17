/*
 * Turns a raw byte stream in UTF-8 or UTF-16 into checked UTF-8 text, and records errors for the
 * reader, scanner and parser. The read handler fills rawBuffer, and updateBuffer decodes from
 * there into buffer, settling the encoding on its first run. Text has to be requested from
 * updateBuffer before it is looked at; consuming it moves bufferPointer, mark and unread together,
 * as readLine does. The error setters store the details and return false, so callers can return
 * their result directly.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <istream>
#include <limits>
#include <string_view>

#include "foundation/src/assertions.h"
#include "jv/src/yaml_reader_impl.h"

namespace zarvane::jv::yaml {
namespace {

// Bytes kept zero after the end-of-input NUL, so that looking a few characters ahead past the
// end reads NULs rather than stale bytes.
constexpr std::size_t lookaheadPadding = 8;

// NUL is not allowed, so a NUL in the decoded text can only be the end marker that updateBuffer
// appends. Surrogates, 0xFFFE and 0xFFFF are left out too.
constexpr bool isAllowedCharacter(std::uint32_t value) {
  return value == 0x09 || value == 0x0A || value == 0x0D || (value >= 0x20 && value <= 0x7E) || value == 0x85 ||
         (value >= 0xA0 && value <= 0xD7FF) || (value >= 0xE000 && value <= 0xFFFD) ||
         (value >= 0x10000 && value <= 0x10FFFF);
}

// The single-byte characters allowed in input, looked up once per byte of the text.
constexpr std::array<bool, 256> allowedAscii = [] {
  // Entries from 0x80 up stay false, so the bytes of longer sequences go to the general decoder.
  std::array<bool, 256> table{};
  for (unsigned value = 0; value < 0x80; ++value) table[value] = isAllowedCharacter(value);
  return table;
}();

}  // namespace

YAMLReader::Impl::Impl()
    : buffer(new char[bufferSize + lookaheadPadding]()), rawBuffer(new unsigned char[rawBufferSize]) {
  tokens.reserve(16);
  indents.reserve(16);
  simpleKeys.reserve(16);
  states.reserve(16);
  marks.reserve(16);
  tagDirectives.reserve(16);
}

bool YAMLReader::Impl::handleYamlReadBlock(void* data, unsigned char* destination, std::size_t size,
                                           std::size_t* read) {
  auto& stream = *static_cast<std::istream*>(data);
  // The end is tested before failure because a short last read sets both eofbit and failbit. The
  // next call then reports zero bytes, which updateRawBuffer takes as the end.
  if (stream.eof()) {
    *read = 0;
    return true;
  }
  if (stream.fail()) return false;
  stream.read(reinterpret_cast<char*>(destination), static_cast<std::streamsize>(size));
  *read = static_cast<std::size_t>(stream.gcount());
  return !stream.bad();
}

// atOffset counts raw input bytes, while problemMark counts decoded characters. value is the
// offending byte, unit or code point, or -1 when there is none to show.
bool YAMLReader::Impl::setReaderError(const char* text, std::uint64_t atOffset, std::int32_t value) {
  error = ErrorKind::Reader;
  problem = text;
  problemOffset = atOffset;
  problemValue = value;
  // The failing character comes right after the decoded characters not yet consumed.
  problemMark = mark;
  std::size_t at = bufferPointer;
  while (at < bufferLast) {
    const std::size_t characterWidth = std::max<std::size_t>(widthOf(static_cast<unsigned char>(buffer[at])), 1);
    const bool crlf = buffer[at] == '\r' && at + 1 < bufferLast && buffer[at + 1] == '\n';
    const std::string_view character(&buffer[at], characterWidth);
    ++problemMark.index;
    if (crlf || character == "\r" || character == "\n" || character == "\xC2\x85") {
      ++problemMark.line;
      problemMark.column = 0;
    } else {
      ++problemMark.column;
    }
    at += crlf ? 2 : characterWidth;
  }
  return false;
}

bool YAMLReader::Impl::setScannerError(const char* contextText, YMark contextAt, const char* text) {
  error = ErrorKind::Scanner;
  context = contextText;
  contextMark = contextAt;
  problem = text;
  problemMark = mark;
  return false;
}

// Leaves context and contextMark untouched, and takes the position from the caller rather than
// from mark.
bool YAMLReader::Impl::setParserError(const char* text, YMark at) {
  error = ErrorKind::Parser;
  problem = text;
  problemMark = at;
  return false;
}

bool YAMLReader::Impl::setParserErrorContext(const char* contextText, YMark contextAt, const char* text,
                                             YMark at) {
  error = ErrorKind::Parser;
  context = contextText;
  contextMark = contextAt;
  problem = text;
  problemMark = at;
  return false;
}

bool YAMLReader::Impl::setMaximumLevelReached(YMark contextAt, YMark at) {
  return setParserErrorContext("while parsing", contextAt, nestingLimitMessage, at);
}

// Moves the undecoded bytes to the front and makes one read into the space behind them. That read
// may bring fewer bytes than needed, so callers loop.
bool YAMLReader::Impl::updateRawBuffer() {
  if ((rawPointer == 0 && rawLast == rawBufferSize) || eof) return true;
  if (rawPointer > 0 && rawPointer < rawLast) {
    std::memmove(rawBuffer.get(), rawBuffer.get() + rawPointer, rawLast - rawPointer);
  }
  rawLast -= rawPointer;
  rawPointer = 0;
  std::size_t count = 0;
  if (!readHandler(readHandlerData, rawBuffer.get() + rawLast, rawBufferSize - rawLast, &count)) {
    return setReaderError("input error", offset, -1);
  }
  rawLast += count;
  if (count == 0) eof = true;
  return true;
}

// Looks for a byte order mark and settles on UTF-8 when there is none. It waits for three bytes,
// the longest mark, unless the input ends sooner. A mark is skipped but still counted in offset.
bool YAMLReader::Impl::determineEncoding() {
  while (!eof && rawLast - rawPointer < 3) {
    if (!updateRawBuffer()) return false;
  }
  const std::size_t available = rawLast - rawPointer;
  const unsigned char* raw = rawBuffer.get() + rawPointer;
  std::size_t consumed = 0;
  encoding = Encoding::UTF8;
  if (available >= 2 && raw[0] == 0xFF && raw[1] == 0xFE) {
    encoding = Encoding::UTF16LE;
    consumed = 2;
  } else if (available >= 2 && raw[0] == 0xFE && raw[1] == 0xFF) {
    encoding = Encoding::UTF16BE;
    consumed = 2;
  } else if (available >= 3 && raw[0] == 0xEF && raw[1] == 0xBB && raw[2] == 0xBF) {
    consumed = 3;
  }
  rawPointer += consumed;
  offset += consumed;
  return true;
}

namespace {

// Writes up to four bytes at out, so the caller provides the room and a valid code point. For 0xE9
// it writes 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
std::size_t appendUtf8(char* out, std::uint32_t value) {
  if (value < 0x80) {
    out[0] = static_cast<char>(value);
    return 1;
  }
  if (value < 0x800) {
    out[0] = static_cast<char>(0xC0 | (value >> 6));
    out[1] = static_cast<char>(0x80 | (value & 0x3F));
    return 2;
  }
  if (value < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (value >> 12));
    out[1] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (value & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (value >> 18));
  out[1] = static_cast<char>(0x80 | ((value >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (value & 0x3F));
  return 4;
}

}  // namespace

// length counts characters, not bytes, and more than that may be decoded. At the end of input the
// call succeeds even with fewer, and the closing NUL counts as one character.
bool YAMLReader::Impl::updateBuffer(std::uint64_t length) {
  // Once the end has been seen and decoded, returning here keeps a second NUL from being appended.
  if (eof && rawPointer == rawLast) return true;
  if (unread >= length) return true;
  if (encoding == Encoding::Any && !determineEncoding()) return false;

  // The last consumed byte stays before the unread ones: the scanner looks back at it.
  const std::size_t kept = bufferPointer > 0 ? 1 : 0;
  // With bufferPointer 10 and bufferLast 30, bytes 9 to 29 move to the front, leaving
  // bufferPointer 1 and bufferLast 21.
  const std::size_t from = bufferPointer - kept;
  if (from > 0) std::memmove(buffer.get(), buffer.get() + from, bufferLast - from);
  bufferLast -= from;
  bufferPointer = kept;

  bool first = true;
  while (unread < length) {
    // The first pass uses raw bytes left from an earlier call. Later passes refill even when bytes
    // are left, since those are the start of a character cut off at the end of rawBuffer.
    if (!first || rawPointer == rawLast) {
      if (!updateRawBuffer()) return false;
    }
    first = false;
    const unsigned char* raw = rawBuffer.get();
    char* out = buffer.get();
    while (rawPointer != rawLast) {
      const unsigned char octet = raw[rawPointer];
      // Most YAML is printable ASCII: copy such runs without the general decoder.
      if (encoding == Encoding::UTF8 && allowedAscii[octet]) {
        std::size_t run = 1;
        while (rawPointer + run < rawLast && allowedAscii[raw[rawPointer + run]]) ++run;
        std::memcpy(out + bufferLast, raw + rawPointer, run);
        bufferLast += run;
        rawPointer += run;
        offset += run;
        unread += run;
        continue;
      }
      const std::size_t remaining = rawLast - rawPointer;
      std::uint32_t value = 0;
      std::size_t width = 0;
      bool incomplete = false;
      switch (encoding) {
        case Encoding::UTF8: {
          width = widthOf(octet);
          if (width == 0) return setReaderError("invalid leading UTF-8 octet", offset, octet);
          if (width > remaining) {
            if (eof) return setReaderError("incomplete UTF-8 octet sequence", offset, -1);
            incomplete = true;
            break;
          }
          // The lead byte gives its low bits and each trailing byte six more: E2 82 AC gives 2,
          // then 0x82, then 0x20AC.
          value = width == 1 ? octet : width == 2 ? (octet & 0x1F) : width == 3 ? (octet & 0x0F) : (octet & 0x07);
          for (std::size_t k = 1; k < width; ++k) {
            const unsigned char next = raw[rawPointer + k];
            if ((next & 0xC0) != 0x80) return setReaderError("invalid trailing UTF-8 octet", offset + k, next);
            value = (value << 6) + (next & 0x3F);
          }
          // Refuses a character written in more bytes than it needs: C1 81 would give 0x41, which
          // fits in one byte.
          if (!(width == 1 || (width == 2 && value >= 0x80) || (width == 3 && value >= 0x800) ||
                (width == 4 && value >= 0x10000))) {
            return setReaderError("invalid length of a UTF-8 sequence", offset, -1);
          }
          if ((value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
            return setReaderError("invalid Unicode character", offset, static_cast<std::int32_t>(value));
          }
          break;
        }
        case Encoding::UTF16LE:
        case Encoding::UTF16BE: {
          const bool little = encoding == Encoding::UTF16LE;
          auto unitAt = [&](std::size_t k) {
            const unsigned lowByte = raw[rawPointer + k + (little ? 0 : 1)];
            const unsigned highByte = raw[rawPointer + k + (little ? 1 : 0)];
            return static_cast<std::uint32_t>(lowByte | (highByte << 8));
          };
          if (remaining < 2) {
            if (eof) return setReaderError("incomplete UTF-16 character", offset, -1);
            incomplete = true;
            break;
          }
          value = unitAt(0);
          if ((value & 0xFC00) == 0xDC00) {
            return setReaderError("unexpected low surrogate area", offset, static_cast<std::int32_t>(value));
          }
          width = 2;
          if ((value & 0xFC00) == 0xD800) {
            if (remaining < 4) {
              if (eof) return setReaderError("incomplete UTF-16 surrogate pair", offset, -1);
              incomplete = true;
              break;
            }
            const std::uint32_t low = unitAt(2);
            if ((low & 0xFC00) != 0xDC00) {
              return setReaderError("expected low surrogate area", offset + 2, static_cast<std::int32_t>(low));
            }
            // Each surrogate carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            value = 0x10000 + ((value & 0x3FF) << 10) + (low & 0x3FF);
            width = 4;
          }
          break;
        }
        case Encoding::Any:
          ZARVANE_UNREACHABLE();
      }
      if (incomplete) break;
      // Tested before anything advances, so offset still points at the character's first byte and
      // buffer holds just the accepted text that setReaderError walks over.
      if (!isAllowedCharacter(value)) {
        return setReaderError("control characters are not allowed", offset, static_cast<std::int32_t>(value));
      }
      rawPointer += width;
      offset += width;
      bufferLast += appendUtf8(out + bufferLast, value);
      ++unread;
    }
    // No raw bytes are left here, since a character cut off by the end of input has already been
    // reported as an error.
    if (eof) {
      std::memset(buffer.get() + bufferLast, 0, lookaheadPadding);
      ++bufferLast;
      ++unread;
      return true;
    }
  }
  if (offset >= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return setReaderError("input is too long", offset, -1);
  }
  return true;
}

// Consumes one line break and appends it to string as a line feed, or changes nothing if there is
// none. CR LF is tested first, or it would count as two breaks; it adds two to index but one to
// line.
void YAMLReader::Impl::readLine(std::string& string) {
  std::size_t consumedBytes = 1;
  std::uint64_t consumedCharacters = 1;
  if (is('\r') && is('\n', 1)) {
    string.push_back('\n');
    consumedBytes = 2;
    consumedCharacters = 2;
  } else if (is('\r') || is('\n')) {
    string.push_back('\n');
  } else if (at() == 0xC2 && at(1) == 0x85) {
    string.push_back('\n');
    // NEL takes two bytes but is one character, so consumedCharacters stays 1.
    consumedBytes = 2;
  } else {
    return;
  }
  bufferPointer += consumedBytes;
  mark.index += consumedCharacters;
  mark.column = 0;
  ++mark.line;
  unread -= consumedCharacters;
}

}  // namespace zarvane::jv::yaml
