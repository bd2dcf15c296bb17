#include "number/src/decimal_conversion.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "foundation/src/assertions.h"
#include "number/src/limb_kernels.h"
#include "number/src/number_text_forms.h"

namespace number {
namespace {

using Storage = Number::DynamicStorage;

constexpr std::uint32_t kDecimalLimb = 1000000000;
// Digits beyond these cannot change the 1000-bit value except as a sticky digit; keeping
// them bounded keeps a megabyte of digits linear.
constexpr std::size_t kReadDigits = 1100;
// Enough digits to tell every 1000-bit value from its neighbours.
constexpr std::uint32_t kDistinctDigits = 320;
// Integers up to this many digits are held exactly, however many bits that takes: an
// identifier or a bound differing in its last digit is another value. Their exact
// conversion costs the square of their length, so longer ones keep the number precision
// (their text still keeps every digit, see NumberParser::printsOtherwise).
constexpr std::int64_t kExactIntegerDigits = 20000;
constexpr std::uint32_t kQuickDigits = 40;
constexpr double kLog10Of2 = 0.30102999566398119521;

// The big value of an integer given as limbs (exact).
Storage storageOfInteger(const std::vector<std::uint32_t>& limbs, bool negative) {
  Storage value;
  value.cloneLimbs(limbs.data(), static_cast<std::uint32_t>(limbs.size()));
  value.setExponent(static_cast<std::int32_t>(32 * limbs.size()));
  value.normalizeAndRound(kInfinitePrecision, 0);
  value.setSign(negative ? 1 : 0);
  return value;
}

// The limbs of a big value known to be a non-negative integer.
std::vector<std::uint32_t> integerLimbsOf(const Storage& value) {
  if (value.isZero()) return {};
  std::int64_t bits = std::int64_t(value.limbCount()) * 32;
  std::size_t count = (static_cast<std::size_t>(value.exponent()) + 31) / 32;
  std::vector<std::uint32_t> limbs(count);
  for (std::size_t i = 0; i < count; ++i) {
    limbs[i] = value.limbBitsAt(bits - value.exponent() + 32 * std::int64_t(i));
  }
  return limbs;
}

// Bits from the leading one down to the last one of a finite non-zero value.
std::int64_t significantBits(const Storage& value) {
  std::uint32_t lowest = 0;
  while (value.limbs()[lowest] == 0) ++lowest;
  return 32 * std::int64_t(value.limbCount() - lowest) - std::countr_zero(value.limbs()[lowest]);
}

std::string textOf(const DecimalDigits& decimal) {
  std::string text = decimal.negative ? "-" : "";
  text += decimal.digits;
  text += 'e';
  text += std::to_string(decimal.exponent);
  return text;
}

// Drops trailing zero digits into the exponent.
DecimalDigits trimmed(DecimalDigits decimal) {
  std::size_t end = decimal.digits.find_last_not_of('0');
  std::size_t zeros = decimal.digits.size() - (end == std::string::npos ? 0 : end + 1);
  decimal.digits.resize(decimal.digits.size() - zeros);
  decimal.exponent += static_cast<std::int64_t>(zeros);
  return decimal;
}

// The first digits rounded to nearest (ties to even on the digits given).
DecimalDigits roundedPrefix(const DecimalDigits& full, std::size_t count) {
  DecimalDigits result{full.negative, full.digits.substr(0, count),
                       full.exponent + std::int64_t(full.digits.size() - count)};
  std::string_view rest = std::string_view(full.digits).substr(count);
  bool up = false;
  if (!rest.empty() && rest[0] >= '5') {
    bool tie = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos;
    up = !tie || ((result.digits.back() - '0') % 2 == 1);
  }
  if (up) {
    std::size_t i = result.digits.size();
    while (i > 0 && result.digits[i - 1] == '9') result.digits[--i] = '0';
    if (i == 0) {
      result.digits.insert(result.digits.begin(), '1');
      result.digits.pop_back();
      ++result.exponent;
    } else {
      ++result.digits[i - 1];
    }
  }
  return trimmed(std::move(result));
}

}  // namespace

std::vector<std::uint32_t> integerOfDigits(std::string_view digits) {
  std::vector<std::uint32_t> limbs;
  limbs.reserve(digits.size() / 9 + 2);
  for (std::size_t i = 0; i < digits.size();) {
    std::size_t chunk = std::min<std::size_t>(9, digits.size() - i);
    std::uint32_t value = 0;
    for (std::size_t j = 0; j < chunk; ++j) value = value * 10 + std::uint32_t(digits[i + j] - '0');
    i += chunk;
    std::uint32_t carry =
        limbMultiplyAdd(limbs.data(), limbs.data(), std::int64_t(limbs.size()), kPowersOfTen[chunk], value);
    if (carry != 0) limbs.push_back(carry);
  }
  return limbs;
}

std::string digitsOfInteger(std::vector<std::uint32_t> limbs) {
  std::vector<std::uint32_t> chunks;  // base 10^9, least significant first
  while (!limbs.empty()) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs.size(); i-- > 0;) {
      std::uint64_t part = (remainder << 32) | limbs[i];
      limbs[i] = static_cast<std::uint32_t>(part / kDecimalLimb);
      remainder = part % kDecimalLimb;
    }
    chunks.push_back(static_cast<std::uint32_t>(remainder));
    while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
  }
  if (chunks.empty()) return "0";
  std::string text = std::to_string(chunks.back());
  for (std::size_t i = chunks.size() - 1; i-- > 0;) {
    std::string part = std::to_string(chunks[i]);
    text.append(9 - part.size(), '0');
    text += part;
  }
  return text;
}

