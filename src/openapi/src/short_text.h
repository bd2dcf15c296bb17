#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

// Short texts compared and hashed in word loads: readers compare and look up many keys and
// words of a few bytes, for which a library call costs more than the work.
namespace zarvane::openapi {

// The Word at bytes, which may be unaligned.
template <typename Word>
Word loadWord(const char* bytes) {
  Word loaded;
  std::memcpy(&loaded, bytes, sizeof loaded);
  return loaded;
}

// Whether the texts are equal, in at most four word loads where they are short, as most are.
constexpr bool sameShortText(std::string_view listed, std::string_view key) {
  const std::size_t size = listed.size();
  if (size != key.size()) {
    return false;
  }
  if (std::is_constant_evaluated() || size < 4) {
    for (std::size_t index = 0; index < size; ++index) {
      if (listed[index] != key[index]) {
        return false;
      }
    }
    return true;
  }
  const char* left = listed.data();
  const char* right = key.data();
  if (size < 8) {
    return loadWord<std::uint32_t>(left) == loadWord<std::uint32_t>(right) &&
           loadWord<std::uint32_t>(left + size - 4) == loadWord<std::uint32_t>(right + size - 4);
  }
  if (size <= 16) {
    return loadWord<std::uint64_t>(left) == loadWord<std::uint64_t>(right) &&
           loadWord<std::uint64_t>(left + size - 8) == loadWord<std::uint64_t>(right + size - 8);
  }
  return std::memcmp(left, right, size) == 0;
}

}  // namespace zarvane::openapi
