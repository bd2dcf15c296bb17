#pragma once

#include <cstdint>

// Stops for states that no input may reach. Each writes one diagnostic line to
// standard error and ends the process through std::terminate; nothing is thrown.
namespace zarvane {

[[noreturn]] void unreachable(const char* message, const char* file, std::int32_t line);
[[noreturn]] void precondition_failed(const char* expression, const char* message, const char* file,
                                      std::int32_t line);
[[noreturn]] void postcondition_failed(const char* expression, const char* message, const char* file,
                                       std::int32_t line);

}  // namespace zarvane

#define ZARVANE_UNREACHABLE() ::zarvane::unreachable(nullptr, __FILE__, __LINE__)
#define ZARVANE_UNREACHABLE_MSG(message) ::zarvane::unreachable(message, __FILE__, __LINE__)
#define ZARVANE_PRECONDITION(condition) \
  ((condition) ? void(0) : ::zarvane::precondition_failed(#condition, nullptr, __FILE__, __LINE__))
