// Feeds arbitrary bytes to the YAML reader: it must either read them or report a problem,
// never crash, leak or overflow.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "jv/src/yaml_reader_impl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
  zarvane::jv::yaml::YAMLReader::Impl reader;
  reader.readHandlerData = &input;
  while (reader.nextEvent() && reader.event.type != zarvane::jv::yaml::EventType::None) {
  }
  return 0;
}
