#pragma once

#include <exception>
#include <string>

#include "jv/src/pos.h"

namespace zarvane::jv {

// A JSON text that could not be read: "JSON parse error[ in {file}] at line {}, column {}:
// {reason}". pos holds the position of the offending byte or token.
class JSONReaderError : public std::exception {
 public:
  JSONReaderError(std::string reason, Pos where, const std::string& file = {});
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& reason() const { return reason_; }

  Pos pos;

 private:
  std::string reason_;
  std::string message_;
};

}  // namespace zarvane::jv
