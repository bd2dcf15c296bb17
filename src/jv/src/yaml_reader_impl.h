#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "jv/src/nesting_limit.h"
#include "jv/src/yaml_event.h"
#include "jv/src/yaml_mark.h"
#include "jv/src/yaml_reader.h"
#include "jv/src/yaml_token.h"

// The state shared by the layers of the YAML reader: input, scanner and parser. Operations
// return true on success; the first failure is recorded in the error record and every later
// operation fails, so only the front end throws.
namespace zarvane::jv::yaml {

enum class ParserState : std::int32_t {
  StreamStart = 0,
  ImplicitDocumentStart = 1,
  DocumentStart = 2,
  DocumentContent = 3,
  DocumentEnd = 4,
  BlockNode = 5,
  BlockNodeOrIndentlessSequence = 6,
  FlowNode = 7,
  BlockSequenceFirstEntry = 8,
  BlockSequenceEntry = 9,
  IndentlessSequenceEntry = 10,
  BlockMappingFirstKey = 11,
  BlockMappingKey = 12,
  BlockMappingValue = 13,
  FlowSequenceFirstEntry = 14,
  FlowSequenceEntry = 15,
  FlowSequenceEntryMappingKey = 16,
  FlowSequenceEntryMappingValue = 17,
  FlowSequenceEntryMappingEnd = 18,
  FlowMappingFirstKey = 19,
  FlowMappingKey = 20,
  FlowMappingValue = 21,
  FlowMappingEmptyValue = 22,
  End = 23,
};

class YAMLReader::Impl {
 public:
  // Reads `size` bytes at most into `destination`; false when the source failed.
  using ReadHandler = bool (*)(void* data, unsigned char* destination, std::size_t size, std::size_t* read);

  // Reads from the std::istream installed as `readHandlerData`.
  Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Fills `event` with the next event; true with EventType::None once the stream has ended.
  bool nextEvent();

  static bool handleYamlReadBlock(void* data, unsigned char* destination, std::size_t size, std::size_t* read);

  // Error record.
  ErrorKind error = ErrorKind::None;
  const char* problem = nullptr;
  std::uint64_t problemOffset = 0;
  std::int32_t problemValue = -1;
  YMark problemMark;
  const char* context = nullptr;
  YMark contextMark;

  // Input.
  ReadHandler readHandler = &handleYamlReadBlock;
  void* readHandlerData = nullptr;
  bool eof = false;
  std::unique_ptr<char[]> buffer;  // decoded UTF-8
  std::size_t bufferPointer = 0;   // next unconsumed byte
  std::size_t bufferLast = 0;      // one past the decoded bytes
  std::uint64_t unread = 0;        // decoded characters not yet consumed
  std::unique_ptr<unsigned char[]> rawBuffer;
  std::size_t rawPointer = 0;
  std::size_t rawLast = 0;
  Encoding encoding = Encoding::Any;
  std::uint64_t offset = 0;  // raw byte offset of the next undecoded byte
  YMark mark;                // position of the next unconsumed character

  // Scanner.
  bool streamStartProduced = false;
  bool streamEndProduced = false;
  std::int32_t flowLevel = 0;
  std::vector<Token> tokens;  // tokens[tokensHead..] are queued
  std::size_t tokensHead = 0;
  std::uint64_t tokensParsed = 0;
  bool tokenAvailable = false;
  std::vector<std::int32_t> indents;
  std::int32_t indent = -1;
  bool simpleKeyAllowed = false;
  std::vector<SimpleKey> simpleKeys;
  std::vector<YMark> flowStarts;  // where each open flow collection starts, innermost last
  bool tabSeparated = false;   // a tab was skipped since the last token on this line
  YMark separatingTab;         // the first such tab
  bool jsonNodeEnded = false;  // the last token ended a quoted scalar or a flow collection

  // Parser.
  std::vector<ParserState> states;
  ParserState state = ParserState::StreamStart;
  std::vector<YMark> marks;
  std::vector<TagDirective> tagDirectives;
  static constexpr auto maxNestLevel = static_cast<std::int32_t>(maxNestingDepth);

  Event event;

  static constexpr std::size_t rawBufferSize = 16384;
  static constexpr std::size_t bufferSize = 3 * rawBufferSize;

  // Error setters.
  bool setReaderError(const char* text, std::uint64_t atOffset, std::int32_t value);
  bool setScannerError(const char* contextText, YMark contextAt, const char* text);
  bool setParserError(const char* text, YMark at);
  bool setParserErrorContext(const char* contextText, YMark contextAt, const char* text, YMark at);
  bool setMaximumLevelReached(YMark contextAt, YMark at);

  // Input.
  bool updateRawBuffer();
  bool determineEncoding();
  bool updateBuffer(std::uint64_t length);

