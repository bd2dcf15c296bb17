/*
 * Implements arithmetic on arrays of 32-bit limbs, using 64-bit intermediates so that no carry is
 * lost. The add, subtract and multiply loops pass a carry or borrow from limb to limb, and the
 * division and root routines are built from them. limbDivNorm picks the division method: a
 * single-limb loop, schoolbook division, or a reciprocal estimate that is corrected afterwards.
 * The divisor must be normalised first, as the quotient estimates rely on its top bit.
 */
#include "number/src/limb_kernels.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/src/assertions.h"

namespace number {
namespace {

using Wide = std::uint64_t;
constexpr int kLargeDivisionLimbs = 50;

Limb low(Wide value) { return static_cast<Limb>(value); }
Limb high(Wide value) { return static_cast<Limb>(value >> 32); }

// Schoolbook long division; the caller has ruled out the reciprocal method.
void limbDivNormSchoolbook(Limb* q, Limb* a, std::int64_t na, const Limb* b, std::int64_t nb) {
  std::int64_t m = na - nb;
  Limb top = b[nb - 1];
  // Building the reciprocal takes one 64-bit division and then replaces one per quotient limb, so
  // short quotients divide directly.
  Limb reciprocal = m >= 3 ? udiv1NormInit(top) : 0;
  Limb* window = a + m;
  // With the top bit of b set, the top nb limbs of a are below 2b, so the leading quotient limb is
  // 0 or 1. This step also leaves the window below b, which the loop relies on.
  if (limbCompare(window, b, nb) >= 0) {
    limbSubtract(window, window, b, nb, 0);
    q[m] = 1;
  } else {
    q[m] = 0;
  }
  for (std::int64_t i = m - 1; i >= 0; --i) {
    Limb* part = a + i;
    Limb a1 = part[nb];
    Limb estimate;
    // With the window below b, a1 is at most top. When they are equal the two-limb quotient would
    // not fit in 32 bits, so the estimate is capped; udiv1Norm also needs a1 below its divisor.
    if (a1 >= top) {
      estimate = 0xffffffffu;
    } else if (m >= 3) {
      Limb unused;
      estimate = udiv1Norm(&unused, a1, part[nb - 1], top, reciprocal);
    } else {
      estimate = static_cast<Limb>(((Wide(a1) << 32) | part[nb - 1]) / top);
    }
    // Signed 64 bits, so that a borrow larger than a1 shows as a negative top limb, the sign that
    // estimate * b was too large.
    std::int64_t topLimb = std::int64_t(a1) - limbSubtractMultiply(part, b, nb, estimate);
    // The estimate is at most two too large: add back while the remainder is negative.
    while (topLimb < 0) {
      --estimate;
      topLimb += limbAdd(part, part, b, nb, 0);
    }
    part[nb] = low(Wide(topLimb));
    q[i] = estimate;
  }
}

}  // namespace

Limb limbAdd(Limb* r, const Limb* a, const Limb* b, std::int64_t n, Limb carry) {
  for (std::int64_t i = 0; i < n; ++i) {
    Wide sum = Wide(a[i]) + b[i] + carry;
    r[i] = low(sum);
    carry = high(sum);
  }
  return carry;
}

Limb limbAddUInt(Limb* r, Limb v, std::int64_t n) {
  for (std::int64_t i = 0; i < n && v != 0; ++i) {
    Wide sum = Wide(r[i]) + v;
    r[i] = low(sum);
    v = high(sum);
  }
  return v;
}

Limb limbSubtract(Limb* r, const Limb* a, const Limb* b, std::int64_t n, Limb borrow) {
  for (std::int64_t i = 0; i < n; ++i) {
    Wide difference = Wide(a[i]) - b[i] - borrow;
    r[i] = low(difference);
    // A negative difference wraps and sets all high bits, so the lowest of them is the borrow.
    borrow = high(difference) & 1;
  }
  return borrow;
}

// Computes 0 - a - borrow, the two's complement; with no borrow coming in, the returned borrow is
// 1 exactly when a is non-zero.
Limb limbNegate(Limb* r, const Limb* a, std::int64_t n, Limb borrow) {
  for (std::int64_t i = 0; i < n; ++i) {
    Wide difference = Wide(0) - a[i] - borrow;
    r[i] = low(difference);
    borrow = high(difference) & 1;
  }
  return borrow;
}

Limb limbSubtractUInt(Limb* r, Limb v, std::int64_t n) {
  for (std::int64_t i = 0; i < n && v != 0; ++i) {
    Wide difference = Wide(r[i]) - v;
    r[i] = low(difference);
    v = high(difference) & 1;
  }
  return v;
}

Limb limbMultiplyAdd(Limb* r, const Limb* a, std::int64_t n, Limb m, Limb c) {
  for (std::int64_t i = 0; i < n; ++i) {
    // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is 2^64 - 2^32.
    Wide product = Wide(a[i]) * m + c;
    r[i] = low(product);
    c = high(product);
  }
  return c;
}

Limb limbAddMultiply(Limb* r, const Limb* a, std::int64_t n, Limb m) {
  Limb carry = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    // Even with both additions the largest sum is (2^32 - 1)^2 + 2(2^32 - 1) = 2^64 - 1, which
    // just fits.
    Wide sum = Wide(a[i]) * m + r[i] + carry;
    r[i] = low(sum);
    carry = high(sum);
  }
  return carry;
}

