/*
 * Drives a pushdown state machine over the reader's tokens. The member state picks the handler for
 * the next call, while states holds where to go on once the node being read is complete: a handler
 * that needs a node pushes the follow-up state and calls parseNode, and the end of that node pops
 * it. marks keeps the starts of open collections for error messages. tagDirectives holds the
 * current document's tag handles, filled by processDirectives before the nodes are read and
 * emptied by parseDocumentEnd. Handlers return false when peekToken yields no token.
 */
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/src/assertions.h"
#include "jv/src/yaml_reader_impl.h"

// The parser: checks the token stream against the YAML grammar and produces one event at a time.
namespace zarvane::jv::yaml {
namespace {

// The prefix of the core tags written !!str, !!int, !!map and so on.
constexpr const char* coreTagPrefix = "tag:yaml.org,2002:";

}  // namespace

// Runs the one handler that the current state names. A true result does not by itself mean that an
// event was made: after the end of the stream or an earlier error it is true with the type None.
bool YAMLReader::Impl::nextEvent() {
  // Each handler fills the whole event; until then it holds none.
  event.type = EventType::None;
  if (streamEndProduced || error != ErrorKind::None || state == ParserState::End) return true;
  switch (state) {
    case ParserState::StreamStart:
      return parseStreamStart();
    case ParserState::ImplicitDocumentStart:
      return parseDocumentStart(true);
    case ParserState::DocumentStart:
      return parseDocumentStart(false);
    case ParserState::DocumentContent:
      return parseDocumentContent();
    case ParserState::DocumentEnd:
      return parseDocumentEnd();
    case ParserState::BlockNode:
      return parseNode(true, false);
    case ParserState::BlockNodeOrIndentlessSequence:
      return parseNode(true, true);
    case ParserState::FlowNode:
      return parseNode(false, false);
    case ParserState::BlockSequenceFirstEntry:
      return parseBlockSequenceEntry(true);
    case ParserState::BlockSequenceEntry:
      return parseBlockSequenceEntry(false);
    case ParserState::IndentlessSequenceEntry:
      return parseIndentlessSequenceEntry();
    case ParserState::BlockMappingFirstKey:
      return parseBlockMappingKey(true);
    case ParserState::BlockMappingKey:
      return parseBlockMappingKey(false);
    case ParserState::BlockMappingValue:
      return parseBlockMappingValue();
    case ParserState::FlowSequenceFirstEntry:
      return parseFlowSequenceEntry(true);
    case ParserState::FlowSequenceEntry:
      return parseFlowSequenceEntry(false);
    case ParserState::FlowSequenceEntryMappingKey:
      return parseFlowSequenceEntryMappingKey();
    case ParserState::FlowSequenceEntryMappingValue:
      return parseFlowSequenceEntryMappingValue();
    case ParserState::FlowSequenceEntryMappingEnd:
      return parseFlowSequenceEntryMappingEnd();
    case ParserState::FlowMappingFirstKey:
      return parseFlowMappingKey(true);
    case ParserState::FlowMappingKey:
      return parseFlowMappingKey(false);
    case ParserState::FlowMappingValue:
      return parseFlowMappingValue(false);
    case ParserState::FlowMappingEmptyValue:
      return parseFlowMappingValue(true);
    case ParserState::End:
      break;
  }
  // End has already returned above; its case only keeps the switch complete.
  ZARVANE_UNREACHABLE();
}

// The stack must not be empty here. This holds as long as a follow-up state is pushed before a
// node is parsed and popped once when that node ends.
ParserState YAMLReader::Impl::popState() {
  const ParserState top = states.back();
  states.pop_back();
  return top;
}

// Stands in for a node that the input leaves out. It has no width, takes no token and leaves the
// state alone, so the caller sets the next state itself.
bool YAMLReader::Impl::processEmptyScalar(YMark at) {
  event.initScalar(std::string(), std::string(), std::string(), true, false, ScalarStyle::Plain, at, at);
  return true;
}

bool YAMLReader::Impl::parseStreamStart() {
  Token* token = peekToken();
  if (token == nullptr) return false;
  if (token->type != TokenType::StreamStart) {
    return setParserError("did not find expected <stream-start>", token->startMark);
  }
  // The first document may begin without "---", just like one that follows "...".
  state = ParserState::ImplicitDocumentStart;
  event.initStreamStart(token->encoding, token->startMark, token->endMark);
  skipToken();
  return true;
}

// Ends in one of three ways: a bare document, a document opened by "---", or the end of the
// stream. The parameter tells whether a bare document is allowed at this point.
bool YAMLReader::Impl::parseDocumentStart(bool implicit) {
  Token* token = peekToken();
  if (token == nullptr) return false;
  // A document end marker may stand alone; after one, the next document needs no "---".
  while (token->type == TokenType::DocumentEnd) {
    implicit = true;
    skipToken();
    token = peekToken();
    if (token == nullptr) return false;
  }
  const bool directive = isDirective(token->type);
  if (implicit && !directive && token->type != TokenType::DocumentStart && token->type != TokenType::StreamEnd) {
    // There are no directives at this token, so the call is made for its other effect: it puts the
    // default tag handles into tagDirectives, without which parseNode would reject "!!str".
    if (!processDirectives(nullptr, nullptr)) return false;
    token = peekToken();
    if (token == nullptr) return false;
    // The root node pops this state when it is complete, which leads to parseDocumentEnd.
    states.push_back(ParserState::DocumentEnd);
    // The token is known not to end the document, so the check for an empty document in
    // parseDocumentContent is not needed.
    state = ParserState::BlockNode;
    event.initDocumentStart(std::nullopt, {}, true, token->startMark, token->startMark);
    return true;
  }
  // implicit is still false only if no "..." came after the previous document. Without that marker
  // a directive may not follow its content.
  if (directive && !implicit) {
    return setParserError("did not find expected '...' before a directive", token->startMark);
  }
  if (token->type != TokenType::StreamEnd) {
    // Taken before the directives are consumed, so that the event reaches from the first directive
    // to the end of "---".
    const YMark start = token->startMark;
    std::optional<VersionDirective> version;
    std::vector<TagDirective> tags;
    if (!processDirectives(&version, &tags)) return false;
    token = peekToken();
    if (token == nullptr) return false;
    // Content left over after a document without "..." also ends up here, since it is neither a
    // directive nor "---".
    if (token->type != TokenType::DocumentStart) {
      return setParserError("did not find expected <document start>", token->startMark);
    }
    states.push_back(ParserState::DocumentEnd);
    // Unlike a bare document, one opened by "---" may be empty, so its content state has to check
    // for that.
    state = ParserState::DocumentContent;
    event.initDocumentStart(version, std::move(tags), false, start, token->endMark);
    skipToken();
    return true;
  }
  state = ParserState::End;
  event.initStreamEnd(token->startMark, token->endMark);
  skipToken();
  return true;
}

bool YAMLReader::Impl::parseDocumentContent() {
  Token* token = peekToken();
  if (token == nullptr) return false;
  if (isDirective(token->type) || token->type == TokenType::DocumentStart ||
      token->type == TokenType::DocumentEnd || token->type == TokenType::StreamEnd) {
    // No node will be parsed to pop DocumentEnd, so it is popped here. For "---" followed by
    // another "---", the first document gets an empty scalar placed at the second marker.
    state = popState();
    return processEmptyScalar(token->startMark);
  }
  return parseNode(true, false);
}

// Ends the document with or without a marker. Without "..." the event has no width and the token
// stays for the next document.
bool YAMLReader::Impl::parseDocumentEnd() {
  Token* token = peekToken();
  if (token == nullptr) return false;
  const YMark start = token->startMark;
  YMark end = start;
  bool implicit = true;
  if (token->type == TokenType::DocumentEnd) {
    end = token->endMark;
    skipToken();
    implicit = false;
  }
  // Handles last for one document. If they were kept, the next document could not declare the same
  // handle again without a duplicate error.
  tagDirectives.clear();
  // After "..." the next document may be bare or begin with directives; otherwise it needs "---".
  state = implicit ? ParserState::DocumentStart : ParserState::ImplicitDocumentStart;
  event.initDocumentEnd(implicit, start, end);
  return true;
}

// Reads a node's optional anchor and tag and then its content. A scalar or alias is complete at
// once and pops the state that its caller pushed; a collection leaves that state on the stack
// until its own end. block allows block collections, and indentlessSequence allows a sequence
// whose "-" entries have no block start token of their own.
bool YAMLReader::Impl::parseNode(bool block, bool indentlessSequence) {
  Token* token = peekToken();
  if (token == nullptr) return false;
  // Tested before the anchor and tag, as an alias carries neither.
  if (token->type == TokenType::Alias) {
    state = popState();
    event.initAlias(std::move(token->value), token->startMark, token->endMark);
    skipToken();
    return true;
  }

  // Stays at the first anchor or tag, so the event for "&a !!int 3" starts at "&".
  YMark start = token->startMark;
  YMark end = start;
  YMark tagMark = start;
  std::string anchor;
  std::string tagHandle;
  std::string tagSuffix;
  bool hasTag = false;
  // Both lambdas move on to the following token, which may be null, so token has to be checked
  // before it is used again.
  auto takeAnchor = [&] {
    anchor = std::move(token->value);
    end = token->endMark;
    skipToken();
    token = peekToken();
  };
  auto takeTag = [&] {
    hasTag = true;
    tagHandle = std::move(token->handle);
    tagSuffix = std::move(token->value);
    tagMark = token->startMark;
    end = token->endMark;
    skipToken();
    token = peekToken();
  };
  // The anchor and the tag may come in either order, at most one of each.
  if (token->type == TokenType::Anchor) {
    takeAnchor();
    if (token == nullptr) return false;
    if (token->type == TokenType::Tag) takeTag();
  } else if (token->type == TokenType::Tag) {
    takeTag();
    if (token == nullptr) return false;
    if (token->type == TokenType::Anchor) takeAnchor();
  }
  if (token == nullptr) return false;

  std::string tag;
  if (hasTag) {
    // Without a handle the suffix already is the whole tag, and no lookup is needed.
    if (tagHandle.empty()) {
      tag = std::move(tagSuffix);
    } else {
      const TagDirective* directive = nullptr;
      for (const TagDirective& candidate : tagDirectives) {
        if (candidate.handle == tagHandle) {
          directive = &candidate;
          break;
        }
      }
      if (directive == nullptr) {
        return setParserErrorContext("while parsing a node", start, "found undefined tag handle", tagMark);
      }
      // With the default handle "!!" and the suffix "int" the result is coreTagPrefix followed by
      // "int".
      tag = directive->prefix + tagSuffix;
    }
  }
  // Worked out now because tag is moved into the event below.
  const bool implicit = tag.empty();

  // The "-" is not consumed, as parseIndentlessSequenceEntry expects to find it. This is the case
  // of a key "a:" with "- 1" below it at the same indentation.
  if (indentlessSequence && token->type == TokenType::BlockEntry) {
    end = token->endMark;
    state = ParserState::IndentlessSequenceEntry;
    event.initSequenceStart(std::move(anchor), std::move(tag), implicit, SequenceStyle::Block, start, end);
    return true;
  }
  if (token->type == TokenType::Scalar) {
    end = token->endMark;
    // A plain 3 gives true and false, a quoted "3" gives false and true, and "!!int 3" gives false
    // for both. The tag "!" sets the first flag whatever the style.
    const bool plainImplicit = (token->style == ScalarStyle::Plain && !hasTag) || tag == "!";
    const bool quotedImplicit = !plainImplicit && !hasTag;
    state = popState();
    event.initScalar(std::move(anchor), std::move(tag), std::move(token->value), plainImplicit, quotedImplicit,
                     token->style, start, end);
    skipToken();
    return true;
  }
  // With block false, as inside flow collections, a block start token is not accepted and falls
  // through to the code below.
  const bool collectionStart = token->type == TokenType::FlowSequenceStart ||
                               token->type == TokenType::FlowMappingStart ||
                               (block && (token->type == TokenType::BlockSequenceStart ||
                                          token->type == TokenType::BlockMappingStart));
  if (collectionStart) {
    // Block indents and flow levels count together, so mixing the two kinds does not get around
    // the limit. A sum equal to maxNestLevel still passes.
    if (static_cast<std::int64_t>(indents.size()) + flowLevel > maxNestLevel) {
      return setMaximumLevelReached(start, token->startMark);
    }
    end = token->endMark;
    // The opening token is left in place: the handler of each "First" state consumes it through
    // enterCollection.
    switch (token->type) {
      case TokenType::FlowSequenceStart:
        state = ParserState::FlowSequenceFirstEntry;
        event.initSequenceStart(std::move(anchor), std::move(tag), implicit, SequenceStyle::Flow, start, end);
        break;
      case TokenType::FlowMappingStart:
        state = ParserState::FlowMappingFirstKey;
        event.initMappingStart(std::move(anchor), std::move(tag), implicit, MappingStyle::Flow, start, end);
        break;
      case TokenType::BlockSequenceStart:
        state = ParserState::BlockSequenceFirstEntry;
        event.initSequenceStart(std::move(anchor), std::move(tag), implicit, SequenceStyle::Block, start, end);
        break;
      default:
        state = ParserState::BlockMappingFirstKey;
        event.initMappingStart(std::move(anchor), std::move(tag), implicit, MappingStyle::Block, start, end);
        break;
    }
    return true;
  }
  // An anchor or tag with nothing after it names an empty scalar. The current token belongs to
  // whatever comes next and is not consumed.
  if (!anchor.empty() || hasTag) {
    state = popState();
    event.initScalar(std::move(anchor), std::move(tag), std::string(), implicit, false, ScalarStyle::Plain, start,
                     end);
    return true;
  }
  return setParserErrorContext(block ? "while parsing a block node" : "while parsing a flow node", start,
                               "did not find expected node content", token->startMark);
}

// Called once per collection, on its first entry. The mark pushed here must be popped once, by
// leaveCollection or collectionError; indentless sequences and single-pair mappings do not use
// marks at all.
bool YAMLReader::Impl::enterCollection() {
  Token* token = peekToken();
  if (token == nullptr) return false;
  marks.push_back(token->startMark);
  skipToken();
  return true;
}

// Takes the closing token and returns to the state pushed before the collection was opened. An
// endType other than MappingEnd yields a sequence end.
bool YAMLReader::Impl::leaveCollection(EventType endType) {
  Token* token = peekToken();
  if (token == nullptr) return false;
  state = popState();
  marks.pop_back();
  if (endType == EventType::MappingEnd) {
    event.initMappingEnd(token->startMark, token->endMark);
  } else {
    event.initSequenceEnd(token->startMark, token->endMark);
  }
  skipToken();
  return true;
}

bool YAMLReader::Impl::collectionError(const char* contextText, const char* text, YMark at) {
  // Copied before the pop, which destroys the element.
  const YMark context = marks.back();
  marks.pop_back();
  return setParserErrorContext(contextText, context, text, at);
}

// Reads a node that may be left out. If the current token is listed in emptyBefore, the node is
// empty and the state goes straight to next; otherwise next is pushed for parseNode to pop. Block
// callers pass emptyAt, the end of the indicator, while flow callers let the empty scalar sit at
// the following token. For "-", a line feed and "- b", the first entry lies at index 1, not at the
// second "-" at index 2.
bool YAMLReader::Impl::parseNodeOrEmpty(std::initializer_list<TokenType> emptyBefore, ParserState next, bool block,
                                        bool indentlessSequence, std::optional<YMark> emptyAt) {
  Token* token = peekToken();
  if (token == nullptr) return false;
  for (const TokenType type : emptyBefore) {
    if (token->type == type) {
      state = next;
      return processEmptyScalar(emptyAt.value_or(token->startMark));
    }
  }
  states.push_back(next);
  return parseNode(block, indentlessSequence);
}

bool YAMLReader::Impl::parseBlockSequenceEntry(bool first) {
  if (first && !enterCollection()) return false;
  Token* token = peekToken();
  if (token == nullptr) return false;
  if (token->type == TokenType::BlockEntry) {
    // Copied before skipToken moves past the token.
    const YMark entryEnd = token->endMark;
    skipToken();
    // Another "-" directly after this one means that this entry is empty, not that a nested
    // sequence begins.
    return parseNodeOrEmpty({TokenType::BlockEntry, TokenType::BlockEnd}, ParserState::BlockSequenceEntry, true,
                            false, entryEnd);
  }
  if (token->type == TokenType::BlockEnd) return leaveCollection(EventType::SequenceEnd);
  return collectionError("while parsing a block collection", "did not find expected '-' indicator",
                         token->startMark);
}

// Such a sequence has no closing token. It ends at the first token other than "-", which is left
// for the enclosing mapping, so its end event has no width.
bool YAMLReader::Impl::parseIndentlessSequenceEntry() {
  Token* token = peekToken();
  if (token == nullptr) return false;
  if (token->type == TokenType::BlockEntry) {
    const YMark entryEnd = token->endMark;
    skipToken();
    // Key and Value are listed because they belong to the enclosing mapping: in "a:", "-", "b: 1"
    // on three lines, the entry is empty and b is the next key.
    return parseNodeOrEmpty({TokenType::BlockEntry, TokenType::Key, TokenType::Value, TokenType::BlockEnd},
                            ParserState::IndentlessSequenceEntry, true, false, entryEnd);
  }
  state = popState();
  event.initSequenceEnd(token->startMark, token->startMark);
  return true;
}

bool YAMLReader::Impl::parseBlockMappingKey(bool first) {
  if (first && !enterCollection()) return false;
  Token* token = peekToken();
  if (token == nullptr) return false;
  if (token->type == TokenType::Key) {
    const YMark keyEnd = token->endMark;
    skipToken();
    // The last true lets an indentless sequence stand here, which parseBlockSequenceEntry does not
    // allow for its entries.
    return parseNodeOrEmpty({TokenType::Key, TokenType::Value, TokenType::BlockEnd}, ParserState::BlockMappingValue,
                            true, true, keyEnd);
  }
  if (token->type == TokenType::BlockEnd) return leaveCollection(EventType::MappingEnd);
  if (token->type == TokenType::Value) {
    // An entry with an empty key: ": value".
    state = ParserState::BlockMappingValue;
    // The Value token is not consumed, as parseBlockMappingValue looks for it next.
    return processEmptyScalar(token->startMark);
  }
  return collectionError("while parsing a block mapping", "did not find expected key", token->startMark);
}

bool YAMLReader::Impl::parseBlockMappingValue() {
  Token* token = peekToken();
  if (token == nullptr) return false;
  if (token->type == TokenType::Value) {
    const YMark valueEnd = token->endMark;
    skipToken();
    return parseNodeOrEmpty({TokenType::Key, TokenType::Value, TokenType::BlockEnd}, ParserState::BlockMappingKey,
                            true, true, valueEnd);
  }
  // A key without ":" still gets a value event, so that keys and values stay paired for the
  // consumer.
  state = ParserState::BlockMappingKey;
  return processEmptyScalar(token->startMark);
}

// A comma is required before each entry but the first. A trailing one is allowed, so "[a, ]" has
// one entry, but in "[a,,b]" the second comma reaches parseNode, which reports missing content.
bool YAMLReader::Impl::parseFlowSequenceEntry(bool first) {
  if (first && !enterCollection()) return false;
  Token* token = peekToken();
  if (token == nullptr) return false;
  if (token->type != TokenType::FlowSequenceEnd) {
    if (!first) {
      if (token->type != TokenType::FlowEntry) {
        return collectionError("while parsing a flow sequence", "did not find expected ',' or ']'",
                               token->startMark);
      }
      skipToken();
      token = peekToken();
      if (token == nullptr) return false;
    }
    if (token->type == TokenType::Key || token->type == TokenType::Value) {
      // A single-pair mapping; without "?" its key is empty (": value").
      state = ParserState::FlowSequenceEntryMappingKey;
      // No state is pushed for this mapping: its key, value and end states follow one another and
      // lead back to FlowSequenceEntry.
      event.initMappingStart(std::string(), std::string(), true, MappingStyle::Flow, token->startMark,
                             token->endMark);
      // A Value token stays, so that the key state sees it and produces the empty key.
      if (token->type == TokenType::Key) skipToken();
      return true;
    }
    // Checked again because the token may have changed when the comma was skipped.
    if (token->type != TokenType::FlowSequenceEnd) {
      states.push_back(ParserState::FlowSequenceEntry);
      return parseNode(false, false);
    }
  }
  return leaveCollection(EventType::SequenceEnd);
}

bool YAMLReader::Impl::parseFlowSequenceEntryMappingKey() {
  return parseNodeOrEmpty({TokenType::Value, TokenType::FlowEntry, TokenType::FlowSequenceEnd},
                          ParserState::FlowSequenceEntryMappingValue, false, false, std::nullopt);
}

bool YAMLReader::Impl::parseFlowSequenceEntryMappingValue() {
  Token* token = peekToken();
  if (token == nullptr) return false;
  if (token->type == TokenType::Value) {
    skipToken();
    return parseNodeOrEmpty({TokenType::FlowEntry, TokenType::FlowSequenceEnd},
                            ParserState::FlowSequenceEntryMappingEnd, false, false, std::nullopt);
  }
  // The key stood alone, as in "[? a]", so its value is empty.
  state = ParserState::FlowSequenceEntryMappingEnd;
  return processEmptyScalar(token->startMark);
}

// The pair has no closing token either. The token is peeked at for its position and left for the
// sequence, which then expects "," or "]".
bool YAMLReader::Impl::parseFlowSequenceEntryMappingEnd() {
  Token* token = peekToken();
  if (token == nullptr) return false;
  state = ParserState::FlowSequenceEntry;
  event.initMappingEnd(token->startMark, token->startMark);
  return true;
}

// Follows the same comma rule as parseFlowSequenceEntry. An entry may start with a Key token, with
// a Value token when its key is empty, or with a bare node.
bool YAMLReader::Impl::parseFlowMappingKey(bool first) {
  if (first && !enterCollection()) return false;
  Token* token = peekToken();
  if (token == nullptr) return false;
  if (token->type != TokenType::FlowMappingEnd) {
    if (!first) {
      if (token->type != TokenType::FlowEntry) {
        return collectionError("while parsing a flow mapping", "did not find expected ',' or '}'", token->startMark);
      }
      skipToken();
      token = peekToken();
      if (token == nullptr) return false;
    }
    if (token->type == TokenType::Key) {
      skipToken();
      return parseNodeOrEmpty({TokenType::Value, TokenType::FlowEntry, TokenType::FlowMappingEnd},
                              ParserState::FlowMappingValue, false, false, std::nullopt);
    }
    if (token->type == TokenType::Value) {
      state = ParserState::FlowMappingValue;
      return processEmptyScalar(token->startMark);
    }
    if (token->type != TokenType::FlowMappingEnd) {
      // A node without a Key token, as in "{a}", is a key that has no value, so the state after it
      // supplies an empty one.
      states.push_back(ParserState::FlowMappingEmptyValue);
      return parseNode(false, false);
    }
  }
  return leaveCollection(EventType::MappingEnd);
}

// With empty set, the value is left out without looking for ":". Otherwise a missing ":" has the
// same result.
bool YAMLReader::Impl::parseFlowMappingValue(bool empty) {
  Token* token = peekToken();
  if (token == nullptr) return false;
  if (!empty && token->type == TokenType::Value) {
    skipToken();
    return parseNodeOrEmpty({TokenType::FlowEntry, TokenType::FlowMappingEnd}, ParserState::FlowMappingKey, false,
                            false, std::nullopt);
  }
  state = ParserState::FlowMappingKey;
  return processEmptyScalar(token->startMark);
}

// Consumes the directives before a document and registers their tag handles in tagDirectives.
// Either pointer may be null when the caller has no use for that result, and both outputs are
// written only on success.
bool YAMLReader::Impl::processDirectives(std::optional<VersionDirective>* version, std::vector<TagDirective>* tags) {
  std::optional<VersionDirective> foundVersion;
  std::vector<TagDirective> foundTags;
  Token* token = peekToken();
  if (token == nullptr) return false;
  while (isDirective(token->type)) {
    if (token->type == TokenType::VersionDirective) {
      if (foundVersion) return setParserError("found duplicate %YAML directive", token->startMark);
      // Any 1.x document is read as 1.2; only another major version may mean another language.
      if (token->major != 1) return setParserError("found incompatible YAML document", token->startMark);
      foundVersion = VersionDirective{token->major, token->minor};
    } else if (token->type == TokenType::TagDirective) {
      TagDirective directive{std::move(token->handle), std::move(token->value)};
      // This stores a copy, so it has to come before the move into foundTags.
      if (!appendTagDirective(directive, false, token->startMark)) return false;
      foundTags.push_back(std::move(directive));
    }  // reserved directives are ignored
    skipToken();
    token = peekToken();
    if (token == nullptr) return false;
  }
  // Added after the document's own directives, so a %TAG line that redefines "!!" wins and the
  // default is dropped. The defaults do not go into foundTags, so the event lists just what the
  // document declared.
  for (const TagDirective& defaults : {TagDirective{"!", "!"}, TagDirective{"!!", coreTagPrefix}}) {
    if (!appendTagDirective(defaults, true, token->startMark)) return false;
  }
  if (version != nullptr) *version = foundVersion;
  if (tags != nullptr) *tags = std::move(foundTags);
  return true;
}

// Keeps handles unique, so parseNode can stop at the first match. With allowDuplicates the
// existing entry stays as it is and the call cannot fail.
bool YAMLReader::Impl::appendTagDirective(const TagDirective& directive, bool allowDuplicates, YMark at) {
  for (const TagDirective& existing : tagDirectives) {
    if (existing.handle == directive.handle) {
      if (allowDuplicates) return true;
      return setParserError("found duplicate %TAG directive", at);
    }
  }
  tagDirectives.push_back(directive);
  return true;
}

}  // namespace zarvane::jv::yaml
