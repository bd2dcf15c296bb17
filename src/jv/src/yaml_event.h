#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "jv/src/yaml_mark.h"

// The YAML event record: what the reader's parser produces and the writer's emitter consumes.
namespace zarvane::jv::yaml {

enum class EventType : std::int32_t {
  None = 0,
  StreamStart = 1,
  StreamEnd = 2,
  DocumentStart = 3,
  DocumentEnd = 4,
  Alias = 5,
  Scalar = 6,
  SequenceStart = 7,
  SequenceEnd = 8,
  MappingStart = 9,
  MappingEnd = 10,
};

enum class ScalarStyle : std::int32_t {
  Any = 0,
  Plain = 1,
  SingleQuoted = 2,
  DoubleQuoted = 3,
  Literal = 4,
  Folded = 5,
};

enum class SequenceStyle : std::int32_t { Any = 0, Block = 1, Flow = 2 };
enum class MappingStyle : std::int32_t { Any = 0, Block = 1, Flow = 2 };

struct VersionDirective {
  std::int32_t major = 0;
  std::int32_t minor = 0;
};

struct TagDirective {
  std::string handle;
  std::string prefix;
};

// One event. Which fields carry data depends on `type`; the others stay empty. An anchor or
// tag that is absent is the empty text (a YAML anchor or resolved tag is never empty).
struct Event {
  EventType type = EventType::None;
  Encoding encoding = Encoding::Any;                  // stream start
  std::optional<VersionDirective> versionDirective;   // document start
  std::vector<TagDirective> tagDirectives;            // document start
  bool implicit = false;  // document start/end: no marker; collection start: no (or empty) tag
  std::string anchor;     // scalar, collection start; the alias name of an alias
  std::string tag;        // scalar, collection start
  std::string value;      // scalar
  bool plainImplicit = false;   // scalar: the tag may be omitted when written plain
  bool quotedImplicit = false;  // scalar: the tag may be omitted in any other style
  ScalarStyle style = ScalarStyle::Any;
  SequenceStyle sequenceStyle = SequenceStyle::Any;
  MappingStyle mappingStyle = MappingStyle::Any;
  YMark startMark;
  YMark endMark;

  void initStreamStart(Encoding streamEncoding, YMark start, YMark end);
  void initStreamEnd(YMark start, YMark end);
  void initDocumentStart(std::optional<VersionDirective> version, std::vector<TagDirective> tags,
                         bool isImplicit, YMark start, YMark end);
  void initDocumentEnd(bool isImplicit, YMark start, YMark end);
  void initAlias(std::string name, YMark start, YMark end);
  void initScalar(std::string anchorName, std::string tagText, std::string text, bool isPlainImplicit,
                  bool isQuotedImplicit, ScalarStyle scalarStyle, YMark start, YMark end);
  void initSequenceStart(std::string anchorName, std::string tagText, bool isImplicit,
                         SequenceStyle collectionStyle, YMark start, YMark end);
  void initSequenceEnd(YMark start, YMark end);
  void initMappingStart(std::string anchorName, std::string tagText, bool isImplicit,
                        MappingStyle collectionStyle, YMark start, YMark end);
  void initMappingEnd(YMark start, YMark end);
  // Empties every field and sets the kind and marks; keeps the storage of the texts.
  void reset(EventType kind, YMark start = {}, YMark end = {});
};

}  // namespace zarvane::jv::yaml
