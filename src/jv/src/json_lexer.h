#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "jv/src/pos.h"

namespace zarvane::jv {

// Cuts a whole JSON text into tokens, checking strings (escapes, control bytes, UTF-8)
// and numbers on the way. It counts lines while skipping blanks: a line break can stand
// nowhere else in valid JSON.
class Lexer {
 public:
  enum class Token : std::int32_t {
    Boolean = 0,
    Colon = 1,
    Comma = 2,
    End = 3,
    Error = 4,
    ArrayStart = 5,
    ObjectStart = 6,
    Null = 7,
    ArrayEnd = 8,
    ObjectEnd = 9,
    Integer = 10,
    Decimal = 11,
    String = 12,
    EscapedString = 13,
  };

  enum class Error : std::int32_t {
    None = 0,
    InvalidUTF8 = 1,
    InvalidEscape = 2,
    ControlCharacter = 3,
    InvalidUnicodeEscape = 4,
    UnexpectedCharacter = 5,
    InvalidLiteral = 6,
    MissingFractionDigit = 7,
    MissingExponentDigit = 8,
    MissingDigit = 9,
    Comment = 10,
    UnterminatedString = 11,
  };

  // A leading UTF-8 byte order mark, which some editors write, is passed over; columns
  // count from the byte after it.
  explicit Lexer(std::string_view text) : text_(text) {
    if (text_.starts_with("\xEF\xBB\xBF")) offset_ = lineStart_ = 3;
  }

  Token lex();
  // The bytes of the last token; a string's without its quotes.
  std::string_view tokenText() const { return text_.substr(textStart_, textEnd_ - textStart_); }
  // The first character of the last token (or the offending byte of an error).
  Pos tokenPos() const;
  // The number of bytes of the text passed so far.
  std::size_t offset() const { return offset_; }
  Error error() const { return error_; }

 private:
  // Passes the spaces at offset eight at a time: a pretty-printed text is much indentation.
  void skipSpaceRun();
  Token fail(Error error, std::size_t offset);
  Token lexString();
  Token lexNumber();
  Token lexLiteral(std::string_view word, Token token);
  Token finish(Token token, std::size_t textStart, std::size_t textEnd, std::size_t next);

  std::string_view text_;
  std::size_t offset_ = 0;
  std::size_t tokenStart_ = 0;  // where the token's position points
  std::size_t textStart_ = 0;
  std::size_t textEnd_ = 0;
  std::size_t line_ = 0;
  std::size_t lineStart_ = 0;
  // UTF-8 continuation bytes passed on the current line, and before the last token's start:
  // columns count characters. Only strings may hold them.
  std::size_t lineContinuations_ = 0;
  std::size_t tokenContinuations_ = 0;
  Error error_ = Error::None;
};

}  // namespace zarvane::jv
