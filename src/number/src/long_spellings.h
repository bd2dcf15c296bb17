#pragma once

#include <cstdint>
#include <string_view>

namespace number {

// The spellings too long for a number's spare bytes, out of line: each is held once for
// the number read with it and all its copies, which share its handle, and freed with the
// last of them. Numbers move between threads, so every call locks.
class LongSpellings {
 public:
  // A new handle held once.
  static std::uint32_t keep(std::string_view text);
  static void share(std::uint32_t handle);
  static void release(std::uint32_t handle);
  // Valid while a holder of the handle lives.
  static std::string_view text(std::uint32_t handle);
};

}  // namespace number
