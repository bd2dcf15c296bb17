/*
 * Lets a test write a YAML stream as a list of short calls, each returning one initialised event.
 * emitAll passes such a list through an emitter in order, and emitDocument adds the stream and
 * document events around a list of nodes and returns the text. Tests that expect an error call
 * emitAll on their own emitter, so they can inspect it after the exception.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "jv/src/yaml_writer_impl.h"

// Builds YAML events for emitter tests and runs them through a writer's emitter.
namespace zarvane::jv::yaml::testing {

inline Event streamStart(Encoding encoding = Encoding::UTF8) {
  Event event;
  event.initStreamStart(encoding, {}, {});
  return event;
}

inline Event streamEnd() {
  Event event;
  event.initStreamEnd({}, {});
  return event;
}

// Pass false to have the "---" marker written even for the first document, as a document with
// directives needs.
inline Event documentStart(bool implicit = true, std::optional<VersionDirective> version = std::nullopt,
                           std::vector<TagDirective> directives = {}) {
  Event event;
  event.initDocumentStart(version, std::move(directives), implicit, {}, {});
  return event;
}

inline Event documentEnd(bool implicit = true) {
  Event event;
  event.initDocumentEnd(implicit, {}, {});
  return event;
}

// Meant for designated initialisers, which must name the members in the order declared here. The
// defaults let a scalar go without a tag, whether plain or quoted.
struct ScalarOptions {
  ScalarStyle style = ScalarStyle::Any;
  std::string anchor = {};
  std::string tag = {};
  bool plainImplicit = true;
  bool quotedImplicit = true;
};

inline Event scalar(std::string value, ScalarOptions options = {}) {
  Event event;
  event.initScalar(options.anchor, options.tag, std::move(value), options.plainImplicit, options.quotedImplicit,
                   options.style, {}, {});
  return event;
}

inline Event alias(std::string name) {
  Event event;
  event.initAlias(std::move(name), {}, {});
  return event;
}

// The tag is left empty and the implicit flag after it set, so only style and anchor can be
// varied.
inline Event sequenceStart(SequenceStyle style = SequenceStyle::Block, std::string anchor = {}) {
  Event event;
  event.initSequenceStart(std::move(anchor), {}, true, style, {}, {});
  return event;
}

inline Event sequenceEnd() {
  Event event;
  event.initSequenceEnd({}, {});
  return event;
}

inline Event mappingStart(MappingStyle style = MappingStyle::Block, std::string anchor = {}) {
  Event event;
  event.initMappingStart(std::move(anchor), {}, true, style, {}, {});
  return event;
}

inline Event mappingEnd() {
  Event event;
  event.initMappingEnd({}, {});
  return event;
}

inline void emitAll(YAMLWriter::Impl& emitter, std::vector<Event> events) {
  for (Event& event : events) {
    // The event must be in the emitter's slot before emit() runs. An exception from emit() ends
    // the loop, so later events are not fed.
    emitter.nextEvent() = std::move(event);
    emitter.emit();
  }
}

// The text of one implicit document holding the given node events.
inline std::string emitDocument(std::vector<Event> nodeEvents, std::int32_t indentStep = 2) {
  YAMLWriter::Impl emitter;
  // Set before the first event, so that the whole document uses the same step.
  emitter.indentStep = indentStep;
  std::vector<Event> events;
  events.push_back(streamStart());
  events.push_back(documentStart());
  for (Event& event : nodeEvents) events.push_back(std::move(event));
  events.push_back(documentEnd());
  events.push_back(streamEnd());
  emitAll(emitter, std::move(events));
  return emitter.output;
}

}  // namespace zarvane::jv::yaml::testing
