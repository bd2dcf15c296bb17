/*
 * Supplies tokens one at a time from a queue that is filled only as far as needed. fetchNextToken
 * skips blanks and comments, closes the blocks that the new column ends, and picks a fetch method
 * by the next characters. A token that might begin a key without "?" is remembered as a candidate,
 * one for each flow level; when fetchValue meets the ":", it inserts the key token, and if needed
 * the mapping start, before tokens already queued. So fetchMoreTokens holds back the head of the
 * queue while it is still a candidate. The fetch methods share indent, flowLevel and
 * simpleKeyAllowed, which later tokens depend on.
 */
#include <cstdint>
#include <limits>
#include <utility>

#include "jv/src/yaml_reader_impl.h"

// The scanner: turns decoded characters into the token queue, making the block structure
// explicit from indentation and inserting simple-key tokens once their ":" is found.
namespace zarvane::jv::yaml {

// The pointer refers into the queue, so it must not be used after skipToken or a further fetch. A
// null result means that no token could be fetched.
Token* YAMLReader::Impl::peekToken() {
  if (!tokenAvailable && !fetchMoreTokens()) return nullptr;
  return &tokens[tokensHead];
}

// Call only after a successful peekToken, as the head token is read without a check. tokensParsed
// counts consumed tokens over the whole stream and is not reset with the queue, which keeps the
// token numbers of key candidates valid. The front is dropped only when it makes up at least half
// of the queue, so no more tokens are moved than dropped.
void YAMLReader::Impl::skipToken() {
  tokenAvailable = false;
  ++tokensParsed;
  if (tokens[tokensHead].type == TokenType::StreamEnd) streamEndProduced = true;
  ++tokensHead;
  if (tokensHead == tokens.size()) {
    tokens.clear();
    tokensHead = 0;
  } else if (tokensHead >= 1024 && 2 * tokensHead >= tokens.size()) {
    // The queue never ran empty for a long while: drop the consumed tokens at its front.
    tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(tokensHead));
    tokensHead = 0;
  }
}

void YAMLReader::Impl::appendToken(Token&& token) { tokens.push_back(std::move(token)); }

void YAMLReader::Impl::appendIndicator(TokenType type) {
  const YMark start = mark;
  skip();
  appendToken(Token(type, start, mark));
}

// The position counts from the first unconsumed token, not from the start of the vector.
void YAMLReader::Impl::insertToken(std::size_t position, Token&& token) {
  tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(tokensHead + position), std::move(token));
}

bool YAMLReader::Impl::fetchMoreTokens() {
  while (true) {
    bool needMore = tokensHead == tokens.size();
    if (!needMore) {
      // Outdated candidates go first, or one at the head would make the scanner read on for a ":"
      // that can no longer come.
      if (!staleSimpleKeys()) return false;
      for (const SimpleKey& key : simpleKeys) {
        // The head token may still become a key. For "a: 1" the scalar "a" must wait for the ":",
        // which puts the mapping start and the key token before it.
        if (key.possible && key.tokenNumber == tokensParsed) {
          needMore = true;
          break;
        }
      }
    }
    if (!needMore) break;
    if (!fetchNextToken()) return false;
  }
  tokenAvailable = true;
  return true;
}

