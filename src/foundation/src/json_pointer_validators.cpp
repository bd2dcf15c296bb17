#include "foundation/src/text_scanner.h"
#include "foundation/src/validators.h"

namespace zarvane {

bool isValidJsonPointer(std::string_view text) {
  if (!text.empty() && text.front() != '/') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '~' && (i + 1 == text.size() || (text[i + 1] != '0' && text[i + 1] != '1'))) return false;
  }
  return true;
}

// A non-negative integer, an optional index adjustment ("+" or "-" and a
// non-negative integer), then "#" alone or a JSON Pointer.
bool isValidRelativeJsonPointer(std::string_view text) {
  TextScanner scanner(text);
  const auto skipInteger = [&scanner] {
    const bool zero = scanner.peek() == '0';
    const auto digits = scanner.skipDigits();
    return digits == 1 || (digits > 1 && !zero);
  };
  if (!skipInteger()) return false;
  if ((scanner.take('+') || scanner.take('-')) && !skipInteger()) return false;
  const auto rest = text.substr(scanner.position());
  if (!rest.empty() && rest.front() == '#') return rest.size() == 1;
  return isValidJsonPointer(rest);
}

}  // namespace zarvane
