#pragma once

#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>

namespace zarvane::jv {
class JVDoc;
}

namespace zarvane::jv::yaml {

// Reads one YAML stream into a document; of several documents in the stream the last is kept.
class YAMLReader {
 public:
  class Impl;

  YAMLReader();
  YAMLReader(const YAMLReader&) = delete;
  YAMLReader& operator=(const YAMLReader&) = delete;
  ~YAMLReader();

  // Throws YAMLReaderError when the text is not YAML the reader accepts.
  void read(std::istream& input);
  // The document read, or null when the stream held none or it was taken already.
  std::unique_ptr<JVDoc> result();

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zarvane::jv::yaml
