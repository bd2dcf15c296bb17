#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The numeric value of a document. Integers of any length pass through unchanged,
// decimals that a double gives back exactly are doubles, and everything else is a
// binary floating-point value ("Dynamic") of 1000 bits, or of as many as an integer text
// needs. The kind follows the value, not how many digits it was written with.
namespace number {

// Rounding modes of the big values (low three bits of a flags word).
enum class RoundingMode : std::uint32_t {
  NearestEven = 0,
  TowardZero = 1,
  TowardMinusInfinity = 2,
  TowardPlusInfinity = 3,
  NearestAway = 4,
  AwayFromZero = 5,
  Faithful = 6,
};

// Status bits returned by the big-value operations.
inline constexpr std::uint32_t kStatusInvalid = 1;
inline constexpr std::uint32_t kStatusDivideByZero = 2;
inline constexpr std::uint32_t kStatusOverflow = 4;
inline constexpr std::uint32_t kStatusUnderflow = 8;
inline constexpr std::uint32_t kStatusInexact = 16;

// Precision and flags of the big-value operations.
inline constexpr std::uint32_t kInfinitePrecision = 0x3fffffff;
inline constexpr std::uint32_t kFlagRoundToPoint = 16;  // precision counts bits after the point
inline constexpr std::uint32_t kFlagExtendedRange = 63u << 5;
inline constexpr std::uint32_t kNumberPrecision = 1000;

// The readers' limit on the size of a number: its exponent in scientific notation lies
// within this many of zero either way, well inside what a big value holds. A text past it
// is refused with kPastReadLimitMessage, by every reader alike.
inline constexpr std::int64_t kLargestReadExponent = 80000000;
inline constexpr const char* kPastReadLimitMessage =
    "number past the readers' limit: its exponent in scientific notation must lie between -80000000 and "
    "80000000";

class Number {
 public:
  enum class Kind : std::uint8_t { Int64 = 1, UInt64 = 2, Double = 3, Dynamic = 4 };

  // A binary floating-point value (-1)^sign * 0.m * 2^exponent, m the bits of the limbs
  // read from the top of the last limb down. Owns its limb array.
  class DynamicStorage {
   public:
    static constexpr std::int32_t kZeroExponent = INT32_MIN;
    static constexpr std::int32_t kInfinityExponent = 0x7ffffffe;
    static constexpr std::int32_t kNaNExponent = 0x7fffffff;

    DynamicStorage() = default;
    explicit DynamicStorage(long long value) { setInt(value); }
    explicit DynamicStorage(unsigned long long value) { setUInt(value); }
    explicit DynamicStorage(double value) { setDouble(value); }
    DynamicStorage(const DynamicStorage& other) { set(other); }
    DynamicStorage(DynamicStorage&& other) noexcept;
    DynamicStorage& operator=(const DynamicStorage& other);
    DynamicStorage& operator=(DynamicStorage&& other) noexcept;
    ~DynamicStorage() { destroy(); }

    void set(const DynamicStorage& other);
    void destroy();

    void setInt(long long value);
    void setUInt(unsigned long long value);
    void setDouble(double value);
    void setZero(std::int32_t sign);
    void setInfinity(std::int32_t sign);
    void setNaN();

    bool isZero() const { return exponent_ == kZeroExponent; }
    bool isNaN() const { return exponent_ == kNaNExponent; }
    bool isInfinity() const { return exponent_ == kInfinityExponent; }
    bool isFinite() const { return exponent_ < kInfinityExponent; }
    // True when the finite value has no bit below the binary point.
    bool isInteger() const;

    std::int32_t sign() const { return sign_; }
    void setSign(std::int32_t sign) { sign_ = sign; }
    std::int32_t exponent() const { return exponent_; }
    std::uint32_t limbCount() const { return limbCount_; }
    const std::uint32_t* limbs() const { return limbs_; }
    std::uint32_t* limbs() { return limbs_; }
    void setExponent(std::int32_t exponent) { exponent_ = exponent; }

    // Limb storage.
    void resizeLimbs(std::uint32_t count);
    void cloneLimbs(const std::uint32_t* source, std::uint32_t count);
    std::uint32_t limbBitsAt(std::int64_t position) const;
    bool limbsBitSet(std::int64_t position) const;

    // Rounding; each returns the status word.
    std::uint32_t round(std::uint32_t precision, std::uint32_t flags);
    std::uint32_t roundToInt(RoundingMode mode);
    std::uint32_t normalizeAndRound(std::uint32_t precision, std::uint32_t flags);
    std::uint32_t implRound(std::uint32_t precision, std::uint32_t flags, std::uint32_t length,
                            std::uint32_t status);
    std::uint32_t setOverflow(std::int32_t sign, std::uint32_t precision, std::uint32_t flags);
    bool canRound(std::int64_t precision, RoundingMode mode, std::int64_t k) const;

