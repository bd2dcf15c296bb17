/*
 * Raises big values to integer powers and scales a value by a power of a radix. The scaling
 * computes the power, multiplies or divides by it at a widened precision, and repeats with more
 * guard bits until the rounding is settled. Only then is the result rounded with the caller's
 * mode, so errors gathered in the power don't reach the last bit unless the guard limit ends the
 * loop.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "number/src/decimal_digits.h"
#include "number/src/number.h"
#include "number/src/rounding_flags.h"

// Powers of integers and scaling by powers of the radix.
namespace number {
namespace {

using Storage = Number::DynamicStorage;

// Widening stops here: only a value that lies exactly on a rounding boundary gets this far.
constexpr std::uint32_t kMaximumGuardBits = 1 << 16;

// For 5, the 61 leading zeros of 4 give 3.
std::uint32_t ceilLog2(std::uint64_t value) {
  return value <= 1 ? 0 : 64 - static_cast<std::uint32_t>(std::countl_zero(value - 1));
}

}  // namespace

std::uint32_t Storage::powerUInt(const DynamicStorage& base, std::uint64_t exponent,
                                 std::uint32_t precision, std::uint32_t flags) {
  if (exponent == 0) {
    setUInt(1);
    return 0;
  }
  // The base may be this very object, so it is copied before the first product overwrites it.
  DynamicStorage factor(base);
  set(factor);
  std::uint32_t status = 0;
  // Runs over the bits below the leading one, squaring each time and multiplying on a set bit: 13
  // = 1101b goes through powers 1, 3, 6 and 13.
  for (int bit = 62 - std::countl_zero(exponent); bit >= 0; --bit) {
    status |= multiply(*this, *this, precision, flags);
    if ((exponent >> bit) & 1) status |= multiply(*this, factor, precision, flags);
  }
  return status;
}

std::uint32_t Storage::powerUIntUInt(std::uint32_t radix, std::uint64_t exponent,
                                     std::uint32_t precision, std::uint32_t flags) {
  if (radix == 10 && exponent <= 9) {
    setUInt(kPowersOfTen[exponent]);
    return 0;
  }
  return powerUInt(DynamicStorage(static_cast<unsigned long long>(radix)), exponent, precision,
                   flags);
}

std::uint32_t Storage::multiplyPowerRadix(const DynamicStorage& value, std::uint32_t radix,
                                          std::int64_t exponent, std::uint32_t precision,
                                          std::uint32_t flags) {
  if (value.limbCount_ == 0) {
    set(value);
    return 0;
  }
  if (exponent == 0) {
    set(value);
    return round(precision, flags);
  }
  // Negating as unsigned also covers the smallest int64, which has no positive counterpart.
  std::uint64_t magnitude = exponent < 0 ? 0 - std::uint64_t(exponent) : std::uint64_t(exponent);
  DynamicStorage power;
  DynamicStorage result;
  // The product is exact here. A quotient may have no finite binary form, so it gets as many bits
  // as the value's limbs hold.
  if (precision == kInfinitePrecision) {
    std::uint32_t status = power.powerUIntUInt(radix, magnitude, kInfinitePrecision, 0);
    status |= exponent > 0 ? result.multiply(value, power, kInfinitePrecision, 0)
                           : result.divide(value, power, 32 * value.limbCount_, 0);
    *this = std::move(result);
    return status;
  }
  // Widen the working precision until the result rounds unambiguously. Rounding at the
  // binary point needs the bits before it too: estimate them from above.
  bool toPoint = (flags & kFlagRoundToPoint) != 0;
  std::int64_t target = precision;
  if (toPoint) {
    auto powerBits = static_cast<std::int64_t>(
        std::ceil(double(exponent) * std::log2(double(radix))));
    target = std::max<std::int64_t>(1, std::int64_t(value.exponent_) + powerBits + 1) + precision;
  }
  // Allows for error built up over the repeated products, on top of the guard: magnitude 100 gives
  // 2 * 7 + 1 = 15 bits.
  std::uint32_t extra = magnitude == 1 ? 1 : 2 * ceilLog2(magnitude) + 1;
  std::uint32_t guard = 16;
  std::uint32_t loopStatus;
  for (;;) {
    auto working = static_cast<std::uint32_t>(target + guard + extra);
    loopStatus = power.powerUIntUInt(radix, magnitude, working, kFlagExtendedRange);
    if (!(loopStatus & kStatusOverflow)) {
      loopStatus |= exponent > 0 ? result.multiply(value, power, working, kFlagExtendedRange)
                                 : result.divide(value, power, working, kFlagExtendedRange);
    }
    // For a negative exponent the power is the divisor, so its overflow sends the result to zero
    // instead of infinity.
    if (loopStatus & (kStatusOverflow | kStatusUnderflow)) {
      if (exponent > 0) {
        setInfinity(value.sign_);
        return kStatusOverflowInexact;
      }
      setZero(value.sign_);
      return kStatusUnderflowInexact;
    }
    // Counted again from the actual exponent, since the target above was only an upper estimate.
    std::int64_t kept = toPoint ? std::int64_t(result.exponent_) + precision : precision;
    if (!(loopStatus & kStatusInexact) || guard > kMaximumGuardBits ||
        result.canRound(kept, modeOf(flags), target + guard)) {
      break;
    }
    guard += guard / 2;
  }
  std::uint32_t status = result.round(precision, flags);
  *this = std::move(result);
  // The final rounding sees only the working result, which may fit exactly though it was itself
  // inexact, so that flag is carried over.
  return status | (loopStatus & kStatusInexact);
}

}  // namespace number
