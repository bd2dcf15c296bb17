/*
 * Reads JSON text into a document in three stages: the lexer gives tokens, JSONReader checks their
 * order with a stack of states, and a handler gets one call for each value, key and closing
 * bracket. DefaultHandler is the handler that builds the JVDoc. It collects the children of open
 * containers in shared lists and moves them into their container when it closes. A handler refuses
 * a call by returning false, which the reader turns into a JSONReaderError, so reading ends either
 * with a whole document or with an exception. readJsonText ties the parts together, and
 * readJsonStream loads the text first.
 */
#include "jv/src/json_reader.h"

#include <fmt/format.h>

#include <array>
#include <istream>
#include <stdexcept>

#include "foundation/src/ascii.h"
#include "foundation/src/assertions.h"
#include "foundation/src/utf8.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/placed_message.h"

namespace zarvane::jv {

// The parameter reason has been moved from by the time the message is built, so the message uses
// reason_. This needs reason_ to be declared before message_, as members are initialized in the
// order of their declaration.
JSONReaderError::JSONReaderError(std::string reason, Pos where, const std::string& file)
    : pos(where),
      reason_(std::move(reason)),
      message_(placedMessage("JSON parse error", file, where, reason_)) {}

namespace {

// The switch has no default. None falls out of it to the unreachable end, as this is asked only
// after an Error token.
const char* lexicalReason(Lexer::Error error) {
  switch (error) {
    case Lexer::Error::InvalidUTF8: return "invalid UTF-8 in a string";
    case Lexer::Error::InvalidEscape: return "invalid escape in a string";
    case Lexer::Error::ControlCharacter: return "control character in a string";
    case Lexer::Error::InvalidUnicodeEscape: return "\\u not followed by four hexadecimal digits";
    case Lexer::Error::UnexpectedCharacter: return "unexpected character";
    case Lexer::Error::InvalidLiteral: return "invalid literal";
    case Lexer::Error::MissingFractionDigit: return "digit expected after the decimal point";
    case Lexer::Error::MissingExponentDigit: return "digit expected in the exponent";
    case Lexer::Error::MissingDigit: return "digit expected";
    case Lexer::Error::Comment: return "comments are not allowed";
    case Lexer::Error::UnterminatedString: return "unterminated string";
    case Lexer::Error::None: break;
  }
  ZARVANE_UNREACHABLE();
}

// Expects hex digits only, the first being the highest: "00E9" gives 0xE9.
unsigned hexValue(std::string_view digits) {
  unsigned value = 0;
  for (char c : digits) value = (value << 4) | static_cast<unsigned>(ascii::hexValue(c));
  return value;
}


bool isHighSurrogate(unsigned codePoint) { return codePoint >= 0xD800 && codePoint <= 0xDBFF; }
bool isLowSurrogate(unsigned codePoint) { return codePoint >= 0xDC00 && codePoint <= 0xDFFF; }

// Decodes the escapes of a string the lexer checked. A surrogate pair becomes one
// character; a surrogate without its partner becomes "?", so the text stays UTF-8.
void decodeEscapes(std::string_view text, std::string& out) {
  out.clear();
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t backslash = text.find('\\', at);
    // Without a further backslash the count is far too large, and substr cuts it to the rest of
    // the text.
    out.append(text.substr(at, backslash - at));
    if (backslash == std::string_view::npos) return;
    const char escape = text[backslash + 1];
    at = backslash + 2;
    switch (escape) {
      case '"':
      case '\\':
      case '/': out += escape; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        const unsigned codePoint = hexValue(text.substr(at, 4));
        at += 4;
        if (isHighSurrogate(codePoint) && text.substr(at, 2) == "\\u" &&
            isLowSurrogate(hexValue(text.substr(at + 2, 4)))) {
          const unsigned low = hexValue(text.substr(at + 2, 4));
          appendUtf8(out, 0x10000 + ((codePoint & 0x3FF) << 10) + (low & 0x3FF));
          at += 6;
        } else if (isHighSurrogate(codePoint) || isLowSurrogate(codePoint)) {
          out += '?';
        } else {
          appendUtf8(out, codePoint);
        }
        break;
      }
      default: ZARVANE_UNREACHABLE_MSG("this should never happen");
    }
  }
}

}  // namespace