// The order of the steps matters: blanks are skipped first, as only then does the column tell
// which blocks end, and their end tokens must precede the new token.
bool YAMLReader::Impl::fetchNextToken() {
  if (error != ErrorKind::None || !cache(1)) return false;
  if (!streamStartProduced) return fetchStreamStart();
  if (!scanToNextToken() || !staleSimpleKeys()) return false;
  unrollIndent(static_cast<std::int64_t>(mark.column));
  if (!cache(4)) return false;
  // A value indicator may touch a quoted scalar or a flow collection before it ("a":b in flow).
  const bool afterJsonNode = std::exchange(jsonNodeEnded, false);

  if (isNul()) return fetchStreamEnd();
  if (mark.column == 0 && is('%')) return fetchDirective();
  // Must come before the test for a block entry and the plain scalar, which would otherwise take
  // the dashes.
  if (isDocumentIndicator()) {
    return fetchDocumentIndicator(is('-') ? TokenType::DocumentStart : TokenType::DocumentEnd);
  }
  switch (at()) {
    case '[':
      return fetchFlowCollectionStart(TokenType::FlowSequenceStart);
    case '{':
      return fetchFlowCollectionStart(TokenType::FlowMappingStart);
    case ']':
      return fetchFlowCollectionEnd(TokenType::FlowSequenceEnd);
    case '}':
      return fetchFlowCollectionEnd(TokenType::FlowMappingEnd);
    case ',':
      return fetchFlowEntry();
    default:
      break;
  }
  if (is('-') && isBlankz(1)) return fetchBlockEntry();
  if (is('?') && isBlankz(1)) return fetchKey();
  // In a flow collection {"a":1} has a value after the quoted key, while {a:1} holds the one plain
  // scalar "a:1".
  if (is(':') && (!isPlainSafe(1) || (flowLevel > 0 && afterJsonNode))) return fetchValue();
  if (is('*')) return fetchAnchor(TokenType::Alias);
  if (is('&')) return fetchAnchor(TokenType::Anchor);
  if (is('!')) return fetchTag();
  if (is('|') && flowLevel == 0) return fetchBlockScalar(true);
  if (is('>') && flowLevel == 0) return fetchBlockScalar(false);
  if (is('\'')) return fetchFlowScalar(true);
  if (is('"')) return fetchFlowScalar(false);

  const bool indicator = is('-') || is('?') || is(':') || is(',') || is('[') || is(']') || is('{') || is('}') ||
                         is('#') || is('&') || is('*') || is('!') || is('|') || is('>') || is('\'') || is('"') ||
                         is('%') || is('@') || is('`');
  // '-', '?' and ':' may start a plain scalar when text touches them, as in "-1"; the other
  // indicators may not.
  if (!(isBlankz() || indicator) || ((is('-') || is('?') || is(':')) && isPlainSafe(1))) return fetchPlainScalar();
  return setScannerError("while scanning for the next token", mark, "found character that cannot start any token");
}

// An indent of -1 means that no block collection is open. The candidate pushed here serves the
// block level, so simpleKeys has flowLevel + 1 entries from now on and back() is valid.
bool YAMLReader::Impl::fetchStreamStart() {
  indent = -1;
  simpleKeys.push_back(SimpleKey{});
  simpleKeyAllowed = true;
  streamStartProduced = true;
  Token token(TokenType::StreamStart, mark, mark);
  token.initStreamStart(encoding);
  appendToken(std::move(token));
  return true;
}

bool YAMLReader::Impl::fetchStreamEnd() {
  // A last line without a break still ends: the end sits at the start of the next line.
  if (mark.column != 0) {
    mark.column = 0;
    ++mark.line;
  }
  // Inside an unclosed flow collection this adds no end tokens.
  unrollIndent(-1);
  if (!removeSimpleKey()) return false;
  simpleKeyAllowed = false;
  appendToken(Token(TokenType::StreamEnd, mark, mark));
  return true;
}

bool YAMLReader::Impl::fetchDirective() {
  unrollIndent(-1);
  if (!removeSimpleKey()) return false;
  simpleKeyAllowed = false;
  return appendScanned([&](Token& token) { return scanDirective(token); });
}

bool YAMLReader::Impl::fetchDocumentIndicator(TokenType type) {
  unrollIndent(-1);
  if (!removeSimpleKey()) return false;
  simpleKeyAllowed = false;
  const YMark start = mark;
  skip();
  skip();
  skip();
  appendToken(Token(type, start, mark));
  return true;
}

bool YAMLReader::Impl::fetchFlowCollectionStart(TokenType type) {
  // The candidate is saved before the level rises because it belongs to the outer level: in "[a]:
  // 1" the whole sequence is the key.
  if (!saveSimpleKey() || !increaseFlowLevel()) return false;
  simpleKeyAllowed = true;
  appendIndicator(type);
  return true;
}

