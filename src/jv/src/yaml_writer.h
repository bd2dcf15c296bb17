#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zarvane::jv::yaml {

// Writes a tree of document values as block-style YAML.
class YAMLWriter {
 public:
  class Impl;

  YAMLWriter();
  ~YAMLWriter();
  YAMLWriter(const YAMLWriter&) = delete;
  YAMLWriter& operator=(const YAMLWriter&) = delete;

  // Throws std::invalid_argument "Indent size must be between 2 and 10" outside 2..10.
  void setIndentSize(std::uint64_t size);

  // All text written so far.
  const std::string& toString() const;

 private:
  std::unique_ptr<Impl> impl;
};

}  // namespace zarvane::jv::yaml
