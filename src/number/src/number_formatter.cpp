#include "number/src/number_formatter.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <iterator>

#include "foundation/src/assertions.h"
#include "number/src/decimal_conversion.h"
#include "number/src/number_text_forms.h"

namespace number {
namespace {

// Significant digits of the text of a big value when the caller asks for digits 0.
constexpr std::uint32_t kFullDigits = 1001;

// "-0" would read back as the integer 0: negative zero keeps its point so that it stays
// a floating value.
constexpr const char* kNegativeZero = "-0.0";

bool isNegativeZero(double value) { return value == 0 && std::signbit(value); }

template <typename Integer>
void printInteger(std::string& text, Integer value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.assign(buffer, result.ptr);
}

// The power of ten just above the value's first digit: |value| = 0.d1 d2 ... dn x 10^position.
std::int64_t positionOf(const DecimalDigits& decimal) {
  return decimal.exponent + static_cast<std::int64_t>(decimal.digits.size());
}

// Lays out the value in fixed notation, or with one digit before the point and an exponent
// (with a "+" on a positive one where signedExponent is set).
void appendLayout(std::string& text, const DecimalDigits& decimal, bool exponentNotation, bool signedExponent) {
  const std::string& digits = decimal.digits;
  auto count = static_cast<std::int64_t>(digits.size());
  std::int64_t position = positionOf(decimal);
  if (decimal.negative) text += '-';
  if (exponentNotation) {
    text += digits[0];
    if (count > 1) {
      text += '.';
      text.append(digits, 1);
    }
    text += signedExponent && position > 0 ? "e+" : "e";
    fmt::format_to(std::back_inserter(text), "{}", position - 1);
  } else if (position <= 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-position), '0');
    text += digits;
  } else if (position < count) {
    text.append(digits, 0, static_cast<std::size_t>(position));
    text += '.';
    text.append(digits, static_cast<std::size_t>(position));
  } else {
    text += digits;
    text.append(static_cast<std::size_t>(position - count), '0');
  }
}

// Whether the shortest digits of a big value are written with an exponent: a small value as
// the full text would be, an integer beyond 10^21 (where doubles take an exponent too) when
// that is shorter than its digits and zeros, so 10^400 is "1e+400".
bool takesExponent(const DecimalDigits& decimal) {
  constexpr std::int64_t kLargestFixedPosition = 21;
  const std::int64_t position = positionOf(decimal);
  if (position < -5) return true;
  if (position <= kLargestFixedPosition) return false;
  const auto count = static_cast<std::int64_t>(decimal.digits.size());
  const auto exponentDigits = static_cast<std::int64_t>(fmt::formatted_size("{}", position - 1));
  return count + (count > 1 ? 1 : 0) + 2 + exponentDigits < position;
}

// Removes trailing zeros of the digits before any exponent, and a point left last.
void removeTrailingZeros(std::string& text) {
  std::size_t point = text.find('.');
  if (point == std::string::npos) return;
  std::size_t exponent = text.find('e');
  std::size_t end = exponent == std::string::npos ? text.size() : exponent;
  std::size_t last = text.find_last_not_of('0', end - 1);
  if (last == point) --last;
  text.erase(last + 1, end - last - 1);
}

}  // namespace

std::string NumberFormatter::format(const Number::DynamicStorage& value, int radix,
                                    std::uint32_t precision, std::uint32_t flags) {
  ZARVANE_PRECONDITION(radix == 10 && flags == 0 && precision > 0);
  if (value.isNaN()) return "NaN";
  if (value.isInfinity()) return value.sign() ? "-Inf" : "Inf";
  DecimalDigits decimal;
  if (value.isZero()) {
    decimal = {value.sign() == 1, std::string(precision, '0'), 1 - std::int64_t(precision)};
  } else {
    decimal = roundedDigitsOf(value, precision);
  }
  std::string text;
  const std::int64_t position = positionOf(decimal);
  appendLayout(text, decimal, position < -5 || position > std::int64_t(precision), false);
  return text;
}

void NumberFormatter::print(std::string& text) const {
  switch (number_.kind()) {
    case Number::Kind::Int64:
      printInteger(text, number_.int64Value());
      return;
    case Number::Kind::UInt64:
      printInteger(text, number_.uint64Value());
      return;
    case Number::Kind::Double:
      text.clear();
      if (isNegativeZero(number_.doubleValue())) {
        text = kNegativeZero;
        return;
      }
      fmt::format_to(std::back_inserter(text), "{}", number_.doubleValue());
      return;
    case Number::Kind::Dynamic: {
      const Number::DynamicStorage& value = number_.dynamic();
      if (value.isZero() && value.sign() == 1) {
        text = kNegativeZero;
        return;
      }
      if (digits_ != 0 || !value.isFinite() || value.isZero()) {
        auto precision = static_cast<std::uint32_t>(digits_ == 0 ? kFullDigits : digits_ + 1);
        text = format(value, 10, precision, 0);
        removeTrailingZeros(text);
        return;
      }
      // The shortest text that reads back as the value.
      text.clear();
      const DecimalDigits shortest = shortestDigitsOf(value);
      // A value read from an integer text stays an integer: the exponent of a round one
      // makes a float to other readers.
      appendLayout(text, shortest, takesExponent(shortest) && !isIntegerText(number_.spelling()), true);
      return;
    }
  }
  ZARVANE_UNREACHABLE();
}

}  // namespace number
