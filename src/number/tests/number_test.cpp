/*
 * Checks how a Number is read from text, which kind it takes, and how it then prints, compares,
 * hashes, converts and calculates. Most tests run a table of cases through one loop, with
 * SCOPED_TRACE naming the row that failed. Text enters through the Number constructor, which
 * throws std::runtime_error on bad input, or through Number::parse, which returns an empty
 * optional instead, and several tests hold the two to the same verdict. Two properties recur:
 * values that compare equal must hash alike, and the original text, the spelling, lives only as
 * long as the value is unchanged. The tests share no state, so they can run in any order.
 */
#include "number/src/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "number/src/number_parser.h"
#include "number/src/number_text_forms.h"

namespace number {
namespace {

using Kind = Number::Kind;

// An empty result means the text was accepted, so a row expecting a message also fails when no
// exception comes. Exceptions of other types are not caught here and fail the calling test.
std::string errorOf(std::string_view text) {
  try {
    Number value(text);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

// The kind depends on how the text is written as well as on the value: "5" is UInt64 but "5.0" is
// Double, though both print as 5. The outermost native values already go to Dynamic:
// 18446744073709551614 is UInt64 and 18446744073709551615 is not, and likewise
// -9223372036854775808 is Dynamic although a long long could hold it.
TEST(NumberText, ChoosesKindAndPrintsBack) {
  struct Case {
    std::string_view in;
    Kind kind;
    std::string_view out;
  };
  // Named rather than built inside the table because the rows hold string_views, which need the
  // 401 characters to outlive the loop.
  const std::string googol4 = "1" + std::string(400, '0');
  // Rows near a change of form come in pairs. 1e15 prints in plain digits and 1e16 as 1e+16;
  // 0.0001 stays plain and 0.00001 becomes 1e-05. An unfinished tail is dropped in "1." and "1e+",
  // which both read as the integer 1, while "1.00000000000000000000e+" stays a Double because it
  // has a fraction.
  for (auto [in, kind, out] : std::initializer_list<Case>{
           {"5", Kind::UInt64, "5"},
           {"-5", Kind::Int64, "-5"},
           {"5.0", Kind::Double, "5"},
           {"5e0", Kind::Double, "5"},
           {"0", Kind::UInt64, "0"},
           {"+0", Kind::UInt64, "0"},
           {"-0", Kind::Int64, "0"},
           {"-0.0", Kind::Double, "-0.0"},
           {"-0e5", Kind::Double, "-0.0"},
           {"1.", Kind::UInt64, "1"},
           {"1e+", Kind::UInt64, "1"},
           {"007", Kind::UInt64, "7"},
           {"00000000000000000001", Kind::UInt64, "1"},
           {"000000000000000000001", Kind::UInt64, "1"},
           {"-000000000000000000000000000009223372036854775807", Kind::Int64, "-9223372036854775807"},
           {"-9223372036854775807", Kind::Int64, "-9223372036854775807"},
           {"-9223372036854775808", Kind::Dynamic, "-9223372036854775808"},
           {"18446744073709551614", Kind::UInt64, "18446744073709551614"},
           {"18446744073709551615", Kind::Dynamic, "18446744073709551615"},
           {"18446744073709551616", Kind::Dynamic, "18446744073709551616"},
           {"0.1", Kind::Double, "0.1"},
           {"3.14", Kind::Double, "3.14"},
           {"1e-05", Kind::Double, "1e-05"},
           {"19.99", Kind::Double, "19.99"},
           {"1e16", Kind::Double, "1e+16"},
           {"1e15", Kind::Double, "1000000000000000"},
           {"0.00001", Kind::Double, "1e-05"},
           {"0.0001", Kind::Double, "0.0001"},
           {"1.5e300", Kind::Double, "1.5e+300"},
           {"123.25", Kind::Double, "123.25"},
           {"0.30000000000000004", Kind::Double, "0.30000000000000004"},
           // Values beyond 10^21 take the shortest of their digits and an exponent, unless
           // their text is an integer: that prints as written.
           {"1e400", Kind::Dynamic, "1e+400"},
           {googol4, Kind::Dynamic, googol4},
           {"-1.5e400", Kind::Dynamic, "-1.5e+400"},
           {"1e-400", Kind::Dynamic, "1e-400"},
           {"1e21", Kind::Double, "1e+21"},
           {"100000000000000000000", Kind::Dynamic, "100000000000000000000"},
           {"1000000000000000000000", Kind::Dynamic, "1000000000000000000000"},
           {"999999999999999999999", Kind::Dynamic, "999999999999999999999"},
           {"100000000000000000000000", Kind::Dynamic, "100000000000000000000000"},
           {"123456789012345678901234567000", Kind::Dynamic, "123456789012345678901234567000"},
           {"123456789012345678900000000000", Kind::Dynamic, "123456789012345678900000000000"},
           // Digits written beyond the value change nothing: the kind follows the value.
           {"0.100000000000000000000", Kind::Double, "0.1"},
           {"0.1000000000000000000000000", Kind::Double, "0.1"},
           {"1.00000000000000000000", Kind::Double, "1"},
           {"1.00000000000000000000e+", Kind::Double, "1"},
           {"-1.00000000000000000000000000000e-78", Kind::Double, "-1e-78"},
           {"000000000000000000000000.25000000000000000000000", Kind::Double, "0.25"},
           {"-0000000000000000000000", Kind::Int64, "0"},
           {"123456789012345678901", Kind::Dynamic, "123456789012345678901"},
           {"123456789012345678901234567890", Kind::Dynamic, "123456789012345678901234567890"},
           // A double would round these; they stay exact.
           {"1.2345678901234567891", Kind::Dynamic, "1.2345678901234567891"},
           {"1.23456789012345678910000000000", Kind::Dynamic, "1.2345678901234567891"},
           {"9007199254740993.5", Kind::Dynamic, "9007199254740993.5"},
           {"0.1000000000000000055511151231257827", Kind::Dynamic,
            "0.1000000000000000055511151231257827"},
       }) {
    SCOPED_TRACE(in);
    Number value(in);
    EXPECT_EQ(value.kind(), kind);
    EXPECT_EQ(value.string(), out);
    // The same text goes through the non-throwing entry, which has to arrive at an equal value.
    auto parsed = Number::parse(in);
    // ASSERT leaves the test here, so the empty optional is not dereferenced below.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->compare(value), 0);
  }
}

// The message tells what the reader was waiting for when it stopped, so similar texts differ: "1e"
// ends without sign or digit, "1ex" has a wrong character there, and "1e+x" is wrong after the
// sign. The limit applies to the power of the leading digit and not to the written exponent:
// 0.1e-80000000 is 1e-80000001 and is refused.
TEST(NumberText, RefusesMalformedTextWithItsMessage) {
  struct Case {
    std::string_view in, message;
  };
  // The longest exponents also guard against integer overflow while reading. In
  // 123456789012345678901e2147483640 the 21 digits put the leading one at 2147483640 + 20 =
  // 2147483660, past the 32-bit maximum 2147483647, and 99999999999999999999 does not even fit in
  // 64 bits.
  for (auto [in, message] : std::initializer_list<Case>{
           {"", "empty string"},
           {"1.e5", "Invalid number format - expected digit"},
           {"-x", "Invalid number format - expected digit"},
           {"1e", "Invalid number format"},
           {"1x", "Invalid number format"},
           {".5", "Invalid number format - expected sign or digit"},
           {" 1", "Invalid number format - expected sign or digit"},
           {"-", "Invalid number format - no integral digits found"},
           {"1.5x", "Invalid number format - expected exponent sign"},
           {"1ex", "Invalid number format - expected exponent sign or digit"},
           {"1e+x", "Invalid number format - expected digit"},
           {"1e5 ", "Invalid number format - expected end of string"},
           // Past the readers' limit, whatever a big value could hold.
           {"1e80000001", kPastReadLimitMessage},
           {"-9.9e-80000001", kPastReadLimitMessage},
           {"0.1e-80000000", kPastReadLimitMessage},
           {"1e99999999", kPastReadLimitMessage},
           {"1e-99999999", kPastReadLimitMessage},
           {"1e200000000", kPastReadLimitMessage},
           {"123456789012345678901234567890e161614240", kPastReadLimitMessage},
           {"123456789012345678901e2147483640", kPastReadLimitMessage},
           {"1e99999999999999999999", kPastReadLimitMessage},
       }) {
    SCOPED_TRACE(in);
    EXPECT_EQ(errorOf(in), message);
    // Here the refusal has to come back as an empty optional; an exception escaping parse would
    // fail the test.
    EXPECT_FALSE(Number::parse(in).has_value());
  }
}

// These texts sit on the accepted side of the limit: 99e79999999 is 9.9e80000000 and 0.1e-79999999
// is 1e-80000000, both with a leading power of exactly 80000000. A zero has no leading digit to
// measure, so its exponent may lie far beyond that.
TEST(NumberText, ReadsEveryNumberUpToTheReadersLimitKeepingItsSpelling) {
  for (std::string_view text : {"9.99e80000000", "-1e+80000000", "1e-80000000", "0.1e-79999999", "99e79999999",
                                "0e999999999", "-0.0e-999999999"}) {
    SCOPED_TRACE(text);
    const std::optional<Number> value = Number::parse(text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->spelling(), text);
  }
  // Two values of the same power at the limit must still be told apart by their digits, which
  // would fail if both had become infinity.
  EXPECT_GT(Number("9.99e80000000").compare(Number("1e80000000")), 0);
}

TEST(NumberText, ParserCountsDigitsAndReportsStatus) {
  // The digits of the mantissa count, leading and trailing zeros included: 0, 0, 1, 2, 5, 0 make
  // six. The sign, the point and the exponent's 7 do not.
  EXPECT_EQ(NumberParser("-0012.50e7").digitsCount(), 6u);
  EXPECT_EQ(NumberParser("1.").digitsCount(), 1u);
  // The text is parsed in the constructor, so a malformed one throws before there is an object to
  // ask.
  EXPECT_THROW(NumberParser("1e"), std::runtime_error);
}

// The argument of string() is the number of digits after the leading one, and 0 asks for as many
// as the value needs. With 2, 123.5 is 1.235e2 and rounds to 1.24e2, printed as 124; 124.5 is a
// tie as well and goes to the even 1.24e2, so it also prints 124. Exponents in this form carry no
// plus sign, unlike the 1e+400 of string() without an argument.
TEST(NumberText, BigValuesPrintWithRequestedDigits) {
  struct Case {
    Number value;
    std::uint64_t digits;
    std::string_view out;
  };
  // Wraps a double in Dynamic storage directly; a Number made from the double itself would be of
  // kind Double and would not reach the printing under test.
  const auto big = [](double value) { return Number(Number::DynamicStorage(value)); };
  // A quotient calculated in Dynamic has no text behind it, so its digits must come from the
  // value. It still has to print as a short 1e-21 even when all needed digits are asked for.
  Number nearTenToMinus21 = big(1.0);
  nearTenToMinus21 /= big(1e21);
  for (const auto& [value, digits, out] : std::initializer_list<Case>{
           {Number("1e400"), 6, "1e400"},
           {nearTenToMinus21, 6, "1e-21"},
           {nearTenToMinus21, 0, "1e-21"},
           {Number("1.000000000000000000001"), 6, "1"},
           {Number("1.000000000000000000001"), 0, "1.000000000000000000001"},
           {big(123.5), 2, "124"},
           {big(124.5), 2, "124"},
           {big(0x1p-17), 0, "0.00000762939453125"},
           {big(0x1p-20), 0, "9.5367431640625e-7"},
           {big(0x1p-20), 6, "9.536743e-7"},
           {big(-0.0), 0, "-0.0"},
           {big(0.0), 0, "0"},
       }) {
    SCOPED_TRACE(out);
    // Guards the table itself: a row that slipped into a native kind would test another way of
    // printing.
    ASSERT_EQ(value.kind(), Kind::Dynamic);
    EXPECT_EQ(value.string(digits), out);
  }
}

// The 1048576 sevens put the leading digit at power 1048575, and the cut after six further digits
// rounds 7.7777777 up to 7.777778. The cost of reading shows in the running time of the test and
// not in an expectation.
TEST(NumberText, MegabyteOfDigitsReadsInLinearTime) {
  std::string digits(1 << 20, '7');
  Number value(digits);
  EXPECT_EQ(value.kind(), Kind::Dynamic);
  EXPECT_TRUE(value.isInteger());
  EXPECT_EQ(value.string(6), "7.777778e1048575");
  std::string fraction = "0." + digits;
  // Both fractions consist of sevens, but this one has far more of them and is therefore the
  // larger. The result would be 0 if the reader cut the tail off.
  EXPECT_EQ(Number(fraction).compare(Number("0.77777777777777777777777777777777")), 1);
}

TEST(NumberText, HoldsEveryDigitOfLongIntegers) {
  // Beyond 301 digits an integer needs more than the number precision; beyond 10^21 the
  // shortest print of a round one has an exponent.
  const std::string ones302(302, '1');
  const std::string nines350 = "-" + std::string(350, '9');
  const std::string power400 = "1" + std::string(400, '0');
  const std::string digits309 = "1" + std::string(307, '0') + "7";
  const std::string power21 = "1" + std::string(21, '0');
  // The text and its print are separate columns because a plus sign and leading zeros disappear in
  // print while the digits stay as written.
  struct Case {
    std::string text, printed;
  };
  for (const auto& [text, printed] : std::vector<Case>{{ones302, ones302},
                                                       {nines350, nines350},
                                                       {power400, power400},
                                                       {digits309, digits309},
                                                       {power21, power21},
                                                       {"+" + ones302, ones302},
                                                       {"000" + power400, power400},
                                                       {"-00" + power21, "-" + power21}}) {
    SCOPED_TRACE(text);
    const Number value(text);
    EXPECT_EQ(value.string(), printed);
    EXPECT_TRUE(value.isInteger());
    // The value itself is exact: another last digit is another number, and the value
    // without its text prints with the same digits unless it is round.
    std::string other = text;
    // Changes the last digit by one and keeps the length: a final 9 becomes 8 and another digit
    // goes up, so no carry is needed. The cast is there because the addition yields an int.
    other.back() = text.back() == '9' ? '8' : char(text.back() + 1);
    EXPECT_NE(value.compare(Number(other)), 0);
    // Rebuilding from the storage alone drops the text, so the checks below see what the value
    // itself holds.
    const Number valueAlone{Number::DynamicStorage(value.dynamic())};
    EXPECT_EQ(valueAlone.compare(value), 0);
    // Round values are left out because without their text they print with an exponent, as the
    // last line of the test shows for 10^400.
    if (text.back() != '0') { EXPECT_EQ(valueAlone.string(), printed); }
  }
  // Read from its text, the same value prints all 401 digits; without it, the shortest form is
  // used.
  EXPECT_EQ(Number(Number::DynamicStorage(Number(power400).dynamic())).string(), "1e+400");
}

// Only an optional sign followed by digits counts. This is stricter than the number reader, which
// takes "1." as the integer 1 while this check refuses it.
TEST(NumberTextForms, TellIntegerTexts) {
  for (std::string_view text : {"007", "+12", "-0012", "-0", "120"}) EXPECT_TRUE(isIntegerText(text)) << text;
  for (std::string_view text : {"1.0", "1.", "1e3", ".5", "", "abc", "1x"}) EXPECT_FALSE(isIntegerText(text)) << text;
}

// A native integer meeting a double is compared as a double: 2^53 + 1 rounds to 9007199254740992
// and so equals it. Between signed and unsigned the sign has to be looked at first, since -1
// converted to unsigned would equal 18446744073709551615.
TEST(NumberCompare, FollowsValuesAcrossKinds) {
  struct Case {
    Number left, right;
    int expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The double 0.1 is really 0.1000000000000000055511..., which places the rows around it.
  // 0.100000000000000000000000000001 is below that and gives -1, although it is above the decimal
  // 0.1; 0.100000000000000006 is above it and gives 1. The quotient of 1e+400 and 1e+377 brings in
  // a 1e23 that was not read from a text.
  for (const auto& [left, right, expected] : std::initializer_list<Case>{
           {Number("5"), Number("-5"), 1},
           {Number("5"), Number("5.0"), 0},
           {Number("5e0"), Number("-5"), 1},
           {Number(-1LL), Number(18446744073709551615ULL), -1},
           {Number(18446744073709551615ULL), Number(-1LL), 1},
           {Number((1LL << 53) + 1), Number(9007199254740992.0), 0},
           {Number(nan), Number(5LL), 0},
           {Number(-0.0), Number(0.0), 0},
           {Number("123456789012345678901"), Number(1e20), 1},
           {Number("-123456789012345678901"), Number(-1LL), -1},
           {Number("100000000000000000000"), Number(1e20), 0},
           // A big value equals a double written as it or holding it; else the double's
           // binary value orders them.
           {Number("100000000000000000000000"), Number(1e23), 0},
           {Number("99999999999999991611392"), Number(1e23), 0},
           {Number("100000000000000000000001"), Number(1e23), 1},
           {Number("1e+400") /= Number("1e+377"), Number(1e23), 0},
           {Number("0.1000000000000000055511151231257827021181583404541015625"), Number(0.1), 0},
           {Number("0.100000000000000000000000000001"), Number(0.1), -1},
           {Number("0.100000000000000006"), Number(0.1), 1},
           {Number("-1e-400"), Number(-0.0), -1},
           {Number("1e400"), Number(std::numeric_limits<double>::infinity()), -1},
       }) {
    SCOPED_TRACE(left.string() + " vs " + right.string());
    EXPECT_EQ(left.compare(right), expected);
    // Swapping the sides must negate the result, so each row also covers the opposite order of
    // kinds.
    EXPECT_EQ(right.compare(left), -expected);
  }
  // A signed 1 plus a double infinity becomes a Dynamic infinity, which gives the comparisons
  // below a big value that is not finite.
  Number infinity(1LL);
  infinity += std::numeric_limits<double>::infinity();
  ASSERT_EQ(infinity.kind(), Kind::Dynamic);
  Number nanBig = infinity;
  // Infinity minus infinity is NaN, reached this way without leaving the Dynamic kind.
  nanBig -= infinity;
  ASSERT_TRUE(nanBig.isNaN());
  // 2 and -2 lie outside the usual -1 to 1 and mark a pair with a Dynamic NaN. A NaN of kind
  // Double behaves differently: the table above expects 0 for it against 5.
  EXPECT_EQ(nanBig.compare(Number(1LL)), 2);
  EXPECT_EQ(Number(1LL).compare(nanBig), -2);
}

TEST(NumberCompare, IntegersEqualTheirSpellingsWhateverTheirSize) {
  // An integer written out is held exactly; written with an exponent past the doubles it is
  // held at the number precision, which 10^431 and beyond exceed.
  for (int power : {400, 430, 431, 432, 1000, 19999}) {
    const std::string digits = "1" + std::string(std::size_t(power), '0');
    const std::string exponent = std::to_string(power);
    // Spells 10^power + 1 with an exponent. The last 1 stands at decimal place power, so the
    // exponent moves it to the units: for a power of 3 the text would be 1.001e3, which is 1001.
    const std::string next = "1." + std::string(std::size_t(power - 1), '0') + "1e" + exponent;
    struct Case {
      std::string left, right;
      int expected;
    };
    // Replacing the last zero of the digits by 1 gives 10^power + 1 written out. It must equal the
    // exponent spelling of the same value and differ from 10^power by that single unit, even at
    // 20000 digits.
    for (const auto& [left, right, expected] : std::vector<Case>{
             {"1e" + exponent, digits, 0},
             {"1.0E+" + exponent, digits, 0},
             {"10e" + std::to_string(power - 1), digits, 0},
             {"-0.1e" + std::to_string(power + 1), "-" + digits, 0},
             {"1e" + exponent, digits.substr(0, digits.size() - 1) + "1", -1},
             {next, digits, 1},
             {next, "1e" + exponent, 1},
             {next, digits.substr(0, digits.size() - 1) + "1", 0},
             {"-1e" + exponent, digits, -1},
         }) {
      // Texts here run to about 20000 characters, so the trace shows only their beginnings and the
      // power.
      SCOPED_TRACE(left.substr(0, 12) + " vs " + right.substr(0, 12) + " at " + exponent);
      const Number a(left);
      const Number b(right);
      EXPECT_EQ(a.compare(b), expected);
      EXPECT_EQ(b.compare(a), -expected);
      // Equal values must share a hash or lookups would miss them. Unequal ones may collide, so
      // nothing is asked of them.
      if (expected == 0) {
        EXPECT_EQ(a.hash(), b.hash());
      }
    }
  }
  // A value not read from a text compares as the decimal it is written as.
  Number product("1e400");
  // Multiplying by one leaves the value alone but drops the text.
  product *= Number(1LL);
  ASSERT_EQ(product.kind(), Kind::Dynamic);
  // Makes sure the comparisons below cannot lean on a kept text.
  ASSERT_TRUE(product.spelling().empty());
  EXPECT_EQ(product.compare(Number("1" + std::string(400, '0'))), 0);
  // The neighbours lie a tenth away on either side: 400 zeros and a 1 at decimal place 401 give
  // 10^400 + 0.1, and 401 nines ending at place 400 give 10^400 - 0.1 after the exponent 399.
  EXPECT_EQ(Number("1." + std::string(400, '0') + "1e400").compare(product), 1);
  EXPECT_EQ(product.compare(Number("9." + std::string(400, '9') + "e399")), 1);
}

TEST(NumberHash, EqualValuesHashAlikeAcrossKinds) {
  constexpr std::uint64_t kC = 0x9e3779b9;
  EXPECT_EQ(Number(-1LL).hash(), kC - 1);
  // A fraction does not have to change the hash, so unequal numbers such as 5 and 5.5 can collide
  // and compare() must have the last word.
  EXPECT_EQ(Number(5ULL).hash(), Number(5.5).hash());
  // Each row spells one value in three ways that lead to different kinds or different texts. The
  // last one is 2^100, which a double holds exactly, so its full digits and its 17-digit spelling
  // name the same number.
  const char* groups[][3] = {
      {"-1", "-1.0", "-1.00000000000000000000"},
      {"5", "5e0", "5.00000000000000000000"},
      {"18446744073709551614", "18446744073709551614.0", "18446744073709551614.000"},
      {"100000000000000000000", "1e20", "100000000000000000000.0"},
      {"0.5", "0.50", "0.500000000000000000000"},
      {"1267650600228229401496703205376", "1.2676506002282294e30", "1.2676506002282294e+30"},
  };
  for (const auto& group : groups) {
    SCOPED_TRACE(group[0]);
    Number first(group[0]);
    for (const char* text : group) {
      Number other(text);
      // The hash check means something only for equal values, so a wrong row stops the test here.
      ASSERT_EQ(first.compare(other), 0) << text;
      EXPECT_EQ(first.hash(), other.hash()) << text;
    }
  }
  // compare() treats this pair as equal because the integer rounds to the double, so the hash has
  // to follow the same rounding.
  EXPECT_EQ(Number((1LL << 53) + 1).hash(), Number(9007199254740992.0).hash());
}

// Dynamic values convert to a native integer when they are whole and in range, so
// -9223372036854775808 still fits toLong() although reading it gives Dynamic.
TEST(NumberConversion, ThrowsForValuesOutsideTheTarget) {
  EXPECT_EQ(Number("-9223372036854775807").toLong(), -9223372036854775807LL);
  EXPECT_EQ(Number("-9223372036854775808").toLong(), std::numeric_limits<long long>::min());
  EXPECT_EQ(Number("18446744073709551615").toULong(), 18446744073709551615ULL);
  EXPECT_EQ(Number(Number::DynamicStorage(-0.0)).toULong(), 0u);
  EXPECT_EQ(Number("1.5e400").isInteger(), true);
  EXPECT_EQ(Number("-5.00000000000000000000").toDouble(), -5.0);
  // A Dynamic value smaller than 2^-52 becomes 0.0 instead of the nearest double. The rows below
  // mark the edge: 2^-52 written in full converts to itself, and the text just under it gives
  // zero.
  EXPECT_EQ(Number("0.000000000000000000010000000000000000001").toDouble(), 0.0);
  EXPECT_EQ(Number("2.2204460492503130e-16").toDouble(), 0x1p-52);
  EXPECT_EQ(Number("2.22044604925031308084726333618164062500e-16").toDouble(), 0x1p-52);
  EXPECT_EQ(Number("2.220446049250313080847263336181640624e-16").toDouble(), 0.0);
  EXPECT_EQ(Number("1.2345678901234567891").toDouble(), 1.2345678901234567);
  struct Case {
    // std::function lets lambdas that call different conversions share one table.
    std::function<void()> convert;
    std::string_view message;
  };
  // A Double is refused even when whole, as 1.0 shows, and toULong() reports it with the same "to
  // long" message. For Dynamic values the range is checked before wholeness:
  // -1.000000000000000000000000001 is neither in range nor an integer, and toULong() answers with
  // the range message.
  for (const auto& [convert, message] : std::initializer_list<Case>{
           {[] { Number(1.0).toLong(); }, "Cannot cast double to long"},
           {[] { Number(1.0).toULong(); }, "Cannot cast double to long"},
           {[] { Number(9223372036854775808ULL).toLong(); }, "Number is out of range"},
           {[] { Number(-1LL).toULong(); }, "Number is out of range"},
           {[] { Number("1.0000000000000000000000001e-22").toLong(); }, "Number is not an integer"},
           {[] { Number("9223372036854775808").toLong(); }, "Number is out of range"},
           {[] { Number("-1.000000000000000000000000001").toULong(); }, "Number is out of range"},
           {[] { Number("18446744073709551616").toULong(); }, "Number is out of range"},
           {[] { Number("1e400").toDouble(); }, "Number is out of range"},
           {[] { Number("1.79769313486231580000001e308").toDouble(); }, "Number is out of range"},
       }) {
    SCOPED_TRACE(message);
    try {
      convert();
      // Records a failure when the conversion returns normally; without it such a row would pass
      // unnoticed.
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string_view(error.what()), message);
    }
  }
}

TEST(NumberPredicates, IntegerAndTruth) {
  EXPECT_FALSE(Number("0.0000000000000000000001").isInteger());
  EXPECT_TRUE(Number(4.0).isInteger());
  EXPECT_FALSE(Number(4.5).isInteger());
  EXPECT_FALSE(Number(std::numeric_limits<double>::infinity()).isInteger());
  // Repeats the infinity checks for the Dynamic kind, since the line above covers only a double.
  Number infinity(1LL);
  infinity += std::numeric_limits<double>::infinity();
  EXPECT_TRUE(infinity.isInfinity());
  EXPECT_FALSE(infinity.isInteger());
  EXPECT_TRUE(static_cast<bool>(infinity));
  EXPECT_FALSE(static_cast<bool>(Number(-0.0)));
  // Only zero is false, with either sign, so NaN counts as true.
  EXPECT_TRUE(static_cast<bool>(Number(std::nan(""))));
  EXPECT_FALSE(static_cast<bool>(Number("0.000000000000000000000")));
  EXPECT_EQ(Number(-std::nan("")).string(), "-nan");
  EXPECT_EQ(Number(-HUGE_VAL).string(), "-inf");
  EXPECT_TRUE(Number(0.5).isFloat());
  EXPECT_FALSE(Number(5LL).isFloat());
}

// Decimals are judged by their written value: in doubles 0.3 / 0.1 comes out just under 3, yet the
// answer must be true. A zero divisor divides nothing but zero. For 1e300 and 5e-300 the quotient
// 2e599 exceeds a double and must still be found whole.
TEST(NumberMultiple, ExactForIntegersAndDecimals) {
  struct Case {
    std::string_view value, divisor;
    bool expected;
  };
  for (auto [value, divisor, expected] : std::initializer_list<Case>{
           {"-10", "5", true},
           {"7", "0", false},
           {"0", "0", true},
           {"7", "-1", true},
           {"9", "4", false},
           {"0.3", "0.1", true},
           {"19.99", "0.01", true},
           {"4.5", "1.5", true},
           {"4.6", "1.5", false},
           {"10", "2.5", true},
           {"0.1", "0.3", false},
           {"1e300", "7", false},
           {"1e300", "5e-300", true},
           {"5", "0.0", false},
           {"123456789012345678901234567890", "10", true},
           {"123456789012345678901234567891", "10", false},
           {"1.2345678901234567891", "0.0000000000000000001", true},
           {"1.2345678901234567891", "0.000000000000000001", false},
       }) {
    SCOPED_TRACE(std::string(value) + " / " + std::string(divisor));
    EXPECT_EQ(Number(value).isMultipleOf(Number(divisor)), expected);
  }
}

TEST(NumberAssignment, KeepsUnsignedKindForNonNegativeIntegers) {
  Number value(3ULL);
  // The signed 7 ends up as UInt64, so after an assignment the kind follows the sign of the value
  // and not the type of the argument.
  value = 7LL;
  EXPECT_EQ(value.kind(), Kind::UInt64);
  value = -7LL;
  EXPECT_EQ(value.kind(), Kind::Int64);
  Number big("123456789012345678901234567890");
  Number copy(big);
  value = big;
  EXPECT_EQ(value.compare(big), 0);
  Number moved(std::move(copy));
  EXPECT_EQ(moved.compare(big), 0);
  // A moved-from Dynamic number stays usable: it keeps its kind and holds zero.
  EXPECT_EQ(copy.kind(), Kind::Dynamic);
  EXPECT_EQ(copy.string(), "0");
  value = 2.5;
  EXPECT_EQ(value.kind(), Kind::Double);
  value = std::move(moved);
  EXPECT_EQ(value.string(), "123456789012345678901234567890");
  const Number& itself = value;  // self-assignment through a name the compiler does not flag
  // Releasing the target's storage before copying from the source would lose the digits here, as
  // both are the same object.
  value = itself;
  EXPECT_EQ(value.string(), "123456789012345678901234567890");
  // After destroy() the object is an ordinary Int64 number again and no longer Dynamic.
  value.destroy();
  EXPECT_EQ(value.kind(), Kind::Int64);
}

// Results that leave the signed range move to UInt64 if they fit there and to Dynamic otherwise,
// but subtracting unsigned values wraps modulo 2^64: 1 - 2 gives 18446744073709551615. Division by
// zero yields 0, and a remainder by zero returns the left side unchanged.
TEST(NumberArithmetic, NativeKindsFollowTheirRules) {
  struct Case {
    Number result;
    Kind kind;
    std::string_view text;
  };
  // Takes the number by value so that a compound operator can run on a temporary and its result
  // still fit in a table row.
  auto apply = [](Number left, auto operation) {
    operation(left);
    return left;
  };
  // In plain C++ dividing this value by -1 overflows. Here the quotient is expected to stay the
  // minimum.
  const long long minimum = std::numeric_limits<long long>::min();
  for (const auto& [result, kind, text] : std::initializer_list<Case>{
           {-Number(minimum), Kind::UInt64, "9223372036854775808"},
           {-Number(9223372036854775809ULL), Kind::Dynamic, "-9223372036854775809"},
           {-Number(5ULL), Kind::Int64, "-5"},
           {-Number(0.0), Kind::Double, "-0.0"},
           {apply(Number(9223372036854775807LL), [](Number& n) { n += 1LL; }), Kind::UInt64,
            "9223372036854775808"},
           {apply(Number(18446744073709551615ULL), [](Number& n) { n += 1LL; }), Kind::Dynamic,
            "18446744073709551616"},
           {apply(Number(minimum), [](Number& n) { n += -1LL; }), Kind::Dynamic,
            "-9223372036854775809"},
           {apply(Number(5ULL), [](Number& n) { n += -7LL; }), Kind::Int64, "-2"},
           {apply(Number(5ULL), [](Number& n) { n += -3LL; }), Kind::UInt64, "2"},
           {apply(Number(1LL), [](Number& n) { n += 0.5; }), Kind::Double, "1.5"},
           {apply(Number(1ULL), [](Number& n) { n -= 2ULL; }), Kind::UInt64, "18446744073709551615"},
           {apply(Number(-1LL), [](Number& n) { n -= 18446744073709551615ULL; }), Kind::Int64, "0"},
           {apply(Number(3LL), [](Number& n) { n *= 2.5; }), Kind::Double, "7.5"},
           {apply(Number(-7LL), [](Number& n) { n /= 2LL; }), Kind::Int64, "-3"},
           {apply(Number(7LL), [](Number& n) { n /= 0LL; }), Kind::Int64, "0"},
           {apply(Number(minimum), [](Number& n) { n /= -1LL; }), Kind::Int64,
            "-9223372036854775808"},
           {apply(Number(7ULL), [](Number& n) { n /= 2ULL; }), Kind::UInt64, "3"},
           {apply(Number(-7LL), [](Number& n) { n %= 3LL; }), Kind::Int64, "-1"},
           {apply(Number(-7LL), [](Number& n) { n %= -1LL; }), Kind::Int64, "0"},
           {apply(Number(7ULL), [](Number& n) { n %= 0ULL; }), Kind::UInt64, "7"},
           {apply(Number(7.5), [](Number& n) { n %= 2LL; }), Kind::Double, "1.5"},
       }) {
    SCOPED_TRACE(text);
    EXPECT_EQ(result.kind(), kind);
    EXPECT_EQ(result.string(), text);
  }
  Number unsignedOverflow(18446744073709551615ULL);
  // An unsigned left side gives an infinity of kind Double, whereas the signed 1 used in the
  // comparison tests becomes Dynamic.
  unsignedOverflow += std::numeric_limits<double>::infinity();
  EXPECT_EQ(unsignedOverflow.kind(), Kind::Double);
  EXPECT_EQ(unsignedOverflow.string(), "inf");
  Number doubleOverflow(std::numeric_limits<double>::max());
  // The addend is far below half the spacing of doubles at this size, so the sum rounds back to
  // the maximum and no overflow moves it to Dynamic.
  doubleOverflow += 18446744073709551615ULL;
  EXPECT_EQ(doubleOverflow.kind(), Kind::Double);
  Number beyondDouble(1e308);
  // Two finite doubles whose sum passes about 1.8e308 switch to Dynamic instead of becoming
  // infinite.
  beyondDouble += 1e308;
  EXPECT_EQ(beyondDouble.kind(), Kind::Dynamic);
  EXPECT_EQ(beyondDouble.string(6), "2e308");
}

TEST(NumberArithmetic, BigValuesWorkAtThousandBits) {
  Number value("100000000000000000000000000000");
  value += Number(1LL);
  EXPECT_EQ(value.string(), "100000000000000000000000000001");
  value -= Number("100000000000000000000000000000");
  EXPECT_EQ(value.string(), "1");
  value /= Number(3LL);
  EXPECT_EQ(value.string(6), "0.3333333");
  // One third has no finite expansion, so the product relies on rounding to print as a plain 1
  // again.
  value *= Number(3LL);
  EXPECT_EQ(value.string(), "1");
  Number remainder("100000000000000000000000000007");
  remainder %= Number(10LL);
  EXPECT_EQ(remainder.string(), "7");
  Number product("123456789012345678901234567890");
  product *= Number("987654321098765432109876543210");
  EXPECT_EQ(product.string(), "121932631137021795226185032733622923332237463801111263526900");
}

// An empty spelling means that no text was kept, because string() already gives it back. "-0.0" is
// kept even though it prints the same.
TEST(NumberSpelling, KeepsOnlyTextsThatPrintOtherwise) {
  struct Case {
    std::string_view in, spelling;
  };
  for (auto [in, spelling] : std::initializer_list<Case>{
           {"5", ""},
           {"-5", ""},
           {"0", ""},
           {"1.0", "1.0"},
           {"1e2", "1e2"},
           {"2.50", "2.50"},
           {"-0", "-0"},
           {"-0.0", "-0.0"},
           {"+1", "+1"},
           {"007", "007"},
           {"1.", "1."},
           {"1.0e-10", "1.0e-10"},
           // Longer than the spare bytes: kept out of line.
           {"12345.00", "12345.00"},
           {"014931000129700", "014931000129700"},
           {"1.50000000000000000000000000001", "1.50000000000000000000000000001"},
           {"1.000000000000000000000000000000000000000000000000000000000000000000000000000e400",
            "1.000000000000000000000000000000000000000000000000000000000000000000000000000e400"},
       }) {
    SCOPED_TRACE(in);
    EXPECT_EQ(Number(in).spelling(), spelling);
    EXPECT_EQ(Number::parse(in)->spelling(), spelling);
  }
}

TEST(NumberSpelling, FollowsCopiesAndGoesWithAnyChangeOfValue) {
  const Number read("2.50");
  Number copy(read);
  EXPECT_EQ(copy.spelling(), "2.50");
  Number assigned(7);
  assigned = read;
  EXPECT_EQ(assigned.spelling(), "2.50");
  Number moved(std::move(copy));
  EXPECT_EQ(moved.spelling(), "2.50");

  // Each entry must clear the spelling, including those that leave the value equal, such as
  // assigning 2.5 or adding zero. Keeping the text depends on the operation and not on a
  // comparison of values.
  const std::initializer_list<std::function<void(Number&)>> changes = {
      [](Number& n) { n = 2.5; },  // the same value, but no longer read from text
      [](Number& n) { n = 3LL; },
      [](Number& n) { n = 3ULL; },
      [](Number& n) { n += Number(0); },
      [](Number& n) { n *= Number(2); },
      [](Number& n) { n = -n; },
      [](Number& n) { n = Number(4); },
      [](Number& n) { n.destroy(); },
  };
  for (const auto& change : changes) {
    // Starts from a fresh copy, since the change before it has already removed the spelling.
    Number changed(read);
    change(changed);
    EXPECT_EQ(changed.spelling(), "");
  }
  // A big value read from text keeps its spelling through its own copies only.
  Number big("1e400");
  EXPECT_EQ(big.spelling(), "1e400");
  // Negation returns a new number, and the old text would have the wrong sign for it.
  EXPECT_EQ((-big).spelling(), "");
}

// A long spelling is shared by the copies of its number and goes with the last of them
// (the sanitizers see a text freed too early or never).
TEST(NumberSpelling, LongSpellingsFollowCopiesMovesAndAssignments) {
  const std::string_view imei = "014931000129700";
  const std::string_view big = "1.000000000000000000000000000000000000000000001";
  std::vector<Number> numbers;
  // Alternates the two texts, so even positions hold the first and odd ones the second, which the
  // check after the copy relies on.
  for (int round = 0; round < 3; ++round) {
    numbers.emplace_back(imei);
    numbers.emplace_back(big);
  }
  std::vector<Number> copies = numbers;
  // From here on the copies are the only holders of the texts, so a copy that merely borrowed one
  // would now read freed memory.
  numbers.clear();
  for (std::size_t index = 0; index < copies.size(); ++index) {
    EXPECT_EQ(copies[index].spelling(), index % 2 == 0 ? imei : big);
  }
  Number assigned("2.50");
  // The target goes from a short text to a long one and then to another long one, so the second
  // assignment has to let go of a shared text.
  assigned = copies[1];
  EXPECT_EQ(assigned.spelling(), big);
  assigned = copies[0];
  EXPECT_EQ(assigned.spelling(), imei);
  Number moved(std::move(assigned));
  EXPECT_EQ(moved.spelling(), imei);
  Number movedInto("1e400");
  movedInto = std::move(moved);
  EXPECT_EQ(movedInto.spelling(), imei);
  movedInto += Number(0);
  EXPECT_EQ(movedInto.spelling(), "");
  // Freed texts are taken again by new numbers, never read through an old copy.
  copies.resize(1);
  // Created after five of the six copies are gone, when their storage may be reused; the surviving
  // copy must still show its own text.
  const Number other("0.000000000000000000000000001");
  EXPECT_EQ(copies[0].spelling(), imei);
  EXPECT_EQ(other.spelling(), "0.000000000000000000000000001");
}

// parseCoreFloat takes mantissas with no digit before the point or none between point and
// exponent, which parse refuses. The spelling stays the text as given, not the completed form in
// the value column.
TEST(NumberSpelling, CoreFloatsKeepTheirOwnText) {
  struct Case {
    std::string_view in, value;
  };
  for (auto [in, value] : std::initializer_list<Case>{
           {".5", "0.5"}, {"-.5", "-0.5"}, {"+.5", "0.5"}, {".5e1", "5"}, {"1.e2", "100"},
           {".50000000000000000000000000000000000001", "0.50000000000000000000000000000000000001"}}) {
    SCOPED_TRACE(in);
    const std::optional<Number> read = Number::parseCoreFloat(in);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->compare(Number(value)), 0);
    EXPECT_EQ(read->spelling(), in);
    EXPECT_FALSE(Number::parse(in).has_value());
  }
  EXPECT_EQ(Number::parseCoreFloat("007")->spelling(), "007");
  // One side of the point may be empty, but not both, with or without an exponent.
  EXPECT_FALSE(Number::parseCoreFloat(".").has_value());
  EXPECT_FALSE(Number::parseCoreFloat(".e1").has_value());
}

TEST(NumberSpelling, NegativeZeroKeepsItsSignOnlyWhileTheValueDoes) {
  Number zero("-0.0");
  EXPECT_EQ(zero.spelling(), "-0.0");
  // Negating gives a positive zero, so the kept "-0.0" would show a sign the value no longer has.
  EXPECT_EQ((-zero).spelling(), "");
  EXPECT_EQ(Number("0.0").spelling(), "0.0");
}

// The two answers are independent: "1e2" is a number to JSON only and "+1" to YAML only. They also
// differ from what Number reads, since "1e+" and "007" are accepted there and refused by both
// here.
TEST(NumberTextForms, TellWhichReadersTakeAText) {
  struct Case {
    std::string_view text;
    bool json, yaml;
  };
  for (auto [text, json, yaml] : std::initializer_list<Case>{
           {"1", true, true},
           {"-0", true, true},
           {"1.0", true, true},
           {"2.50", true, true},
           {"-0.0", true, true},
           {"1e2", true, false},      // YAML 1.1: a string
           {"1E+2", true, false},     // no point in the mantissa
           {"1.0e2", true, false},    // YAML 1.1 wants the exponent's sign
           {"1.0e+2", true, true},
           {"1.5E-3", true, true},
           {"+1", false, true},
           {"+1.5", false, true},
           {".5", false, true},
           {"-.5", false, false},
           {"1.", false, true},
           {"007", false, false},    // octal to YAML 1.1
           {"00.5", false, false},
           {"1e+", false, false},
           {".", false, false},
           {"", false, false},
           {".inf", false, false},
           {"0x1F", false, false},
       }) {
    SCOPED_TRACE(text);
    EXPECT_EQ(isJsonNumberText(text), json);
    EXPECT_EQ(isPortableYamlNumberText(text), yaml);
  }
}

}  // namespace
}  // namespace number
