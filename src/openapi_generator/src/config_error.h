#pragma once

#include <stdexcept>
#include <string>

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_generator {

// A bad value in the generator configuration file; the run reports it with the line of
// the value (null when the error concerns no value, such as a bad command-line option).
class ConfigError : public std::runtime_error {
 public:
  ConfigError(const std::string& message, const jv::JV* value) : std::runtime_error(message), value(value) {}

  const jv::JV* value;
};

}  // namespace zarvane::openapi_generator
