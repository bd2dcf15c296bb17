#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

// Short texts compared and hashed in word loads: the model's readers and writer compare and
// look up many keys and words of a few bytes, for which a library call costs more than the work.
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

// A hash of a short text: a multiplication per word, where a general byte hash costs more
// than the rest of a lookup. Each step is one-to-one, so texts of a length that differ in one
// word differ before the last step.
inline std::uint64_t hashShortText(std::string_view text) {
  auto mix = [](std::uint64_t value) {
    value *= 0xBF58476D1CE4E5B9ULL;
    return value ^ (value >> 31);
  };
  auto byte = [](char value) { return std::uint64_t{static_cast<unsigned char>(value)}; };
  const char* bytes = text.data();
  std::size_t left = text.size();
  std::uint64_t hash = left * 0x9E3779B97F4A7C15ULL;
  for (; left >= 8; left -= 8, bytes += 8) {
    hash = mix(hash ^ loadWord<std::uint64_t>(bytes));
  }
  if (left >= 4) {
    // Two words that overlap cover 4 to 7 bytes.
    hash = mix(hash ^ (loadWord<std::uint32_t>(bytes) | std::uint64_t{loadWord<std::uint32_t>(bytes + left - 4)} << 32));
  } else if (left > 0) {
    // The first, middle and last bytes cover 1 to 3 bytes.
    hash = mix(hash ^ (byte(bytes[0]) | byte(bytes[left / 2]) << 8 | byte(bytes[left - 1]) << 16));
  }
  return mix(hash);
}

// hashShortText and sameShortText as function objects, for unordered containers keyed by
// short texts.
struct ShortTextHash {
  std::size_t operator()(std::string_view text) const noexcept { return hashShortText(text); }
};
struct SameShortText {
  bool operator()(std::string_view left, std::string_view right) const noexcept { return sameShortText(left, right); }
};

}  // namespace zarvane::openapi
