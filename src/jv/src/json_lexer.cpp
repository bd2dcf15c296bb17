/*
 * Turns JSON text into tokens, one for each call of lex, without copying or decoding anything. lex
 * passes blanks, notes where the token starts and picks a helper by its first byte; the helpers
 * end in finish, which moves offset_ past the token, or in fail, which records the error.
 * tokenText and tokenPos describe the last token only, so a caller reads them before the next
 * call. The text is held as a view and must outlive the lexer. Order between tokens is not checked
 * here: "] 1 :" lexes without an error.
 */
#include "jv/src/json_lexer.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "foundation/src/ascii.h"

namespace zarvane::jv {

namespace {

// Bytes at which the scan of a string stops: the quote, the backslash, control bytes,
// and every byte of 0x80 and above (their UTF-8 sequences are checked).
constexpr std::array<bool, 256> stringStops = [] {
  std::array<bool, 256> stops{};
  for (int byte = 0; byte < 0x20; ++byte) stops[byte] = true;
  for (int byte = 0x80; byte < 0x100; ++byte) stops[byte] = true;
  stops['"'] = true;
  stops['\\'] = true;
  return stops;
}();

// The first byte at or after `at` where the scan of a string stops, or size. Eight bytes
// are tested at once where words are little-endian: each test below marks the high bit of
// the bytes it finds, and may mark more only after a byte it rightly found (a borrow runs
// towards the later bytes), so the first mark is exact.
std::size_t nextStringStop(const unsigned char* bytes, std::size_t at, std::size_t size) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t ones = 0x0101010101010101U;
    constexpr std::uint64_t highBits = ones * 0x80;
    // Subtracting bound sets the high bit of a byte smaller than it, and ~word drops bytes that
    // had that bit already. The exclusive or below turns a searched byte into 0, the one value
    // below 1. For a line feed, 0x0A - 0x20 gives 0xEA, whose high bit is the mark.
    const auto below = [](std::uint64_t word, unsigned char bound) { return (word - ones * bound) & ~word & highBits; };
    for (std::uint64_t word = 0; at + sizeof word <= size; at += sizeof word) {
      std::memcpy(&word, bytes + at, sizeof word);
      const std::uint64_t stops = below(word ^ (ones * '"'), 1) | below(word ^ (ones * '\\'), 1) |
                                  below(word, 0x20) | (word & highBits);
      // A mark is bit 7 of its byte: a quote in the fourth byte sets bit 31, and 31 / 8 = 3 bytes
      // to pass.
      if (stops != 0) return at + static_cast<std::size_t>(std::countr_zero(stops)) / 8;
    }
  }
  while (at < size && !stringStops[bytes[at]]) ++at;
  return at;
}

bool isContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
  return byte >= low && byte <= high;
}

// The length of the UTF-8 sequence at text[at] (RFC 3629: no overlong form, no encoded
// surrogate, nothing above U+10FFFF), or 0 when it is none.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
  // A byte beyond the end reads as 0, which is no continuation byte, so a sequence cut off by the
  // end of the text fails without a bounds check of its own.
  const auto byte = [&](std::size_t index) -> unsigned char {
    return at + index < text.size() ? static_cast<unsigned char>(text[at + index]) : 0;
  };
  const unsigned char lead = byte(0);
  // Covers stray continuation bytes (0x80 to 0xBF) and 0xC0 and 0xC1, which could only begin
  // overlong forms.
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return isContinuation(byte(1)) ? 2 : 0;
  if (lead < 0xF0) {
    // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
    // encode a surrogate (ED A0 80 is U+D800).
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    return isContinuation(byte(1), low, high) && isContinuation(byte(2)) ? 3 : 0;
  }
  if (lead < 0xF5) {
    // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F would pass
    // U+10FFFF.
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return isContinuation(byte(1), low, high) && isContinuation(byte(2)) && isContinuation(byte(3)) ? 4 : 0;
  }
  return 0;
}

// The zero bytes a word starts with in memory order, less than eight when it is not zero.
std::size_t leadingZeroBytes(std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) return static_cast<std::size_t>(std::countr_zero(word)) / 8;
  return static_cast<std::size_t>(std::countl_zero(word)) / 8;
}

}  // namespace

// In the line "é": 1 with its quotes, the number starts at byte 6, but é holds one continuation
// byte, so the zero-based column is 5.
Pos Lexer::tokenPos() const { return Pos::fromZeroBased(line_, tokenStart_ - lineStart_ - tokenContinuations_); }

// offset_ and the text range stay as they were, so after an error tokenText does not give the
// failing token.
Lexer::Token Lexer::fail(Error error, std::size_t offset) {
  error_ = error;
  tokenStart_ = offset;
  tokenContinuations_ = lineContinuations_;
  return Token::Error;
}

// The end of the text and the next offset differ for a string, whose closing quote is passed but
// not part of its text. error_ is not reset here and means something only after Token::Error.
Lexer::Token Lexer::finish(Token token, std::size_t textStart, std::size_t textEnd, std::size_t next) {
  textStart_ = textStart;
  textEnd_ = textEnd;
  offset_ = next;
  return token;
}

// Fewer than eight remaining bytes are left to the loop of lex, which passes them one by one.
void Lexer::skipSpaceRun() {
  constexpr std::uint64_t eightSpaces = 0x2020202020202020U;
  std::uint64_t word = 0;
  while (offset_ + sizeof word <= text_.size()) {
    std::memcpy(&word, text_.data() + offset_, sizeof word);
    // Spaces become zero bytes, so the zero bytes in front count the spaces left. With eleven
    // spaces before a key, the first round passes eight and the second three.
    if (const std::uint64_t others = word ^ eightSpaces; others != 0) {
      offset_ += leadingZeroBytes(others);
      return;
    }
    offset_ += sizeof word;
  }
}

