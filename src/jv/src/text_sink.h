#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/src/file_format.h"
#include "jv/src/value_sink.h"

namespace zarvane::jv {

// Lays the events of one value out as JSON or YAML text, as writeString lays out a
// document with the same indentation.
class TextSink : public ValueSink {
 public:
  // The text; the value must be complete.
  virtual std::string finish() = 0;
};

// The indentation as for writeString: JSON 0 is compact; YAML takes 2 to 10.
// keepNumberSpellings: as StreamWriteOptions::keepNumberSpellings; for JSON, text that
// stands in a YAML document (JSONWriter::setKeepYamlNumberSpellings).
std::unique_ptr<TextSink> makeTextSink(FileFormat format, std::uint32_t indent = 2, bool keepNumberSpellings = false);

}  // namespace zarvane::jv