// Does not return. The caller's reason stands only for a well-formed token in the wrong place; a
// lexical error or the end of the text replaces it with its own.
void JSONReader::fail(const Lexer& lexer, Lexer::Token token, const char* reason) const {
  const Pos pos = lexer.tokenPos();
  if (token == Lexer::Token::Error) reason = lexicalReason(lexer.error());
  if (token == Lexer::Token::End) reason = "unexpected end of the text";
  throw JSONReaderError(reason, pos);
}

void JSONReader::failHandler(const Lexer& lexer) const {
  // Comma is passed because fail would put another reason in place of this one for Error or End.
  fail(lexer, Lexer::Token::Comma, "the document could not be built");
}

// The view points into the text or, for an escaped string, into decodeBuffer_, which the next
// escaped string overwrites. A handler that keeps the string has to copy it.
std::string_view JSONReader::decoded(Lexer& lexer, Lexer::Token token) {
  if (token == Lexer::Token::String) return lexer.tokenText();
  decodeEscapes(lexer.tokenText(), decodeBuffer_);
  return decodeBuffer_;
}

// Hands the value that starts with token to the handler and moves the state on. It returns false,
// with nothing changed, when token cannot start a value, so that the caller can say what was
// expected.
bool JSONReader::readValue(Lexer& lexer, Lexer::Token token) {
  const Pos pos = lexer.tokenPos();
  bool accepted = true;
  bool opensArray = false;
  bool opensObject = false;
  switch (token) {
    case Lexer::Token::String:
    case Lexer::Token::EscapedString: accepted = handler_.handleString(decoded(lexer, token), pos); break;
    case Lexer::Token::Boolean: accepted = handler_.handleBoolean(lexer.tokenText()[0] == 't', pos); break;
    case Lexer::Token::Null: accepted = handler_.handleNull(pos); break;
    case Lexer::Token::Integer:
    case Lexer::Token::Decimal:
      try {
        accepted = handler_.handleNumber(lexer.tokenText(), pos);
      } catch (const std::runtime_error& error) {
        // A number of the JSON grammar whose value cannot be held, such as 1e99999999999999999999.
        fail(lexer, token, error.what());
      }
      break;
    case Lexer::Token::ArrayStart:
    case Lexer::Token::ObjectStart:
      // states_ holds one state below the open containers.
      if (states_.size() > maxNestingDepth) {
        fail(lexer, token, nestingLimitMessage);
      }
      opensArray = token == Lexer::Token::ArrayStart;
      opensObject = !opensArray;
      accepted = opensArray ? handler_.handleStartArray(pos) : handler_.handleStartMap(pos);
      break;
    default: return false;
  }
  if (!accepted) failHandler(lexer);
  ParserState& state = states_.back();
  // The enclosing state counts the value as read as soon as it starts. When a nested container
  // closes and its state is popped, the state below is therefore ready for a comma or a closing
  // bracket.
  if (state == ParserState::Start) {
    state = ParserState::ParseComplete;
  } else if (state == ParserState::MapNeedsValue) {
    state = ParserState::MapGotValue;
  } else {
    state = ParserState::ArrayGotValue;
  }
  // Must come after the last use of state, a reference into states_ that push_back may leave
  // dangling.
  if (opensArray) states_.push_back(ParserState::ArrayStart);
  if (opensObject) states_.push_back(ParserState::MapStart);
  return true;
}

