/*
 * Reads decimal text or a double into digits with a power of ten, and orders two such values. A
 * double is printed by fmt and its text goes through the same parser, so both ways end in one
 * normal form. The comparison depends on that form, which has no zeros at either end of the
 * digits.
 */
#include "number/src/decimal_digits.h"

#include <fmt/format.h>

namespace number {
namespace {

// Accumulation stops once this is reached, so a read exponent stays below 10^16 and the later sums
// with digit counts can't overflow.
constexpr std::int64_t kExponentLimit = 1'000'000'000'000'000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

DecimalDigits decimalDigitsOf(std::string_view text) {
  DecimalDigits result;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) result.negative = text[i++] == '-';
  std::int64_t fractionDigits = 0;
  bool inFraction = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.') {
      inFraction = true;
      continue;
    }
    if (!isDigit(c)) break;
    if (inFraction) ++fractionDigits;
    // A leading zero is dropped but still counted as a fraction digit: 0.05 gives the digit 5 with
    // two fraction digits, so exponent -2.
    if (c != '0' || !result.digits.empty()) result.digits.push_back(c);
  }
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    for (; i < text.size() && isDigit(text[i]); ++i) {
      if (exponent < kExponentLimit) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  // Each stripped zero moves into the exponent: 1.50e3 reads as 150 with exponent 3 - 2, then
  // becomes 15 with exponent 2.
  std::size_t trailingZeros = 0;
  while (trailingZeros < result.digits.size() &&
         result.digits[result.digits.size() - 1 - trailingZeros] == '0') {
    ++trailingZeros;
  }
  result.digits.resize(result.digits.size() - trailingZeros);
  result.exponent = result.digits.empty()
                        ? 0
                        : exponent - fractionDigits + static_cast<std::int64_t>(trailingZeros);
  return result;
}

DecimalDigits shortestDigitsOf(double value) {
  char buffer[64];
  auto end = fmt::format_to_n(buffer, sizeof buffer, "{}", value).out;
  return decimalDigitsOf(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

int compareDecimals(const DecimalDigits& left, const DecimalDigits& right) {
  // Zero has no digits and no sign of its own.
  const int leftSign = left.digits.empty() ? 0 : (left.negative ? -1 : 1);
  const int rightSign = right.digits.empty() ? 0 : (right.negative ? -1 : 1);
  if (leftSign != rightSign) return leftSign < rightSign ? -1 : 1;
  if (leftSign == 0) return 0;
  // Neither has leading or trailing zeros: the power of the first digit orders the
  // magnitudes, then the digits, a prefix being the smaller.
  const std::int64_t leftTop = left.exponent + std::int64_t(left.digits.size());
  const std::int64_t rightTop = right.exponent + std::int64_t(right.digits.size());
  int magnitude = leftTop != rightTop ? (leftTop < rightTop ? -1 : 1) : left.digits.compare(right.digits);
  // The string comparison may return any magnitude, so it is cut to -1, 0 or 1 before the sign
  // reverses it for negatives.
  magnitude = magnitude < 0 ? -1 : (magnitude > 0 ? 1 : 0);
  return leftSign * magnitude;
}

}  // namespace number
