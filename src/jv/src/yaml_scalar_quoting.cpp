#include "jv/src/yaml_scalar_quoting.h"

#include <algorithm>
#include <array>

#include "foundation/src/ascii.h"
#include "foundation/src/strings.h"
#include "jv/src/yaml_plain_scalar.h"
#include "jv/src/yaml_writer.h"

namespace zarvane::jv::yaml {

namespace {

// Plain words that YAML 1.1 or the YAML 1.2 core schema read as booleans, null, special
// floats or radix integers. Our reader takes them as strings; other tools that read the
// files we write do not.
bool readsAsNonStringElsewhere(std::string_view text) {
  static constexpr std::array<std::string_view, 9> words = {"true", "false", "null", "yes", "no",
                                                            "on",   "off",   "~",    ".nan"};
  auto isWord = [&](std::string_view word) { return asciiCompareNoCase(text, word) == 0; };
  if (text.size() <= 5 && std::any_of(words.begin(), words.end(), isWord)) return true;
  std::string_view magnitude = text.starts_with('+') || text.starts_with('-') ? text.substr(1) : text;
  if (asciiCompareNoCase(magnitude, ".inf") == 0) return true;
  if (magnitude.size() < 3 || magnitude[0] != '0') return false;
  std::string_view digits = magnitude.substr(2);
  switch (magnitude[1]) {
    case 'x': return std::all_of(digits.begin(), digits.end(), ascii::isHexDigit);
    case 'o': return digits.find_first_not_of("01234567") == std::string_view::npos;
    case 'b': return digits.find_first_not_of("01") == std::string_view::npos;
    default: return false;
  }
}

}  // namespace

bool looksLikeANumber(std::string_view text) {
  if (text.empty() || !(ascii::isDigit(text[0]) || text[0] == '+' || text[0] == '-' || text[0] == '.')) return false;
  std::size_t sign = text.find_first_of("+-");
  if (sign != std::string_view::npos && sign != 0) return false;
  std::string_view number = sign == 0 ? text.substr(1) : text;
  std::size_t point = number.find('.');
  if (point == std::string_view::npos) {
    return !number.empty() && std::all_of(number.begin(), number.end(), ascii::isDigit);
  }
  if (number.size() == 1) return false;
  return std::all_of(number.begin(), number.begin() + point, ascii::isDigit) &&
         std::all_of(number.begin() + point + 1, number.end(), ascii::isDigit);
}

bool mustDoubleQuote(std::string_view text) {
  return text.empty() || text.front() == '#' || text.front() == '*' || looksLikeANumber(text) ||
         classifyPlainScalar(text) != PlainScalarKind::String || readsAsNonStringElsewhere(text);
}

}  // namespace zarvane::jv::yaml
