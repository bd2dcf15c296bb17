#include "foundation/src/utf8.h"

#include <utf8.h>

#include <stdexcept>

namespace zarvane {

bool isValidUtf8(const char* bytes, std::size_t length) { return utf8::is_valid(bytes, bytes + length); }

std::int64_t utf8Length(std::string_view text) {
  try {
    return static_cast<std::int64_t>(utf8::distance(text.begin(), text.end()));
  } catch (const utf8::exception& error) {
    throw std::runtime_error(error.what());
  }
}

}  // namespace zarvane
