#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/src/assertions.h"
#include "openapi/src/short_text.h"

namespace zarvane::openapi {

// The word of an enumeration value whose words are listed in value order; a value outside
// the table is a program error.
template <typename Enum, std::size_t size>
std::string wordOf(const std::array<std::string_view, size>& words, Enum value) {
  const auto index = static_cast<std::size_t>(value);
  if (index >= size) {
    ZARVANE_UNREACHABLE();
  }
  return std::string(words[index]);
}

// The value whose word equals word exactly; otherwise std::runtime_error with the message
// followed by the word. The words are views: sizes are compared before any text, and no
// word is measured.
template <typename Enum, std::size_t size>
Enum valueOfWord(const std::array<std::string_view, size>& words, std::string_view word, const char* message) {
  for (std::size_t index = 0; index < size; ++index) {
    if (sameShortText(words[index], word)) {
      return static_cast<Enum>(index);
    }
  }
  throw std::runtime_error(message + std::string(word));
}

}  // namespace zarvane::openapi