bool holdsMoreThanNumberPrecision(const Storage& value) {
  return value.isFinite() && !value.isZero() && significantBits(value) > kNumberPrecision;
}

bool readDecimal(Storage& result, std::string_view text) {
  DecimalDigits decimal = decimalDigitsOf(text);
  if (decimal.digits.empty()) {
    result.setZero(decimal.negative);
    return true;
  }
  const std::int64_t scientificExponent = decimal.exponent + std::int64_t(decimal.digits.size()) - 1;
  if (scientificExponent < -kLargestReadExponent || scientificExponent > kLargestReadExponent) return false;
  if (isIntegerText(text) && std::int64_t(decimal.digits.size()) + decimal.exponent <= kExactIntegerDigits) {
    Storage integer = storageOfInteger(integerOfDigits(decimal.digits), decimal.negative);
    result.multiplyPowerRadix(integer, 10, decimal.exponent, kInfinitePrecision, 0);
    return true;
  }
  if (decimal.digits.size() > kReadDigits) {
    std::size_t dropped = decimal.digits.size() - kReadDigits;
    bool sticky = decimal.digits.find_first_not_of('0', kReadDigits) != std::string::npos;
    decimal.digits.resize(kReadDigits);
    decimal.exponent += static_cast<std::int64_t>(dropped);
    if (sticky) {
      decimal.digits.push_back('1');
      --decimal.exponent;
    }
  }
  Storage integer = storageOfInteger(integerOfDigits(decimal.digits), decimal.negative);
  std::uint32_t status = result.multiplyPowerRadix(integer, 10, decimal.exponent, kNumberPrecision, 0);
  return (status & ~kStatusInexact) == 0;
}

DecimalDigits roundedDigitsOf(const Storage& value, std::uint32_t digitCount) {
  ZARVANE_PRECONDITION(value.isFinite() && !value.isZero());
  Storage magnitude(value);
  magnitude.setSign(0);
  // |value| = 0.d1 d2 ... x 10^position; estimated from below, then corrected.
  auto position = static_cast<std::int64_t>(
                      std::floor(double(value.exponent() - 1) * kLog10Of2 - 1e-9)) + 1;
  for (;;) {
    Storage scaled;
    scaled.multiplyPowerRadix(magnitude, 10, std::int64_t(digitCount) - position, 0,
                              kFlagRoundToPoint);
    std::string digits = digitsOfInteger(integerLimbsOf(scaled));
    if (digits.size() > digitCount) {
      ++position;
    } else if (digits.size() < digitCount) {
      --position;
    } else {
      return {value.sign() == 1, std::move(digits), position - std::int64_t(digitCount)};
    }
  }
}

DecimalDigits shortestDigitsOf(const Storage& value) {
  ZARVANE_PRECONDITION(value.isFinite());
  if (value.isZero()) return {value.sign() == 1, "", 0};
  if (value.isInteger() && (value.exponent() <= std::int32_t(kNumberPrecision) || holdsMoreThanNumberPrecision(value))) {
    // Neighbours of an integer this small lie less than one apart: only its own digits
    // read back. An integer of more significant bits than the number precision was read
    // exactly and has only its own digits too.
    return trimmed({value.sign() == 1, digitsOfInteger(integerLimbsOf(value)), 0});
  }
  auto readsBack = [&value](const DecimalDigits& candidate) {
    Storage readBack;
    return readDecimal(readBack, textOf(candidate)) && readBack.compare(value) == 0;
  };
  // Most values came from short decimals: a few dozen digits show them, and no other text
  // that short lies as near.
  DecimalDigits quick = trimmed(roundedDigitsOf(value, kQuickDigits));
  if (quick.digits.size() + 2 < kQuickDigits && readsBack(quick)) return quick;
  DecimalDigits full = roundedDigitsOf(value, kDistinctDigits);
  // Texts within half a unit of the value's last bit read back as the value.
  double halfUnit = double(std::int64_t(value.exponent()) - std::int64_t(kNumberPrecision) - 1) *
                    kLog10Of2;
  std::int64_t topPosition = full.exponent + kDistinctDigits;
  for (std::uint32_t count = 1; count < kDistinctDigits; ++count) {
    std::string_view rest = std::string_view(full.digits).substr(count);
    bool exact = rest.find_first_not_of('0') == std::string_view::npos;
    if (!exact) {
      double fraction = 0;
      double weight = 0.1;
      for (std::size_t i = 0; i < rest.size() && i < 17; ++i, weight /= 10) {
        fraction += (rest[i] - '0') * weight;
      }
      double error = std::log10(std::min(fraction, 1 - fraction)) + double(topPosition - count);
      if (error > halfUnit + 1e-7) continue;
    }
    DecimalDigits candidate = roundedPrefix(full, count);
    if (readsBack(candidate)) return candidate;
  }
  return trimmed(std::move(full));
}

}  // namespace number
