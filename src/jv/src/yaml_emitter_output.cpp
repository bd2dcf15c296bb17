#include <algorithm>
#include <cstdint>
#include <cstring>

#include "foundation/src/utf8.h"
#include "jv/src/yaml_characters.h"
#include "jv/src/yaml_writer_impl.h"

// The emitter's writing primitives: characters go through the fixed output buffer,
// which is flushed into `output` (converted to UTF-16 when the stream asks for it).
namespace zarvane::jv::yaml {

namespace {

// Room for the longest UTF-8 sequence or line ending, so one check per character suffices.
constexpr std::size_t reserveBytes = 6;

// The characters of well-formed text: its bytes less the continuation bytes, counted eight
// at a time as most runs are words of ASCII.
std::int32_t characterCount(std::string_view text) {
  constexpr std::uint64_t highBits = 0x8080808080808080U;
  std::size_t continuations = 0;
  std::size_t at = 0;
  for (std::uint64_t word = 0; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    // A continuation byte has its top bit set and the next one clear. Each such byte becomes
    // a 1 and the multiplication sums them into the top byte: without a population count
    // instruction in the baseline instruction set, std::popcount is a library call.
    const std::uint64_t marks = (word & ~(word << 1) & highBits) >> 7;
    continuations += static_cast<std::size_t>((marks * 0x0101010101010101U) >> 56);
  }
  for (; at < text.size(); ++at) continuations += isUtf8Continuation(text[at]) ? 1 : 0;
  return static_cast<std::int32_t>(text.size() - continuations);
}

bool isTagContentCharacter(char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  switch (c) {
    case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case '-': case '.':
    case '/': case ':': case ';': case '=': case '?': case '@': case '[': case ']': case '_': case '~':
      return true;
    default: return false;
  }
}

}  // namespace

void YAMLWriter::Impl::put(char byte) {
  if (outputLength + reserveBytes > outputBufferSize) flush();
  outputBuffer[outputLength++] = byte;
  ++column;
}

void YAMLWriter::Impl::putBreak() {
  if (outputLength + reserveBytes > outputBufferSize) flush();
  if (lineEnding == LineEnding::CR || lineEnding == LineEnding::CRLF) outputBuffer[outputLength++] = '\r';
  if (lineEnding != LineEnding::CR) outputBuffer[outputLength++] = '\n';
  column = 0;
  ++line;
}

void YAMLWriter::Impl::writeRun(std::string_view run) {
  while (!run.empty()) {
    // As much as fits, cut at a character boundary; flush when not even one character fits.
    std::size_t take = std::min(run.size(), outputBufferSize - outputLength);
    while (take > 0 && take < run.size() && isUtf8Continuation(run[take])) --take;
    if (take == 0) {
      flush();
      continue;
    }
    std::memcpy(outputBuffer.get() + outputLength, run.data(), take);
    outputLength += take;
    column += characterCount(run.substr(0, take));
    run.remove_prefix(take);
  }
}

std::size_t YAMLWriter::Impl::writeCharacter(std::string_view text, std::size_t position) {
  if (outputLength + reserveBytes > outputBufferSize) flush();
  std::size_t end = position + characters::widthAt(text, position);
  for (; position < end; ++position) outputBuffer[outputLength++] = text[position];
  ++column;
  return end;
}

std::size_t YAMLWriter::Impl::writeBreak(std::string_view text, std::size_t position) {
  if (text[position] == '\n') {
    putBreak();
    return position + 1;
  }
  std::size_t next = writeCharacter(text, position);
  column = 0;
  ++line;
  return next;
}

void YAMLWriter::Impl::writeIndicator(std::string_view text, bool needWhitespace, bool isWhitespace,
                                      bool isIndentation) {
  if (needWhitespace && !afterWhitespace) put(' ');
  for (std::size_t position = 0; position < text.size();) position = writeCharacter(text, position);
  afterWhitespace = isWhitespace;
  atIndentation = atIndentation && isIndentation;
}

void YAMLWriter::Impl::writeIndent() {
  std::int32_t indent = currentIndent >= 0 ? currentIndent : 0;
  if (!atIndentation || column > indent || (column == indent && !afterWhitespace)) putBreak();
  while (column < indent) {
    if (outputLength == outputBufferSize) flush();
    const std::size_t blanks = std::min<std::size_t>(indent - column, outputBufferSize - outputLength);
    std::fill_n(outputBuffer.get() + outputLength, blanks, ' ');
    outputLength += blanks;
    column += static_cast<std::int32_t>(blanks);
  }
  afterWhitespace = true;
  atIndentation = true;
}

void YAMLWriter::Impl::writeAnchor(std::string_view text) {
  for (std::size_t position = 0; position < text.size();) position = writeCharacter(text, position);
  afterWhitespace = false;
  atIndentation = false;
}

void YAMLWriter::Impl::writeTagHandle(std::string_view text) {
  if (!afterWhitespace) put(' ');
  for (std::size_t position = 0; position < text.size();) position = writeCharacter(text, position);
  afterWhitespace = false;
  atIndentation = false;
}

void YAMLWriter::Impl::writeTagContent(std::string_view text, bool needWhitespace) {
  static constexpr char hexDigits[] = "0123456789ABCDEF";
  if (needWhitespace && !afterWhitespace) put(' ');
  for (std::size_t position = 0; position < text.size();) {
    if (isTagContentCharacter(text[position])) {
      position = writeCharacter(text, position);
      continue;
    }
    std::size_t end = position + characters::widthAt(text, position);
    for (; position < end; ++position) {
      auto byte = static_cast<unsigned char>(text[position]);
      put('%');
      put(hexDigits[byte >> 4]);
      put(hexDigits[byte & 0x0F]);
    }
  }
  afterWhitespace = false;
  atIndentation = false;
}

void YAMLWriter::Impl::writeBOM() {
  // The mark takes no column.
  if (outputLength + reserveBytes > outputBufferSize) flush();
  for (char byte : {'\xEF', '\xBB', '\xBF'}) outputBuffer[outputLength++] = byte;
}

void YAMLWriter::Impl::flush() {
  if (outputLength == 0) return;
  if (encoding == Encoding::UTF8) {
    writeHandler(outputBuffer.get(), outputLength);
    outputLength = 0;
    return;
  }
  // Only UTF-16 output needs the second buffer.
  if (!encodedBuffer) encodedBuffer = std::make_unique_for_overwrite<char[]>(encodedBufferSize);
  bool littleEndian = encoding == Encoding::UTF16LE;
  std::string_view pending(outputBuffer.get(), outputLength);
  std::size_t encodedLength = 0;
  auto putUnit = [&](char32_t unit) {
    char high = static_cast<char>(unit >> 8);
    char low = static_cast<char>(unit & 0xFF);
    encodedBuffer[encodedLength++] = littleEndian ? low : high;
    encodedBuffer[encodedLength++] = littleEndian ? high : low;
  };
  for (std::size_t position = 0; position < pending.size(); position += characters::widthAt(pending, position)) {
    char32_t codePoint = characters::codePointAt(pending, position);
    if (codePoint < 0x10000) {
      putUnit(codePoint);
    } else {
      codePoint -= 0x10000;
      putUnit(0xD800 + (codePoint >> 10));
      putUnit(0xDC00 + (codePoint & 0x3FF));
    }
  }
  writeHandler(encodedBuffer.get(), encodedLength);
  outputLength = 0;
}

void YAMLWriter::Impl::writeHandler(const char* bytes, std::size_t length) {
  if (outputConsumer) {
    outputConsumer(std::string_view(bytes, length));
  } else {
    output.append(bytes, length);
  }
}

}  // namespace zarvane::jv::yaml
