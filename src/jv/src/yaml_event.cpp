/*
 * Fills one Event record for each kind of YAML event. Every init method first calls reset, which
 * blanks the whole record and sets the type and marks, and then stores just the fields that its
 * kind carries. That order lets one record serve event after event without data left over from the
 * one before. Texts and tag lists come in by value and are moved into place, so a caller can hand
 * over its strings without a copy.
 */
#include "jv/src/yaml_event.h"

#include <utility>

namespace zarvane::jv::yaml {
void Event::initStreamStart(Encoding streamEncoding, YMark start, YMark end) {
  reset(EventType::StreamStart, start, end);
  encoding = streamEncoding;
}

void Event::initStreamEnd(YMark start, YMark end) { reset(EventType::StreamEnd, start, end); }

// An absent version stays nullopt, which keeps "no version directive" distinct from a version of
// 0.0.
void Event::initDocumentStart(std::optional<VersionDirective> version, std::vector<TagDirective> tags,
                              bool isImplicit, YMark start, YMark end) {
  reset(EventType::DocumentStart, start, end);
  versionDirective = version;
  tagDirectives = std::move(tags);
  implicit = isImplicit;
}

void Event::initDocumentEnd(bool isImplicit, YMark start, YMark end) {
  reset(EventType::DocumentEnd, start, end);
  implicit = isImplicit;
}

void Event::initAlias(std::string name, YMark start, YMark end) {
  reset(EventType::Alias, start, end);
  anchor = std::move(name);
}

void Event::initScalar(std::string anchorName, std::string tagText, std::string text, bool isPlainImplicit,
                       bool isQuotedImplicit, ScalarStyle scalarStyle, YMark start, YMark end) {
  reset(EventType::Scalar, start, end);
  anchor = std::move(anchorName);
  tag = std::move(tagText);
  value = std::move(text);
  plainImplicit = isPlainImplicit;
  quotedImplicit = isQuotedImplicit;
  style = scalarStyle;
}

void Event::initSequenceStart(std::string anchorName, std::string tagText, bool isImplicit,
                              SequenceStyle collectionStyle, YMark start, YMark end) {
  reset(EventType::SequenceStart, start, end);
  anchor = std::move(anchorName);
  tag = std::move(tagText);
  implicit = isImplicit;
  sequenceStyle = collectionStyle;
}

void Event::initSequenceEnd(YMark start, YMark end) { reset(EventType::SequenceEnd, start, end); }

void Event::initMappingStart(std::string anchorName, std::string tagText, bool isImplicit,
                             MappingStyle collectionStyle, YMark start, YMark end) {
  reset(EventType::MappingStart, start, end);
  anchor = std::move(anchorName);
  tag = std::move(tagText);
  implicit = isImplicit;
  mappingStyle = collectionStyle;
}

void Event::initMappingEnd(YMark start, YMark end) { reset(EventType::MappingEnd, start, end); }

// A field added to Event has to be blanked here too: the init methods do not touch the fields of
// other kinds, so a forgotten one would show the value of an earlier event.
void Event::reset(EventType kind, YMark start, YMark end) {
  type = kind;
  encoding = Encoding::Any;
  versionDirective.reset();
  tagDirectives.clear();
  implicit = false;
  anchor.clear();
  tag.clear();
  value.clear();
  plainImplicit = false;
  quotedImplicit = false;
  style = ScalarStyle::Any;
  sequenceStyle = SequenceStyle::Any;
  mappingStyle = MappingStyle::Any;
  startMark = start;
  endMark = end;
}

}  // namespace zarvane::jv::yaml
