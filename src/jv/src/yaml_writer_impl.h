#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "jv/src/sorted_properties.h"
#include "jv/src/yaml_event.h"
#include "jv/src/yaml_writer.h"

namespace number {
class Number;
}

namespace zarvane::jv::yaml {

enum class EmitterState : std::int32_t {
  StreamStart = 0,
  FirstDocumentStart = 1,
  DocumentStart = 2,
  DocumentContent = 3,
  DocumentEnd = 4,
  FlowSequenceFirstItem = 5,
  FlowSequenceItem = 6,
  FlowMappingFirstKey = 7,
  FlowMappingKey = 8,
  FlowMappingSimpleValue = 9,
  FlowMappingValue = 10,
  BlockSequenceFirstItem = 11,
  BlockSequenceItem = 12,
  BlockMappingFirstKey = 13,
  BlockMappingKey = 14,
  BlockMappingSimpleValue = 15,
  BlockMappingValue = 16,
  End = 17,
};

// The prefix of the core-schema tags (!!str, !!int, !!float, !!bool, !!null, !!seq, !!map).
inline constexpr std::string_view coreTagPrefix = "tag:yaml.org,2002:";

enum class LineEnding : std::int32_t { Any = 0, CR = 1, LF = 2, CRLF = 3 };

// The state of one YAML writer: the emitter, which lays out events as text, and the
// writer's part, which turns a value tree into events. Operations return a success
// flag and record the first failure in errorKind / errorText; only emit() throws.
class YAMLWriter::Impl {
 public:
  // Large enough that a long document reaches its file in few writes, small enough to stay
  // a heap allocation rather than a mapping of its own (a writer is also made per small value).
  static constexpr std::size_t outputBufferSize = 65536;
  static constexpr std::size_t encodedBufferSize = 2 * outputBufferSize + 2;

  Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Queues the event built in nextEvent() and writes what the queue allows; throws std::runtime_error
  // "Failed to emit sequence end event" on any failure.
  void emit();

  // --- emitter state ---
  ErrorKind errorKind = ErrorKind::None;
  const char* errorText = nullptr;

  std::unique_ptr<char[]> outputBuffer;
  std::size_t outputLength = 0;  // pending bytes in outputBuffer
  std::unique_ptr<char[]> encodedBuffer;

  Encoding encoding = Encoding::Any;
  bool canonicalMode = false;
  std::int32_t indentStep = 2;
  std::int32_t lineWidth = -1;
  bool allowUnicode = true;
  LineEnding lineEnding = LineEnding::Any;

  std::vector<EmitterState> stateStack;
  EmitterState state = EmitterState::StreamStart;

  // The queue's events are eventQueue[eventQueueHead, eventQueueEnd); the slots after them
  // keep the storage of earlier events' texts for the next ones.
  std::vector<Event> eventQueue;
  std::size_t eventQueueHead = 0;
  std::size_t eventQueueEnd = 0;

  // The slot the next event is built in before emit(): once the slots have grown, the
  // events of a document take no allocation each.
  Event& nextEvent() {
    if (eventQueueEnd == eventQueue.size()) eventQueue.emplace_back();
    return eventQueue[eventQueueEnd];
  }

  std::vector<std::int32_t> indentStack;
  std::int32_t currentIndent = -1;

  std::vector<TagDirective> tagDirectives;

  std::int32_t flowDepth = 0;
  bool inRootContext = false;
  bool inSequenceContext = false;
  bool inMappingContext = false;
  bool inSimpleKeyContext = false;

  std::int32_t line = 0;
  std::int32_t column = 0;
  bool afterWhitespace = false;
  bool atIndentation = false;
  int openEnded = 0;

  struct AnchorInfo {
    std::string_view text;  // empty when the event has no anchor
    bool alias = false;
  } anchorInfo;

  struct TagInfo {
    std::string_view handle;  // empty when no handle is written
    std::string_view suffix;  // empty when no suffix is written
  } tagInfo;

  struct ScalarInfo {
    std::string_view value;
    bool isMultiline = false;
    bool plainInFlowOk = false;
    bool plainInBlockOk = false;
    bool singleQuotedOk = false;
    bool blockStyleOk = false;
    ScalarStyle chosenStyle = ScalarStyle::Any;
  } scalarInfo;

  // --- writer state ---
  std::uint64_t indentSize = 2;
  PropertyFactory propertyFactory;
  bool keepNumberSpellings = false;
  std::string output;
  // When set, takes each flushed piece in place of output.
  TextConsumer outputConsumer;