bool YAMLReader::Impl::fetchFlowCollectionEnd(TokenType type) {
  // Clears the inner level's candidate before that level is popped; the outer one, which may stand
  // for the whole collection, survives.
  if (!removeSimpleKey()) return false;
  decreaseFlowLevel();
  simpleKeyAllowed = false;
  jsonNodeEnded = true;
  appendIndicator(type);
  return true;
}

bool YAMLReader::Impl::fetchFlowEntry() {
  if (!removeSimpleKey()) return false;
  simpleKeyAllowed = true;
  appendIndicator(TokenType::FlowEntry);
  return true;
}

bool YAMLReader::Impl::fetchBlockEntry() {
  if (flowLevel == 0) {
    if (!simpleKeyAllowed) {
      return setScannerError(nullptr, mark, "block sequence entries are not allowed in this context");
    }
    if (tabSeparated) return separatingTabError();
    // Opens a sequence only if the dash lies right of indent, so the second "-" of a list adds no
    // new start.
    if (!rollIndent(static_cast<std::int64_t>(mark.column), -1, TokenType::BlockSequenceStart, mark)) return false;
  }
  if (!removeSimpleKey()) return false;
  // Lets a mapping start on the dash's own line, as in "- a: 1".
  simpleKeyAllowed = true;
  appendIndicator(TokenType::BlockEntry);
  return true;
}

bool YAMLReader::Impl::fetchKey() {
  if (flowLevel == 0) {
    if (!simpleKeyAllowed) return setScannerError(nullptr, mark, "mapping keys are not allowed in this context");
    if (tabSeparated) return separatingTabError();
    if (!rollIndent(static_cast<std::int64_t>(mark.column), -1, TokenType::BlockMappingStart, mark)) return false;
  }
  if (!removeSimpleKey()) return false;
  // In a flow collection the text after "?" must not become a candidate, or its ":" would insert a
  // second key token.
  simpleKeyAllowed = flowLevel == 0;
  appendIndicator(TokenType::Key);
  return true;
}

// A ":" either completes the current candidate or stands without one, as after a "?" key or for an
// empty key.
bool YAMLReader::Impl::fetchValue() {
  SimpleKey& key = simpleKeys.back();
  if (key.possible) {
    const SimpleKey found = key;
    if (flowLevel == 0 && found.afterTab) return separatingTabError();
    key.possible = false;
    // The mapping start is inserted afterwards at the same position and so lands before the key.
    // For "a: 1" the queue becomes mapping start, key, scalar, value.
    insertToken(found.tokenNumber - tokensParsed, Token(TokenType::Key, found.mark, found.mark));
    if (!rollIndent(static_cast<std::int64_t>(found.mark.column), static_cast<std::int64_t>(found.tokenNumber),
                    TokenType::BlockMappingStart, found.mark)) {
      return false;
    }
    // Refuses "a: b: c" on one line: "b" is not saved as a candidate, so the second ":" finds no
    // key and no permission to start one.
    simpleKeyAllowed = false;
  } else {
    if (flowLevel == 0) {
      if (!simpleKeyAllowed) {
        return setScannerError(nullptr, mark, "mapping values are not allowed in this context");
      }
      if (tabSeparated) return separatingTabError();
      if (!rollIndent(static_cast<std::int64_t>(mark.column), -1, TokenType::BlockMappingStart, mark)) return false;
    }
    simpleKeyAllowed = flowLevel == 0;
  }
  appendIndicator(TokenType::Value);
  return true;
}

bool YAMLReader::Impl::fetchAnchor(TokenType type) {
  // The candidate starts at the anchor, so in "&x a: 1" the key token goes before the anchor.
  // Clearing simpleKeyAllowed then keeps "a" from replacing it.
  if (!saveSimpleKey()) return false;
  simpleKeyAllowed = false;
  return appendScanned([&](Token& token) { return scanAnchor(token, type); });
}

