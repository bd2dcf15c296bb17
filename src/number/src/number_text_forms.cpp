/*
 * Cuts a decimal number text once, from left to right, into sign, digit runs, point and exponent,
 * and answers questions about its form from those parts. partsOf() is the gate the public
 * functions share: a text it turns down gives false or an empty optional, so they only test what
 * is stricter than its grammar. The parts are views into the caller's text and must not outlive
 * it.
 */
#include "number/src/number_text_forms.h"

namespace number {
namespace {

// The parts of a decimal number text; empty when the text is not one.
struct NumberTextParts {
  char sign = '\0';
  std::string_view integral;
  bool point = false;
  std::string_view fraction;
  bool exponent = false;
  char exponentSign = '\0';
  std::string_view exponentDigits;
};

// Moves `at` past the digits and leaves it alone when there are none, so a missing run shows as an
// empty view.
std::string_view takeDigits(std::string_view text, std::size_t& at) {
  const std::size_t first = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return text.substr(first, at - first);
}

std::optional<NumberTextParts> partsOf(std::string_view text) {
  NumberTextParts parts;
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) parts.sign = text[at++];
  parts.integral = takeDigits(text, at);
  if (at < text.size() && text[at] == '.') {
    parts.point = true;
    parts.fraction = takeDigits(text, ++at);
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    parts.exponent = true;
    if (++at < text.size() && (text[at] == '-' || text[at] == '+')) parts.exponentSign = text[at++];
    parts.exponentDigits = takeDigits(text, at);
    if (parts.exponentDigits.empty()) return std::nullopt;
  }
  // Anything left over, as the "x" in "12x", disqualifies the whole text, and so does a lone sign
  // or point without digits.
  if (at != text.size() || (parts.integral.empty() && parts.fraction.empty())) return std::nullopt;
  return parts;
}

bool hasLeadingZero(std::string_view digits) { return digits.size() > 1 && digits.front() == '0'; }

}  // namespace

bool isJsonNumberText(std::string_view text) {
  const auto parts = partsOf(text);
  return parts && parts->sign != '+' && !parts->integral.empty() && !hasLeadingZero(parts->integral) &&
         (!parts->point || !parts->fraction.empty());
}

bool isPortableYamlNumberText(std::string_view text) {
  const auto parts = partsOf(text);
  if (!parts || hasLeadingZero(parts->integral)) return false;
  // ".5" is a number to every reader, "-.5" not to all.
  if (parts->integral.empty() && parts->sign != '\0') return false;
  if (parts->exponent) return parts->point && parts->exponentSign != '\0';
  return true;
}

bool isCoreSchemaNumberText(std::string_view text) { return partsOf(text).has_value(); }

std::optional<std::string> completedFloatText(std::string_view text) {
  const auto parts = partsOf(text);
  if (!parts || !parts->point) return std::nullopt;
  // Decided before the copy: writers ask this of every spelling they print.
  std::size_t zeroAt;
  if (parts->integral.empty()) {
    // "-.5e1" takes its zero at 1, behind the sign, and becomes "-0.5e1".
    zeroAt = parts->sign == '\0' ? 0 : 1;
  } else if (parts->fraction.empty() && parts->exponent) {
    // "1.e2" has its point at 1, so the zero goes in at 2 and gives "1.0e2".
    zeroAt = text.find('.') + 1;
  } else {
    return std::nullopt;
  }
  std::string completed(text);
  completed.insert(zeroAt, "0");
  return completed;
}

bool isIntegerText(std::string_view text) {
  const auto parts = partsOf(text);
  return parts && !parts->point && !parts->exponent;
}

}  // namespace number
