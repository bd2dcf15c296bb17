#pragma once

#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>

#include "jv/src/pos.h"

namespace zarvane::jv {
class JVDoc;
}

namespace zarvane::jv::yaml {

// A YAML text that could not be read: "Failed to parse YAML[ in {file}] at line {}, column {}:
// {reason}". pos holds the 1-based position of the problem.
class YAMLReaderError : public std::runtime_error {
 public:
  YAMLReaderError(const std::string& reason, Pos where, const std::string& file = {});
  const std::string& reason() const { return reason_; }

  Pos pos;

 private:
  std::string reason_;
};

// Reads one YAML stream into a document; a stream of more than one document is refused.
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
  std::unique_ptr<JVDoc> result_;
};

// Reads the stream with a YAMLReader: its document, or null when there is none.
std::unique_ptr<JVDoc> readYamlStream(std::istream& input);

}  // namespace zarvane::jv::yaml
