/*
 * Turns a number into the decimal it stands for and tests divisibility on such decimals with limb
 * arithmetic. The test brings both decimals to a common power of ten, reads their digits as
 * integers and looks only at the remainder of one long division.
 */
#include "number/src/exact_decimal.h"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "foundation/src/assertions.h"
#include "number/src/decimal_conversion.h"
#include "number/src/limb_kernels.h"

namespace number {

DecimalDigits exactDecimalOf(const Number& number) {
  switch (number.kind()) {
    case Number::Kind::Int64:
    case Number::Kind::UInt64:
    case Number::Kind::Double:
      return decimalDigitsOf(number.string());
    case Number::Kind::Dynamic:
      return shortestDigitsOf(number.dynamic());
  }
  ZARVANE_UNREACHABLE();
}

bool isDecimalMultiple(const DecimalDigits& value, const DecimalDigits& divisor) {
  ZARVANE_PRECONDITION(!divisor.digits.empty());
  if (value.digits.empty()) return true;
  // Neither has trailing zeros, so a divisor with a larger last power of ten cannot divide.
  if (divisor.exponent > value.exponent) return false;
  // Beyond the powers of 2 and 5 in the divisor, more factors of ten change nothing.
  std::int64_t scale = std::min<std::int64_t>(value.exponent - divisor.exponent,
                                              4 * std::int64_t(divisor.digits.size()) + 4);
  // For 1.5 and 0.25 the digits are 15 and 25 with exponents -1 and -2, so one zero is added and
  // 150 mod 25 = 0 gives true.
  std::string scaled = value.digits;
  scaled.append(static_cast<std::size_t>(scale), '0');
  std::vector<Limb> dividend = integerOfDigits(scaled);
  std::vector<Limb> step = integerOfDigits(divisor.digits);
  // Fewer limbs means a non-zero value smaller than the divisor, which cannot be a multiple;
  // limbDivNorm would also reject the sizes.
  if (dividend.size() < step.size()) return false;
  int shift = std::countl_zero(step.back());
  // The extra top limb catches the bits that normalising shifts out of the dividend.
  dividend.push_back(0);
  if (shift > 0) {
    limbShiftL(step.data(), step.data(), std::int64_t(step.size()), shift, 0);
    limbShiftL(dividend.data(), dividend.data(), std::int64_t(dividend.size()), shift, 0);
  }
  std::vector<Limb> quotient(dividend.size() - step.size() + 1);
  limbDivNorm(quotient.data(), dividend.data(), std::int64_t(dividend.size()), step.data(),
              std::int64_t(step.size()));
  // Shifting both sides scales the remainder but never turns it into or out of zero, so it need
  // not be shifted back.
  return !hasNonZeroLimb(dividend.data(), std::int64_t(step.size()));
}

}  // namespace number