bool YAMLReader::Impl::fetchTag() {
  if (!saveSimpleKey()) return false;
  simpleKeyAllowed = false;
  return appendScanned([&](Token& token) { return scanTag(token); });
}

bool YAMLReader::Impl::fetchBlockScalar(bool literal) {
  // A block scalar cannot be a key without "?", but the text after it starts on a new line, where
  // a key may.
  if (!removeSimpleKey()) return false;
  simpleKeyAllowed = true;
  return appendScanned([&](Token& token) { return scanBlockScalar(token, literal); });
}

bool YAMLReader::Impl::fetchFlowScalar(bool single) {
  if (!saveSimpleKey()) return false;
  simpleKeyAllowed = false;
  jsonNodeEnded = true;
  return appendScanned([&](Token& token) { return scanFlowScalar(token, single); });
}

bool YAMLReader::Impl::fetchPlainScalar() {
  if (!saveSimpleKey()) return false;
  // Set before the scan because scanPlainScalar turns it back on when it has crossed a line break.
  simpleKeyAllowed = false;
  return appendScanned([&](Token& token) { return scanPlainScalar(token); });
}

// Leaves the mark at the next token and records in tabSeparated and separatingTab whether a tab
// came before it on its line, which the block indicators refuse later.
bool YAMLReader::Impl::scanToNextToken() {
  tabSeparated = false;
  bool lineStart = mark.column == 0;
  std::uint64_t lineIndentation = 0;  // the spaces that start the line, up to its first tab
  while (true) {
    if (!cache(1)) return false;
    bool afterByteOrderMark = false;
    if (mark.column == 0 && isBOM()) {
      skip();
      afterByteOrderMark = true;
      if (!cache(1)) return false;
    }
    // The spaces may go on past the decoded characters: the line's indentation is known
    // only once a character other than a space is cached.
    do {
      skipAscii(asciiRun([](unsigned char c) { return c == ' '; }));
      if (!cache(1)) return false;
    } while (is(' '));
    if (lineStart && !tabSeparated) lineIndentation = mark.column;
    while (is(' ') || is('\t')) {
      if (is('\t') && !tabSeparated) {
        tabSeparated = true;
        separatingTab = mark;
      }
      skip();
      if (!cache(1)) return false;
    }
    if (is('#')) {
      if (!afterByteOrderMark && !afterSeparation()) {
        return setScannerError("while scanning for the next token", mark, "found a comment without a blank before '#'");
      }
      while (!isBreakz()) {
        skipAscii(asciiRun([](unsigned char c) { return isPrintableAscii(c) || c == '\t'; }));
        if (!cache(1)) return false;
        if (!isBreakz()) skip();
        if (!cache(1)) return false;
      }
    }
    if (!isBreak()) break;
    if (!cache(2)) return false;
    skipLine();
    // In a flow collection a line break changes nothing; there only brackets, commas and the like
    // decide.
    if (flowLevel == 0) simpleKeyAllowed = true;
    lineStart = true;
    tabSeparated = false;
  }
  // A line inside a block collection must be indented past it by spaces; a tab may only
  // separate what follows them, and a flow collection's lines follow the same rule.
  if (!lineStart || isNul() || static_cast<std::int64_t>(lineIndentation) > indent) return true;
  if (flowLevel > 0) {
    // Accepts a closing bracket on its own line at the column of the key that holds the
    // collection, as in "a: [", "  1", "]".
    if (closesFlowAtItsKey(static_cast<std::int64_t>(lineIndentation))) return true;
    return flowIndentationError();
  }
  // Without a tab a line this far left is fine: it ends blocks through unrollIndent.
  if (tabSeparated) return separatingTabError();
  return true;
}

// Only the outermost flow collection qualifies; an inner bracket at that column is still too far
// left.
bool YAMLReader::Impl::closesFlowAtItsKey(std::int64_t column) const {
  return flowLevel == 1 && column == indent && (is('}') || is(']'));
}

bool YAMLReader::Impl::flowIndentationError() {
  return setScannerError("while scanning a flow collection", flowStarts.back(), "found too little indentation");
}

