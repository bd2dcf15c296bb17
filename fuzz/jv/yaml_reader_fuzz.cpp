// Feeds arbitrary bytes to the YAML reader: it must either read a document or raise
// YAMLReaderError, never crash, leak, overflow the stack or run away with memory.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "jv/src/jv_doc.h"
#include "jv/src/yaml_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
  try {
    zarvane::jv::yaml::readYamlStream(input);
  } catch (const zarvane::jv::yaml::YAMLReaderError&) {
  }
  return 0;
}
