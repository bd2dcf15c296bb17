#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zarvane::code_morph {

struct CommandOutput {
  int status = -1;
  std::string text;  // standard output, then standard error
};

// Runs a shell command line; a missing tool shows as a failing status, never as a skip.
inline CommandOutput runCommand(const std::string& command) {
  CommandOutput result;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  while (const auto got = std::fread(buffer, 1, sizeof buffer, pipe)) result.text.append(buffer, got);
  result.status = ::pclose(pipe);
  return result;
}

// Lower-case hexadecimal of every byte, the form the tools print values back in.
inline std::string hexBytes(std::string_view text) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char c : text) {
    hex += digits[c >> 4];
    hex += digits[c & 0xF];
  }
  return hex;
}

}  // namespace zarvane::code_morph
