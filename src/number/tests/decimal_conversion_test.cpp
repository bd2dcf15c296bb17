/*
 * Checks the conversions between decimal text and big binary values in both directions. Random
 * doubles are compared with the C library, random long digit strings must survive a round trip,
 * and fixed cases pin where printing changes between plain and exponent notation. The generators
 * have constant seeds, so a failure repeats on the next run.
 */
#include "number/src/decimal_conversion.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <random>

#include "number/src/number_formatter.h"

namespace number {
namespace {

using Storage = Number::DynamicStorage;

// Writes the digits as an integer scaled by the exponent, without a point: digits "15" with
// exponent -1 give "15e-1".
std::string textOf(const DecimalDigits& decimal) {
  return (decimal.negative ? "-" : "") + decimal.digits + "e" + std::to_string(decimal.exponent);
}

// Doubles are exact binary values, so their digits can be checked against the C library.
TEST(DecimalConversion, AgreesWithTheCLibraryOnDoubles) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 2000; ++i) {
    // Random bit patterns reach the whole exponent range, subnormals included; the next line drops
    // NaN, infinities and zeros.
    double value = std::bit_cast<double>(random());
    if (!std::isfinite(value) || value == 0) continue;
    SCOPED_TRACE(fmt::format("{}", value));
    Storage big(value);
    DecimalDigits digits = roundedDigitsOf(big, 17);
    std::string text = textOf(digits);
    double printed = std::strtod(text.c_str(), nullptr);
    // One digit before the point and 16 after it make the 17 significant digits asked of
    // roundedDigitsOf(), enough to tell any two doubles apart.
    std::string expected = fmt::format("{:.16e}", value);
    ASSERT_EQ(fmt::format("{:.16e}", printed), expected);
    ASSERT_EQ(digits.digits.size(), 17u);
    Storage readBack;
    ASSERT_TRUE(readDecimal(readBack, expected));
    ASSERT_EQ(readBack.toNearestDouble(), std::strtod(expected.c_str(), nullptr));
  }
}

TEST(DecimalConversion, DigitStringsAndLimbIntegers) {
  EXPECT_EQ(digitsOfInteger(integerOfDigits("123456789012345678901234567890")),
            "123456789012345678901234567890");
  EXPECT_EQ(digitsOfInteger({}), "0");
  // 4294967296 is 2^32, so the low limb, which comes first, is 0 and the next one is 1.
  EXPECT_EQ(integerOfDigits("4294967296"), (std::vector<std::uint32_t>{0, 1}));
}

TEST(DecimalConversion, LaysOutLongValuesInExponentNotation) {
  Storage power;
  power.powerUIntUInt(2, 4000, kInfinitePrecision, 0);
  std::string text = Number(Storage(power)).string();
  EXPECT_EQ(text.substr(0, 18), "1.3182040934309431");
  EXPECT_EQ(text.substr(text.size() - 6), "e+1204");
  // The same power has 1205 digits; here it is cut to 7 significant ones, and the formatter writes
  // the exponent without a plus sign.
  EXPECT_EQ(NumberFormatter::format(power, 10, 7, 0), "1.318204e1204");

  EXPECT_EQ(Number("1e1001").string(), "1e+1001");
  EXPECT_EQ(Number("1e1000").string(), "1e+1000");
  // The same value read from its integer text prints as that integer.
  EXPECT_EQ(Number("1" + std::string(1000, '0')).string(), "1" + std::string(1000, '0'));
  // Exponent -6 is still laid out with leading zeros, while -7 in the next case turns to exponent
  // notation.
  EXPECT_EQ(Number("-1.500000000000000000001e-6").string(), "-0.000001500000000000000000001");
  EXPECT_EQ(Number("-1.500000000000000000001e-7").string(), "-1.500000000000000000001e-7");
  EXPECT_EQ(NumberFormatter::format(Storage(1.5), 10, 4, 0), "1.500");
  // The precision counts the digit before the point too, so 3 gives a zero two decimals, and its
  // sign is kept.
  EXPECT_EQ(NumberFormatter::format(Storage(-0.0), 10, 3, 0), "-0.00");
  EXPECT_EQ(NumberFormatter::format(Storage(std::nan("")), 10, 3, 0), "NaN");
  EXPECT_EQ(NumberFormatter::format(Storage(-HUGE_VAL), 10, 3, 0), "-Inf");
}

TEST(DecimalConversion, ShortestTextReadsBack) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 200; ++i) {
    // Up to 60 digits, with an exponent from -1000 to 999 below, so the values go far beyond what
    // a double can hold.
    std::string digits = std::to_string(random()) + std::to_string(random()) + std::to_string(random());
    std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e" +
                       std::to_string(static_cast<int>(random() % 2000) - 1000);
    SCOPED_TRACE(text);
    Storage value;
    ASSERT_TRUE(readDecimal(value, text));
    DecimalDigits shortest = shortestDigitsOf(value);
    EXPECT_EQ(shortest, decimalDigitsOf(text));
    Storage readBack;
    ASSERT_TRUE(readDecimal(readBack, textOf(shortest)));
    EXPECT_EQ(readBack.compare(value), 0);
  }
}

}  // namespace
}  // namespace number