    // Arithmetic into this value; operands may alias it.
    std::uint32_t add(const DynamicStorage& a, const DynamicStorage& b, std::uint32_t precision,
                      std::uint32_t flags);
    std::uint32_t subtract(const DynamicStorage& a, const DynamicStorage& b, std::uint32_t precision,
                           std::uint32_t flags);
    std::uint32_t multiply(const DynamicStorage& a, const DynamicStorage& b, std::uint32_t precision,
                           std::uint32_t flags);
    std::uint32_t divide(const DynamicStorage& a, const DynamicStorage& b, std::uint32_t precision,
                         std::uint32_t flags);
    std::uint32_t sqrt(const DynamicStorage& a, std::uint32_t precision, std::uint32_t flags);

    // In place at the number precision, rounding to nearest.
    std::uint32_t add(const DynamicStorage& other) { return add(*this, other, kNumberPrecision, 0); }
    std::uint32_t sub(const DynamicStorage& other) {
      return subtract(*this, other, kNumberPrecision, 0);
    }
    std::uint32_t mul(const DynamicStorage& other) {
      return multiply(*this, other, kNumberPrecision, 0);
    }
    std::uint32_t div(const DynamicStorage& other) {
      return divide(*this, other, kNumberPrecision, 0);
    }

    // Powers of an integer and scaling by a power of the radix.
    std::uint32_t powerUInt(const DynamicStorage& base, std::uint64_t exponent,
                            std::uint32_t precision, std::uint32_t flags);
    std::uint32_t powerUIntUInt(std::uint32_t radix, std::uint64_t exponent, std::uint32_t precision,
                                std::uint32_t flags);
    std::uint32_t multiplyPowerRadix(const DynamicStorage& value, std::uint32_t radix,
                                     std::int64_t exponent, std::uint32_t precision,
                                     std::uint32_t flags);

    // 2 when either side is NaN, else -1, 0 or 1.
    int compare(const DynamicStorage& other) const;
    int compare(long long other) const { return compare(DynamicStorage(other)); }
    int compare(unsigned long long other) const { return compare(DynamicStorage(other)); }
    int compare(double other) const { return compare(DynamicStorage(other)); }
    int compareAbs(const DynamicStorage& other) const;
    std::uint64_t hash() const;
    // The nearest double (rounded to 53 bits; infinite beyond the double range).
    double toNearestDouble() const;

   private:
    std::uint32_t addInternal(const DynamicStorage& a, const DynamicStorage& b,
                              std::uint32_t precision, std::uint32_t flags, std::uint32_t negateB);
    std::uint32_t implDivide(const DynamicStorage& a, const DynamicStorage& b,
                             std::uint32_t precision, std::uint32_t flags);

    std::uint32_t* limbs_ = nullptr;
    std::int32_t exponent_ = kZeroExponent;
    std::uint32_t limbCount_ = 0;
    std::int32_t sign_ = 0;
  };

  Number() : kind_(Kind::Int64), int64_(0) {}
  Number(int value) : Number(static_cast<long long>(value)) {}
  Number(long value) : Number(static_cast<long long>(value)) {}
  Number(long long value) : kind_(Kind::Int64), int64_(value) {}
  Number(unsigned value) : Number(static_cast<unsigned long long>(value)) {}
  Number(unsigned long value) : Number(static_cast<unsigned long long>(value)) {}
  Number(unsigned long long value) : kind_(Kind::UInt64), uint64_(value) {}
  Number(double value) : kind_(Kind::Double), double_(value) {}
  explicit Number(DynamicStorage&& value);
  // Text constructors throw std::runtime_error with the grammar's message, or with
  // kPastReadLimitMessage.
  explicit Number(const char* text);
  Number(const char* text, std::size_t length);
  explicit Number(const std::string& text) : Number(text.data(), text.size()) {}
  explicit Number(std::string_view text) : Number(text.data(), text.size()) {}
  Number(const Number& other);
  Number(Number&& other) noexcept;
  ~Number() {
    dropSpelling();
    if (kind_ == Kind::Dynamic) dynamic_.~DynamicStorage();
  }

  // Empty when the text is not a number or is past the readers' limit; never throws for bad
  // text.
  static std::optional<Number> parse(const char* text, std::size_t length);
  static std::optional<Number> parse(std::string_view text) {
    return parse(text.data(), text.size());
  }
  // As parse, and also the floats YAML 1.2 writes without a digit beside the point (".5",
  // "-.5e1", "1.e2"), which keep that text as their spelling.
  static std::optional<Number> parseCoreFloat(std::string_view text);

  Number& operator=(long long value);
  Number& operator=(unsigned long long value);
  Number& operator=(double value);
  Number& operator=(int value) { return *this = static_cast<long long>(value); }
  Number& operator=(const Number& other);
  Number& operator=(Number&& other) noexcept;
  // Leaves the number Int64 0.
  void destroy();

