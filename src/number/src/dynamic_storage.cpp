/*
 * Stores big binary floating values and converts, rounds, compares, adds and multiplies them. A
 * finite non-zero value is a fraction in [1/2, 1) held in 32-bit limbs, least significant first
 * with the top bit set, times 2^exponent_. Zero, infinity and NaN have no limbs and differ by
 * reserved exponents. Arithmetic builds a raw result in a temporary, normalizeAndRound brings its
 * leading bit to the top, and implRound then cuts it to precision, checks the exponent range and
 * strips low zero limbs.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "foundation/src/assertions.h"
#include "number/src/limb_kernels.h"
#include "number/src/number.h"
#include "number/src/rounding_flags.h"

namespace number {
namespace {

using Storage = Number::DynamicStorage;

struct ExponentRange {
  std::int64_t minimum;
  std::int64_t maximum;
};

// Six flag bits select the range by halving 2^28 once per step. Field 18 gives 2^10, so exponents
// -1021 to 1024, which are those of a normal double with its fraction in [1/2, 1). Field 63 widens
// the range to 2^29.
ExponentRange exponentRange(std::uint32_t flags) {
  std::uint32_t field = (flags >> 5) & 63;
  std::int64_t range = field == 63 ? (std::int64_t(1) << 29)
                                   : (field <= 28 ? std::int64_t(1) << (28 - field) : 1);
  return {3 - range, range};
}

// guard is the first dropped bit, sticky tells whether a lower one is set, and lastBit is the last
// kept bit. A tie is guard without sticky: under NearestEven 2.5 stays 2 because its last kept bit
// is 0, while 3.5 becomes 4.
bool roundsUp(RoundingMode mode, bool guard, bool sticky, bool lastBit, std::int32_t sign) {
  bool inexact = guard || sticky;
  switch (mode) {
    case RoundingMode::NearestEven:
      return guard && (sticky || lastBit);
    case RoundingMode::TowardZero:
      return false;
    case RoundingMode::TowardMinusInfinity:
      return inexact && sign == 1;
    case RoundingMode::TowardPlusInfinity:
      return inexact && sign == 0;
    case RoundingMode::NearestAway:
    case RoundingMode::Faithful:
      return guard;
    case RoundingMode::AwayFromZero:
      return inexact;
  }
  ZARVANE_UNREACHABLE();
}

}  // namespace

// ---- lifetime and storage --------------------------------------------------------------

Storage::DynamicStorage(DynamicStorage&& other) noexcept
    : limbs_(other.limbs_), exponent_(other.exponent_), limbCount_(other.limbCount_),
      sign_(other.sign_) {
  // The source becomes a positive zero, so it can still be used and destroyed.
  other.limbs_ = nullptr;
  other.limbCount_ = 0;
  other.exponent_ = kZeroExponent;
  other.sign_ = 0;
}

Storage& Storage::operator=(const DynamicStorage& other) {
  set(other);
  return *this;
}

Storage& Storage::operator=(DynamicStorage&& other) noexcept {
  if (this == &other) return *this;
  destroy();
  limbs_ = std::exchange(other.limbs_, nullptr);
  limbCount_ = std::exchange(other.limbCount_, 0);
  exponent_ = std::exchange(other.exponent_, kZeroExponent);
  sign_ = std::exchange(other.sign_, 0);
  return *this;
}

void Storage::set(const DynamicStorage& other) {
  if (this == &other) return;
  cloneLimbs(other.limbs_, other.limbCount_);
  exponent_ = other.exponent_;
  sign_ = other.sign_;
}

// Leaves exponent_ and sign_ alone; whoever calls it to change the value must set both.
void Storage::destroy() {
  delete[] limbs_;
  limbs_ = nullptr;
  limbCount_ = 0;
}

// Keeps the low limbs at their indices and leaves added ones uninitialized, so a caller must fill
// them. Shrinking keeps the allocation, but its size isn't recorded, so growing again allocates
// anew.
void Storage::resizeLimbs(std::uint32_t count) {
  if (count == 0) {
    destroy();
    return;
  }
  if (count > limbCount_) {
    auto* grown = new std::uint32_t[count];
    if (limbCount_ > 0) std::memcpy(grown, limbs_, limbCount_ * sizeof(std::uint32_t));
    delete[] limbs_;
    limbs_ = grown;
  }
  limbCount_ = count;
}

void Storage::cloneLimbs(const std::uint32_t* source, std::uint32_t count) {
  if (count == 0) {
    destroy();
    return;
  }
  if (count > limbCount_ || limbs_ == nullptr) {
    auto* copy = new std::uint32_t[count];
    delete[] limbs_;
    limbs_ = copy;
  }
  std::memcpy(limbs_, source, count * sizeof(std::uint32_t));
  limbCount_ = count;
}

// Returns the 32 bits that start at any bit position, reading zeros outside the limbs. Position 40
// joins the upper 24 bits of limb 1 with the low 8 of limb 2.
std::uint32_t Storage::limbBitsAt(std::int64_t position) const {
  std::int64_t index = floorDivide(position, 32);
  auto shift = static_cast<int>(position - index * 32);
  auto limbAt = [&](std::int64_t i) -> std::uint32_t {
    return i >= 0 && i < std::int64_t(limbCount_) ? limbs_[i] : 0;
  };
  // Without this exit the other limb would be shifted by 32, which is undefined.
  if (shift == 0) return limbAt(index);
  return (limbAt(index) >> shift) | (limbAt(index + 1) << (32 - shift));
}

// Tells whether the bit at position or any bit below it is set, which is the sticky test of
// rounding. Position 35 checks the low 4 bits of limb 1 and all of limb 0.
bool Storage::limbsBitSet(std::int64_t position) const {
  if (position < 0 || limbCount_ == 0) return false;
  std::int64_t index = position / 32;
  if (index >= std::int64_t(limbCount_)) return hasNonZeroLimb(limbs_, limbCount_);
  std::uint32_t bits = static_cast<std::uint32_t>(position % 32);
  std::uint32_t mask = bits == 31 ? 0xffffffffu : ((1u << (bits + 1)) - 1);
  return (limbs_[index] & mask) != 0 || hasNonZeroLimb(limbs_, index);
}

// ---- special values and native conversions --------------------------------------------

void Storage::setZero(std::int32_t sign) {
  destroy();
  exponent_ = kZeroExponent;
  sign_ = sign;
}

void Storage::setInfinity(std::int32_t sign) {
  destroy();
  exponent_ = kInfinityExponent;
  sign_ = sign;
}

void Storage::setNaN() {
  destroy();
  exponent_ = kNaNExponent;
  sign_ = 0;
}

void Storage::setUInt(unsigned long long value) {
  if (value == 0) {
    setZero(0);
    return;
  }
  // The bit length becomes the exponent and the value moves to the top: 5 has 3 bits, so the limb
  // is 0xA0000000, or 0.625, with exponent 3.
  int bits = 64 - std::countl_zero(value);
  sign_ = 0;
  exponent_ = bits;
  if (bits <= 32) {
    resizeLimbs(1);
    limbs_[0] = static_cast<std::uint32_t>(value << (32 - bits));
  } else {
    std::uint64_t mantissa = value << (64 - bits);
    resizeLimbs(2);
    limbs_[0] = static_cast<std::uint32_t>(mantissa);
    limbs_[1] = static_cast<std::uint32_t>(mantissa >> 32);
  }
}

void Storage::setInt(long long value) {
  // Negating as unsigned keeps the smallest long long correct. The sign is written afterwards
  // because setUInt clears it.
  setUInt(value < 0 ? 0 - static_cast<unsigned long long>(value)
                    : static_cast<unsigned long long>(value));
  sign_ = value < 0 ? 1 : 0;
}

void Storage::setDouble(double value) {
  std::int32_t sign = std::signbit(value) ? 1 : 0;
  if (std::isnan(value)) return setNaN();
  if (std::isinf(value)) return setInfinity(sign);
  if (value == 0) return setZero(sign);
  auto bits = std::bit_cast<std::uint64_t>(value);
  auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7ff);
  std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
  std::uint64_t mantissa;
  // A normal double gets its implicit bit back at bit 63. The fraction lies in [1/2, 1) and not in
  // [1, 2), so the exponent offset is 1022: 1.0 has biased 1023 and exponent 1.
  if (biased != 0) {
    mantissa = (std::uint64_t(1) << 63) | (fraction << 11);
    exponent_ = biased - 1022;
  } else {
    // A subnormal has no implicit bit and is shifted up to its first set bit. The smallest,
    // 2^-1074, shifts by 51 and gets exponent -1073.
    mantissa = fraction << 12;
    int shift = std::countl_zero(mantissa);
    mantissa <<= shift;
    exponent_ = -1022 - shift;
  }
  resizeLimbs(2);
  limbs_[0] = static_cast<std::uint32_t>(mantissa);
  limbs_[1] = static_cast<std::uint32_t>(mantissa >> 32);
  sign_ = sign;
}

double Storage::toNearestDouble() const {
  if (isNaN()) return std::nan("");
  if (isInfinity()) return sign_ ? -HUGE_VAL : HUGE_VAL;
  if (isZero()) return sign_ ? -0.0 : 0.0;
  DynamicStorage rounded(*this);
  rounded.round(53, 0);
  if (rounded.isInfinity()) return sign_ ? -HUGE_VAL : HUGE_VAL;
  std::int64_t bits = std::int64_t(rounded.limbCount_) * 32;
  // Rounding left at most 53 significant bits, so the cast to double is exact. With a single limb
  // the low half starts at position -32 and reads as zero.
  std::uint64_t mantissa =
      (std::uint64_t(rounded.limbBitsAt(bits - 32)) << 32) | rounded.limbBitsAt(bits - 64);
  double magnitude = std::ldexp(static_cast<double>(mantissa), rounded.exponent_ - 64);
  return sign_ ? -magnitude : magnitude;
}

bool Storage::isInteger() const {
  if (!isFinite()) return false;
  if (isZero()) return true;
  if (exponent_ <= 0) return false;
  // The bits below the binary point must all be clear. For 2.5 the limb is 0xA0000000 with
  // exponent 2, so 30 fraction bits remain and bit 29 is set. With a large exponent the count is
  // negative and the test finds nothing.
  std::int64_t fractionBits = std::int64_t(limbCount_) * 32 - exponent_;
  return !limbsBitSet(fractionBits - 1);
}

// ---- rounding --------------------------------------------------------------------------

std::uint32_t Storage::setOverflow(std::int32_t sign, std::uint32_t precision, std::uint32_t flags) {
  RoundingMode mode = modeOf(flags);
  // Modes that may not move away from zero for this sign stop at the largest finite value.
  bool toInfinity = precision == kInfinitePrecision || mode == RoundingMode::NearestEven ||
                    mode == RoundingMode::NearestAway || mode == RoundingMode::AwayFromZero ||
                    (mode == RoundingMode::TowardMinusInfinity && sign == 1) ||
                    (mode == RoundingMode::TowardPlusInfinity && sign == 0);
  if (toInfinity) {
    setInfinity(sign);
  } else {
    std::uint32_t count = (precision + 31) / 32;
    resizeLimbs(count);
    std::fill_n(limbs_, count, 0xffffffffu);
    // Sets exactly precision one bits: for 53 bits in two limbs the low 11 are cleared.
    limbs_[0] = 0xffffffffu << (count * 32 - precision);
    exponent_ = static_cast<std::int32_t>(exponentRange(flags).maximum);
    sign_ = sign;
  }
  return kStatusOverflowInexact;
}

// Expects the top bit to be set, and adds its own flags to the status passed in. The order
// matters: the rounding carry can raise the exponent, so the range is checked after it.
std::uint32_t Storage::implRound(std::uint32_t precision, std::uint32_t flags, std::uint32_t length,
                                 std::uint32_t status) {
  if (length < limbCount_) {
    std::memmove(limbs_, limbs_ + (limbCount_ - length), length * sizeof(std::uint32_t));
    limbCount_ = length;
  }
  RoundingMode mode = modeOf(flags);
  std::int64_t totalBits = std::int64_t(limbCount_) * 32;
  std::int64_t exponent = exponent_;
  if (precision != kInfinitePrecision) {
    // Rounding to the point turns a place after the binary point into a count of significant bits:
    // 2.5 has exponent 2, so precision 0 keeps 2 bits.
    std::int64_t kept = (flags & kFlagRoundToPoint) ? exponent + precision : std::int64_t(precision);
    if (kept <= 0) {
      // The rounding position lies at or above the leading bit.
      bool guard = kept == 0;
      bool sticky = mode == RoundingMode::Faithful || kept < 0 ||
                    limbsBitSet(totalBits - 2);
      status |= kStatusUnderflowInexact;
      if (!roundsUp(mode, guard, sticky, false, sign_)) {
        setZero(sign_);
        return status;
      }
      // The result is one unit of the rounding position, whatever the old magnitude: rounding 0.25
      // up to an integer has exponent -1 and kept -1, so the new exponent is 1 and the value 1.
      resizeLimbs(1);
      limbs_[0] = 0x80000000u;
      exponent = exponent + 1 - kept;
      totalBits = 32;
    } else if (kept < totalBits) {
      // Bit index of the last kept bit. With 64 bits and 53 kept it is 11, the guard is bit 10,
      // and bits 9 and below are sticky.
      std::int64_t unitPosition = totalBits - kept;
      bool guard = limbBitAt(limbs_, limbCount_, unitPosition - 1) != 0;
      bool sticky = mode == RoundingMode::Faithful || limbsBitSet(unitPosition - 2);
      bool lastBit = limbBitAt(limbs_, limbCount_, unitPosition) != 0;
      if (guard || sticky) status |= kStatusInexact;
      std::int64_t unitLimb = unitPosition / 32;
      if (roundsUp(mode, guard, sticky, lastBit, sign_)) {
        std::uint32_t carry = limbAddUInt(limbs_ + unitLimb, 1u << (unitPosition % 32),
                                          limbCount_ - unitLimb);
        // A carry out of the top means the kept bits were all ones and are now zero, so a 1 is
        // shifted in at the top and the exponent grows.
        if (carry) {
          limbShiftR(limbs_, limbs_, limbCount_, 1, 1);
          ++exponent;
        }
      }
      std::fill_n(limbs_, unitLimb, 0u);
      limbs_[unitLimb] &= ~((1u << (unitPosition % 32)) - 1);
    }
  }
  ExponentRange range = exponentRange(flags);
  // Too small a value becomes zero in each rounding mode, keeping its sign.
  if (exponent < range.minimum) {
    setZero(sign_);
    return status | kStatusUnderflowInexact;
  }
  if (exponent > range.maximum) return setOverflow(sign_, precision, flags);
  exponent_ = static_cast<std::int32_t>(exponent);
  // Low zero limbs add nothing to the value, and removing them makes limb counts comparable for
  // hash. The loop ends before the top limb, which is non-zero.
  std::uint32_t zeros = 0;
  while (zeros < limbCount_ && limbs_[zeros] == 0) ++zeros;
  if (zeros > 0) {
    std::memmove(limbs_, limbs_ + zeros, (limbCount_ - zeros) * sizeof(std::uint32_t));
    limbCount_ -= zeros;
  }
  return status;
}

std::uint32_t Storage::round(std::uint32_t precision, std::uint32_t flags) {
  if (limbCount_ == 0) return 0;
  return implRound(precision, flags, limbCount_, 0);
}

std::uint32_t Storage::roundToInt(RoundingMode mode) {
  return round(0, static_cast<std::uint32_t>(mode) | kFlagRoundToPoint);
}

std::uint32_t Storage::normalizeAndRound(std::uint32_t precision, std::uint32_t flags) {
  std::uint32_t top = limbCount_;
  while (top > 0 && limbs_[top - 1] == 0) --top;
  if (top == 0) {
    setZero(sign_);
    return 0;
  }
  // Each empty limb dropped from the top lowers the exponent by 32, and the bit shift below lowers
  // it further, so the value is unchanged.
  std::int64_t exponent = std::int64_t(exponent_) - std::int64_t(limbCount_ - top) * 32;
  limbCount_ = top;
  int shift = std::countl_zero(limbs_[top - 1]);
  if (shift > 0) {
    limbShiftL(limbs_, limbs_, top, shift, 0);
    exponent -= shift;
  }
  // The clamp lets the exponent fit 32 bits while staying outside even the widest range, so
  // implRound still reports overflow or underflow.
  ExponentRange extended = exponentRange(kFlagExtendedRange);
  exponent_ = static_cast<std::int32_t>(std::clamp(exponent, extended.minimum - 64,
                                                   extended.maximum + 64));
  return implRound(precision, flags, limbCount_, 0);
}

// Tells whether a value correct to about k bits rounds to precision bits the same way as the exact
// one. That fails when the bits after the rounding position sit right at a boundary. With
// precision 4, k 8 and a nearest mode, bits 5 to 8 of 1000 or 0111 return false, while 1010
// returns true.
bool Storage::canRound(std::int64_t precision, RoundingMode mode, std::int64_t k) const {
  if (!isFinite()) return false;
  if (mode == RoundingMode::Faithful) return k > precision;
  if (isZero() || k < precision + 2) return false;
  std::int64_t totalBits = std::int64_t(limbCount_) * 32;
  auto bitFromTop = [&](std::int64_t index) {  // 1 = the leading bit
    return limbBitAt(limbs_, limbCount_, totalBits - index);
  };
  std::uint32_t reference = bitFromTop(precision + 1);
  // Directed modes have their boundary at all zeros or all ones. In the nearest modes it is the
  // midpoint, where the first bit differs from the rest, hence the flip.
  if (mode == RoundingMode::NearestEven || mode == RoundingMode::NearestAway) reference ^= 1;
  for (std::int64_t index = precision + 2; index <= k; ++index) {
    if (bitFromTop(index) != reference) return true;
  }
  return false;
}

// ---- comparison and hash ---------------------------------------------------------------

int Storage::compareAbs(const DynamicStorage& other) const {
  // The leading bit is set in both, so a larger exponent means a larger magnitude. addInternal
  // also needs the reserved exponents to rank zero lowest and NaN above infinity.
  if (exponent_ != other.exponent_) return exponent_ < other.exponent_ ? -1 : 1;
  std::uint32_t count = std::max(limbCount_, other.limbCount_);
  for (std::uint32_t i = 1; i <= count; ++i) {
    // Limbs are matched from the top, and a missing low limb counts as zero, so different limb
    // counts can still compare equal.
    std::uint32_t mine = i <= limbCount_ ? limbs_[limbCount_ - i] : 0;
    std::uint32_t theirs = i <= other.limbCount_ ? other.limbs_[other.limbCount_ - i] : 0;
    if (mine != theirs) return mine < theirs ? -1 : 1;
  }
  return 0;
}

int Storage::compare(const DynamicStorage& other) const {
  // 2 marks an unordered pair, so callers can't test only for a non-zero result.
  if (isNaN() || other.isNaN()) return 2;
  if (sign_ != other.sign_) {
    if (isZero() && other.isZero()) return 0;
    return sign_ ? -1 : 1;
  }
  int magnitude = compareAbs(other);
  return sign_ ? -magnitude : magnitude;
}

// The limb count and each limb take part, so equal values hash alike only when low zero limbs are
// stripped, as implRound leaves them.
std::uint64_t Storage::hash() const {
  std::uint64_t seed = 0;
  auto combine = [&seed](std::uint64_t value) {
    seed ^= value + 0x9e3779b9 + (seed << 6) + (seed >> 2);
  };
  combine(static_cast<std::uint64_t>(static_cast<std::int64_t>(sign_)));
  combine(static_cast<std::uint64_t>(static_cast<std::int64_t>(exponent_)));
  combine(limbCount_);
  for (std::uint32_t i = 0; i < limbCount_; ++i) combine(limbs_[i]);
  return seed;
}

// ---- addition and subtraction ----------------------------------------------------------

std::uint32_t Storage::add(const DynamicStorage& a, const DynamicStorage& b, std::uint32_t precision,
                           std::uint32_t flags) {
  return addInternal(a, b, precision, flags, 0);
}

std::uint32_t Storage::subtract(const DynamicStorage& a, const DynamicStorage& b,
                                std::uint32_t precision, std::uint32_t flags) {
  return addInternal(a, b, precision, flags, 1);
}

std::uint32_t Storage::addInternal(const DynamicStorage& a, const DynamicStorage& b,
                                   std::uint32_t precision, std::uint32_t flags,
                                   std::uint32_t negateB) {
  // Subtraction is addition with b's sign flipped; what matters afterwards is whether the
  // effective signs differ.
  std::int32_t signB = b.sign_ ^ static_cast<std::int32_t>(negateB);
  bool subtraction = a.sign_ != signB;
  int order = a.compareAbs(b);
  // x has the larger magnitude, so the limb subtraction can't go negative and the result takes x's
  // sign.
  const DynamicStorage& x = order < 0 ? b : a;
  const DynamicStorage& y = order < 0 ? a : b;
  std::int32_t sign = order < 0 ? signB : a.sign_;
  DynamicStorage result;
  // Exact cancellation gives +0, or -0 when rounding toward minus infinity. Infinities are left
  // for the invalid case below.
  if (order == 0 && subtraction && a.isFinite()) {
    result.setZero(modeOf(flags) == RoundingMode::TowardMinusInfinity ? 1 : 0);
    *this = std::move(result);
    return 0;
  }
  if (x.limbCount_ == 0 || y.limbCount_ == 0) {
    // NaN ranks highest, so testing x is enough to find one in either operand.
    if (x.isNaN()) {
      setNaN();
      return 0;
    }
    if (x.isInfinity()) {
      if (y.isInfinity() && subtraction) {
        setNaN();
        return kStatusInvalid;
      }
      setInfinity(sign);
      return 0;
    }
    result.set(x);
    result.sign_ = sign;
    std::uint32_t status = result.normalizeAndRound(precision, flags);
    *this = std::move(result);
    return status;
  }

  std::int64_t distance = std::int64_t(x.exponent_) - y.exponent_;
  std::int64_t working = std::max<std::int64_t>(x.limbCount_, limbsFor(precision) + 1);
  result.sign_ = sign;
  // Aligning a far smaller y would need limbs in proportion to the distance. Infinite precision
  // can't take this shortcut, since there each bit of y counts.
  if (precision != kInfinitePrecision && distance > 32 * (working + 1)) {
    // y lies wholly below the rounding position: only its sign of contribution counts.
    result.resizeLimbs(static_cast<std::uint32_t>(working + 1));
    std::fill_n(result.limbs_, working + 1, 0u);
    std::copy_n(x.limbs_, x.limbCount_, result.limbs_ + (working + 1 - x.limbCount_));
    // x fills at most working limbs, so the lowest limb is free. Moving it by one unit stands for
    // y and steers the rounding to the correct side.
    if (subtraction) {
      limbSubtractUInt(result.limbs_, 1, working + 1);
    } else {
      result.limbs_[0] = 1;
    }
    result.exponent_ = x.exponent_;
  } else {
    std::int64_t total =
        std::max<std::int64_t>(x.limbCount_, y.limbCount_ + (distance + 31) / 32) + 1;
    std::vector<std::uint32_t> aligned(static_cast<std::size_t>(total) + 1, 0);
    // Bit index where y's lowest bit lands once x's top is at bit 32 * total. With one limb each
    // and distance 40, total is 4 and lowBit 56, so y goes to limb 1 and shifts by 24.
    std::int64_t lowBit = 32 * total - distance - 32 * std::int64_t(y.limbCount_);
    std::int64_t offset = lowBit / 32;
    int shift = static_cast<int>(lowBit % 32);
    std::copy_n(y.limbs_, y.limbCount_, aligned.begin() + offset);
    if (shift > 0) {
      aligned[static_cast<std::size_t>(offset + y.limbCount_)] =
          limbShiftL(aligned.data() + offset, aligned.data() + offset, y.limbCount_, shift, 0);
    }
    result.resizeLimbs(static_cast<std::uint32_t>(total + 1));
    std::fill_n(result.limbs_, total + 1, 0u);
    std::copy_n(x.limbs_, x.limbCount_, result.limbs_ + (total - x.limbCount_));
    if (subtraction) {
      limbSubtract(result.limbs_, result.limbs_, aligned.data(), total, 0);
    } else {
      result.limbs_[total] = limbAdd(result.limbs_, result.limbs_, aligned.data(), total, 0);
    }
    // The extra top limb takes the carry of an addition and is counted here as 32 bits;
    // normalizing removes them if it stayed zero.
    result.exponent_ = x.exponent_ + 32;
  }
  std::uint32_t status = result.normalizeAndRound(precision, flags);
  *this = std::move(result);
  return status;
}

// ---- multiplication ------------------------------------------------------------------

std::uint32_t Storage::multiply(const DynamicStorage& a, const DynamicStorage& b,
                                std::uint32_t precision, std::uint32_t flags) {
  // The sign also applies to zeros and infinities: -2 times 0 is -0.
  std::int32_t sign = a.sign_ ^ b.sign_;
  if (a.limbCount_ == 0 || b.limbCount_ == 0) {
    if (a.isNaN() || b.isNaN()) {
      setNaN();
      return 0;
    }
    if ((a.isInfinity() && b.isZero()) || (a.isZero() && b.isInfinity())) {
      setNaN();
      return kStatusInvalid;
    }
    if (a.isInfinity() || b.isInfinity()) {
      setInfinity(sign);
    } else {
      setZero(sign);
    }
    return 0;
  }
  // A temporary allows the destination to be an operand, as when powerUInt squares in place.
  DynamicStorage result;
  result.resizeLimbs(a.limbCount_ + b.limbCount_);
  limbMultiply(result.limbs_, a.limbs_, a.limbCount_, b.limbs_, b.limbCount_);
  // Two fractions in [1/2, 1) multiply to at least 1/4, so normalizing shifts by at most one bit.
  // 3 * 3 is 0.75 * 0.75 = 0.5625 with exponent 4, which is 9.
  result.exponent_ = a.exponent_ + b.exponent_;
  result.sign_ = sign;
  std::uint32_t status = result.normalizeAndRound(precision, flags);
  *this = std::move(result);
  return status;
}
}  // namespace number