  // --- writer operations: each builds the next event and emits it ---
  void writeNode(const JV& root);
  // One value inside a document, objects in the factory's key order.
  void writeValue(const JV& root, const PropertyFactory& factory);
  void emitStreamStart();
  void emitDocumentStart();
  void emitNull();
  void emitBoolean(bool value);
  void emitNumber(const number::Number& value);
  void emitString(std::string_view text);
  void emitObjectKey(std::string_view key);
  void emitArrayStart();
  void emitArrayEnd();
  void emitObjectStart();
  void emitObjectEnd();
  void emitDocumentEnd();
  void emitStreamEnd();
  // Fills `event` with a scalar; false when the text is not well-formed UTF-8.
  bool initScalarEvent(std::string_view value, ScalarStyle style);

  // --- emitter operations ---
  bool emitEvent();
  bool needMoreEvents() const;
  bool analyzeEvent(const Event& head);
  bool analyzeAnchor(std::string_view text, bool alias);
  bool analyzeTag(std::string_view text);
  bool analyzeVersionDirective(const VersionDirective& directive);
  bool analyzeTagDirective(const TagDirective& directive);
  bool appendTagDirective(const TagDirective& directive, bool allowDuplicates);

  bool dispatchEvent(const Event& head);
  bool dispatchStreamStart(const Event& head);
  bool dispatchDocumentStart(const Event& head, bool first);
  bool dispatchDocumentContent(const Event& head);
  bool dispatchDocumentEnd(const Event& head);
  bool dispatchFlowSequenceItem(const Event& head, bool first);
  bool dispatchFlowMappingKey(const Event& head, bool first);
  bool dispatchFlowMappingValue(const Event& head, bool simple);
  bool dispatchBlockSequenceItem(const Event& head, bool first);
  bool dispatchBlockMappingKey(const Event& head, bool first);
  bool dispatchBlockMappingValue(const Event& head, bool simple);

  bool doEmitNode(const Event& head, bool root, bool sequence, bool mapping, bool simpleKey);
  bool doEmitAlias(const Event& head);
  bool doEmitScalar(const Event& head);
  bool doEmitSequenceStart(const Event& head);
  bool doEmitMappingStart(const Event& head);

  bool checkEmptyDocument() const;
  bool checkEmptySequence() const;
  bool checkEmptyMapping() const;
  bool checkSimpleKey() const;

  void openFlowCollection(std::string_view bracket);
  void closeFlowCollection(std::string_view bracket, bool first);
  void startFlowItem(bool first);
  void increaseIndent(bool flow, bool indentless);
  void popIndent();
  void pushState(EmitterState next);
  void popState();

  void processAnchor();
  void processTag();

  // --- writing primitives ---
  void writeIndicator(std::string_view text, bool needWhitespace, bool isWhitespace, bool isIndentation);
  void writeIndent();
  void writeAnchor(std::string_view text);
  void writeTagHandle(std::string_view text);
  void writeTagContent(std::string_view text, bool needWhitespace);
  void writeBOM();
  void flush();
  bool setEmitterError(const char* text);  // always false
  void writeHandler(const char* bytes, std::size_t length);

  void put(char byte);
  void putBreak();
  // Copies whole characters in bulk: a run that needs no per-character decision.
  void writeRun(std::string_view run);
  // Copies the character at text[position]; returns the position after it.
  std::size_t writeCharacter(std::string_view text, std::size_t position);
  // Writes the line break at text[position] (LF as lineEnding); returns the position after it.
  std::size_t writeBreak(std::string_view text, std::size_t position);

  // --- scalars ---
  void analyzeScalar(std::string_view value);
  bool selectScalarStyle(const Event& head);
  void processScalar();
  bool spacesMayFold(bool allowBreaks) const;
  void writePlainScalar(std::string_view value, bool allowBreaks);
  // The text of a plain or single-quoted scalar; returns whether it ended with line breaks.
  bool writeFoldableText(std::string_view value, bool allowBreaks, bool singleQuoted);
  void writeSingleQuotedScalar(std::string_view value, bool allowBreaks);
  void writeDoubleQuotedScalar(std::string_view value, bool allowBreaks);
  void writeBlockScalarHints(std::string_view value);
  void writeLiteralScalar(std::string_view value);
  void writeFoldedScalar(std::string_view value);
};

}  // namespace zarvane::jv::yaml
