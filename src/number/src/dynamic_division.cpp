/*
 * Divides and takes square roots with integer limb arithmetic on top-aligned mantissas. Each
 * operation settles zeros, infinities and NaN first, then computes a truncated result at least as
 * wide as the precision asks. What was cut off, a remainder or unread limbs, is folded into the
 * lowest bit, so the closing normalizeAndRound still sees an inexact result.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/src/assertions.h"
#include "number/src/limb_kernels.h"
#include "number/src/number.h"
#include "number/src/rounding_flags.h"

// Division and square root of big values.
namespace number {

using Storage = Number::DynamicStorage;

std::uint32_t Storage::divide(const DynamicStorage& a, const DynamicStorage& b,
                              std::uint32_t precision, std::uint32_t flags) {
  // implDivide resizes its own limbs before it reads the divisor's, so a destination that is also
  // an operand needs a temporary.
  if (this == &a || this == &b) {
    DynamicStorage result;
    std::uint32_t status = result.implDivide(a, b, precision, flags);
    *this = std::move(result);
    return status;
  }
  return implDivide(a, b, precision, flags);
}

std::uint32_t Storage::implDivide(const DynamicStorage& a, const DynamicStorage& b,
                                  std::uint32_t precision, std::uint32_t flags) {
  ZARVANE_PRECONDITION(precision != kInfinitePrecision);
  std::int32_t sign = a.sign_ ^ b.sign_;
  if (a.limbCount_ == 0 || b.limbCount_ == 0) {
    if (a.isNaN() || b.isNaN()) {
      setNaN();
      return 0;
    }
    if ((a.isInfinity() && b.isInfinity()) || (a.isZero() && b.isZero())) {
      setNaN();
      return kStatusInvalid;
    }
    if (a.isInfinity()) {
      setInfinity(sign);
      return 0;
    }
    if (b.isInfinity() || a.isZero()) {
      setZero(sign);
      return 0;
    }
    setInfinity(sign);
    return kStatusDivideByZero;
  }
  std::int64_t n = std::max<std::int64_t>(a.limbCount_, limbsFor(precision));
  std::int64_t nb = b.limbCount_;
  std::vector<std::uint32_t> dividend(static_cast<std::size_t>(n + nb), 0);
  std::copy_n(a.limbs_, a.limbCount_, dividend.end() - a.limbCount_);
  resizeLimbs(static_cast<std::uint32_t>(n + 1));
  limbDivNorm(limbs_, dividend.data(), n + nb, b.limbs_, nb);
  if (hasNonZeroLimb(dividend.data(), nb)) limbs_[0] |= 1;
  // The quotient carries one extra limb on top, hence the 32. For 1 / 1 that limb is 1 and the
  // exponent 32; normalizing shifts by 31 and leaves exponent 1.
  exponent_ = a.exponent_ - b.exponent_ + 32;
  sign_ = sign;
  return normalizeAndRound(precision, flags);
}

std::uint32_t Storage::sqrt(const DynamicStorage& a, std::uint32_t precision, std::uint32_t flags) {
  if (a.isNaN()) {
    setNaN();
    return 0;
  }
  // Negative zero passes this test and is returned unchanged below; negative infinity is invalid.
  if (a.sign_ == 1 && !a.isZero()) {
    setNaN();
    return kStatusInvalid;
  }
  if (a.limbCount_ == 0) {
    set(a);
    return 0;
  }
  // A root has half the limbs of its radicand. k limbs hold at least precision + 2 bits: precision
  // 53 gives 2 limbs and a radicand of 4.
  std::int64_t k = (2 * (std::int64_t(precision) + 2) + 63) / 64;
  std::vector<std::uint32_t> radicand(static_cast<std::size_t>(2 * k), 0);
  std::int64_t placed = std::min<std::int64_t>(a.limbCount_, 2 * k);
  std::copy_n(a.limbs_ + (a.limbCount_ - placed), placed, radicand.end() - placed);
  bool sticky = hasNonZeroLimb(a.limbs_, a.limbCount_ - placed);
  // Halving needs an even exponent, so an odd one goes up by one and the mantissa moves down a
  // bit. For 4, exponent 3 acts as 4 and the root gets exponent 2.
  if (a.exponent_ % 2 != 0) {
    sticky |= limbShiftR(radicand.data(), radicand.data(), 2 * k, 1, 0) != 0;
  }
  DynamicStorage result;
  result.resizeLimbs(static_cast<std::uint32_t>(k));
  std::vector<std::uint32_t> remainder(static_cast<std::size_t>(k + 1));
  limbSqrtRem(result.limbs_, remainder.data(), radicand.data(), k);
  if (sticky || hasNonZeroLimb(remainder.data(), k + 1)) result.limbs_[0] |= 1;
  result.sign_ = 0;
  result.exponent_ = static_cast<std::int32_t>(floorDivide(std::int64_t(a.exponent_) + 1, 2));
  std::uint32_t status = result.normalizeAndRound(precision, flags);
  *this = std::move(result);
  return status;
}

}  // namespace number
