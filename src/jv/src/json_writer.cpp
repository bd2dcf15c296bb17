/*
 * Turns values into JSON text, one top-level value for each writer, with a small state machine:
 * states_ holds one state for each nesting level and depth_ is the index of the innermost. A write
 * operation first checks that the state allows it, then puts the separator the state calls for,
 * then its own text, and last advances the state. A container advances its parent's state only
 * when it ends. The write functions run these same operations over a whole tree, and the text
 * gathers in output_ until a consumer or the caller takes it.
 */
#include "jv/src/json_writer.h"

#include "foundation/src/assertions.h"
#include "jv/src/jv_doc.h"
#include "number/src/number_text_forms.h"

namespace zarvane::jv {

namespace {

// Bytes written as an escape inside a quoted string.
constexpr std::array<bool, 256> needsEscape = [] {
  // Bytes left false go out unchanged, among them '/', 0x7F and everything from 0x80 up, so
  // multi-byte UTF-8 passes through as it is.
  std::array<bool, 256> escapes{};
  for (int byte = 0; byte < 0x20; ++byte) escapes[byte] = true;
  escapes['"'] = true;
  escapes['\\'] = true;
  return escapes;
}();

// Writes exactly two digits and no terminator: 0x1F gives '1' and 'F'.
void charToHex(unsigned char byte, char* out) {
  constexpr const char* digits = "0123456789ABCDEF";
  out[0] = digits[byte >> 4];
  out[1] = digits[byte & 0x0F];
}

}  // namespace

const char* JSONWriterError::what() const noexcept {
  switch (status_) {
    case Status::KeyMustBeStrings: return "KeyMustBeStrings";
    case Status::MaxDepthExceeded: return "MaxDepthExceeded";
    case Status::GenerationComplete: return "GenerationComplete";
    case Status::InvalidNumber: return "InvalidNumber";
  }
  return "<unknown>";
}

void JSONWriter::setIndentSize(std::size_t size) { indentSize_ = size; }

void JSONWriter::checkState(bool isString) const {
  const State state = states_[depth_];
  // Only states_[0] can become Complete, because deeper levels begin as MapStart or ArrayStart and
  // never pass through Start.
  if (state == State::Complete) throw JSONWriterError(JSONWriterError::Status::GenerationComplete);
  if (!isString && (state == State::MapStart || state == State::MapKey)) {
    throw JSONWriterError(JSONWriterError::Status::KeyMustBeStrings);
  }
}

void JSONWriter::passOutputOn(std::size_t atLeast) {
  // With atLeast 0 whatever is left goes out, however short.
  if (!outputConsumer_ || output_.size() < atLeast) return;
  outputConsumer_(output_);
  output_.clear();
}

void JSONWriter::writeSeparator() {
  // Pieces large enough that passing them on costs little next to making them.
  passOutputOn(std::size_t{64} << 10);
  const State state = states_[depth_];
  const bool pretty = indentSize_ != 0;
  // A first key or element (MapStart, ArrayStart) gets no comma, only its indentation; a value
  // after its key gets the colon and stays on the key's line.
  if (state == State::MapKey || state == State::InArray) {
    output_ += pretty ? ",\n" : ",";
  } else if (state == State::MapValue) {
    output_ += pretty ? ": " : ":";
  }
  if (pretty && depth_ != 0 && state != State::MapValue) writeIndentation(depth_);
}

void JSONWriter::advance() {
  // MapKey means that a further key may come next, not that one was just written; keys and values
  // alternate between MapValue and MapKey until the object ends.
  State& state = states_[depth_];
  switch (state) {
    case State::Start: state = State::Complete; break;
    case State::MapStart:
    case State::MapKey: state = State::MapValue; break;
    case State::MapValue: state = State::MapKey; break;
    case State::ArrayStart: state = State::InArray; break;
    case State::InArray:
    case State::Complete: break;
  }
}

void JSONWriter::newlineIfComplete() {
  if (indentSize_ != 0 && states_[depth_] == State::Complete) output_ += '\n';
}

void JSONWriter::writeIndentation(std::size_t levels) { output_.append(levels * indentSize_, ' '); }

void JSONWriter::writeNull() {
  checkState(false);
  writeSeparator();
  output_ += "null";
  advance();
  newlineIfComplete();
}

void JSONWriter::writeBoolean(bool value) {
  checkState(false);
  writeSeparator();
  output_ += value ? "true" : "false";
  advance();
  newlineIfComplete();
}

void JSONWriter::writeNumber(const number::Number& value) {
  checkState(false);
  // Refused before writeSeparator, so that a caught error leaves no stray comma in output_.
  if (value.isNaN() || value.isInfinity()) throw JSONWriterError(JSONWriterError::Status::InvalidNumber);
  writeSeparator();
  // The author's spelling of a value read from text ("1.0", "2.50"), where JSON takes it.
  const std::string_view spelling = value.spelling();
  if (!spelling.empty() && (keepYamlNumberSpellings_ || number::isJsonNumberText(spelling))) {
    output_ += spelling;
  } else {
    output_ += value.string(0);
  }
  advance();
  newlineIfComplete();
}

void JSONWriter::writeString(std::string_view text) {
  checkState(true);
  writeSeparator();
  writeQuoted(text);
  advance();
  newlineIfComplete();
}

void JSONWriter::writeQuoted(std::string_view text) {
  output_ += '"';
  // Bytes that need no escape are copied in runs: for a, newline, b the run "a" is appended at
  // index 1, then the escape, and the tail "b" after the loop.
  std::size_t runStart = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (!needsEscape[byte]) continue;
    output_.append(text.substr(runStart, at - runStart));
    runStart = at + 1;
    switch (byte) {
      case '"': output_ += "\\\""; break;
      case '\\': output_ += "\\\\"; break;
      case '\b': output_ += "\\b"; break;
      case '\f': output_ += "\\f"; break;
      case '\n': output_ += "\\n"; break;
      case '\r': output_ += "\\r"; break;
      case '\t': output_ += "\\t"; break;
      default: {
        char escape[6] = {'\\', 'u', '0', '0', 0, 0};
        charToHex(byte, escape + 4);
        output_.append(escape, sizeof escape);
      }
    }
  }
  output_.append(text.substr(runStart));
  output_ += '"';
}