bool YAMLReader::Impl::tabIndentationError(const char* contextText, YMark contextAt, YMark tab) {
  setScannerError(contextText, contextAt, "found a tab character that violates indentation");
  // Replaces the position set by setScannerError, so that the error points at the tab and not at
  // the text after it.
  problemMark = tab;
  return false;
}

bool YAMLReader::Impl::separatingTabError() {
  return tabIndentationError("while scanning for the next token", separatingTab, separatingTab);
}

// Drops candidates that can no longer meet their ":". One at index 100 stays possible up to index
// 1124, provided the mark is still on its line.
bool YAMLReader::Impl::staleSimpleKeys() {
  for (SimpleKey& key : simpleKeys) {
    // A key without "?" is one line of at most 1024 characters, in a flow mapping too: the
    // strict readers refuse a longer one, so a text that holds one would not read everywhere.
    if (key.possible && (key.mark.line < mark.line || key.mark.index + 1024 < mark.index)) {
      if (key.required) {
        return setScannerError("while scanning a simple key", key.mark, "could not find expected ':'");
      }
      key.possible = false;
    }
  }
  return true;
}

bool YAMLReader::Impl::saveSimpleKey() {
  if (!simpleKeyAllowed) return true;
  // A token at the very column of the open block must be a key, so losing this candidate is an
  // error and not just a dropped guess.
  const bool required = flowLevel == 0 && static_cast<std::int64_t>(indent) == static_cast<std::int64_t>(mark.column);
  if (!removeSimpleKey()) return false;
  SimpleKey& key = simpleKeys.back();
  key.possible = true;
  key.required = required;
  key.afterTab = tabSeparated;
  // The number the next appended token will get: with 3 tokens consumed and 2 waiting it is 5.
  key.tokenNumber = tokensParsed + (tokens.size() - tokensHead);
  key.mark = mark;
  return true;
}

bool YAMLReader::Impl::removeSimpleKey() {
  SimpleKey& key = simpleKeys.back();
  if (key.possible && key.required) {
    return setScannerError("while scanning a simple key", key.mark, "could not find expected ':'");
  }
  key.possible = false;
  return true;
}

bool YAMLReader::Impl::increaseFlowLevel() {
  if (flowLevel == std::numeric_limits<std::int32_t>::max()) {
    error = ErrorKind::Memory;
    return false;
  }
  simpleKeys.push_back(SimpleKey{});
  // The mark is still on the bracket, as callers append the indicator afterwards;
  // flowIndentationError reports this place.
  flowStarts.push_back(mark);
  ++flowLevel;
  return true;
}

void YAMLReader::Impl::decreaseFlowLevel() {
  // A stray closing bracket leaves the block level's candidate in place.
  if (flowLevel == 0) return;
  --flowLevel;
  simpleKeys.pop_back();
  flowStarts.pop_back();
}

// Opens a block collection if column lies right of indent. With number -1 its start token goes to
// the end of the queue, otherwise before the token of that number, which must not be consumed yet.
bool YAMLReader::Impl::rollIndent(std::int64_t column, std::int64_t number, TokenType type, YMark at) {
  if (flowLevel > 0 || indent >= column) return true;
  if (column > std::numeric_limits<std::int32_t>::max()) {
    error = ErrorKind::Memory;
    return false;
  }
  indents.push_back(indent);
  indent = static_cast<std::int32_t>(column);
  if (number == -1) {
    appendToken(Token(type, at, at));
  } else {
    insertToken(static_cast<std::size_t>(number) - tokensParsed, Token(type, at, at));
  }
  return true;
}

// Adds one end token for each block right of column. With blocks at 0 and 2, column 0 closes one
// and -1 closes both. In a flow collection columns do not end blocks.
void YAMLReader::Impl::unrollIndent(std::int64_t column) {
  if (flowLevel > 0) return;
  while (indent > column) {
    appendToken(Token(TokenType::BlockEnd, mark, mark));
    indent = indents.back();
    indents.pop_back();
  }
}

}  // namespace zarvane::jv::yaml
