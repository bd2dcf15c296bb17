#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "jv/src/io_options.h"
#include "jv/src/jv.h"
#include "jv/src/sorted_properties.h"

namespace zarvane::jv {

class JVDoc;

// An operation that would make the text invalid JSON; what() is the status word.
class JSONWriterError : public std::exception {
 public:
  enum class Status : std::int32_t {
    KeyMustBeStrings = 1,
    MaxDepthExceeded = 2,
    GenerationComplete = 4,
    InvalidNumber = 5,
  };

  explicit JSONWriterError(Status status) : status_(status) {}
  Status status() const { return status_; }
  const char* what() const noexcept override;

 private:
  Status status_;
};

// Writes one JSON value, compact (indent 0: no blanks, no final newline) or indented
// (every element and member on its own line, a final newline), placing separators and
// refusing operations that would break the text.
class JSONWriter {
 public:
  JSONWriter() = default;

  void setIndentSize(std::size_t size);
  void setPropertyFactory(PropertyFactory factory) { propertyFactory_ = std::move(factory); }
  // With a consumer, write passes the text on in pieces as it goes instead of keeping it.
  void setOutputConsumer(TextConsumer consumer) { outputConsumer_ = std::move(consumer); }
  // For JSON text that stands in a YAML document as a flow collection: numbers are written
  // as their YAML authors spelled them ("0123", ".5"), as the document's readers read them.
  void setKeepYamlNumberSpellings(bool keep) { keepYamlNumberSpellings_ = keep; }

  void writeNull();
  void writeBoolean(bool value);
  // "InvalidNumber" for NaN and the infinities.
  void writeNumber(const number::Number& value);
  // Where a key is expected, the string is the key.
  void writeString(std::string_view text);
  // "MaxDepthExceeded" beyond maxNestingDepth open containers.
  void writeArrayStart();
  void writeArrayEnd();
  void writeObjectStart();
  void writeObjectEnd();

  // Writes a value tree; objects in the factory's key order, byte order when none is set.
  void write(const JV& node);
  // Writes the document's root; objects in its recorded order when no factory is set.
  void write(const JVDoc& doc);

  const std::string& output() const { return output_; }
  std::string takeOutput() { return std::move(output_); }

 private:
  enum class State : std::uint8_t { Start, MapStart, MapKey, MapValue, ArrayStart, InArray, Complete };

  void writeTree(const JV& node);
  // Refuses a value after the top-level one, and a non-string where a key is expected.
  void checkState(bool isString) const;
  // The separator and indentation before a key, value or container start.
  void writeSeparator();
  void advance();
  void endContainer();
  void newlineIfComplete();
  void writeIndentation(std::size_t levels);
  void writeQuoted(std::string_view text);
  // Hands the text kept so far to the consumer, if there is one and at least atLeast bytes.
  void passOutputOn(std::size_t atLeast);

  std::size_t depth_ = 0;
  std::size_t indentSize_ = 2;
  std::array<State, maxNestingDepth + 1> states_{};
  std::string output_;
  PropertyFactory propertyFactory_;
  TextConsumer outputConsumer_;
  bool keepYamlNumberSpellings_ = false;
};

}  // namespace zarvane::jv