Limb limbSubtractMultiply(Limb* r, const Limb* a, std::int64_t n, Limb m) {
  Limb borrow = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    Wide product = Wide(a[i]) * m + borrow;
    Limb part = low(product);
    // Must compare before r[i] changes. Adding 1 cannot overflow: the high half reaches 2^32 - 1
    // only when the low half is 0, and then nothing is borrowed here.
    borrow = high(product) + (r[i] < part ? 1 : 0);
    r[i] -= part;
  }
  return borrow;
}

void limbMultiply(Limb* r, const Limb* a, std::int64_t na, const Limb* b, std::int64_t nb) {
  std::memset(r, 0, sizeof(Limb) * static_cast<std::size_t>(na + nb));
  // Row i reaches up to limb i + nb - 1, so limb i + nb is still untouched and takes the carry by
  // plain assignment.
  for (std::int64_t i = 0; i < na; ++i) r[i + nb] = limbAddMultiply(r + i, b, nb, a[i]);
}

int limbCompare(const Limb* a, const Limb* b, std::int64_t n) {
  for (std::int64_t i = n - 1; i >= 0; --i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

Limb limbShiftR(Limb* r, const Limb* a, std::int64_t n, int shift, Limb high) {
  // A shift of 0 would shift by 32 here, which is undefined for a 32-bit limb; callers must skip
  // it.
  Limb out = n > 0 ? a[0] << (32 - shift) : 0;
  for (std::int64_t i = 0; i < n; ++i) {
    Limb above = i + 1 < n ? a[i + 1] : high;
    r[i] = (a[i] >> shift) | (above << (32 - shift));
  }
  return out;
}

Limb limbShiftL(Limb* r, const Limb* a, std::int64_t n, int shift, Limb low) {
  Limb out = n > 0 ? a[n - 1] >> (32 - shift) : 0;
  // Runs from the top down so that r may be a: each limb is read as the lower neighbour before it
  // is overwritten.
  for (std::int64_t i = n - 1; i >= 0; --i) {
    Limb below = i > 0 ? a[i - 1] : low;
    r[i] = (a[i] << shift) | (below >> (32 - shift));
  }
  return out;
}

bool hasNonZeroLimb(const Limb* a, std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) {
    if (a[i] != 0) return true;
  }
  return false;
}

Limb limbBitAt(const Limb* a, std::int64_t n, std::int64_t position) {
  // Positions outside the array read as zero bits.
  if (position < 0 || position >= n * 32) return 0;
  return (a[position / 32] >> (position % 32)) & 1;
}

// Largest power of the radix that fits in one limb: for 10 the loop stops at 10^9, as 10^10
// exceeds 2^32 - 1.
Limb limbRadix(int radix) {
  // Digits per limb below 2 only for radices above 2^16, which nothing uses.
  Limb power = 1;
  while (Wide(power) * Limb(radix) <= 0xffffffffu) power *= Limb(radix);
  return power;
}

Limb udiv1NormInit(Limb d) {
  if (d == 0) return 0;
  // Gives floor((2^64 - 1) / d) - 2^32, which fits a limb because d is at least 2^31: for d =
  // 0xc0000000 it is 0x55555555.
  return low(~Wide(0) / d - (Wide(1) << 32));
}

// Needs a1 < d. The reciprocal gives a quotient guess that the two tests below correct. With d =
// 0xc0000000, a1 = 1 and a0 = 0, q is 0x155555555, so q1 starts at 2 and r wraps to 0x80000000;
// that exceeds q0, so q1 drops to 1 and r becomes 0x40000000.
Limb udiv1Norm(Limb* remainder, Limb a1, Limb a0, Limb d, Limb reciprocal) {
  Wide q = Wide(reciprocal) * a1 + ((Wide(a1) << 32) | a0);
  Limb q1 = high(q) + 1;
  Limb q0 = low(q);
  Limb r = a0 - q1 * d;
  if (r > q0) {
    --q1;
    r += d;
  }
  if (r >= d) {
    ++q1;
    r -= d;
  }
  *remainder = r;
  return q1;
}

// r must be below d on entry, or the first quotient limb would not fit. Each step's remainder is
// below d again, which keeps this true down the array.
Limb limbDiv1Norm(Limb* q, const Limb* a, std::int64_t n, Limb d, Limb r) {
  if (n >= 3) {
    Limb reciprocal = udiv1NormInit(d);
    for (std::int64_t i = n - 1; i >= 0; --i) q[i] = udiv1Norm(&r, r, a[i], d, reciprocal);
  } else {
    for (std::int64_t i = n - 1; i >= 0; --i) {
      Wide dividend = (Wide(r) << 32) | a[i];
      q[i] = low(dividend / d);
      r = low(dividend % d);
    }
  }
  return r;
}

void limbDivNorm(Limb* q, Limb* a, std::int64_t na, const Limb* b, std::int64_t nb) {
  ZARVANE_PRECONDITION(nb >= 1 && na >= nb && (b[nb - 1] >> 31) == 1);
  if (nb == 1) {
    a[0] = limbDiv1Norm(q, a, na, b[0], 0);
    return;
  }
  // The smaller of quotient and divisor decides: 200 limbs by 60 gives min(140, 60) = 60 and takes
  // the reciprocal route, 200 by 180 gives 20 and stays with schoolbook.
  if (std::min(na - nb, nb) >= kLargeDivisionLimbs) {
    limbDivNormLarge(q, a, na, b, nb);
  } else {
    limbDivNormSchoolbook(q, a, na, b, nb);
  }
}

void limbRecip(Limb* r, const Limb* a, std::int64_t n) {
  // floor(2^(64n) / a), less one when exact; a schoolbook division keeps it exact.
  std::vector<Limb> dividend(static_cast<std::size_t>(2 * n + 1), 0);
  dividend[static_cast<std::size_t>(2 * n)] = 1;
  std::vector<Limb> quotient(static_cast<std::size_t>(n + 2), 0);
  limbDivNormSchoolbook(quotient.data(), dividend.data(), 2 * n + 1, a, n);
  // An exact quotient is lowered by one so that a * r stays strictly below 2^(64n): for n = 1 and
  // a = 2^31 the quotient 2^33 becomes 2^33 - 1.
  if (!hasNonZeroLimb(dividend.data(), n)) limbSubtractUInt(quotient.data(), 1, n + 2);
  std::copy_n(quotient.begin(), n + 1, r);
}

void limbDivNormLarge(Limb* q, Limb* a, std::int64_t na, const Limb* b, std::int64_t nb) {
  std::int64_t m = na - nb;
  std::int64_t k = m < nb ? m + 1 : m;
  auto size = [](std::int64_t n) { return static_cast<std::size_t>(n); };
  std::vector<Limb> divisor(size(k), 0);
  std::vector<Limb> reciprocal(size(k + 1), 0);
  if (k >= nb) {
    std::copy_n(b, nb, divisor.begin() + (k - nb));
  } else {
    std::copy_n(b + (nb - k), k, divisor.begin());
  }
  // When only the top k limbs of b are used they are rounded up to cover the dropped ones. If all
  // of them were 0xffffffff the carry runs out of the top, leaving zeros that limbRecip could not
  // divide by.
  bool exactPower = k < nb && limbAddUInt(divisor.data(), 1, k) != 0;
  if (exactPower) {
    reciprocal[size(k)] = 1;  // the divisor became 2^(32k)
  } else {
    limbRecip(reciprocal.data(), divisor.data(), k);
  }
  std::vector<Limb> product(size(2 * k + 2));
  limbMultiply(product.data(), reciprocal.data(), k + 1, a + (na - k - 1), k + 1);
  // The product is the quotient scaled by 2^(32 (2k + 2 - (m + 1))).
  std::int64_t scale = 2 * k + 2 - (m + 1);
  std::copy_n(product.begin() + scale, m + 1, q);

  std::vector<Limb> estimateTimesB(size(m + 1 + nb));
  limbMultiply(estimateTimesB.data(), q, m + 1, b, nb);
  // The remainder is worked out modulo 2^(32(nb + 1)). The estimate is close enough that one limb
  // above b is sufficient, and its top bit then tells the sign.
  std::vector<Limb> remainder(a, a + nb + 1);
  limbSubtract(remainder.data(), remainder.data(), estimateTimesB.data(), nb + 1, 0);
  std::vector<Limb> wideB(b, b + nb);
  wideB.push_back(0);
  while (remainder[size(nb)] >> 31) {  // negative: the estimate was too large
    limbAdd(remainder.data(), remainder.data(), wideB.data(), nb + 1, 0);
    limbSubtractUInt(q, 1, m + 1);
  }
  // Each correction moves quotient and remainder together, so a = q * b + remainder keeps holding
  // until the remainder is in [0, b).
  while (limbCompare(remainder.data(), wideB.data(), nb + 1) >= 0) {
    limbSubtract(remainder.data(), remainder.data(), wideB.data(), nb + 1, 0);
    limbAddUInt(q, 1, m + 1);
  }
  std::copy_n(remainder.begin(), nb, a);
}

void limbSqrtRem(Limb* s, Limb* remainder, const Limb* a, std::int64_t n) {
  // Restoring square root, two bits of the radicand per step.
  auto size = static_cast<std::size_t>(n + 1);
  // One limb more than the root needs, because trial is 4 * root + 1 and can pass n limbs.
  std::vector<Limb> root(size, 0), rest(size, 0), trial(size, 0);
  for (std::int64_t bit = 64 * n - 2; bit >= 0; bit -= 2) {
    limbShiftL(rest.data(), rest.data(), n + 1, 2, 0);
    rest[0] |= (limbBitAt(a, 2 * n, bit + 1) << 1) | limbBitAt(a, 2 * n, bit);
    limbShiftL(trial.data(), root.data(), n + 1, 2, 0);
    trial[0] |= 1;
    limbShiftL(root.data(), root.data(), n + 1, 1, 0);
    // Setting the next root bit adds (2s + 1)^2 - (2s)^2 = 4s + 1 to the square, so the bit is
    // taken when the rest covers that. For 10, bits 10 10: rest 2 against 1 leaves 1 with root 1,
    // then rest 6 against 5 leaves 1 with root 3, and 3^2 + 1 = 10.
    if (limbCompare(rest.data(), trial.data(), n + 1) >= 0) {
      limbSubtract(rest.data(), rest.data(), trial.data(), n + 1, 0);
      root[0] |= 1;
    }
  }
  std::copy_n(root.begin(), n, s);
  std::copy(rest.begin(), rest.end(), remainder);
}

}  // namespace number