void JSONReader::read(std::string_view text, const Progress& progress) {
  // Without a progress function the mark is npos, which no offset reaches.
  std::size_t nextProgress = progress ? progressStep : std::string_view::npos;
  Lexer lexer(text);
  // Starts afresh, whatever an earlier read that ended in an exception left on the stack.
  states_.assign(1, ParserState::Start);
  auto close = [&](bool accepted) {
    if (!accepted) failHandler(lexer);
    states_.pop_back();
  };
  while (true) {
    // Every token before this point has been handed over.
    if (lexer.offset() >= nextProgress) {
      progress(lexer.offset());
      // Counted from the offset reached, so one token longer than several steps leads to a single
      // call.
      nextProgress = lexer.offset() + progressStep;
    }
    // A copy, because the calls below change and may reallocate states_.
    const ParserState state = states_.back();
    const Lexer::Token token = lexer.lex();
    switch (state) {
      case ParserState::Start:
      case ParserState::MapNeedsValue:
      case ParserState::ArrayNeedsValue:
      case ParserState::ArrayStart:
        // "]" is taken here only straight after "[". After a comma the state is ArrayNeedsValue,
        // so "[1,]" is refused; MapStart and MapNeedsKey treat "}" in the same way.
        if (state == ParserState::ArrayStart && token == Lexer::Token::ArrayEnd) {
          close(handler_.handleEndArray(lexer.tokenPos()));
        } else if (!readValue(lexer, token)) {
          fail(lexer, token, "a value expected");
        }
        break;
      case ParserState::MapStart:
      case ParserState::MapNeedsKey:
        if (token == Lexer::Token::String || token == Lexer::Token::EscapedString) {
          if (!handler_.handleMapKey(decoded(lexer, token), lexer.tokenPos())) failHandler(lexer);
          states_.back() = ParserState::MapSeparator;
        } else if (state == ParserState::MapStart && token == Lexer::Token::ObjectEnd) {
          close(handler_.handleEndMap(lexer.tokenPos()));
        } else {
          fail(lexer, token, "a key (a string) expected");
        }
        break;
      case ParserState::MapSeparator:
        if (token != Lexer::Token::Colon) fail(lexer, token, "':' expected");
        states_.back() = ParserState::MapNeedsValue;
        break;
      case ParserState::MapGotValue:
        if (token == Lexer::Token::Comma) {
          states_.back() = ParserState::MapNeedsKey;
        } else if (token == Lexer::Token::ObjectEnd) {
          close(handler_.handleEndMap(lexer.tokenPos()));
        } else {
          fail(lexer, token, "',' or '}' expected");
        }
        break;
      case ParserState::ArrayGotValue:
        if (token == Lexer::Token::Comma) {
          states_.back() = ParserState::ArrayNeedsValue;
        } else if (token == Lexer::Token::ArrayEnd) {
          close(handler_.handleEndArray(lexer.tokenPos()));
        } else {
          fail(lexer, token, "',' or ']' expected");
        }
        break;
      case ParserState::ParseComplete:
        // The only way out without an exception. An empty text fails in state Start, since End
        // begins no value.
        if (token == Lexer::Token::End) return;
        fail(lexer, token, "text after the value");
    }
  }
}

// One open container. Its children wait in openElements_ or openMembers_, lists shared by all open
// containers, and those from firstChild on are its own. In [1,[2,3]] the inner array has
// firstChild 1, as the 1 of the outer one is waiting before it.
struct DefaultHandler::StackElem {
  std::unique_ptr<JV> container;
  std::string key;  // the pending key of an object
  Pos keyPos;
  std::size_t firstChild;  // in openElements_ or openMembers_
};

DefaultHandler::DefaultHandler() : document_(std::make_unique<JVDoc>()) {}

DefaultHandler::~DefaultHandler() = default;

bool DefaultHandler::handleString(std::string_view text, const Pos& pos) {
  return addValue(std::make_unique<JV>(text), pos);
}

bool DefaultHandler::handleNumber(std::string_view text, const Pos& pos) {
  // A runtime_error thrown while the number is built passes through here to readValue, which gives
  // it the position.
  return addValue(std::make_unique<JV>(number::Number(text.data(), text.size())), pos);
}

bool DefaultHandler::handleBoolean(bool value, const Pos& pos) { return addValue(std::make_unique<JV>(value), pos); }

bool DefaultHandler::handleNull(const Pos& pos) { return addValue(std::make_unique<JV>(), pos); }

bool DefaultHandler::handleStartMap(const Pos& pos) { return push(std::make_unique<JV>(JV::Object), pos); }

bool DefaultHandler::handleStartArray(const Pos& pos) { return push(std::make_unique<JV>(JV::Array), pos); }

bool DefaultHandler::handleMapKey(std::string_view key, const Pos& pos) {
  if (stack_.empty() || stack_.back().container->type() != JV::Type::Object) return false;
  // Only remembered: the member is added once its value is complete, and the position is kept to
  // report a repeated key.
  stack_.back().key.assign(key);
  stack_.back().keyPos = pos;
  return true;
}