  Kind kind() const { return kind_; }
  // Only for Kind::Dynamic.
  const DynamicStorage& dynamic() const { return dynamic_; }

  // digits 0: the shortest text that reads back as the same value; otherwise, for big
  // values, digits + 1 significant digits. Native kinds ignore digits. Negative zero is
  // "-0.0", which reads back as itself.
  std::string string(std::uint64_t digits = 0) const;

  // -1, 0, 1; +2 / -2 when a big NaN is involved (read as greater / less). Values compare
  // across kinds; a big value equals a double that holds it or is written as it, and an
  // integer held exactly equals a big value written as it ("1e431" and its 432 digits).
  int compare(const Number& other) const;
  int compare(long long other) const { return compare(Number(other)); }
  int compare(unsigned long long other) const { return compare(Number(other)); }
  int compare(double other) const { return compare(Number(other)); }
  std::uint64_t hash() const;

  long long toLong() const;
  unsigned long long toULong() const;
  double toDouble() const;

  // The text the value was read from, whatever its length, when that text is not in the
  // form an integer is printed in (it has a point, an exponent, a '+', leading zeros or is
  // "-0") or is a long integer whose shortest print is not its digits; else empty. Empty too
  // once the value changed: the text is read again and must give this very value, so a stale
  // text is never returned. Valid while the number is unchanged.
  std::string_view spelling() const;

  bool isInteger() const;
  bool isNaN() const;
  bool isInfinity() const;
  bool isFloat() const;
  bool isMultipleOf(const Number& divisor) const;
  bool isMultipleOf(long long divisor) const { return isMultipleOf(Number(divisor)); }
  bool isMultipleOf(unsigned long long divisor) const { return isMultipleOf(Number(divisor)); }
  bool isMultipleOf(double divisor) const { return isMultipleOf(Number(divisor)); }
  explicit operator bool() const;

  Number operator+() const { return *this; }
  Number operator-() const;
  Number& operator+=(const Number& other);
  Number& operator-=(const Number& other);
  Number& operator*=(const Number& other);
  Number& operator/=(const Number& other);
  Number& operator%=(const Number& other);
  Number& operator+=(long long other) { return *this += Number(other); }
  Number& operator+=(unsigned long long other) { return *this += Number(other); }
  Number& operator+=(double other) { return *this += Number(other); }
  Number& operator-=(long long other) { return *this -= Number(other); }
  Number& operator-=(unsigned long long other) { return *this -= Number(other); }
  Number& operator-=(double other) { return *this -= Number(other); }
  Number& operator*=(long long other) { return *this *= Number(other); }
  Number& operator*=(unsigned long long other) { return *this *= Number(other); }
  Number& operator*=(double other) { return *this *= Number(other); }
  Number& operator/=(long long other) { return *this /= Number(other); }
  Number& operator/=(unsigned long long other) { return *this /= Number(other); }
  Number& operator/=(double other) { return *this /= Number(other); }
  Number& operator%=(long long other) { return *this %= Number(other); }
  Number& operator%=(unsigned long long other) { return *this %= Number(other); }
  Number& operator%=(double other) { return *this %= Number(other); }

  // The payload of a native kind (unchecked).
  long long int64Value() const { return int64_; }
  unsigned long long uint64Value() const { return uint64_; }
  double doubleValue() const { return double_; }

 private:
  friend class NumberParser;

  // Writers print a number read from text as it was written; every change of the value
  // drops the text.
  void keepSpelling(std::string_view text);
  void dropSpelling() {
    if (spelling_[0] == kLongSpellingMark) releaseLongSpelling();
    spelling_[0] = '\0';
  }
  void copySpelling(const Number& other);
  void takeSpelling(Number& other);
  void releaseLongSpelling();
  std::uint32_t longSpellingHandle() const;
  // The kind and value of other; drops the spelling.
  void assignValue(const Number& other);

  void releaseDynamic();
  void setDynamic(DynamicStorage&& value);
  void setInt64(long long value);
  // The value as a big value, converted exactly from a native kind.
  DynamicStorage toDynamic() const;
  // Applies a big operation to the value and the operand at the number precision.
  template <typename Operation>
  Number& bigRoute(const Number& other, Operation operation);

  Kind kind_;
  // Fills the padding before the union, so keeping a spelling costs no memory; unused
  // bytes are zero. A longer text is kept out of line: the mark, then its LongSpellings
  // handle (no number text begins with the mark).
  static constexpr std::size_t kSpellingCapacity = 7;
  static constexpr char kLongSpellingMark = '\x01';
  char spelling_[kSpellingCapacity] = {};
  union {
    long long int64_;
    unsigned long long uint64_;
    double double_;
    DynamicStorage dynamic_;
  };
};

static_assert(sizeof(Number) == 32, "a spelling must fit in the padding of a number");

// A numeric bound of a schema.
struct Limit {
  Number value;
  bool exclusive = false;
};

}  // namespace number
