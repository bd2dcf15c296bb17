/*
 * Writes YAML text from a stream of events. emit counts in a queued event, and emitEvent handles
 * the head once needMoreEvents finds enough look-ahead: analyzeEvent prepares anchor, tag and
 * scalar, then dispatchEvent runs the rule for the current state. Before a node is written, the
 * state to resume is pushed on stateStack; a scalar or alias pops it at once, a collection when
 * its end event comes. indentStack is kept in the same nested way, and the context flags tell the
 * node writers where they stand.
 */
#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "foundation/src/assertions.h"
#include "jv/src/yaml_writer_impl.h"

// The emitter's event handling: a short look-ahead queue and the state machine that
// decides where indicators, indentation and nodes go.
namespace zarvane::jv::yaml {

namespace {

constexpr std::size_t initialCapacity = 16;
// In bytes, for anchor, tag and text together. A longer key is written in the explicit "?" form.
constexpr std::size_t maxSimpleKeyLength = 128;

bool isAsciiAlphanumeric(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The test for anchors, aliases and the inside of tag handles. It covers ASCII alone, so the
// result does not depend on the locale.
bool isAnchorCharacter(char c) { return isAsciiAlphanumeric(c) || c == '-' || c == '_'; }

}  // namespace

YAMLWriter::Impl::Impl() {
  try {
    // Left uninitialised, as the buffer is written before it is read and clearing it would be
    // wasted work.
    outputBuffer = std::make_unique_for_overwrite<char[]>(outputBufferSize);
    stateStack.reserve(initialCapacity);
    eventQueue.reserve(initialCapacity);
    indentStack.reserve(initialCapacity);
    tagDirectives.reserve(initialCapacity);
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("Failed to initialize emitter");
  }
}

// Failure arrives here in two ways: false from emitEvent, with the cause set by setEmitterError,
// or an allocation failure, recorded as ErrorKind::Memory. Both leave as the same runtime_error,
// so the cause has to be read from errorKind.
void YAMLWriter::Impl::emit() {
  bool emitted = false;
  try {
    emitted = emitEvent();
  } catch (const std::bad_alloc&) {
    errorKind = ErrorKind::Memory;
  }
  if (!emitted) throw std::runtime_error("Failed to emit sequence end event");
}

bool YAMLWriter::Impl::emitEvent() {
  // The new event must already stand in the slot at eventQueueEnd; this step makes it part of the
  // queue.
  ++eventQueueEnd;
  // One call may write nothing or several events. A lone SequenceStart waits; when its SequenceEnd
  // arrives, both are written in this loop.
  while (eventQueueHead < eventQueueEnd && !needMoreEvents()) {
    const Event& head = eventQueue[eventQueueHead];
    if (!analyzeEvent(head) || !dispatchEvent(head)) return false;
    // The slots are used again from the start once the queue has run empty.
    if (++eventQueueHead == eventQueueEnd) eventQueueHead = eventQueueEnd = 0;
  }
  return true;
}

// Holds back a start event until the checks for an empty collection and a simple key can be
// answered. A mapping start wants 3 events after it: with start, a, b queued it waits, and a
// fourth event releases it. The scan below ends the wait sooner when the head has already been
// closed, as with an empty mapping.
bool YAMLWriter::Impl::needMoreEvents() const {
  std::size_t queued = eventQueueEnd - eventQueueHead;
  if (queued == 0) return true;
  std::size_t following = 0;
  switch (eventQueue[eventQueueHead].type) {
    case EventType::DocumentStart: following = 1; break;
    case EventType::SequenceStart: following = 2; break;
    case EventType::MappingStart: following = 3; break;
    default: return false;
  }
  if (queued > following) return false;
  int level = 0;
  for (std::size_t i = eventQueueHead; i < eventQueueEnd; ++i) {
    switch (eventQueue[i].type) {
      case EventType::StreamStart:
      case EventType::DocumentStart:
      case EventType::SequenceStart:
      case EventType::MappingStart: ++level; break;
      case EventType::StreamEnd:
      case EventType::DocumentEnd:
      case EventType::SequenceEnd:
      case EventType::MappingEnd: --level; break;
      default: break;
    }
    // The level returns to 0 where the node or document opened by the head ends, so nothing that
    // follows can matter to it.
    if (level == 0) return false;
  }
  return true;
}

bool YAMLWriter::Impl::analyzeEvent(const Event& head) {
  // Cleared for every event, otherwise processAnchor and processTag would repeat the anchor or tag
  // of an earlier node.
  anchorInfo = {};
  tagInfo = {};
  scalarInfo.value = {};
  switch (head.type) {
    case EventType::Alias: return analyzeAnchor(head.anchor, true);
    case EventType::Scalar:
      if (!head.anchor.empty() && !analyzeAnchor(head.anchor, false)) return false;
      // A tag that the plain or the quoted form implies is not analysed, which leaves tagInfo
      // empty at this point; canonical output spells it out.
      if (!head.tag.empty() && (canonicalMode || (!head.plainImplicit && !head.quotedImplicit)) &&
          !analyzeTag(head.tag)) {
        return false;
      }
      analyzeScalar(head.value);
      return true;
    case EventType::SequenceStart:
    case EventType::MappingStart:
      if (!head.anchor.empty() && !analyzeAnchor(head.anchor, false)) return false;
      if (!head.tag.empty() && (canonicalMode || !head.implicit) && !analyzeTag(head.tag)) return false;
      return true;
    default: return true;
  }
}

bool YAMLWriter::Impl::analyzeAnchor(std::string_view text, bool alias) {
  if (text.empty()) {
    return setEmitterError(alias ? "alias value must not be empty" : "anchor value must not be empty");
  }
  if (!std::all_of(text.begin(), text.end(), isAnchorCharacter)) {
    return setEmitterError(alias ? "alias value must contain alphanumerical characters only"
                                 : "anchor value must contain alphanumerical characters only");
  }
  anchorInfo = {text, alias};
  return true;
}

bool YAMLWriter::Impl::analyzeTag(std::string_view text) {
  if (text.empty()) return setEmitterError("tag value must not be empty");
  // The first matching prefix wins, and the directives of the document stand before the defaults.
  // With the default "!" for "!", the tag "!local" splits into handle "!" and suffix "local". The
  // tag must be longer than the prefix, so the suffix is not empty.
  for (const TagDirective& directive : tagDirectives) {
    if (directive.prefix.size() < text.size() && text.starts_with(directive.prefix)) {
      tagInfo = {directive.handle, text.substr(directive.prefix.size())};
      return true;
    }
  }
  // An empty handle makes processTag write the whole tag in the "!<...>" form.
  tagInfo = {{}, text};
  return true;
}

bool YAMLWriter::Impl::analyzeVersionDirective(const VersionDirective& directive) {
  if (directive.major != 1 || (directive.minor != 1 && directive.minor != 2)) {
    return setEmitterError("incompatible %YAML directive");
  }
  return true;
}

bool YAMLWriter::Impl::analyzeTagDirective(const TagDirective& directive) {
  std::string_view handle = directive.handle;
  if (handle.empty()) return setEmitterError("tag handle must not be empty");
  if (handle.front() != '!') return setEmitterError("tag handle must start with '!'");
  if (handle.back() != '!') return setEmitterError("tag handle must end with '!'");
  // "!" and "!!" have nothing between their marks. For "!" the range would even begin after its
  // end, so the size test must come first.
  if (handle.size() > 2 && !std::all_of(handle.begin() + 1, handle.end() - 1, isAnchorCharacter)) {
    return setEmitterError("tag handle must contain alphanumerical characters only");
  }
  if (directive.prefix.empty()) return setEmitterError("tag prefix must not be empty");
  return true;
}

// A handle already present keeps its prefix. allowDuplicates decides whether that is accepted
// quietly, as for the defaults, or is an error, as for two directives of one document.
bool YAMLWriter::Impl::appendTagDirective(const TagDirective& directive, bool allowDuplicates) {
  for (const TagDirective& present : tagDirectives) {
    if (present.handle == directive.handle) {
      return allowDuplicates || setEmitterError("duplicate %TAG directive");
    }
  }
  tagDirectives.push_back(directive);
  return true;
}

// The state, not the event, chooses the rule; the rule then checks that the event fits. The flag
// passed along tells the first item of a collection from later ones, or a value after a simple key
// from one after "?".
bool YAMLWriter::Impl::dispatchEvent(const Event& head) {
  switch (state) {
    case EmitterState::StreamStart: return dispatchStreamStart(head);
    case EmitterState::FirstDocumentStart: return dispatchDocumentStart(head, true);
    case EmitterState::DocumentStart: return dispatchDocumentStart(head, false);
    case EmitterState::DocumentContent: return dispatchDocumentContent(head);
    case EmitterState::DocumentEnd: return dispatchDocumentEnd(head);
    case EmitterState::FlowSequenceFirstItem: return dispatchFlowSequenceItem(head, true);
    case EmitterState::FlowSequenceItem: return dispatchFlowSequenceItem(head, false);
    case EmitterState::FlowMappingFirstKey: return dispatchFlowMappingKey(head, true);
    case EmitterState::FlowMappingKey: return dispatchFlowMappingKey(head, false);
    case EmitterState::FlowMappingSimpleValue: return dispatchFlowMappingValue(head, true);
    case EmitterState::FlowMappingValue: return dispatchFlowMappingValue(head, false);
    case EmitterState::BlockSequenceFirstItem: return dispatchBlockSequenceItem(head, true);
    case EmitterState::BlockSequenceItem: return dispatchBlockSequenceItem(head, false);
    case EmitterState::BlockMappingFirstKey: return dispatchBlockMappingKey(head, true);
    case EmitterState::BlockMappingKey: return dispatchBlockMappingKey(head, false);
    case EmitterState::BlockMappingSimpleValue: return dispatchBlockMappingValue(head, true);
    case EmitterState::BlockMappingValue: return dispatchBlockMappingValue(head, false);
    case EmitterState::End: return setEmitterError("expected nothing after STREAM-END");
  }
  ZARVANE_UNREACHABLE();
}

bool YAMLWriter::Impl::dispatchStreamStart(const Event& head) {
  if (head.type != EventType::StreamStart) return setEmitterError("expected STREAM-START");
  openEnded = 0;
  // An encoding set on the writer wins over the one in the event, and UTF-8 stands in when neither
  // names one.
  if (encoding == Encoding::Any) encoding = head.encoding == Encoding::Any ? Encoding::UTF8 : head.encoding;
  // A step outside 2 to 10 becomes 2. This comes before the width test, which uses the step: with
  // step 4 a width of 8 becomes 80 and 9 is kept. A negative width means no limit.
  if (indentStep < 2 || indentStep > 10) indentStep = 2;
  if (lineWidth >= 0 && lineWidth <= 2 * indentStep) lineWidth = 80;
  if (lineWidth < 0) lineWidth = std::numeric_limits<std::int32_t>::max();
  if (lineEnding == LineEnding::Any) lineEnding = LineEnding::LF;
  // Below zero means that no collection is open; increaseIndent treats this value apart.
  currentIndent = -1;
  line = 0;
  column = 0;
  afterWhitespace = true;
  atIndentation = true;
  if (encoding != Encoding::UTF8) writeBOM();
  state = EmitterState::FirstDocumentStart;
  return true;
}

bool YAMLWriter::Impl::dispatchDocumentStart(const Event& head, bool first) {
  if (head.type == EventType::StreamEnd) {
    // At 2 the stream is closed with an explicit "...". The 1 that an implicit document end leaves
    // behind needs no marker here.
    if (openEnded == 2) {
      writeIndicator("...", true, false, false);
      openEnded = 0;
      writeIndent();
    }
    flush();
    state = EmitterState::End;
    return true;
  }
  if (head.type != EventType::DocumentStart) return setEmitterError("expected DOCUMENT-START or STREAM-END");

  if (head.versionDirective && !analyzeVersionDirective(*head.versionDirective)) return false;
  for (const TagDirective& directive : head.tagDirectives) {
    if (!analyzeTagDirective(directive) || !appendTagDirective(directive, false)) return false;
  }
  // The defaults are added after the document's own directives and accept duplicates, so a
  // document that redefines "!" or "!!" keeps its own prefix.
  appendTagDirective({"!", "!"}, true);
  appendTagDirective({"!!", std::string(coreTagPrefix)}, true);

  // Only the first document may go without "---"; a later one needs it to be told from the
  // document before.
  bool implicit = head.implicit && first && !canonicalMode && !checkEmptyDocument();
  bool hasDirectives = head.versionDirective || !head.tagDirectives.empty();
  // After a document that ended without "...", a line starting with "%" could be read as more of
  // its content, so the marker is written first.
  if (hasDirectives && openEnded != 0) {
    writeIndicator("...", true, false, false);
    writeIndent();
  }
  openEnded = 0;
  if (head.versionDirective) {
    writeIndicator("%YAML", true, false, false);
    writeIndicator(head.versionDirective->minor == 1 ? "1.1" : "1.2", true, false, false);
    writeIndent();
  }
  for (const TagDirective& directive : head.tagDirectives) {
    writeIndicator("%TAG", true, false, false);
    writeTagHandle(directive.handle);
    writeTagContent(directive.prefix, true);
    writeIndent();
  }
  // YAML requires "---" after directives, even when the event asks for an implicit start.
  if (hasDirectives || !implicit) {
    writeIndent();
    writeIndicator("---", true, false, false);
    if (canonicalMode) writeIndent();
  }
  state = EmitterState::DocumentContent;
  return true;
}

bool YAMLWriter::Impl::dispatchDocumentContent(const Event& head) {
  // The state to resume once the root node, with everything in it, has been written.
  pushState(EmitterState::DocumentEnd);
  return doEmitNode(head, true, false, false, false);
}

bool YAMLWriter::Impl::dispatchDocumentEnd(const Event& head) {
  if (head.type != EventType::DocumentEnd) return setEmitterError("expected DOCUMENT-END");
  writeIndent();
  if (!head.implicit) {
    writeIndicator("...", true, false, false);
    openEnded = 0;
    // Remembers that no "..." was written, for directives that may follow. A 2 is left as it is,
    // since dispatchDocumentStart treats it more strictly.
    writeIndent();
  } else if (openEnded == 0) {
    openEnded = 1;
  }
  flush();
  state = EmitterState::DocumentStart;
  // Tag directives hold for one document; the next one starts from its own and the defaults.
  tagDirectives.clear();
  return true;
}

void YAMLWriter::Impl::openFlowCollection(std::string_view bracket) {
  writeIndicator(bracket, true, true, false);
  increaseIndent(true, false);
  // While the depth is above 0, nested collections are written in flow style too, whatever style
  // they ask for.
  ++flowDepth;
}

// Here first means that the collection is empty, so canonical output adds its trailing comma only
// after a real item. The indent is popped before any line break, which puts the closing bracket at
// the outer level.
void YAMLWriter::Impl::closeFlowCollection(std::string_view bracket, bool first) {
  --flowDepth;
  popIndent();
  if (canonicalMode && !first) {
    writeIndicator(",", false, false, false);
    writeIndent();
  }
  writeIndicator(bracket, false, false, false);
  popState();
}

void YAMLWriter::Impl::startFlowItem(bool first) {
  if (!first) writeIndicator(",", false, false, false);
  // Runs after the comma, so a line that has grown past the width is broken between items. A
  // single long item can still run over.
  if (canonicalMode || column > lineWidth) writeIndent();
}

bool YAMLWriter::Impl::dispatchFlowSequenceItem(const Event& head, bool first) {
  if (first) openFlowCollection("[");
  if (head.type == EventType::SequenceEnd) {
    closeFlowCollection("]", first);
    return true;
  }
  startFlowItem(first);
  pushState(EmitterState::FlowSequenceItem);
  return doEmitNode(head, false, true, false, false);
}

bool YAMLWriter::Impl::dispatchFlowMappingKey(const Event& head, bool first) {
  if (first) openFlowCollection("{");
  if (head.type == EventType::MappingEnd) {
    closeFlowCollection("}", first);
    return true;
  }
  startFlowItem(first);
  // Canonical output uses "?" for every key, so the simple form is not even tried.
  if (!canonicalMode && checkSimpleKey()) {
    // The pushed state records how the key was written, because the value's ":" depends on it:
    // directly after a simple key, as a separate indicator after "?".
    pushState(EmitterState::FlowMappingSimpleValue);
    return doEmitNode(head, false, false, true, true);
  }
  writeIndicator("?", true, false, false);
  pushState(EmitterState::FlowMappingValue);
  return doEmitNode(head, false, false, true, false);
}

bool YAMLWriter::Impl::dispatchFlowMappingValue(const Event& head, bool simple) {
  if (simple) {
    writeIndicator(":", false, false, false);
  } else {
    if (canonicalMode || column > lineWidth) writeIndent();
    writeIndicator(":", true, false, false);
  }
  pushState(EmitterState::FlowMappingKey);
  return doEmitNode(head, false, false, true, false);
}

// Keeping the column means an indentless increase: for the top-level key "k" the mapping's indent
// is 0, it stays 0, and each "-" stands right under the k. The indent is pushed all the same, so
// the popIndent at the end matches. inMappingContext is still the value doEmitNode set for the
// sequence itself.
bool YAMLWriter::Impl::dispatchBlockSequenceItem(const Event& head, bool first) {
  // A sequence that is a mapping value stays at its key's column.
  if (first) increaseIndent(false, inMappingContext && !atIndentation);
  if (head.type == EventType::SequenceEnd) {
    popIndent();
    popState();
    return true;
  }
  writeIndent();
  writeIndicator("-", true, false, true);
  pushState(EmitterState::BlockSequenceItem);
  return doEmitNode(head, false, true, false, false);
}

bool YAMLWriter::Impl::dispatchBlockMappingKey(const Event& head, bool first) {
  if (first) increaseIndent(false, false);
  if (head.type == EventType::MappingEnd) {
    popIndent();
    popState();
    return true;
  }
  // Written before the key's form is chosen, as both forms start on a line of their own.
  writeIndent();
  if (checkSimpleKey()) {
    pushState(EmitterState::BlockMappingSimpleValue);
    return doEmitNode(head, false, false, true, true);
  }
  writeIndicator("?", true, false, true);
  pushState(EmitterState::BlockMappingValue);
  return doEmitNode(head, false, false, true, false);
}

bool YAMLWriter::Impl::dispatchBlockMappingValue(const Event& head, bool simple) {
  if (simple) {
    writeIndicator(":", false, false, false);
  } else {
    // After a "?" key the ":" goes on its own line at the indent of the mapping, in the same
    // column as the "?".
    writeIndent();
    writeIndicator(":", true, false, true);
  }
  pushState(EmitterState::BlockMappingKey);
  return doEmitNode(head, false, false, true, false);
}

// The context flags are set before the node is written, since doEmitAlias and the first block
// sequence item read them. A scalar or alias is finished on return; for a collection only the next
// state is set, and its contents come with later events.
bool YAMLWriter::Impl::doEmitNode(const Event& head, bool root, bool sequence, bool mapping, bool simpleKey) {
  inRootContext = root;
  inSequenceContext = sequence;
  inMappingContext = mapping;
  inSimpleKeyContext = simpleKey;
  switch (head.type) {
    case EventType::Alias: return doEmitAlias(head);
    case EventType::Scalar: return doEmitScalar(head);
    case EventType::SequenceStart: return doEmitSequenceStart(head);
    case EventType::MappingStart: return doEmitMappingStart(head);
    default: return setEmitterError("expected SCALAR, SEQUENCE-START, MAPPING-START, or ALIAS");
  }
}

bool YAMLWriter::Impl::doEmitAlias(const Event&) {
  processAnchor();
  // An alias name may contain a colon in YAML 1.2, so "*a:" could be read as an alias called "a:".
  // The space gives "*a :".
  if (inSimpleKeyContext) put(' ');
  popState();
  return true;
}

bool YAMLWriter::Impl::doEmitScalar(const Event& head) {
  // The style is settled before anything is written, so a refused scalar leaves no anchor or tag
  // behind.
  if (!selectScalarStyle(head)) return false;
  processAnchor();
  processTag();
  // Continuation lines of the scalar must stand deeper than the parent. At the root the indent
  // goes from -1 to indentStep, not to 0.
  increaseIndent(true, false);
  processScalar();
  popIndent();
  popState();
  return true;
}

bool YAMLWriter::Impl::doEmitSequenceStart(const Event& head) {
  processAnchor();
  processTag();
  // A block collection cannot stand inside a flow one, and an empty sequence has no block form, so
  // both are written with brackets. The resume state stays on the stack until closeFlowCollection
  // or the block rule pops it.
  bool flow = flowDepth > 0 || canonicalMode || head.sequenceStyle == SequenceStyle::Flow || checkEmptySequence();
  state = flow ? EmitterState::FlowSequenceFirstItem : EmitterState::BlockSequenceFirstItem;
  return true;
}

bool YAMLWriter::Impl::doEmitMappingStart(const Event& head) {
  processAnchor();
  processTag();
  bool flow = flowDepth > 0 || canonicalMode || head.mappingStyle == MappingStyle::Flow || checkEmptyMapping();
  state = flow ? EmitterState::FlowMappingFirstKey : EmitterState::BlockMappingFirstKey;
  return true;
}

bool YAMLWriter::Impl::checkEmptyDocument() const { return false; }

// The end event can be looked for at once because needMoreEvents does not release a start event
// that stands alone in the queue.
bool YAMLWriter::Impl::checkEmptySequence() const {
  return eventQueueEnd - eventQueueHead >= 2 && eventQueue[eventQueueHead].type == EventType::SequenceStart &&
         eventQueue[eventQueueHead + 1].type == EventType::SequenceEnd;
}

bool YAMLWriter::Impl::checkEmptyMapping() const {
  return eventQueueEnd - eventQueueHead >= 2 && eventQueue[eventQueueHead].type == EventType::MappingStart &&
         eventQueue[eventQueueHead + 1].type == EventType::MappingEnd;
}

// Looks at the head event with the results analyzeEvent has just made for it. A key must fit on
// one line, so a multiline scalar or a collection with contents fails. An 8-byte anchor with a
// 120-byte scalar gives 128 and passes; one more byte forces "?".
bool YAMLWriter::Impl::checkSimpleKey() const {
  const Event& head = eventQueue[eventQueueHead];
  std::size_t length = anchorInfo.text.size();
  switch (head.type) {
    case EventType::Alias: break;
    case EventType::Scalar:
      if (scalarInfo.isMultiline) return false;
      length += tagInfo.handle.size() + tagInfo.suffix.size() + scalarInfo.value.size();
      break;
    case EventType::SequenceStart:
      if (!checkEmptySequence()) return false;
      length += tagInfo.handle.size() + tagInfo.suffix.size();
      break;
    case EventType::MappingStart:
      if (!checkEmptyMapping()) return false;
      length += tagInfo.handle.size() + tagInfo.suffix.size();
      break;
    default: return false;
  }
  return length <= maxSimpleKeyLength;
}

// With step 2, nested block collections go from -1 to 0, 2 and 4, while a flow collection or
// scalar at the root goes from -1 to 2. The old indent is pushed in every case, so each call needs
// one popIndent.
void YAMLWriter::Impl::increaseIndent(bool flow, bool indentless) {
  indentStack.push_back(currentIndent);
  if (currentIndent < 0) {
    currentIndent = flow ? indentStep : 0;
  } else if (!indentless) {
    currentIndent += indentStep;
  }
}

void YAMLWriter::Impl::popIndent() {
  currentIndent = indentStack.back();
  indentStack.pop_back();
}

void YAMLWriter::Impl::pushState(EmitterState next) { stateStack.push_back(next); }

// Goes back to the state pushed before the node that has just ended. Each pushState must be
// matched by one popState, or the enclosing collection resumes in the wrong rule.
void YAMLWriter::Impl::popState() {
  state = stateStack.back();
  stateStack.pop_back();
}

void YAMLWriter::Impl::processAnchor() {
  if (anchorInfo.text.empty()) return;
  writeIndicator(anchorInfo.alias ? "*" : "&", true, false, false);
  writeAnchor(anchorInfo.text);
}

void YAMLWriter::Impl::processTag() {
  // Both parts are empty when the event has no tag or its tag may be left out.
  if (tagInfo.handle.empty() && tagInfo.suffix.empty()) return;
  if (!tagInfo.handle.empty()) {
    writeTagHandle(tagInfo.handle);
    if (!tagInfo.suffix.empty()) writeTagContent(tagInfo.suffix, false);
  } else {
    writeIndicator("!<", true, false, false);
    writeTagContent(tagInfo.suffix, false);
    writeIndicator(">", false, false, false);
  }
}

// Returns false so that a check can record its error and fail in one return statement; emitEvent
// then stops and emit throws.
bool YAMLWriter::Impl::setEmitterError(const char* text) {
  errorKind = ErrorKind::Emitter;
  errorText = text;
  return false;
}

}  // namespace zarvane::jv::yaml