Lexer::Token Lexer::lex() {
  const std::size_t size = text_.size();
  while (offset_ < size) {
    const char c = text_[offset_];
    if (c == ' ' || c == '\t') {
      ++offset_;
      skipSpaceRun();
    } else if (c == '\n' || c == '\r') {
      ++offset_;
      // "\r\n" is one line break; a lone "\r" counts as one too.
      if (c == '\r' && offset_ < size && text_[offset_] == '\n') ++offset_;
      ++line_;
      lineStart_ = offset_;
      lineContinuations_ = 0;
    } else {
      break;
    }
  }
  tokenStart_ = offset_;
  tokenContinuations_ = lineContinuations_;
  // offset_ stays at the end, so further calls give End again.
  if (offset_ == size) return finish(Token::End, offset_, offset_, offset_);
  const std::size_t next = offset_ + 1;
  switch (text_[offset_]) {
    case '{': return finish(Token::ObjectStart, offset_, next, next);
    case '}': return finish(Token::ObjectEnd, offset_, next, next);
    case '[': return finish(Token::ArrayStart, offset_, next, next);
    case ']': return finish(Token::ArrayEnd, offset_, next, next);
    case ':': return finish(Token::Colon, offset_, next, next);
    case ',': return finish(Token::Comma, offset_, next, next);
    case 't': return lexLiteral("true", Token::Boolean);
    case 'f': return lexLiteral("false", Token::Boolean);
    case 'n': return lexLiteral("null", Token::Null);
    case '"': return lexString();
    case '/': return fail(Error::Comment, offset_);
    default:
      if (text_[offset_] == '-' || ascii::isDigit(text_[offset_])) return lexNumber();
      return fail(Error::UnexpectedCharacter, offset_);
  }
}

Lexer::Token Lexer::lexLiteral(std::string_view word, Token token) {
  // lex chose the word by its first letter, so the comparison starts at the second. The error
  // points at the first byte that differs, the fourth in "trux". What follows the word is left to
  // the next call.
  for (std::size_t index = 1; index < word.size(); ++index) {
    const std::size_t at = offset_ + index;
    if (at >= text_.size() || text_[at] != word[index]) return fail(Error::InvalidLiteral, at);
  }
  const std::size_t end = offset_ + word.size();
  return finish(token, offset_, end, end);
}

Lexer::Token Lexer::lexString() {
  const std::size_t size = text_.size();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
  std::size_t at = offset_ + 1;
  // Tells the two string tokens apart, so that a reader decodes only the strings that hold a
  // backslash.
  bool escaped = false;
  while (true) {
    at = nextStringStop(bytes, at, size);
    if (at >= size) return fail(Error::UnterminatedString, offset_);
    const unsigned char byte = bytes[at];
    if (byte == '"') return finish(escaped ? Token::EscapedString : Token::String, offset_ + 1, at, at + 1);
    if (byte == '\\') {
      escaped = true;
      if (at + 1 >= size) return fail(Error::UnterminatedString, offset_);
      switch (text_[at + 1]) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't': at += 2; break;
        case 'u':
          // Only the digits are checked. Whether surrogates pair up is left to whoever decodes the
          // string.
          for (std::size_t digit = at + 2; digit < at + 6; ++digit) {
            if (digit >= size || !ascii::isHexDigit(text_[digit])) return fail(Error::InvalidUnicodeEscape, at);
          }
          at += 6;
          break;
        default: return fail(Error::InvalidEscape, at);
      }
    } else if (byte < 0x20) {
      return fail(Error::ControlCharacter, at);
    } else {
      // Bytes of 0x80 and above are what is left here, and at must stand on a lead byte. The whole
      // sequence is passed, so its continuation bytes are not taken for leads.
      const std::size_t length = utf8SequenceLength(text_, at);
      if (length == 0) return fail(Error::InvalidUTF8, at);
      at += length;
      lineContinuations_ += length - 1;
    }
  }
}

Lexer::Token Lexer::lexNumber() {
  const std::size_t size = text_.size();
  std::size_t at = offset_;
  if (text_[at] == '-') ++at;
  if (at >= size || !ascii::isDigit(text_[at])) return fail(Error::MissingDigit, at);
  // A leading 0 ends the integer part: "012" gives the number "0" and then the number "12", which
  // is an error of order for the parser to find.
  if (text_[at] == '0') {
    ++at;
  } else {
    while (at < size && ascii::isDigit(text_[at])) ++at;
  }
  // Goes by spelling and not by value: "1e5" and "1.0" are Decimal, "-0" is Integer.
  bool integer = true;
  if (at < size && text_[at] == '.') {
    ++at;
    if (at >= size || !ascii::isDigit(text_[at])) return fail(Error::MissingFractionDigit, at);
    while (at < size && ascii::isDigit(text_[at])) ++at;
    integer = false;
  }
  if (at < size && (text_[at] == 'e' || text_[at] == 'E')) {
    ++at;
    if (at < size && (text_[at] == '+' || text_[at] == '-')) ++at;
    if (at >= size || !ascii::isDigit(text_[at])) return fail(Error::MissingExponentDigit, at);
    while (at < size && ascii::isDigit(text_[at])) ++at;
    integer = false;
  }
  return finish(integer ? Token::Integer : Token::Decimal, offset_, at, at);
}

}  // namespace zarvane::jv