bool DefaultHandler::handleEndMap(const Pos&) {
  if (stack_.empty() || stack_.back().container->type() != JV::Type::Object) return false;
  const std::size_t firstChild = stack_.back().firstChild;
  // A second value under one key would silently replace the first: refused, as YAML does.
  if (const auto repeat = stack_.back().container->takeReadMembers(openMembers_, firstChild)) {
    // One index serves both lists, as addValue appends to openMembers_ and openKeyPositions_
    // together. The error points at the key and not at the closing brace.
    throw JSONReaderError(fmt::format("duplicate key '{}'", openMembers_[*repeat].first), openKeyPositions_[*repeat]);
  }
  // Drops the positions of this object's keys, so that the next member of an outer object finds
  // its position at its own index again.
  openKeyPositions_.resize(firstChild);
  return pop();
}

bool DefaultHandler::handleEndArray(const Pos&) {
  if (stack_.empty() || stack_.back().container->type() != JV::Type::Array) return false;
  stack_.back().container->takeReadElements(openElements_, stack_.back().firstChild);
  return pop();
}

bool DefaultHandler::push(std::unique_ptr<JV> node, const Pos& pos) {
  node->pos = pos;
  // Arrays and objects use different lists, so the start is taken from the one that this container
  // will fill.
  const std::size_t firstChild = node->type() == JV::Type::Array ? openElements_.size() : openMembers_.size();
  stack_.push_back(StackElem{std::move(node), {}, {}, firstChild});
  return true;
}

// Adds the closed container to its parent like any other value. It has to leave the stack first,
// so that addValue sees the parent on top, whose pending key is still waiting there. The position
// stays that of the opening bracket.
bool DefaultHandler::pop() {
  std::unique_ptr<JV> finished = std::move(stack_.back().container);
  stack_.pop_back();
  const Pos pos = finished->pos;
  return addValue(std::move(finished), pos);
}

// Each value passes here once, a container when it closes. With nothing open the value is the root
// of the document; otherwise it joins the children of the innermost open container.
bool DefaultHandler::addValue(std::unique_ptr<JV> node, const Pos& pos) {
  JVDoc::addPos(*node, pos.line, pos.column);
  if (stack_.empty()) {
    document_->setRoot(std::move(node));
    return true;
  }
  StackElem& top = stack_.back();
  if (top.container->type() == JV::Type::Array) {
    openElements_.push_back(std::move(node));
  } else {
    openMembers_.emplace_back(top.key, std::move(node));
    openKeyPositions_.push_back(top.keyPos);
  }
  return true;
}

// Gives the document away and leaves the handler without one, so a handler serves a single text.
std::unique_ptr<JVDoc> DefaultHandler::document() { return std::move(document_); }

std::unique_ptr<JVDoc> readJsonText(std::string_view text, const JSONReader::Progress& progress) {
  DefaultHandler handler;
  JSONReader reader(handler);
  reader.read(text, progress);
  // Reached only when the whole text was read; an exception from read drops the partly built
  // document along with the handler.
  return handler.document();
}

std::unique_ptr<JVDoc> readJsonStream(std::istream& in) {
  std::string text;
  // A seekable stream (a file) is read in one piece straight into the text.
  const auto start = in.tellg();
  // A pipe has no position to tell or cannot seek, and is left to the loop below.
  if (start != std::streampos(-1) && in.seekg(0, std::ios::end)) {
    const auto end = in.tellg();
    // Back to where the caller stood, which need not be the beginning of the stream.
    in.seekg(start);
    if (end > start) {
      text.resize(static_cast<std::size_t>(end - start));
      in.read(text.data(), static_cast<std::streamsize>(text.size()));
      // Cuts off what was not filled when fewer bytes came than the positions promised.
      text.resize(static_cast<std::size_t>(in.gcount()));
    }
  }
  // A failed seek or a short read leaves error flags set, with which the loop below would read
  // nothing.
  in.clear();
  std::array<char, 1 << 16> buffer;
  // The last block is usually short: read then fails, but gcount tells how much came. For a pipe
  // of 70000 bytes the rounds give 65536 and 4464, and a third gives 0 and ends the loop. After a
  // complete read in one piece it adds nothing.
  while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
    text.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  return readJsonText(text);
}

}  // namespace zarvane::jv