  // Character primitives over the decoded buffer.
  unsigned char at(std::size_t ahead = 0) const {
    return static_cast<unsigned char>(buffer[bufferPointer + ahead]);
  }
  bool is(char c, std::size_t ahead = 0) const { return buffer[bufferPointer + ahead] == c; }
  bool isAlpha(std::size_t ahead = 0) const {
    const unsigned char c = at(ahead);
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
  }
  bool isDigit(std::size_t ahead = 0) const { return at(ahead) >= '0' && at(ahead) <= '9'; }
  bool isHex(std::size_t ahead = 0) const {
    const unsigned char c = at(ahead);
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  }
  unsigned hexValue(std::size_t ahead) const {
    const unsigned char c = at(ahead);
    return c <= '9' ? c - '0' : (c <= 'F' ? c - 'A' + 10 : c - 'a' + 10);
  }
  bool isBOM() const { return at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF; }
  bool isBlank(std::size_t ahead = 0) const { return is(' ', ahead) || is('\t', ahead); }
  // LS and PS are text, as YAML 1.2 reads them, not line breaks.
  bool isBreak(std::size_t ahead = 0) const {
    const unsigned char c = at(ahead);
    return c == '\r' || c == '\n' || (c == 0xC2 && at(ahead + 1) == 0x85);
  }
  bool isNul(std::size_t ahead = 0) const { return is('\0', ahead); }
  bool isBreakz(std::size_t ahead = 0) const { return isBreak(ahead) || isNul(ahead); }
  bool isBlankz(std::size_t ahead = 0) const { return isBlank(ahead) || isBreakz(ahead); }
  // May follow "-", "?" or ":" at the start of a plain scalar, or ":" inside one.
  bool isPlainSafe(std::size_t ahead) const { return !isBlankz(ahead) && !(flowLevel > 0 && isFlowIndicator(ahead)); }
  // The consumed character before the current one was white space or a line break (the
  // buffer keeps one consumed byte when it is refilled).
  bool afterSeparation() const {
    if (mark.column == 0) return true;
    const char previous = bufferPointer > 0 ? buffer[bufferPointer - 1] : '\0';
    return previous == ' ' || previous == '\t' || previous == '\n' || previous == '\r';
  }
  // "---" or "..." alone at the start of a line; needs four characters cached.
  bool isDocumentIndicator() const {
    return mark.column == 0 && ((is('-') && is('-', 1) && is('-', 2)) || (is('.') && is('.', 1) && is('.', 2))) &&
           isBlankz(3);
  }
  bool isFlowIndicator(std::size_t ahead = 0) const {
    return is(',', ahead) || is('[', ahead) || is(']', ahead) || is('{', ahead) || is('}', ahead);
  }
  static std::size_t widthOf(unsigned char c) {
    return (c & 0x80) == 0 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  }
  std::size_t width(std::size_t ahead = 0) const { return widthOf(at(ahead)); }

  bool cache(std::uint64_t length) { return unread >= length || updateBuffer(length); }
  void skip() {
    ++mark.index;
    ++mark.column;
    --unread;
    bufferPointer += width();
  }
  void skipLine() {
    if (is('\r') && is('\n', 1)) {
      mark.index += 2;
      mark.column = 0;
      ++mark.line;
      unread -= 2;
      bufferPointer += 2;
    } else if (isBreak()) {
      ++mark.index;
      mark.column = 0;
      ++mark.line;
      --unread;
      bufferPointer += width();
    }
  }
  void read(std::string& string) {
    string.append(&buffer[bufferPointer], width());
    ++mark.index;
    ++mark.column;
    --unread;
    bufferPointer += width();
  }
  void readLine(std::string& string);
  // The number of characters from the current one on, among those decoded, that are single
  // bytes accepted by `ordinary`; it must refuse NUL and bytes of 0x80 and above.
  template <typename Ordinary>
  std::size_t asciiRun(Ordinary ordinary) const {
    std::size_t run = 0;
    const char* characters = &buffer[bufferPointer];
    while (run < unread && ordinary(static_cast<unsigned char>(characters[run]))) ++run;
    return run;
  }
  // Consumes `count` single-byte characters of one line, as `skip` and `read` do one by one.
  void skipAscii(std::size_t count) {
    mark.index += count;
    mark.column += count;
    unread -= count;
    bufferPointer += count;
  }
  void readAscii(std::string& string, std::size_t count) {
    string.append(&buffer[bufferPointer], count);
    skipAscii(count);
  }
  static bool isPrintableAscii(unsigned char c) { return c >= 0x20 && c < 0x7F; }

