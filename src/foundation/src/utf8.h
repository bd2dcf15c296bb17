#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zarvane {

bool isValidUtf8(const char* bytes, std::size_t length);

// Number of code points. Malformed text raises std::runtime_error: "Invalid UTF-8"
// (bad lead byte, broken or overlong sequence), "Invalid code point" (surrogate or
// above U+10FFFF) or "Not enough space" (sequence cut off by the end).
std::int64_t utf8Length(std::string_view text);

}  // namespace zarvane
