#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/src/file_format.h"

namespace zarvane {
class FileWriter;
}
namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_generator::data {

// Writes values as the text of one JSON array or YAML sequence holding them, each value
// handed to the writer as soon as it is added, so only one value is held at a time. The
// text is the one the document writer gives for the whole array.
class ValueStream {
 public:
  ValueStream(FileWriter& writer, FileFormat format);
  void add(std::unique_ptr<jv::JV> value);
  // Closes the array; an array without values is written empty.
  void finish();

 private:
  FileWriter& writer_;
  FileFormat format_;
  std::uint64_t count_ = 0;
  // Reused from value to value.
  std::string piece_;
};

// The text of one value as the document writer gives it, ending in a line break.
std::string valueText(std::unique_ptr<jv::JV> value, FileFormat format);

}  // namespace zarvane::openapi_generator::data
