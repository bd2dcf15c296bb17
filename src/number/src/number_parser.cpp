#include "number/src/number_parser.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "number/src/decimal_conversion.h"
#include "number/src/decimal_digits.h"

namespace number {
namespace {

// Integers of more digits than this (leading zeros aside) may not fit 64 bits.
constexpr std::ptrdiff_t kNativeDigits = 20;
// Integers of up to this many digits lie below 2^1000, where the shortest print of one that
// is not round is its own digits.
constexpr std::ptrdiff_t kShortestIntegerDigits = 301;
// Decimals of at most this many significant digits always come back from their nearest
// double (within the normal range); of more than the longer count they never do.
constexpr int kExactDecimalDigits = 15;
constexpr int kDoubleDecimalDigits = 17;

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text terminated, for the C library's conversions.
const char* terminatedCopy(const char* begin, const char* end) {
  thread_local std::string buffer;
  buffer.assign(begin, end);
  return buffer.c_str();
}

}  // namespace

NumberParser::NumberParser(const char* begin, const char* end) : begin_(begin), end_(end) {
  if (int status = parse(); status != kOk) throw std::runtime_error(message(status));
}

NumberParser::NumberParser(const char* begin, const char* end, int& status)
    : begin_(begin), end_(end) {
  status = parse();
}

NumberParser::NumberParser(const char* text) : NumberParser(text, text + std::strlen(text)) {}

const char* NumberParser::message(int status) {
  switch (status) {
    case kEmpty:
      return "empty string";
    case kExpectedSignOrDigit:
      return "Invalid number format - expected sign or digit";
    case kExpectedDigit:
      return "Invalid number format - expected digit";
    case kNoIntegralDigits:
      return "Invalid number format - no integral digits found";
    case kInvalid:
      return "Invalid number format";
    case kExpectedExponentSign:
      return "Invalid number format - expected exponent sign";
    case kExpectedExponentSignOrDigit:
      return "Invalid number format - expected exponent sign or digit";
    case kExpectedEnd:
      return "Invalid number format - expected end of string";
    default:
      return "";
  }
}

int NumberParser::parse() {
  flags_ = 0;
  integralBegin_ = integralEnd_ = fractionBegin_ = fractionEnd_ = exponentBegin_ = exponentEnd_ =
      nullptr;
  const char* p = begin_;
  if (p == end_) return kEmpty;
  if (*p == '+' || *p == '-') {
    if (*p == '-') flags_ |= kNegative;
    ++p;
  } else if (!isDigit(*p)) {
    return kExpectedSignOrDigit;
  }
  if (p == end_) return kNoIntegralDigits;
  if (!isDigit(*p)) return kExpectedDigit;
  integralBegin_ = p;
  while (p != end_ && isDigit(*p)) ++p;
  integralEnd_ = p;
  if (p == end_) return kOk;
  if (*p == '.') {
    if (++p == end_) return kOk;
    if (!isDigit(*p)) return kExpectedDigit;
    fractionBegin_ = p;
    while (p != end_ && isDigit(*p)) ++p;
    fractionEnd_ = p;
    if (p == end_) return kOk;
    if (*p != 'e' && *p != 'E') return kExpectedExponentSign;
  } else if (*p != 'e' && *p != 'E') {
    return kInvalid;
  }
  if (++p == end_) return kInvalid;
  if (*p == '+' || *p == '-') {
    if (*p == '-') flags_ |= kNegativeExponent;
    if (++p == end_) return kOk;
  } else if (!isDigit(*p)) {
    return kExpectedExponentSignOrDigit;
  }
  if (!isDigit(*p)) return kExpectedDigit;
  exponentBegin_ = p;
  while (p != end_ && isDigit(*p)) ++p;
  exponentEnd_ = p;
  return p == end_ ? kOk : kExpectedEnd;
}

std::uint64_t NumberParser::digitsCount() const {
  return static_cast<std::uint64_t>((integralEnd_ - integralBegin_) + (fractionEnd_ - fractionBegin_));
}

void NumberParser::assignValue(Number& number) const {
  if (!assignNative(number)) assignDynamic(number);
}

std::optional<Number> NumberParser::read(std::string_view text, bool keepSpelling) {
  // Most texts asked about are words: turn them away without an exception.
  int status;
  NumberParser parser(text.data(), text.data() + text.size(), status);
  if (status != kOk) return std::nullopt;
  try {
    Number number;
    if (keepSpelling) {
      parser.assign(number);
    } else {
      parser.assignValue(number);
    }
    return number;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void NumberParser::assign(Number& number) const {
  assignValue(number);
  if (printsOtherwise()) number.keepSpelling(std::string_view(begin_, static_cast<std::size_t>(end_ - begin_)));
}

// Plain integers, by far the most common numbers, print as they were written. Long ones keep
// their text where their shortest print would not give their digits: a round one takes an
// exponent ("1e+21"), and beyond 2^1000 fewer digits can read back as the value.
bool NumberParser::printsOtherwise() const {
  const std::ptrdiff_t integralDigits = integralEnd_ - integralBegin_;
  const bool leadingZero = *integralBegin_ == '0' && (integralDigits > 1 || (flags_ & kNegative));
  const bool longInteger =
      integralDigits > kNativeDigits && (integralEnd_[-1] == '0' || integralDigits > kShortestIntegerDigits);
  return fractionBegin_ != nullptr || exponentBegin_ != nullptr || integralEnd_ != end_ || *begin_ == '+' ||
         leadingZero || longInteger;
}

// The kind follows the value, not the digits written: leading and trailing zeros change
// nothing, so "0.1000000000000000000000" is the double 0.1 as "0.1" is.
bool NumberParser::assignNative(Number& number) const {
  bool negative = (flags_ & kNegative) != 0;
  if (fractionBegin_ == nullptr && exponentBegin_ == nullptr) {
    const char* first = integralBegin_;
    while (first + 1 < integralEnd_ && *first == '0') ++first;
    if (integralEnd_ - first > kNativeDigits) return false;
    unsigned __int128 magnitude = 0;
    for (const char* p = first; p != integralEnd_; ++p) magnitude = magnitude * 10 + (*p - '0');
    if (negative) {
      if (magnitude >= (static_cast<unsigned __int128>(1) << 63)) return false;
      number.setInt64(-static_cast<long long>(magnitude));
    } else {
      if (magnitude >= UINT64_MAX) return false;
      number = static_cast<unsigned long long>(magnitude);
    }
    return true;
  }

  // Significant digits D and the power of ten q of the last one.
  std::uint64_t significand = 0;
  int significantDigits = 0;
  int pendingZeros = 0;  // zeros after the last non-zero digit, not yet in significand
  std::int64_t fractionDigits = fractionEnd_ - fractionBegin_;
  auto collect = [&](const char* p, const char* end) {
    for (; p != end; ++p) {
      if (*p == '0') {
        if (significantDigits > 0) ++pendingZeros;
        continue;
      }
      // Digits beyond the double's are only counted: such a value is a big one.
      for (; pendingZeros > 0; --pendingZeros) {
        if (significantDigits < kDoubleDecimalDigits) significand *= 10;
        ++significantDigits;
      }
      if (significantDigits < kDoubleDecimalDigits) significand = significand * 10 + static_cast<std::uint64_t>(*p - '0');
      ++significantDigits;
    }
  };
  collect(integralBegin_, integralEnd_);
  collect(fractionBegin_, fractionEnd_);
  if (significantDigits == 0) {
    number = negative ? -0.0 : 0.0;
    return true;
  }
  if (significantDigits > kDoubleDecimalDigits) return false;
  std::int64_t exponent = 0;
  for (const char* p = exponentBegin_; p != exponentEnd_; ++p) {
    if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
  }
  if (flags_ & kNegativeExponent) exponent = -exponent;
  std::int64_t q = exponent - fractionDigits + pendingZeros;

  if (significantDigits <= kExactDecimalDigits && q >= -22 && q <= 22 + (kExactDecimalDigits - significantDigits)) {
    // Both factors are exact doubles, so one correctly rounded operation gives the value.
    double value = static_cast<double>(significand);
    if (q > 22) {
      value *= kExactPowersOfTen[q - 22];
      q = 22;
    }
    value = q >= 0 ? value * kExactPowersOfTen[q] : value / kExactPowersOfTen[-q];
    number = negative ? -value : value;
    return true;
  }

  double value = std::strtod(terminatedCopy(begin_, end_), nullptr);
  if (!std::isfinite(value) || std::fabs(value) < DBL_MIN) return false;
  if (significantDigits > kExactDecimalDigits &&
      shortestDigitsOf(value) != decimalDigitsOf(std::string_view(begin_, static_cast<std::size_t>(end_ - begin_)))) {
    // The double would not give back the decimal written: keep it as a big value.
    return false;
  }
  number = value;
  return true;
}

void NumberParser::assignDynamic(Number& number) const {
  Number::DynamicStorage value;
  if (!readDecimal(value, std::string_view(begin_, static_cast<std::size_t>(end_ - begin_)))) {
    throw std::runtime_error(kPastReadLimitMessage);
  }
  number.setDynamic(std::move(value));
}

}  // namespace number
