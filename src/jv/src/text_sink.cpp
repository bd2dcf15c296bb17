/*
 * Puts one event interface, TextSink, in front of the JSON and YAML writers, so that a caller can
 * emit a document without knowing its format. makeTextSink picks the adapter from the format and
 * hands it over as a unique_ptr. Each event is then forwarded at once to the writer the adapter
 * owns, so nesting and the pairing of keys with values rest on the order of the caller's calls.
 * finish() comes last and takes the text out of the writer.
 */
#include "jv/src/text_sink.h"

#include "foundation/src/assertions.h"
#include "jv/src/json_writer.h"
#include "jv/src/yaml_writer.h"

namespace zarvane::jv {

namespace {

class JSONTextSink final : public TextSink {
 public:
  JSONTextSink(std::uint32_t indent, bool keepNumberSpellings) {
    writer_.setIndentSize(indent);
    writer_.setKeepYamlNumberSpellings(keepNumberSpellings);
  }

  void objectStart() override { writer_.writeObjectStart(); }
  void objectEnd() override { writer_.writeObjectEnd(); }
  void arrayStart() override { writer_.writeArrayStart(); }
  void arrayEnd() override { writer_.writeArrayEnd(); }
  // A key goes through the same writer call as a string value, so only its place in the sequence
  // of calls tells the two apart.
  void key(std::string_view key) override { writer_.writeString(key); }
  void null() override { writer_.writeNull(); }
  void boolean(bool value) override { writer_.writeBoolean(value); }
  void number(const ::number::Number& value) override { writer_.writeNumber(value); }
  void string(std::string_view text) override { writer_.writeString(text); }
  void copy(const JV& node) override { writer_.write(node); }
  std::string finish() override { return writer_.takeOutput(); }

 private:
  JSONWriter writer_;
};

class YAMLTextSink final : public TextSink {
 public:
  YAMLTextSink(std::uint32_t indent, bool keepNumberSpellings) {
    writer_.setIndentSize(indent);
    writer_.setKeepNumberSpellings(keepNumberSpellings);
    // Opens the output that finish() closes; both settings are made before it, ahead of the first
    // event.
    writer_.begin();
  }

  void objectStart() override { writer_.writeObjectStart(); }
  void objectEnd() override { writer_.writeObjectEnd(); }
  void arrayStart() override { writer_.writeArrayStart(); }
  void arrayEnd() override { writer_.writeArrayEnd(); }
  void key(std::string_view key) override { writer_.writeKey(key); }
  void null() override { writer_.writeNull(); }
  void boolean(bool value) override { writer_.writeBoolean(value); }
  void number(const ::number::Number& value) override { writer_.writeNumber(value); }
  void string(std::string_view text) override { writer_.writeString(text); }
  void copy(const JV& node) override { writer_.writeTree(node); }
  std::string finish() override {
    // Must precede takeOutput(), so that the text is taken only once the writer has been told the
    // document is over.
    writer_.end();
    return writer_.takeOutput();
  }

 private:
  yaml::YAMLWriter writer_;
};

}  // namespace

std::unique_ptr<TextSink> makeTextSink(FileFormat format, std::uint32_t indent, bool keepNumberSpellings) {
  switch (format) {
    case FileFormat::JSON: return std::make_unique<JSONTextSink>(indent, keepNumberSpellings);
    case FileFormat::YAML: return std::make_unique<YAMLTextSink>(indent, keepNumberSpellings);
  }
  // Reached only if format holds a value other than the two cases, since both of them return.
  ZARVANE_UNREACHABLE();
}

}  // namespace zarvane::jv
