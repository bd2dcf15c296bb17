#include "jv/src/yaml_writing.h"

#include <stdexcept>

namespace zarvane::jv {

void writeYaml(const JVDoc&, std::ostream&, const StreamWriteOptions&) {
  throw std::runtime_error("Writing YAML is not supported yet");
}

}  // namespace zarvane::jv
