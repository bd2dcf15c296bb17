/*
 * Answers every request to read YAML by throwing std::runtime_error, leaving the stream untouched.
 */
#include "jv/src/yaml_reading.h"

#include <stdexcept>

#include "jv/src/jv_doc.h"

namespace zarvane::jv {

std::unique_ptr<JVDoc> readYaml(std::istream&) {
  throw std::runtime_error("Reading YAML is not supported yet");
}

}  // namespace zarvane::jv