  // Scanner.
  Token* peekToken();
  void skipToken();
  bool fetchMoreTokens();
  bool fetchNextToken();
  bool fetchStreamStart();
  bool fetchStreamEnd();
  bool fetchDirective();
  bool fetchDocumentIndicator(TokenType type);
  bool fetchFlowCollectionStart(TokenType type);
  bool fetchFlowCollectionEnd(TokenType type);
  bool fetchFlowEntry();
  bool fetchBlockEntry();
  bool fetchKey();
  bool fetchValue();
  bool fetchAnchor(TokenType type);
  bool fetchTag();
  bool fetchBlockScalar(bool literal);
  bool fetchFlowScalar(bool single);
  bool fetchPlainScalar();
  bool scanToNextToken();
  // Whether the next character, first on a line indented by `column` spaces (and maybe tabs
  // after them), is the "}" or "]" that closes the outermost flow collection at the column of
  // the block collection holding it (its key's, or its entry's "-"), where the `yaml` package
  // reads it and authors write it.
  bool closesFlowAtItsKey(std::int64_t column) const;
  // A line inside a flow collection indented no further than the block collection holding it.
  bool flowIndentationError();
  // Records a tab that stands where only spaces may indent (at the tab).
  bool tabIndentationError(const char* contextText, YMark contextAt, YMark tab);
  // The same for the tab that separates the current token from what precedes it.
  bool separatingTabError();
  bool staleSimpleKeys();
  bool saveSimpleKey();
  bool removeSimpleKey();
  bool increaseFlowLevel();
  void decreaseFlowLevel();
  bool rollIndent(std::int64_t column, std::int64_t number, TokenType type, YMark at);
  void unrollIndent(std::int64_t column);
  bool scanDirective(Token& token);
  bool scanDirectiveName(YMark start, std::string& name);
  // Skips the parameters of a reserved directive, up to a comment or the line break.
  bool skipDirectiveParameters();
  bool scanVersionDirectiveValue(YMark start, std::int32_t& major, std::int32_t& minor);
  bool scanVersionDirectiveNumber(YMark start, std::int32_t& number);
  bool scanTagDirectiveValue(YMark start, std::string& handle, std::string& prefix);
  bool scanAnchor(Token& token, TokenType type);
  bool scanTag(Token& token);
  bool scanTagHandle(bool directive, YMark start, std::string& handle);
  bool scanTagUri(bool uriCharacters, bool directive, const std::string& head, YMark start, std::string& uri);
  bool scanUriEscapes(bool directive, YMark start, std::string& string);
  void appendToken(Token&& token);
  // Queues the one-character indicator at the current position.
  void appendIndicator(TokenType type);
  template <typename Scan>
  bool appendScanned(Scan scan) {
    Token token;
    if (!scan(token)) return false;
    appendToken(std::move(token));
    return true;
  }
  // Skips blanks and a comment, then takes the line break; anything else is an error.
  bool skipToLineEnd(const char* contextText, YMark start);
  // A continuation line of a scalar must be indented past the enclosing block collection.
  bool checkContinuationIndentation(bool lineBroken, const char* contextText, YMark start);
  // Takes the blanks and breaks after a line of a plain or quoted scalar; a tab before column
  // `tabIndentation` of a line that goes on would indent it, but for one before the bracket
  // that closes a flow collection at its key's column, which ends a plain scalar.
  bool scanScalarBlanks(bool& leadingBlanks, std::string& whitespaces, std::string& leadingBreak,
                        std::string& trailingBreaks, std::int64_t tabIndentation, bool plain, const char* contextText,
                        YMark start);
  void insertToken(std::size_t position, Token&& token);

  // Scalar bodies.
  bool scanPlainScalar(Token& token);
  bool scanFlowScalar(Token& token, bool single);
  bool scanBlockScalar(Token& token, bool literal);
  bool scanBlockScalarBreaks(std::int64_t& indentation, std::string& breaks, YMark start, YMark& end);
  // Reads the line break that ends a line of a block scalar into `breaks`. The end of the input
  // ends the last line as a break would, so that a file read without its final break reads as
  // the file with it.
  void endBlockScalarLine(std::string& breaks);

  // Parser.
  bool parseStreamStart();
  bool parseDocumentStart(bool implicit);
  bool parseDocumentContent();
  bool parseDocumentEnd();
  bool parseNode(bool block, bool indentlessSequence);
  bool parseBlockSequenceEntry(bool first);
  bool parseIndentlessSequenceEntry();
  bool parseBlockMappingKey(bool first);
  bool parseBlockMappingValue();
  bool parseFlowSequenceEntry(bool first);
  bool parseFlowSequenceEntryMappingKey();
  bool parseFlowSequenceEntryMappingValue();
  bool parseFlowSequenceEntryMappingEnd();
  bool parseFlowMappingKey(bool first);
  bool parseFlowMappingValue(bool empty);
  bool processDirectives(std::optional<VersionDirective>* version, std::vector<TagDirective>* tags);
  bool appendTagDirective(const TagDirective& directive, bool allowDuplicates, YMark at);
  bool processEmptyScalar(YMark at);
  ParserState popState();
  // Consumes a collection's start token and remembers its mark for error messages.
  bool enterCollection();
  // Consumes the end token of a block or flow collection and produces its end event.
  bool leaveCollection(EventType endType);
  bool collectionError(const char* contextText, const char* text, YMark at);
  // After an indicator: the next node, or an empty scalar when one of `emptyBefore` follows
  // (at `emptyAt`, else at that token's start); `next` is the state after either.
  bool parseNodeOrEmpty(std::initializer_list<TokenType> emptyBefore, ParserState next, bool block,
                        bool indentlessSequence, std::optional<YMark> emptyAt);
};

}  // namespace zarvane::jv::yaml
