#pragma once
#include <string>

// The test-string engine's only error. Every message starts with "ERROR (", a category and
// "): "; the engine's entry turns it into its one-line result, so it never reaches a caller.
class EgretException {
 public:
  explicit EgretException(std::string message) : message(std::move(message)) {}
  std::string message;
};
