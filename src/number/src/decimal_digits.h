#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace number {

inline constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                                 100000, 1000000, 10000000, 100000000, 1000000000};

// A decimal value as its significant digits (no leading or trailing zeros; empty for
// zero) and the power of ten of the last digit: value = digits * 10^exponent.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;

  bool operator==(const DecimalDigits&) const = default;
};

// Reads a decimal text of the form [sign] digits [. digits] [e [sign] digits], as a checked
// number text or a printed one. Exponents beyond +-10^15 saturate.
DecimalDigits decimalDigitsOf(std::string_view text);

// The shortest digits that read back as the same double (finite values only).
DecimalDigits shortestDigitsOf(double value);

// -1, 0 or 1 as the value of left is less than, equal to or greater than that of right.
int compareDecimals(const DecimalDigits& left, const DecimalDigits& right);

}  // namespace number
