#include "jv/src/yaml_writer.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "foundation/src/assertions.h"
#include "foundation/src/utf8.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/yaml_scalar_quoting.h"
#include "jv/src/yaml_writer_impl.h"
#include "number/src/number_text_forms.h"

namespace zarvane::jv::yaml {

YAMLWriter::YAMLWriter() : impl(std::make_unique<Impl>()) {}

YAMLWriter::~YAMLWriter() = default;

void YAMLWriter::setIndentSize(std::uint64_t size) {
  if (size < 2 || size > 10) throw std::invalid_argument("Indent size must be between 2 and 10");
  impl->indentSize = size;
  impl->indentStep = static_cast<std::int32_t>(size);
}

void YAMLWriter::setPropertyFactory(PropertyFactory factory) { impl->propertyFactory = std::move(factory); }

void YAMLWriter::setKeepNumberSpellings(bool keep) { impl->keepNumberSpellings = keep; }

void YAMLWriter::setOutputConsumer(TextConsumer consumer) { impl->outputConsumer = std::move(consumer); }

void YAMLWriter::write(const JVDoc& doc) {
  ZARVANE_PRECONDITION(doc.root() != nullptr);
  if (!impl->propertyFactory) impl->propertyFactory = sourceOrderFactory;
  impl->writeNode(*doc.root());
}

void YAMLWriter::write(const JV& root) {
  if (!impl->propertyFactory) impl->propertyFactory = defaultSortedPropertiesFactory;
  impl->writeNode(root);
}

void YAMLWriter::begin() {
  impl->emitStreamStart();
  impl->emitDocumentStart();
}

void YAMLWriter::writeKey(std::string_view key) { impl->emitObjectKey(key); }
void YAMLWriter::writeNull() { impl->emitNull(); }
void YAMLWriter::writeBoolean(bool value) { impl->emitBoolean(value); }
void YAMLWriter::writeNumber(const number::Number& value) { impl->emitNumber(value); }
void YAMLWriter::writeString(std::string_view text) { impl->emitString(text); }
void YAMLWriter::writeArrayStart() { impl->emitArrayStart(); }
void YAMLWriter::writeArrayEnd() { impl->emitArrayEnd(); }
void YAMLWriter::writeObjectStart() { impl->emitObjectStart(); }
void YAMLWriter::writeObjectEnd() { impl->emitObjectEnd(); }
void YAMLWriter::writeTree(const JV& node) { impl->writeValue(node, defaultSortedPropertiesFactory); }

void YAMLWriter::end() {
  impl->emitDocumentEnd();
  impl->emitStreamEnd();
}

const std::string& YAMLWriter::toString() const { return impl->output; }

std::string YAMLWriter::takeOutput() { return std::move(impl->output); }

namespace {

// One open container of the walk: the next element or key to write.
struct OpenContainer {
  const JV* node;
  std::optional<SortedProperties> keys;  // objects only
  std::size_t next = 0;
};

}  // namespace

void YAMLWriter::Impl::writeNode(const JV& root) {
  emitStreamStart();
  emitDocumentStart();
  writeValue(root, propertyFactory);
  emitDocumentEnd();
  emitStreamEnd();
}

void YAMLWriter::Impl::writeValue(const JV& root, const PropertyFactory& factory) {

  // An explicit stack instead of recursion: the depth of a tree is the input's choice.
  std::vector<OpenContainer> open;
  auto start = [&](const JV& node) {
    switch (node.type()) {
      case JV::Type::Null: return emitNull();
      case JV::Type::Boolean: return emitBoolean(node.boolean());
      case JV::Type::Number: return emitNumber(node.number());
      case JV::Type::String: return emitString(node.string());
      case JV::Type::Array:
        emitArrayStart();
        open.push_back({&node, std::nullopt});
        return;
      case JV::Type::Object:
        emitObjectStart();
        open.push_back({&node, factory(node)});
        return;
    }
    ZARVANE_UNREACHABLE();
  };

  start(root);
  while (!open.empty()) {
    OpenContainer& container = open.back();
    if (!container.keys) {
      const JVArray& elements = container.node->array();
      if (container.next == elements.size()) {
        open.pop_back();
        emitArrayEnd();
      } else {
        start(*elements[container.next++]);
      }
    } else if (container.next == container.keys->size()) {
      open.pop_back();
      emitObjectEnd();
    } else {
      auto [key, child] = (*container.keys)[container.next++];
      emitObjectKey(key);
      start(*child);
    }
  }
}

void YAMLWriter::Impl::emitStreamStart() {
  nextEvent().initStreamStart(Encoding::UTF8, {}, {});
  emit();
}

void YAMLWriter::Impl::emitDocumentStart() {
  nextEvent().initDocumentStart(std::nullopt, {}, true, {}, {});
  emit();
}

// Scalars carry no tag: both implicit flags are set, so the emitter would not write one.
// The text is copied into the storage the slot kept from an earlier event.
bool YAMLWriter::Impl::initScalarEvent(std::string_view value, ScalarStyle style) {
  if (!isValidUtf8(value.data(), value.size())) return false;
  Event& event = nextEvent();
  event.reset(EventType::Scalar);
  event.value.assign(value);
  event.plainImplicit = event.quotedImplicit = true;
  event.style = style;
  return true;
}

void YAMLWriter::Impl::emitNull() {
  if (!initScalarEvent("null", ScalarStyle::Plain)) throw std::runtime_error("Failed to initialize null scalar event");
  emit();
}

void YAMLWriter::Impl::emitBoolean(bool value) {
  if (!initScalarEvent(value ? "true" : "false", ScalarStyle::Plain)) {
    throw std::runtime_error("Failed to initialize boolean scalar event");
  }
  emit();
}

void YAMLWriter::Impl::emitNumber(const number::Number& value) {
  // The author's spelling of a value read from text, where every YAML reader takes it as
  // this number; else the same full-precision text as JSON output (a shortened big number
  // would read back as another value). An exponent form gets a point in its mantissa
  // ("1.0e+16"), without which YAML 1.1 readers take it for a string.
  const std::string_view spelling = value.spelling();
  if (!spelling.empty() && keepNumberSpellings) {
    if (!initScalarEvent(spelling, ScalarStyle::Plain)) throw std::runtime_error("Failed to initialize number scalar event");
    return emit();
  }
  std::string text = !spelling.empty() && number::isPortableYamlNumberText(spelling) ? std::string(spelling) : value.string(0);
  if (const auto exponent = text.find('e'); exponent != std::string::npos && text.find('.') == std::string::npos) {
    text.insert(exponent, ".0");
  }
  if (!initScalarEvent(text, ScalarStyle::Plain)) {
    throw std::runtime_error("Failed to initialize number scalar event");
  }
  emit();
}

void YAMLWriter::Impl::emitString(std::string_view text) {
  ScalarStyle style = mustDoubleQuote(text) ? ScalarStyle::DoubleQuoted : ScalarStyle::Any;
  if (!initScalarEvent(text, style)) throw std::runtime_error("Failed to initialize string scalar event");
  emit();
}

// Keys take the rule of values: other readers type a plain key as they type a value (a
// key 1e3 becomes the number 1000, a key null a null, a plain "<<" merges).
void YAMLWriter::Impl::emitObjectKey(std::string_view key) {
  const ScalarStyle style = mustDoubleQuote(key) ? ScalarStyle::DoubleQuoted : ScalarStyle::Any;
  if (!initScalarEvent(key, style)) throw std::runtime_error("Failed to initialize string scalar event");
  emit();
}

void YAMLWriter::Impl::emitArrayStart() {
  nextEvent().initSequenceStart({}, {}, true, SequenceStyle::Block, {}, {});
  emit();
}

void YAMLWriter::Impl::emitArrayEnd() {
  nextEvent().initSequenceEnd({}, {});
  emit();
}

void YAMLWriter::Impl::emitObjectStart() {
  nextEvent().initMappingStart({}, {}, true, MappingStyle::Block, {}, {});
  emit();
}

void YAMLWriter::Impl::emitObjectEnd() {
  nextEvent().initMappingEnd({}, {});
  emit();
}

void YAMLWriter::Impl::emitDocumentEnd() {
  nextEvent().initDocumentEnd(true, {}, {});
  emit();
}

void YAMLWriter::Impl::emitStreamEnd() {
  nextEvent().initStreamEnd({}, {});
  emit();
}

}  // namespace zarvane::jv::yaml
