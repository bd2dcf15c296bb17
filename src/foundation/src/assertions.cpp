/*
 * Words the report of a failed check and ends the process; the public functions differ only in
 * their heading and in whether they have an expression to show.
 */
#include "foundation/src/assertions.h"

#include <exception>
#include <iostream>

namespace zarvane {
namespace {

// Null parts are left out: with the expression "n > 0" and no message, the line reads
// "Precondition failed n > 0 at a.cpp:7".
[[noreturn]] void stop(const char* head, const char* expression, const char* message, const char* file,
                       std::int32_t line) {
  std::cerr << head;
  if (expression != nullptr) std::cerr << expression;
  if (message != nullptr) std::cerr << ": (" << message << ")";
  std::cerr << " at " << file << ":" << line << std::endl;
  std::terminate();
}

}  // namespace

void unreachable(const char* message, const char* file, std::int32_t line) {
  stop("Unreachable code", nullptr, message, file, line);
}

void precondition_failed(const char* expression, const char* message, const char* file, std::int32_t line) {
  stop("Precondition failed ", expression, message, file, line);
}

void postcondition_failed(const char* expression, const char* message, const char* file, std::int32_t line) {
  stop("Postcondition failed ", expression, message, file, line);
}

}  // namespace zarvane
