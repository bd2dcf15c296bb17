#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "jv/src/io_options.h"
#include "jv/src/sorted_properties.h"

namespace number {
class Number;
}

namespace zarvane::jv {
class JV;
class JVDoc;
}  // namespace zarvane::jv

namespace zarvane::jv::yaml {

// Writes one tree of document values as block-style YAML: keys in the order of a key-order
// factory, scalars plain wherever they read back unchanged, quoted otherwise.
class YAMLWriter {
 public:
  class Impl;

  // Throws std::runtime_error "Failed to initialize emitter" when its buffers cannot be had.
  YAMLWriter();
  ~YAMLWriter();
  YAMLWriter(const YAMLWriter&) = delete;
  YAMLWriter& operator=(const YAMLWriter&) = delete;

  // Throws std::invalid_argument "Indent size must be between 2 and 10" outside 2..10.
  void setIndentSize(std::uint64_t size);
  // An empty factory means: the document's source order (write of a document), or byte order.
  void setPropertyFactory(PropertyFactory factory);
  // StreamWriteOptions::keepNumberSpellings.
  void setKeepNumberSpellings(bool keep);
  // With a consumer, the text is passed on in pieces as it is made instead of kept.
  void setOutputConsumer(TextConsumer consumer);

  // A writer writes one document; the document must have a root and outlive the writer.
  // Throws std::runtime_error "Failed to initialize string scalar event" for a string or key
  // that is not well-formed UTF-8.
  void write(const JVDoc& doc);
  void write(const JV& root);

  // Writing by events, for a producer without a tree: begin, the events of one value, end.
  // A key is given by writeKey; writeTree writes a whole tree as one value, its objects in
  // key byte order. The same failures as write.
  void begin();
  void writeKey(std::string_view key);
  void writeNull();
  void writeBoolean(bool value);
  void writeNumber(const number::Number& value);
  void writeString(std::string_view text);
  void writeArrayStart();
  void writeArrayEnd();
  void writeObjectStart();
  void writeObjectEnd();
  void writeTree(const JV& node);
  void end();

  // All text written so far.
  const std::string& toString() const;
  // Moves the text out; the writer is done with it.
  std::string takeOutput();

 private:
  std::unique_ptr<Impl> impl;
};

}  // namespace zarvane::jv::yaml
