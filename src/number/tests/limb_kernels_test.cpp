/*
 * Checks the low-level routines on arrays of 32-bit limbs, stored lowest first. Carries, shifts,
 * reciprocals and roots are compared with small values worked out by hand, while division is
 * checked by multiplying back and by running two routines on the same input. Sizes are passed as
 * limb counts, so the buffers must be large enough beforehand.
 */
#include "number/src/limb_kernels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace number {
namespace {

using Limbs = std::vector<Limb>;

TEST(LimbKernels, CarryChainsAndShifts) {
  // a is 2^64 - 1 and b is 1, so their sum is 2^64: two zero limbs and a carry of 1.
  Limbs a{0xffffffffu, 0xffffffffu}, b{1, 0}, r(2);
  EXPECT_EQ(limbAdd(r.data(), a.data(), b.data(), 2, 0), 1u);
  EXPECT_EQ(r, (Limbs{0, 0}));
  // 1 - (2^64 - 1) is 2 - 2^64, which leaves 2 and a borrow.
  EXPECT_EQ(limbSubtract(r.data(), b.data(), a.data(), 2, 0), 1u);
  EXPECT_EQ(r, (Limbs{2, 0}));
  EXPECT_EQ(limbNegate(r.data(), b.data(), 2, 0), 1u);
  EXPECT_EQ(r, a);
  // The four bits shifted out come back at the top of the returned limb, and 0x5 fills the four
  // bits freed in the highest limb.
  EXPECT_EQ(limbShiftR(r.data(), a.data(), 2, 4, 0x5u), 0xf0000000u);
  EXPECT_EQ(r, (Limbs{0xffffffffu, 0x5fffffffu}));
  // 2 * (2^64 - 1) + 1 is 2^65 - 1: both limbs full and a carry of 1.
  EXPECT_EQ(limbMultiplyAdd(r.data(), a.data(), 2, 2, 1), 1u);
  EXPECT_EQ(r, (Limbs{0xffffffffu, 0xffffffffu}));
  EXPECT_EQ(limbBitAt(b.data(), 2, 0), 1u);
  // Positions outside the number, below or above, read as zero bits.
  EXPECT_EQ(limbBitAt(b.data(), 2, -1), 0u);
  EXPECT_EQ(limbBitAt(b.data(), 2, 64), 0u);
  EXPECT_FALSE(hasNonZeroLimb(b.data(), 0));
  EXPECT_EQ(limbRadix(10), 1000000000u);
  EXPECT_EQ(limbRadix(2), 0x80000000u);
}

TEST(LimbKernels, OneLimbDivisionThroughReciprocal) {
  Limb d = 0x87654321u;
  Limb reciprocal = udiv1NormInit(d);
  EXPECT_EQ(udiv1NormInit(0), 0u);
  std::mt19937 random(7);
  for (int i = 0; i < 1000; ++i) {
    // The high limb is kept below d, so the quotient fits in one limb.
    Limb a1 = random() % d, a0 = random();
    Limb remainder;
    Limb quotient = udiv1Norm(&remainder, a1, a0, d, reciprocal);
    std::uint64_t dividend = (std::uint64_t(a1) << 32) | a0;
    ASSERT_EQ(quotient, dividend / d);
    ASSERT_EQ(remainder, dividend % d);
  }
}

TEST(LimbKernels, ReciprocalOfPowerOfTwo) {
  Limbs a{0x80000000u}, r(2);
  limbRecip(r.data(), a.data(), 1);
  // 0x80000000 stands for one half. Its reciprocal comes out one unit in the last place under 2,
  // which is {0, 2}.
  EXPECT_EQ(r, (Limbs{0xffffffffu, 1}));
}

// a = q * b + remainder with remainder < b.
void expectDivision(const Limbs& dividend, const Limbs& b, const Limbs& q, const Limbs& remainder) {
  // The quotient has na - nb + 1 limbs, so the product is one limb longer than the dividend and is
  // cut to its length before the comparison.
  Limbs product(q.size() + b.size());
  limbMultiply(product.data(), q.data(), std::int64_t(q.size()), b.data(), std::int64_t(b.size()));
  Limbs wideRemainder(product.size(), 0);
  std::copy(remainder.begin(), remainder.end(), wideRemainder.begin());
  limbAdd(product.data(), product.data(), wideRemainder.data(), std::int64_t(product.size()), 0);
  product.resize(dividend.size());
  EXPECT_EQ(product, dividend);
  EXPECT_LT(limbCompare(remainder.data(), b.data(), std::int64_t(b.size())), 0);
}

TEST(LimbKernels, LargeAndSchoolbookDivisionAgree) {
  std::mt19937 random(11);
  for (auto [na, nb] : {std::pair{120, 60}, {180, 60}, {101, 50}, {300, 120}, {12, 5}, {7, 1}}) {
    SCOPED_TRACE(na);
    Limbs a(na), b(nb);
    for (auto& limb : a) limb = random();
    for (auto& limb : b) limb = random();
    // Division expects a normalized divisor, one with its top bit set.
    b.back() |= 0x80000000u;
    // Division overwrites the dividend and leaves the remainder in its lowest nb limbs, so each
    // routine gets its own copy and `a` stays intact for the check.
    Limbs viaDispatch = a, viaLarge = a;
    Limbs q1(na - nb + 1), q2(na - nb + 1);
    limbDivNorm(q1.data(), viaDispatch.data(), na, b.data(), nb);
    expectDivision(a, b, q1, Limbs(viaDispatch.begin(), viaDispatch.begin() + nb));
    if (nb >= 50) {
      limbDivNormLarge(q2.data(), viaLarge.data(), na, b.data(), nb);
      EXPECT_EQ(q1, q2);
      EXPECT_EQ(Limbs(viaDispatch.begin(), viaDispatch.begin() + nb),
                Limbs(viaLarge.begin(), viaLarge.begin() + nb));
    }
  }
}

TEST(LimbKernels, SquareRootWithRemainder) {
  Limbs a{0, 0, 0, 0x40000000u};  // 2^126
  Limbs s(2), remainder(3);
  // The last argument counts the limbs of the root; the input has twice as many, and the remainder
  // gets one more than the root.
  limbSqrtRem(s.data(), remainder.data(), a.data(), 2);
  EXPECT_EQ(s, (Limbs{0, 0x80000000u}));
  EXPECT_EQ(remainder, (Limbs{0, 0, 0}));
  Limbs b{17, 0};  // 17 = 4^2 + 1
  Limbs root(1), rest(2);
  limbSqrtRem(root.data(), rest.data(), b.data(), 1);
  EXPECT_EQ(root[0], 4u);
  EXPECT_EQ(rest, (Limbs{1, 0}));
}

}  // namespace
}  // namespace number
