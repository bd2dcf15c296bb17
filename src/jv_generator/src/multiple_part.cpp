/*
 * Generates numbers that are exact multiples of a decimal step, using integer arithmetic so that
 * the written digits carry no binary rounding. The factory turns the step into digits and a scale,
 * turns the bounds into a range of multipliers k, and builds a generator over that range. Each
 * generated value draws k, multiplies it by the digits and places the decimal point in the text.
 * Doubles serve to estimate and correct the range and to judge a draw.
 */
#include "jv_generator/src/multiple_part.h"

#include <fmt/format.h>

#include <cmath>
#include <numeric>
#include <string>

#include "jv/src/jv.h"
#include "jv_generator/src/rng.h"
#include "jv_generator/src/schema_error.h"
#include "number/src/number.h"

namespace zarvane::jv_generator {
namespace {

// An 18-digit number and 10^18 both fit std::int64_t, whose largest value is about 9.22 · 10^18;
// 10^19 would overflow in powerOfTen.
constexpr std::uint32_t kMostDigits = 18;
constexpr int kRedraws = 8;

std::int64_t powerOfTen(std::uint32_t exponent) {
  std::int64_t power = 1;
  for (std::uint32_t i = 0; i < exponent; ++i) power *= 10;
  return power;
}

}  // namespace

std::optional<DecimalStep> decimalStep(const number::Number& step) {
  if (step.compare(0LL) != 1 || step.isInfinity()) return std::nullopt;
  // The shortest text that reads back as the step: digits, a point, an exponent.
  const std::string text = step.string();
  std::string digits;
  long exponent = 0;
  bool afterPoint = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      if (afterPoint) --exponent;
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == 'e' || c == 'E') {
      // Added, not assigned, since fraction digits have already lowered the exponent: 1.5e-7 gives
      // digits 15 and exponent -1 - 7 = -8.
      exponent += std::stol(text.substr(i + 1));
      break;
    }
  }
  // If all digits are zeros the search gives npos, and the minimum then clears the whole string.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  if (digits.empty()) return std::nullopt;
  // A scale cannot be negative, so a positive exponent is written out as zeros: 15 with exponent 2
  // becomes 1500, while 1 with exponent 20 would need 21 digits and is refused.
  if (exponent > 0) {
    if (digits.size() + static_cast<std::size_t>(exponent) > kMostDigits) return std::nullopt;
    digits.append(static_cast<std::size_t>(exponent), '0');
    exponent = 0;
  }
  if (digits.size() > kMostDigits || -exponent > static_cast<long>(kMostDigits)) return std::nullopt;
  return DecimalStep{std::stoll(digits), static_cast<std::uint32_t>(-exponent)};
}

MultiplePart::MultiplePart(DecimalStep step, std::int64_t lowest, std::int64_t highest)
    : step_(step),
      stepValue_(static_cast<double>(step.digits) / static_cast<double>(powerOfTen(step.scale))),
      lowest_(lowest),
      highest_(highest) {
  if (lowest > highest) throw SchemaError("Min must be less than or equal to max");
}

number::Number MultiplePart::multiple(std::int64_t k) const {
  const __int128 whole = static_cast<__int128>(k) * step_.digits;
  const bool negative = whole < 0;
  unsigned __int128 rest = negative ? -static_cast<unsigned __int128>(whole) : static_cast<unsigned __int128>(whole);
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
    rest /= 10;
  } while (rest != 0);
  if (step_.scale > 0) {
    // Pads so that a digit stands before the point: k = 1 with digits 25 and scale 2 goes from
    // "25" to "025" to "0.25".
    if (text.size() <= step_.scale) text.insert(0, step_.scale + 1 - text.size(), '0');
    text.insert(text.size() - step_.scale, 1, '.');
    // 2.50 is written 2.5, and 3.00 as 3.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  if (negative) text.insert(0, 1, '-');
  return *number::Number::parse(text);
}

void MultiplePart::generate(Context& context, jv::JV& value) {
  std::int64_t k = 0;
  for (int draw = 0; draw < kRedraws; ++draw) {
    // The last draw stands even when its quotient is not whole, so the loop ends for a range where
    // no multiplier passes.
    k = uniformInteger(context.random(), lowest_, highest_);
    const double quotient = multiple(k).toDouble() / stepValue_;
    if (quotient == std::nearbyint(quotient)) break;
  }
  value.setNumericValue(multiple(k));
}

std::unique_ptr<GenBase> multiplePart(const number::Number& step, std::optional<double> low,
                                      std::optional<double> high, double configuredLow, double configuredHigh,
                                      bool whole) {
  std::optional<DecimalStep> decimal = decimalStep(step);
  if (!decimal) throw SchemaError(fmt::format("Cannot generate multiples of {}: the step needs more than {} digits",
                                              step.string(), kMostDigits));
  // For example, 2.5 is 25 / 10 with gcd 5, so the step becomes 5.
  if (whole) {
    // k · digits / 10^scale is whole exactly when 10^scale / gcd divides k.
    const std::int64_t divisor = std::gcd(decimal->digits, powerOfTen(decimal->scale));
    *decimal = DecimalStep{decimal->digits / divisor, 0};
  }
  const double stepValue = static_cast<double>(decimal->digits) / static_cast<double>(powerOfTen(decimal->scale));
  // A configured side gives way to a stated bound beyond it: with 0 to 100 configured and only low
  // = 500 given, both ends become 500.
  const double from = low.value_or(std::min(configuredLow, high.value_or(configuredLow)));
  const double to = high.value_or(std::max(configuredHigh, low.value_or(configuredHigh)));
  const auto count = [](double quotient) {
    // Written as a negation so that NaN is refused too; 9e18 leaves room below the integer limit
    // for the steps by one that follow.
    if (!(std::fabs(quotient) < 9e18)) throw SchemaError("Number is out of range");
    return static_cast<std::int64_t>(quotient);
  };
  std::int64_t lowest = count(std::ceil(from / stepValue));
  std::int64_t highest = count(std::floor(to / stepValue));
  // The quotients are rounded: step once each way to the multiples inside the bounds.
  const MultiplePart probe(*decimal, 0, 0);
  if (probe.multiple(lowest).toDouble() < from) ++lowest;
  if (probe.multiple(lowest - 1).toDouble() >= from) --lowest;
  // With step 0.1 and high 0.3 the quotient is 2.9999999999999996 and floors to 2; the next line
  // then finds that multiple 3 is 0.3 and takes it in.
  if (probe.multiple(highest).toDouble() > to) --highest;
  if (probe.multiple(highest + 1).toDouble() <= to) ++highest;
  if (lowest > highest) {
    // A side the schema leaves open reaches the nearest multiple.
    if (!high) {
      // Step 7 with only low = 500 gives lowest 72 and highest 71, so the range becomes the single
      // value 504.
      highest = lowest;
    } else if (!low) {
      lowest = highest;
    } else {
      throw SchemaError(fmt::format("No multiple of {} lies between {} and {}{}", step.string(), *low, *high,
                                    whole ? " that is an integer" : ""));
    }
  }
  return std::make_unique<MultiplePart>(*decimal, lowest, highest);
}

}  // namespace zarvane::jv_generator