void JSONWriter::writeArrayStart() {
  checkState(false);
  // states_ has maxNestingDepth + 1 entries, so depth_ may reach maxNestingDepth but not pass it;
  // the check comes before anything is written.
  if (depth_ >= maxNestingDepth) throw JSONWriterError(JSONWriterError::Status::MaxDepthExceeded);
  writeSeparator();
  states_[++depth_] = State::ArrayStart;
  output_ += indentSize_ != 0 ? "[\n" : "[";
}

void JSONWriter::writeObjectStart() {
  checkState(false);
  if (depth_ >= maxNestingDepth) throw JSONWriterError(JSONWriterError::Status::MaxDepthExceeded);
  writeSeparator();
  states_[++depth_] = State::MapStart;
  output_ += indentSize_ != 0 ? "{\n" : "{";
}

void JSONWriter::endContainer() {
  if (depth_ == 0) throw JSONWriterError(JSONWriterError::Status::GenerationComplete);
  // The depth drops first, so that advance() counts the finished container as one value of its
  // parent.
  --depth_;
  const bool pretty = indentSize_ != 0;
  // Ends the last element's line; an empty indented array is therefore "[", a blank line and "]".
  if (pretty) output_ += '\n';
  advance();
  if (pretty && depth_ != 0) writeIndentation(depth_);
}

void JSONWriter::writeArrayEnd() {
  endContainer();
  output_ += ']';
  newlineIfComplete();
}

void JSONWriter::writeObjectEnd() {
  endContainer();
  output_ += '}';
  newlineIfComplete();
}

void JSONWriter::write(const JV& node) {
  // The default is stored, so it stays in force for this writer afterwards.
  if (!propertyFactory_) propertyFactory_ = defaultSortedPropertiesFactory;
  writeTree(node);
  passOutputOn(0);
}

void JSONWriter::write(const JVDoc& doc) {
  ZARVANE_PRECONDITION(doc.root() != nullptr);
  if (!propertyFactory_) propertyFactory_ = sourceOrderFactory;
  writeTree(*doc.root());
  passOutputOn(0);
}

// Recursion is bounded: opening a container deeper than maxNestingDepth throws.
void JSONWriter::writeTree(const JV& node) {
  switch (node.type()) {
    case JV::Type::Null: writeNull(); return;
    case JV::Type::Boolean: writeBoolean(node.boolean()); return;
    case JV::Type::Number: writeNumber(node.number()); return;
    case JV::Type::String: writeString(node.string()); return;
    case JV::Type::Array:
      writeArrayStart();
      for (const auto& element : node.array()) writeTree(*element);
      writeArrayEnd();
      return;
    case JV::Type::Object: {
      writeObjectStart();
      // The key's writeString moves the state to MapValue, which is what lets a value that is no
      // string follow.
      const SortedProperties properties = propertyFactory_(node);
      for (std::size_t index = 0; index < properties.size(); ++index) {
        const auto [key, value] = properties[index];
        ZARVANE_PRECONDITION(value != nullptr);
        writeString(key);
        writeTree(*value);
      }
      writeObjectEnd();
      return;
    }
  }
  ZARVANE_UNREACHABLE();
}

}  // namespace zarvane::jv
