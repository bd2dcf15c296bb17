/*
 * Implements a number held as one of four kinds, a signed or unsigned 64-bit integer, a double or
 * a big value, with kind_ telling how to read the shared storage. Beside the value lies the text
 * it was read from; a change of value must drop that text, and assignments hand it on only after
 * the value is set. Arithmetic is native when both sides are native and goes through bigRoute when
 * either is big. compare and hash belong together: values that compare equal across kinds have to
 * hash alike, so a change to one needs a check of the other.
 */
#include "number/src/number.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "foundation/src/assertions.h"
#include "number/src/decimal_conversion.h"
#include "number/src/exact_decimal.h"
#include "number/src/long_spellings.h"
#include "number/src/number_formatter.h"
#include "number/src/number_parser.h"
#include "number/src/number_text_forms.h"

namespace number {
namespace {

using Int128 = __int128;
constexpr std::uint64_t kHashConstant = 0x9e3779b9;
constexpr Int128 kInt64Min = std::numeric_limits<long long>::min();
constexpr Int128 kInt64Max = std::numeric_limits<long long>::max();
constexpr Int128 kUInt64Max = std::numeric_limits<unsigned long long>::max();

bool isIntegerKind(Number::Kind kind) {
  return kind == Number::Kind::Int64 || kind == Number::Kind::UInt64;
}

// 128 bits hold the full signed and unsigned 64-bit ranges, so mixed kinds compare and add without
// wrapping: -1 stays below 18446744073709551615.
Int128 integerValue(const Number& number) {
  return number.kind() == Number::Kind::Int64 ? Int128(number.int64Value())
                                               : Int128(number.uint64Value());
}

// A NaN on either side fails both tests and so gives 0.
int compareDoubles(double left, double right) {
  if (left < right) return -1;
  if (right < left) return 1;
  return 0;
}

// Hash of a value through the nearest double, so that every pair that compares equal
// (also across kinds) hashes alike.
std::uint64_t hashOfNearestDouble(double value) {
  // NaNs can differ in their bits, so they are all given one hash.
  if (std::isnan(value)) return kHashConstant;
  double whole = std::trunc(value);
  // Truncating makes -0.0 hash like 0 and lets 2.5 share a hash with 2, which costs only a
  // collision. The upper bound is exclusive because 2^63 does not fit a long long and the cast
  // would be undefined; from there to below 2^64 the unsigned cast takes over.
  if (whole >= -9223372036854775808.0 && whole < 9223372036854775808.0) {
    return static_cast<std::uint64_t>(static_cast<long long>(whole)) + kHashConstant;
  }
  if (whole >= 0 && whole < 18446744073709551616.0) {
    return static_cast<std::uint64_t>(whole) + kHashConstant;
  }
  // Outside both integer ranges, infinities included, the bits of the double are hashed.
  return std::bit_cast<std::uint64_t>(value) + kHashConstant;
}

// A big value meets a double as the double's binary value or as the shortest decimal it
// is written as, whichever it equals: the double 1e23 equals the integer 10^23 it was
// written for as well as the integer 99999999999999991611392 it holds, so a number written
// and read back as the other kind compares equal.
int compareWithDouble(const Number::DynamicStorage& big, double value) {
  const int exact = big.compare(Number::DynamicStorage(value));
  // Only a finite, non-zero double that differs in binary gets a second look as text; a result of
  // 0 or 2 is final.
  if (exact == 0 || exact == 2 || !std::isfinite(value) || value == 0) return exact;
  Number::DynamicStorage decimal;
  // A finite double's text is always within the big values' range.
  if (!readDecimal(decimal, Number(value).string())) ZARVANE_UNREACHABLE();
  // The decimal can only turn a difference into equality; otherwise the order stays that of the
  // binary values.
  return big.compare(decimal) == 0 ? 0 : exact;
}

// The decimal a big number was written as, or is written as when it was not read from text.
DecimalDigits writtenDecimalOf(const Number& number, std::string_view spelling) {
  return spelling.empty() ? exactDecimalOf(number) : decimalDigitsOf(spelling);
}

// Big values that the number precision cannot tell apart ("1e431", which holds the nearest
// 1000-bit value, and 10^431 read exactly from its 432 digits) compare as the decimals they
// are written as, so that one value is one number whatever its spelling; others as their
// binary values, which order them alike.
int compareBigValues(const Number& left, const Number& right) {
  const Number::DynamicStorage& a = left.dynamic();
  const Number::DynamicStorage& b = right.dynamic();
  const int binary = a.compare(b);
  if (binary == 2 || !a.isFinite() || !b.isFinite() || a.isZero() || b.isZero()) return binary;
  const auto atNumberPrecision = [](const Number::DynamicStorage& value) {
    // Rounds a copy, as the operands must keep their full precision.
    Number::DynamicStorage rounded(value);
    rounded.round(kNumberPrecision, 0);
    return rounded;
  };
  const bool beyondPrecision = holdsMoreThanNumberPrecision(a) || holdsMoreThanNumberPrecision(b);
  // If either side holds more than the number precision, both are rounded to it, so that a long
  // exact value can meet one that was already rounded on reading. A difference that survives the
  // rounding settles the order without looking at any text.
  const int apart = beyondPrecision ? atNumberPrecision(a).compare(atNumberPrecision(b)) : binary;
  if (apart != 0) return apart;
  const std::string_view leftSpelling = left.spelling();
  const std::string_view rightSpelling = right.spelling();
  // Two values without a spelling are exactly what they hold.
  if (leftSpelling.empty() && rightSpelling.empty()) return binary;
  // Both sides agree at number precision and at least one has a spelling, so the written decimals
  // decide; a side without a spelling is represented by its shortest digits.
  return compareDecimals(writtenDecimalOf(left, leftSpelling), writtenDecimalOf(right, rightSpelling));
}

[[noreturn]] void throwOutOfRange() { throw std::runtime_error("Number is out of range"); }

// The integer of a big value known to be integral and within 64 bits, as its magnitude.
std::uint64_t integerMagnitude(const Number::DynamicStorage& value) {
  if (value.isZero()) return 0;
  // low is the position of the bit worth 1, found by counting exponent bits down from the top of
  // the limbs. For 5 in one limb, with binary 101 at the top and exponent 3, low is 32 - 3 = 29
  // and the bits from there read 101.
  std::int64_t bits = std::int64_t(value.limbCount()) * 32;
  std::int64_t low = bits - value.exponent();
  return (std::uint64_t(value.limbBitsAt(low + 32)) << 32) | value.limbBitsAt(low);
}

// Checks that a big value is an integer in [minimum, maximum] and gives its magnitude.
std::uint64_t checkedIntegerMagnitude(const Number::DynamicStorage& value,
                                      const Number::DynamicStorage& minimum,
                                      const Number::DynamicStorage& maximum) {
  if (value.isNaN()) throwOutOfRange();
  // Range comes before integrality, so the first failing test picks the message: against a minimum
  // of 0, -0.5 is out of range while 0.5 is not an integer.
  if (value.compare(minimum) < 0 || value.compare(maximum) > 0) throwOutOfRange();
  if (!value.isInteger()) throw std::runtime_error("Number is not an integer");
  return integerMagnitude(value);
}

}  // namespace

Number::Number(DynamicStorage&& value) : kind_(Kind::Dynamic) {
  // Placement new, because no big value lives in the shared storage yet and assigning would act on
  // an object that does not exist.
  new (&dynamic_) DynamicStorage(std::move(value));
}

Number::Number(const char* text) : Number(text, std::strlen(text)) {}

// Starts as the integer 0 so that the parser assigns into a valid number.
Number::Number(const char* text, std::size_t length) : kind_(Kind::Int64), int64_(0) {
  NumberParser(text, text + length).assign(*this);
}

Number::Number(const Number& other) : kind_(other.kind_) {
  copySpelling(other);
  switch (kind_) {
    case Kind::Int64:
      int64_ = other.int64_;
      return;
    case Kind::UInt64:
      uint64_ = other.uint64_;
      return;
    case Kind::Double:
      double_ = other.double_;
      return;
    case Kind::Dynamic:
      new (&dynamic_) DynamicStorage(other.dynamic_);
      return;
  }
  ZARVANE_UNREACHABLE();
}

Number::Number(Number&& other) noexcept : kind_(other.kind_) {
  takeSpelling(other);
  if (kind_ == Kind::Dynamic) {
    new (&dynamic_) DynamicStorage(std::move(other.dynamic_));
  } else {
    // The native kinds are all 64 bits wide in the same storage, so copying the unsigned member
    // carries any of them, a double included.
    uint64_ = other.uint64_;
  }
}

std::optional<Number> Number::parse(const char* text, std::size_t length) {
  return NumberParser::read(std::string_view(text, length), true);
}

// Ends the big value's lifetime before a native member is written over it. Falling back to the
// integer 0 keeps the number valid and makes a second call do nothing.
void Number::releaseDynamic() {
  if (kind_ == Kind::Dynamic) {
    dynamic_.~DynamicStorage();
    kind_ = Kind::Int64;
    int64_ = 0;
  }
}

void Number::destroy() {
  dropSpelling();
  releaseDynamic();
  kind_ = Kind::Int64;
}

void Number::setDynamic(DynamicStorage&& value) {
  dropSpelling();
  // Assigns to a living big value but constructs one in place of a native kind; kind_ changes only
  // after the construction, so it never announces an object that is not there.
  if (kind_ == Kind::Dynamic) {
    dynamic_ = std::move(value);
  } else {
    new (&dynamic_) DynamicStorage(std::move(value));
    kind_ = Kind::Dynamic;
  }
}

void Number::setInt64(long long value) {
  dropSpelling();
  releaseDynamic();
  kind_ = Kind::Int64;
  int64_ = value;
}

Number& Number::operator=(long long value) {
  dropSpelling();
  // An unsigned number keeps its kind for a value it can hold: assigning 5 leaves it UInt64,
  // assigning -5 turns it into Int64.
  if (kind_ == Kind::UInt64 && value >= 0) {
    uint64_ = static_cast<unsigned long long>(value);
  } else {
    setInt64(value);
  }
  return *this;
}

Number& Number::operator=(unsigned long long value) {
  dropSpelling();
  releaseDynamic();
  kind_ = Kind::UInt64;
  uint64_ = value;
  return *this;
}

Number& Number::operator=(double value) {
  dropSpelling();
  releaseDynamic();
  kind_ = Kind::Double;
  double_ = value;
  return *this;
}

// Sets the value without its text. The native cases go through the public assignments, so an
// unsigned target given a non-negative Int64 stays unsigned, and kind_ may differ from the
// source's.
void Number::assignValue(const Number& other) {
  switch (other.kind_) {
    case Kind::Int64:
      *this = other.int64_;
      return;
    case Kind::UInt64:
      *this = other.uint64_;
      return;
    case Kind::Double:
      *this = other.double_;
      return;
    case Kind::Dynamic:
      dropSpelling();
      if (kind_ == Kind::Dynamic) {
        dynamic_ = other.dynamic_;
      } else {
        new (&dynamic_) DynamicStorage(other.dynamic_);
        kind_ = Kind::Dynamic;
      }
      return;
  }
  ZARVANE_UNREACHABLE();
}

Number& Number::operator=(const Number& other) {
  // Without this test, assignValue would drop the very text that copySpelling is to copy.
  if (this == &other) return *this;
  assignValue(other);
  copySpelling(other);
  return *this;
}

Number& Number::operator=(Number&& other) noexcept {
  if (this == &other) return *this;
  if (other.kind_ == Kind::Dynamic) {
    setDynamic(std::move(other.dynamic_));
  } else {
    assignValue(other);
  }
  // Must come last, since both branches above drop this number's spelling.
  takeSpelling(other);
  return *this;
}

void Number::keepSpelling(std::string_view text) {
  dropSpelling();
  if (text.size() <= kSpellingCapacity) {
    std::memcpy(spelling_, text.data(), text.size());
    // A text that fills the capacity exactly has no terminator, which is why spelling() measures
    // it with strnlen and the capacity as limit.
    if (text.size() < kSpellingCapacity) spelling_[text.size()] = '\0';
    return;
  }
  const std::uint32_t handle = LongSpellings::keep(text);
  spelling_[0] = kLongSpellingMark;
  // The handle sits right after the one-byte mark, where it may be unaligned, so it is written and
  // read back with memcpy.
  std::memcpy(spelling_ + 1, &handle, sizeof handle);
}

void Number::copySpelling(const Number& other) {
  if (this == &other) return;
  dropSpelling();
  std::memcpy(spelling_, other.spelling_, kSpellingCapacity);
  // The copied bytes may include a handle, which now has one holder more. Without this the first
  // of the two numbers to go would free the text under the other.
  if (spelling_[0] == kLongSpellingMark) LongSpellings::share(longSpellingHandle());
}

void Number::takeSpelling(Number& other) {
  if (this == &other) return;
  dropSpelling();
  std::memcpy(spelling_, other.spelling_, kSpellingCapacity);
  // Clears the source without releasing: its hold on a long text passes to this number, so the
  // count stays right. If the source kept the mark, both would release the same hold.
  other.spelling_[0] = '\0';
}

void Number::releaseLongSpelling() { LongSpellings::release(longSpellingHandle()); }

std::uint32_t Number::longSpellingHandle() const {
  std::uint32_t handle;
  std::memcpy(&handle, spelling_ + 1, sizeof handle);
  return handle;
}

std::optional<Number> Number::parseCoreFloat(std::string_view text) {
  // When completedFloatText gives a text, that one is read for the value while the original is
  // kept as the spelling, so the number still shows what was written. Otherwise the usual parse
  // applies.
  const std::optional<std::string> completed = completedFloatText(text);
  if (!completed) return parse(text);
  std::optional<Number> number = NumberParser::read(*completed, false);
  if (number) number->keepSpelling(text);
  return number;
}

std::string_view Number::spelling() const {
  const std::string_view text = spelling_[0] == kLongSpellingMark
                                    ? LongSpellings::text(longSpellingHandle())
                                    : std::string_view(spelling_, ::strnlen(spelling_, kSpellingCapacity));
  if (text.empty()) return text;
  // A belt to the braces of dropping the text on change: a value reached by a path that
  // forgot to drop it must not be printed as another number.
  const std::optional<std::string> completed = completedFloatText(text);
  const std::optional<Number> read = NumberParser::read(completed ? std::string_view(*completed) : text, false);
  // For big values the check below uses the storage's own compare, because Number::compare can ask
  // for spelling() again and would never end. The sign test tells -0.0 from 0.0, which compare
  // equal but print differently.
  if (!read || read->kind_ != kind_) return {};
  // The very same binary value (big values compare by their spellings, this one's included).
  const bool same = kind_ == Kind::Dynamic
                        ? read->dynamic_.compare(dynamic_) == 0
                        : read->compare(*this) == 0 &&
                              (kind_ != Kind::Double || std::signbit(read->double_) == std::signbit(double_));
  return same ? text : std::string_view();
}

std::string Number::string(std::uint64_t digits) const {
  std::string text;
  NumberFormatter(*this, digits).print(text);
  return text;
}

Number::DynamicStorage Number::toDynamic() const {
  switch (kind_) {
    case Kind::Int64:
      return DynamicStorage(int64_);
    case Kind::UInt64:
      return DynamicStorage(uint64_);
    case Kind::Double:
      return DynamicStorage(double_);
    case Kind::Dynamic:
      return dynamic_;
  }
  ZARVANE_UNREACHABLE();
}

int Number::compare(const Number& other) const {
  if (kind_ == Kind::Dynamic) {
    switch (other.kind_) {
      case Kind::Dynamic: return compareBigValues(*this, other);
      case Kind::Double: return compareWithDouble(dynamic_, other.double_);
      default: return dynamic_.compare(other.toDynamic());
    }
  }
  // Swaps the sides so that the big value is on the left; the branch above then handles it, and
  // the recursion goes one level deep.
  if (other.kind_ == Kind::Dynamic) return -other.compare(*this);
  if (kind_ == Kind::Double || other.kind_ == Kind::Double) {
    // An integer meets a double as its nearest double, so 9007199254740993 equals the double
    // 9007199254740992. hash rounds the same way.
    return compareDoubles(toDouble(), other.toDouble());
  }
  Int128 left = integerValue(*this);
  Int128 right = integerValue(other);
  return left < right ? -1 : (right < left ? 1 : 0);
}

std::uint64_t Number::hash() const {
  constexpr long long kExactInDouble = 1LL << 53;
  switch (kind_) {
    case Kind::Int64:
      // Integers within 2^53 are exact as doubles, so adding the constant directly gives the same
      // hash as the route through the double. Outside that range the rounding has to happen first,
      // or an integer and the double it equals would hash apart.
      if (int64_ >= -kExactInDouble && int64_ <= kExactInDouble) {
        return static_cast<std::uint64_t>(int64_) + kHashConstant;
      }
      return hashOfNearestDouble(static_cast<double>(int64_));
    case Kind::UInt64:
      if (uint64_ <= static_cast<unsigned long long>(kExactInDouble)) return uint64_ + kHashConstant;
      return hashOfNearestDouble(static_cast<double>(uint64_));
    case Kind::Double:
      return hashOfNearestDouble(double_);
    case Kind::Dynamic:
      return hashOfNearestDouble(dynamic_.isNaN() ? std::numeric_limits<double>::quiet_NaN()
                                                  : dynamic_.toNearestDouble());
  }
  ZARVANE_UNREACHABLE();
}

long long Number::toLong() const {
  switch (kind_) {
    case Kind::Int64:
      return int64_;
    case Kind::UInt64:
      if (uint64_ > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
        throwOutOfRange();
      }
      return static_cast<long long>(uint64_);
    case Kind::Double:
      // Refused for every double, integral ones such as 3.0 included.
      throw std::runtime_error("Cannot cast double to long");
    case Kind::Dynamic: {
      static const DynamicStorage minimum(std::numeric_limits<long long>::min());
      static const DynamicStorage maximum(std::numeric_limits<long long>::max());
      std::uint64_t magnitude = checkedIntegerMagnitude(dynamic_, minimum, maximum);
      // Negated in unsigned arithmetic because the magnitude of the lowest long long, 2^63, has no
      // positive long long: 0 - 2^63 wraps to 2^63, and the cast gives the minimum.
      return dynamic_.sign() ? static_cast<long long>(0 - magnitude)
                             : static_cast<long long>(magnitude);
    }
  }
  ZARVANE_UNREACHABLE();
}

unsigned long long Number::toULong() const {
  switch (kind_) {
    case Kind::Int64:
      if (int64_ < 0) throwOutOfRange();
      return static_cast<unsigned long long>(int64_);
    case Kind::UInt64:
      return uint64_;
    case Kind::Double:
      throw std::runtime_error("Cannot cast double to long");
    case Kind::Dynamic: {
      static const DynamicStorage zero;
      static const DynamicStorage maximum(std::numeric_limits<unsigned long long>::max());
      if (dynamic_.isZero()) return 0;
      return checkedIntegerMagnitude(dynamic_, zero, maximum);
    }
  }
  ZARVANE_UNREACHABLE();
}

double Number::toDouble() const {
  switch (kind_) {
    case Kind::Int64:
      return static_cast<double>(int64_);
    case Kind::UInt64:
      return static_cast<double>(uint64_);
    case Kind::Double:
      return double_;
    case Kind::Dynamic: {
      static const DynamicStorage largest(std::numeric_limits<double>::max());
      static const DynamicStorage smallest(0x1p-52);
      if (dynamic_.isNaN() || dynamic_.compareAbs(largest) > 0) throwOutOfRange();
      // Below the double's precision at 1 the value reads as zero.
      if (dynamic_.compareAbs(smallest) < 0) return 0.0;
      return dynamic_.toNearestDouble();
    }
  }
  ZARVANE_UNREACHABLE();
}

bool Number::isInteger() const {
  switch (kind_) {
    case Kind::Int64:
    case Kind::UInt64:
      return true;
    case Kind::Double:
      // The finiteness test is needed because floor and ceil of an infinity are equal too.
      return std::isfinite(double_) && std::floor(double_) == std::ceil(double_);
    case Kind::Dynamic:
      return dynamic_.isFinite() && dynamic_.isInteger();
  }
  ZARVANE_UNREACHABLE();
}

bool Number::isNaN() const {
  if (kind_ == Kind::Double) return std::isnan(double_);
  return kind_ == Kind::Dynamic && dynamic_.isNaN();
}

bool Number::isInfinity() const {
  if (kind_ == Kind::Double) return std::isinf(double_);
  return kind_ == Kind::Dynamic && dynamic_.isInfinity();
}

bool Number::isFloat() const {
  if (kind_ == Kind::Double) return true;
  // A big value counts as a float when it is not an integer, which includes a big NaN or infinity.
  // A Double is a float even when it holds 3.0.
  return kind_ == Kind::Dynamic && !isInteger();
}

Number::operator bool() const {
  switch (kind_) {
    case Kind::Int64:
      return int64_ != 0;
    case Kind::UInt64:
      return uint64_ != 0;
    case Kind::Double:
      // NaN differs from 0.0 and so converts to true.
      return double_ != 0.0;
    case Kind::Dynamic:
      return !dynamic_.isZero();
  }
  ZARVANE_UNREACHABLE();
}

bool Number::isMultipleOf(const Number& divisor) const {
  if (isIntegerKind(kind_) && isIntegerKind(divisor.kind_)) {
    Int128 value = integerValue(*this);
    Int128 step = integerValue(divisor);
    // Guards the % below, which is undefined for zero. Between integers, 0 counts as a multiple of
    // 0; once another kind is involved, a zero divisor gives false.
    if (step == 0) return value == 0;
    return value % step == 0;
  }
  // NaN and infinity have no decimal digits to compare, and isDecimalMultiple requires a non-zero
  // divisor.
  if (isNaN() || isInfinity() || divisor.isNaN() || divisor.isInfinity() || !divisor) return false;
  // Compare the decimals the values stand for, so that 0.3 is a multiple of 0.1.
  return isDecimalMultiple(exactDecimalOf(*this), exactDecimalOf(divisor));
}

Number Number::operator-() const {
  switch (kind_) {
    case Kind::Int64:
      // The lowest Int64 has no positive counterpart in its kind. The cast to unsigned yields
      // 2^63, which is exactly its negation, so the result is a UInt64.
      if (int64_ == std::numeric_limits<long long>::min()) {
        return Number(static_cast<unsigned long long>(int64_));
      }
      return Number(-int64_);
    case Kind::UInt64:
      if (uint64_ <= static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
        return Number(-static_cast<long long>(uint64_));
      }
      // Too large to negate as a long long, so the value is made big first and negated through the
      // Dynamic case.
      return -Number(DynamicStorage(uint64_));
    case Kind::Double:
      return Number(-double_);
    case Kind::Dynamic: {
      Number result(*this);
      // The copy brought the spelling along, and that text still names the value before the sign
      // change.
      result.dropSpelling();
      result.dynamic_.setSign(result.dynamic_.sign() ^ 1);
      return result;
    }
  }
  ZARVANE_UNREACHABLE();
}

template <typename Operation>
Number& Number::bigRoute(const Number& other, Operation operation) {
  // Works on a copy and stores it last, so other may be this same number, as in x += x. The result
  // stays big even when a native kind could hold it.
  DynamicStorage left = toDynamic();
  if (other.kind_ == Kind::Dynamic) {
    operation(left, other.dynamic_);
  } else {
    operation(left, other.toDynamic());
  }
  setDynamic(std::move(left));
  return *this;
}

namespace {

// An exact integer result of native operands: the narrowest native kind that holds it,
// preferring the left operand's kind; false when it needs a big value.
bool storeInteger(Number& number, Int128 value) {
  // From -2^63 to 2^64 - 1 some native kind fits. A left side of Int64 stays signed up to 2^63 - 1
  // and turns unsigned above; a UInt64 left side turns signed only for a negative value.
  if (value < kInt64Min || value > kUInt64Max) return false;
  if (value < 0 || (value <= kInt64Max && number.kind() == Number::Kind::Int64)) {
    number = Number(static_cast<long long>(value));
  } else {
    number = Number(static_cast<unsigned long long>(value));
  }
  return true;
}

Number::DynamicStorage dynamicOfInteger(Int128 value) {
  using Storage = Number::DynamicStorage;
  // The value is split as high * 2^64 + low, and both steps run at infinite precision so that
  // nothing is rounded. For 2^64 + 2 the halves are 1 and 2. The sign goes on at the end, as the
  // halves are taken from the magnitude.
  auto magnitude = static_cast<unsigned __int128>(value < 0 ? -value : value);
  Storage result(static_cast<unsigned long long>(magnitude >> 64));
  result.multiply(result, Storage(0x1p64), kInfinitePrecision, 0);
  result.add(result, Storage(static_cast<unsigned long long>(magnitude)), kInfinitePrecision, 0);
  result.setSign(value < 0 ? 1 : 0);
  return result;
}

}  // namespace

Number& Number::operator+=(const Number& other) {
  dropSpelling();
  auto add = [](DynamicStorage& left, const DynamicStorage& right) { left.add(right); };
  if (kind_ == Kind::Dynamic || other.kind_ == Kind::Dynamic) return bigRoute(other, add);
  if (isIntegerKind(kind_) && isIntegerKind(other.kind_)) {
    Int128 sum = integerValue(*this) + integerValue(other);
    // Reached for sums outside both 64-bit ranges, such as 18446744073709551615 + 1, which become
    // exact big values instead of wrapping.
    if (!storeInteger(*this, sum)) setDynamic(dynamicOfInteger(sum));
    return *this;
  }
  double sum = toDouble() + other.toDouble();
  // A double operand that overflows takes the big route, except from an unsigned left side.
  if (std::isinf(sum) && other.kind_ == Kind::Double && kind_ != Kind::UInt64) {
    // Two doubles of 1.7e308 add up to infinity natively but to 3.4e308 here; the sum was only a
    // local, so the operands are still intact.
    return bigRoute(other, add);
  }
  return *this = sum;
}

Number& Number::operator-=(const Number& other) {
  dropSpelling();
  if (kind_ == Kind::Dynamic || other.kind_ == Kind::Dynamic) {
    return bigRoute(other, [](DynamicStorage& left, const DynamicStorage& right) { left.sub(right); });
  }
  if (isIntegerKind(kind_) && isIntegerKind(other.kind_)) {
    uint64_ = uint64_ - other.uint64_;
    return *this;
  }
  return *this = toDouble() - other.toDouble();
}

Number& Number::operator*=(const Number& other) {
  dropSpelling();
  if (kind_ == Kind::Dynamic || other.kind_ == Kind::Dynamic) {
    return bigRoute(other, [](DynamicStorage& left, const DynamicStorage& right) { left.mul(right); });
  }
  if (isIntegerKind(kind_) && isIntegerKind(other.kind_)) {
    uint64_ = uint64_ * other.uint64_;
    return *this;
  }
  return *this = toDouble() * other.toDouble();
}

Number& Number::operator/=(const Number& other) {
  dropSpelling();
  if (kind_ == Kind::Dynamic || other.kind_ == Kind::Dynamic) {
    return bigRoute(other, [](DynamicStorage& left, const DynamicStorage& right) { left.div(right); });
  }
  if (isIntegerKind(kind_) && isIntegerKind(other.kind_)) {
    Int128 divisor = integerValue(other);
    // Answered first because dividing by zero is undefined in Int128: the quotient is set to 0 and
    // the left side keeps its kind.
    if (divisor == 0) {
      uint64_ = 0;
      return *this;
    }
    if (kind_ == Kind::Int64 && int64_ == std::numeric_limits<long long>::min() && divisor == -1) {
      return *this;  // the quotient wraps to itself
    }
    Int128 quotient = integerValue(*this) / divisor;
    // Integer division truncates toward zero, so 7 / -2 is -3. A big value is needed when a large
    // unsigned number meets a small negative divisor: 18446744073709551615 / -1 lies far below the
    // Int64 minimum.
    if (!storeInteger(*this, quotient)) setDynamic(dynamicOfInteger(quotient));
    return *this;
  }
  return *this = toDouble() / other.toDouble();
}

Number& Number::operator%=(const Number& other) {
  dropSpelling();
  if (kind_ == Kind::Dynamic || other.kind_ == Kind::Dynamic) {
    return bigRoute(other, [](DynamicStorage& left, const DynamicStorage& right) {
      DynamicStorage quotient;
      quotient.divide(left, right, kNumberPrecision, 0);
      // The quotient is cut toward zero before it is multiplied back, so the remainder takes the
      // sign of the left side, as in the native branches. For 7.5 % 2 the quotient 3.75 becomes 3,
      // and 7.5 - 6 leaves 1.5.
      quotient.roundToInt(RoundingMode::TowardZero);
      quotient.mul(right);
      left.sub(quotient);
    });
  }
  if (isIntegerKind(kind_) && isIntegerKind(other.kind_)) {
    Int128 divisor = integerValue(other);
    // A zero divisor leaves the value as it is; only the spelling has been dropped by then.
    if (divisor == 0) return *this;
    // The result needs no check: a remainder has the sign of the left side and is no larger in
    // magnitude, so a native kind holds it. -7 % 3 gives -1.
    storeInteger(*this, integerValue(*this) % divisor);
    return *this;
  }
  return *this = std::fmod(toDouble(), other.toDouble());
}

}  // namespace number
