/*
 * Checks the arithmetic of big binary values: native conversion, rounding, special values,
 * exponent limits, division, roots and scaling by powers of ten. Fixed cases compare limbs,
 * exponents and status words directly, and the last test sets random operations against the
 * processor's double arithmetic in four rounding modes. A mantissa is a fraction from 0.5 up to 1
 * with its lowest limb first, so expected exponents are one above the usual power of two.
 * Operations write into the object they are called on and return a status, where 0 means an exact
 * result.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "number/src/number.h"

namespace number {
namespace {

using Storage = Number::DynamicStorage;

std::vector<std::uint32_t> limbsOf(const Storage& value) {
  return {value.limbs(), value.limbs() + value.limbCount()};
}

// A value with the given mantissa bits (top first, as 0.bits) and exponent.
Storage fromBits(std::uint32_t topLimb, std::int32_t exponent) {
  // The value is topLimb / 2^32 * 2^exponent, so 0x80000000 with exponent 1 is 1. The top bit of
  // topLimb must be set to keep the mantissa normalized.
  Storage value;
  value.resizeLimbs(1);
  value.limbs()[0] = topLimb;
  value.setExponent(exponent);
  return value;
}

TEST(DynamicStorage, SetsNativeValuesExactly) {
  Storage wide(1ULL << 40);
  // 2^40 is 0.1 in binary times 2^41. A native 64-bit value fills two limbs, even when the low one
  // is zero.
  EXPECT_EQ(limbsOf(wide), (std::vector<std::uint32_t>{0, 0x80000000u}));
  EXPECT_EQ(wide.exponent(), 41);
  Storage rounded;
  // Adding zero changes no bit but runs the sum through rounding, which drops the zero low limb.
  // The two forms must still compare equal.
  rounded.add(wide, Storage(), kNumberPrecision, 0);
  EXPECT_EQ(limbsOf(rounded), (std::vector<std::uint32_t>{0x80000000u}));
  EXPECT_EQ(rounded.exponent(), 41);
  EXPECT_EQ(rounded.compare(wide), 0);

  Storage one(1.0);
  EXPECT_EQ(limbsOf(one), (std::vector<std::uint32_t>{0, 0x80000000u}));
  EXPECT_EQ(one.exponent(), 1);
  Storage negativeZero(-0.0);
  EXPECT_TRUE(negativeZero.isZero());
  EXPECT_EQ(negativeZero.sign(), 1);
  EXPECT_EQ(Storage(std::numeric_limits<double>::quiet_NaN()).sign(), 0);
  // The magnitude here is 2^63, which a signed 64-bit integer cannot hold as a positive number.
  EXPECT_EQ(Storage(std::numeric_limits<long long>::min()).exponent(), 64);
  EXPECT_EQ(Storage(0x1p-1074).exponent(), -1073);
  EXPECT_EQ(Storage(0.75).toNearestDouble(), 0.75);
  // The smallest subnormal double has to come back with its sign, not be flushed to zero.
  EXPECT_EQ(Storage(-0x1p-1074).toNearestDouble(), -0x1p-1074);
}

TEST(DynamicStorage, RoundsToNearestEvenAndCarriesOut) {
  Storage tie = fromBits(0xa0000000u, 0);  // 0.101
  // 0.101 is 0.625, halfway between 0.10 and 0.11 at two bits. The tie goes to 0.10, whose last
  // bit is even.
  EXPECT_EQ(tie.round(2, 0), kStatusInexact);
  EXPECT_EQ(limbsOf(tie), (std::vector<std::uint32_t>{0x80000000u}));
  EXPECT_EQ(tie.exponent(), 0);

  Storage carry = fromBits(0xe0000000u, 0);  // 0.111
  // 0.111 is 0.875, halfway between 0.75 and 1. Rounding up carries out of the mantissa, so the
  // limb becomes 0x80000000 and the exponent grows by one.
  carry.round(2, 0);
  EXPECT_EQ(limbsOf(carry), (std::vector<std::uint32_t>{0x80000000u}));
  EXPECT_EQ(carry.exponent(), 1);

  Storage toward = fromBits(0xe0000000u, 0);
  toward.round(2, static_cast<std::uint32_t>(RoundingMode::TowardZero));
  EXPECT_EQ(limbsOf(toward), (std::vector<std::uint32_t>{0xc0000000u}));

  Storage seven = fromBits(0xb3333333u, 0);  // about 0.7
  EXPECT_EQ(seven.roundToInt(RoundingMode::NearestEven), kStatusUnderflow | kStatusInexact);
  EXPECT_EQ(seven.compare(1LL), 0);
  // 0x9999999a is about 0.6 of a limb's range, and the exponent -1 halves it to 0.3. It rounds to
  // a zero with a positive sign.
  Storage three = fromBits(0x9999999au, -1);  // about 0.3
  EXPECT_EQ(three.roundToInt(RoundingMode::NearestEven), kStatusUnderflow | kStatusInexact);
  EXPECT_TRUE(three.isZero());
  EXPECT_EQ(three.sign(), 0);
}

TEST(DynamicStorage, AddsWithSignedZerosAndSpecialValues) {
  Storage sum;
  EXPECT_EQ(sum.add(Storage(1LL), Storage(-1LL), kNumberPrecision, 0), 0u);
  EXPECT_TRUE(sum.isZero());
  EXPECT_EQ(sum.sign(), 0);
  // An exact cancellation gives +0 in the other modes, but -0 when rounding toward minus infinity,
  // as IEEE 754 has it.
  sum.add(Storage(1LL), Storage(-1LL), kNumberPrecision,
          static_cast<std::uint32_t>(RoundingMode::TowardMinusInfinity));
  EXPECT_EQ(sum.sign(), 1);

  const double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(sum.subtract(Storage(infinity), Storage(infinity), kNumberPrecision, 0), kStatusInvalid);
  EXPECT_TRUE(sum.isNaN());
  EXPECT_EQ(sum.multiply(Storage(0LL), Storage(infinity), kNumberPrecision, 0), kStatusInvalid);
  EXPECT_TRUE(sum.isNaN());
  // A NaN operand passes through without raising the invalid status; only the operations that
  // create a NaN, as above, report it.
  EXPECT_EQ(sum.add(Storage(std::nan("")), Storage(1LL), kNumberPrecision, 0), 0u);
  EXPECT_TRUE(sum.isNaN());

  // Far apart operands: the small one only decides the rounding direction.
  Storage tiny(0x1p-900);
  Storage big(1.0);
  sum.add(big, tiny, 53, 0);
  EXPECT_EQ(sum.compare(1LL), 0);
  sum.add(big, tiny, 53, static_cast<std::uint32_t>(RoundingMode::TowardPlusInfinity));
  // 2^-52 is the step between doubles just above 1, so the tiny addend pushes the sum up by one
  // such step.
  EXPECT_EQ(sum.toNearestDouble(), 1 + 0x1p-52);
  sum.subtract(big, tiny, 53, static_cast<std::uint32_t>(RoundingMode::TowardZero));
  // Below 1 the doubles lie twice as close, so cutting off 1 - 2^-900 lands 2^-53 under 1.
  EXPECT_EQ(sum.toNearestDouble(), 1 - 0x1p-53);
  // With infinite precision the 900 bits of the difference are kept, so adding the small value
  // back must give exactly 1.
  sum.subtract(big, tiny, kInfinitePrecision, 0);
  Storage back;
  back.add(sum, tiny, kInfinitePrecision, 0);
  EXPECT_EQ(back.compare(1LL), 0);
}

TEST(DynamicStorage, OverflowsAtTheExponentRange) {
  // This is 2^199999999. Its square has exponent 399999999, too large for the default range but
  // within the extended one, which ends at 2^29 = 536870912.
  Storage huge = fromBits(0x80000000u, 200000000);
  Storage product;
  EXPECT_EQ(product.multiply(huge, huge, kNumberPrecision, 0), kStatusOverflow | kStatusInexact);
  EXPECT_TRUE(product.isInfinity());
  EXPECT_EQ(product.multiply(huge, huge, kNumberPrecision, kFlagExtendedRange), 0u);
  EXPECT_EQ(product.exponent(), 399999999);
  // Squaring this needs exponent 599999999, beyond even the extended range.
  Storage larger = fromBits(0x80000000u, 300000000);
  EXPECT_EQ(product.multiply(larger, larger, kNumberPrecision, kFlagExtendedRange),
            kStatusOverflow | kStatusInexact);
  // Rounding toward zero may not reach infinity, so the result is the largest finite value: ten
  // one bits, 0xffc00000, at the top exponent.
  product.multiply(larger, larger, 10,
                   kFlagExtendedRange | static_cast<std::uint32_t>(RoundingMode::TowardZero));
  EXPECT_EQ(product.exponent(), 1 << 29);
  EXPECT_EQ(limbsOf(product), (std::vector<std::uint32_t>{0xffc00000u}));
}

TEST(DynamicStorage, ComparesSignsZerosAndNaN) {
  EXPECT_EQ(Storage(0.0).compare(Storage(-0.0)), 0);
  // 2 stands for unordered. It is positive, so a caller testing only for greater than zero would
  // take NaN for the larger operand.
  EXPECT_EQ(Storage(std::nan("")).compare(Storage(1LL)), 2);
  EXPECT_EQ(Storage(1LL).compare(Storage(std::nan(""))), 2);
  EXPECT_EQ(Storage(-1LL).compare(Storage(-2LL)), 1);
  EXPECT_EQ(Storage(-1LL).compare(1ULL), -1);
  EXPECT_EQ(Storage(0.5).compare(Storage(1LL << 40)), -1);
  EXPECT_EQ(Storage(1ULL << 40).hash(), Storage(1ULL << 40).hash());
}

TEST(DynamicStorage, DividesWithSpecialOperands) {
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    double a, b;
    double expected;
    std::uint32_t status;
  };
  for (auto [a, b, expected, status] : std::initializer_list<Case>{
           {1, 0, infinity, kStatusDivideByZero},
           {-1, 0, -infinity, kStatusDivideByZero},
           {0, 0, std::nan(""), kStatusInvalid},
           {infinity, infinity, std::nan(""), kStatusInvalid},
           {1, infinity, 0, 0},
           {infinity, -2, -infinity, 0},
           {6, 4, 1.5, 0},
       }) {
    SCOPED_TRACE(a);
    Storage quotient;
    EXPECT_EQ(quotient.divide(Storage(a), Storage(b), kNumberPrecision, 0), status);
    double value = quotient.toNearestDouble();
    // NaN equals nothing, itself included, so it needs its own check; the other results are
    // compared with their sign, which tells 0 from -0.
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(value));
    } else {
      EXPECT_EQ(value, expected);
      EXPECT_EQ(std::signbit(value), std::signbit(expected));
    }
  }
}

TEST(DynamicStorage, DividesAndRootsToTheRequestedPrecision) {
  Storage third;
  EXPECT_EQ(third.divide(Storage(1LL), Storage(3LL), kNumberPrecision, 0), kStatusInexact);
  Storage product;
  product.multiply(third, Storage(3LL), kInfinitePrecision, 0);
  Storage error;
  error.subtract(product, Storage(1LL), kInfinitePrecision, 0);
  // Clearing the sign turns the error into its absolute value, so one comparison covers both
  // directions.
  error.setSign(0);
  Storage bound;
  // 0.5^1000 is 2^-1000, the most that a third times 3 may stray from 1.
  bound.powerUInt(Storage(0.5), 1000, kInfinitePrecision, 0);
  EXPECT_LT(error.compare(bound), 0);

  Storage root;
  root.sqrt(Storage(2LL), 53, 0);
  // The 53-bit root must be the very double std::sqrt gives, since IEEE 754 requires that one to
  // be correctly rounded.
  EXPECT_EQ(root.toNearestDouble(), std::sqrt(2.0));
  root.sqrt(Storage(0.25), kNumberPrecision, 0);
  EXPECT_EQ(root.compare(0.5), 0);
  root.sqrt(Storage(1e300), kNumberPrecision, 0);
  EXPECT_EQ(root.toNearestDouble(), 1e150);
  EXPECT_EQ(root.sqrt(Storage(-1LL), kNumberPrecision, 0), kStatusInvalid);
  EXPECT_TRUE(root.isNaN());
  EXPECT_EQ(root.sqrt(Storage(-0.0), kNumberPrecision, 0), 0u);
  EXPECT_EQ(root.sign(), 1);

  Storage square;
  root.sqrt(Storage(3LL), kNumberPrecision, 0);
  square.multiply(root, root, kNumberPrecision, 0);
  error.subtract(square, Storage(3LL), kInfinitePrecision, 0);
  error.setSign(0);
  // Squaring doubles the relative error of the root and adds a rounding of its own, so the bound
  // is 2^-996 here, looser than for the division above.
  bound.powerUInt(Storage(0.5), 996, kInfinitePrecision, 0);
  EXPECT_LT(error.compare(bound), 0);
}

TEST(DynamicStorage, ScalesByPowersOfTen) {
  Storage value;
  // 10^-1 has no finite binary form, yet 15 * 10^-1 is exactly 1.5, so the status must be 0 and
  // not inexact.
  EXPECT_EQ(value.multiplyPowerRadix(Storage(15LL), 10, -1, 53, 0), 0u);
  EXPECT_EQ(value.toNearestDouble(), 1.5);
  value.multiplyPowerRadix(Storage(1LL), 10, -1, 53, 0);
  EXPECT_EQ(value.toNearestDouble(), 0.1);
  value.multiplyPowerRadix(Storage(1LL), 10, 22, 53, 0);
  EXPECT_EQ(value.toNearestDouble(), 1e22);
  value.multiplyPowerRadix(Storage(17LL), 10, -300, 53, 0);
  EXPECT_EQ(value.toNearestDouble(), 17e-300);
  // 10^100000000 would need a binary exponent of about 332 million, which is outside the default
  // range.
  EXPECT_EQ(value.multiplyPowerRadix(Storage(1LL), 10, 100000000, kNumberPrecision, 0),
            kStatusOverflow | kStatusInexact);
  value.powerUIntUInt(10, 400, kInfinitePrecision, 0);
  EXPECT_TRUE(value.isInteger());
  EXPECT_EQ(Number(Storage(value)).string(), "1e+400");
}

// At 53 bits and within the normal range the operations round exactly as IEEE doubles do.
TEST(DynamicStorage, MatchesDoubleArithmeticAtFiftyThreeBits) {
  std::mt19937_64 random(13);
  std::uniform_real_distribution<double> mantissa(1.0, 2.0);
  auto randomDouble = [&] {
    // Magnitudes stay between 2^-100 and 2^100, so products and quotients remain normal doubles. A
    // subnormal result would have fewer than 53 bits and could differ.
    double value = std::ldexp(mantissa(random), static_cast<int>(random() % 200) - 100);
    return random() % 2 ? -value : value;
  };
  for (int i = 0; i < 3000; ++i) {
    double a = randomDouble();
    // Every third b differs from a by only about one part in 2^40, so the leading bits of a - b
    // cancel.
    double b = i % 3 == 0 ? a * (1 + 0x1p-40) : randomDouble();  // some near-cancellation
    if (i < 2) {  // exact ties of the sum
      // 1 + 2^-53 is a tie that falls to 1, while 1 + 2^-52 + 2^-53 is one that rises to 1 +
      // 2^-51. Together they cover both directions of rounding to even.
      a = i == 0 ? 1.0 : 1 + 0x1p-52;
      b = 0x1p-53;
    }
    SCOPED_TRACE(testing::Message() << a << " " << b);
    Storage result;
    result.add(Storage(a), Storage(b), 53, 0);
    ASSERT_EQ(result.toNearestDouble(), a + b);
    result.subtract(Storage(a), Storage(b), 53, 0);
    ASSERT_EQ(result.toNearestDouble(), a - b);
    result.multiply(Storage(a), Storage(b), 53, 0);
    ASSERT_EQ(result.toNearestDouble(), a * b);
    result.divide(Storage(a), Storage(b), 53, 0);
    ASSERT_EQ(result.toNearestDouble(), a / b);
    result.sqrt(Storage(std::fabs(a)), 53, 0);
    ASSERT_EQ(result.toNearestDouble(), std::sqrt(std::fabs(a)));
    for (auto [mode, environment] : {std::pair{RoundingMode::TowardZero, FE_TOWARDZERO},
                                     {RoundingMode::TowardMinusInfinity, FE_DOWNWARD},
                                     {RoundingMode::TowardPlusInfinity, FE_UPWARD}}) {
      auto flags = static_cast<std::uint32_t>(mode);
      // The volatile reads keep the compiler from working out the results beforehand in the
      // default rounding mode.
      volatile double left = a, right = b;
      std::fesetround(environment);
      double sum = left + right, product = left * right, quotient = left / right;
      // The mode must be back to nearest before the assertions: a failing one leaves the test at
      // once, and the plain double arithmetic of later rounds relies on it.
      std::fesetround(FE_TONEAREST);
      result.add(Storage(a), Storage(b), 53, flags);
      ASSERT_EQ(result.toNearestDouble(), sum);
      result.multiply(Storage(a), Storage(b), 53, flags);
      ASSERT_EQ(result.toNearestDouble(), product);
      result.divide(Storage(a), Storage(b), 53, flags);
      ASSERT_EQ(result.toNearestDouble(), quotient);
    }
    // The output is both operands here, so divide() must not overwrite its inputs before it has
    // read them.
    Storage aliased(a);
    aliased.divide(aliased, aliased, 53, 0);
    ASSERT_EQ(aliased.toNearestDouble(), 1.0);
  }
}

}  // namespace
}  // namespace number
