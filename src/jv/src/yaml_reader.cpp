/*
 * Pulls events from the parser and feeds them to a document builder until the stream ends. The
 * parser reports failure by returning false and leaving an error record, which is turned here into
 * a single exception with a position. The finished document is held until the caller takes it.
 */
#include "jv/src/yaml_reader.h"

#include <istream>
#include <new>
#include <stdexcept>
#include <string>

#include "jv/src/jv_doc.h"
#include "jv/src/placed_message.h"
#include "jv/src/yaml_document_builder.h"
#include "jv/src/yaml_reader_impl.h"

namespace zarvane::jv::yaml {
namespace {

// The first problem recorded by the input, scanner or parser layer.
YAMLReaderError errorOf(const YAMLReader::Impl& state) {
  if (state.error == ErrorKind::Memory) return YAMLReaderError("out of memory", positionOf(state.mark));
  std::string reason = state.problem != nullptr ? state.problem : "unknown problem";
  if (state.context != nullptr) {
    const Pos context = positionOf(state.contextMark);
    reason += std::string(" (") + state.context + " at line " + std::to_string(context.line) + ", column " +
              std::to_string(context.column) + ")";
  }
  return YAMLReaderError(reason, positionOf(state.problemMark));
}

}  // namespace

YAMLReaderError::YAMLReaderError(const std::string& reason, Pos where, const std::string& file)
    : std::runtime_error(placedMessage("Failed to parse YAML", file, where, reason)), pos(where), reason_(reason) {}

YAMLReader::YAMLReader() {
  try {
    impl_ = std::make_unique<Impl>();
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("Failed to initialize YAML parser");
  }
}

YAMLReader::~YAMLReader() = default;

void YAMLReader::read(std::istream& input) {
  impl_->readHandlerData = &input;
  YAMLDocumentBuilder builder;
  while (true) {
    if (!impl_->nextEvent()) throw errorOf(*impl_);
    Event& event = impl_->event;
    // After the stream has ended nextEvent still succeeds, with an event of type None, so success
    // alone cannot end the loop.
    if (event.type == EventType::None) break;
    builder.handle(event);
    if (event.type == EventType::StreamEnd) break;
  }
  // Reached only once the loop ends without a throw; a failed read leaves the earlier result_ in
  // place.
  result_ = builder.takeResult();
}

std::unique_ptr<JVDoc> YAMLReader::result() { return std::move(result_); }

std::unique_ptr<JVDoc> readYamlStream(std::istream& input) {
  YAMLReader reader;
  reader.read(input);
  return reader.result();
}

}  // namespace zarvane::jv::yaml
