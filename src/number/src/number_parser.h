#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "number/src/number.h"

namespace number {

// Checks the text of a number and stores its value, choosing the kind.
class NumberParser {
 public:
  // Both run parse() at once and throw std::runtime_error with its message on failure.
  NumberParser(const char* begin, const char* end);
  explicit NumberParser(const char* text);

  // 0 for a well-formed text, else one of the Status codes below.
  int parse();
  // Integral plus fraction digits (leading zeros included).
  std::uint64_t digitsCount() const;
  // The value with the text as its spelling where it prints otherwise.
  void assign(Number& number) const;
  // The value alone.
  void assignValue(Number& number) const;
  // The number the text spells, with its spelling as assign() keeps it when `keepSpelling`;
  // none, without an exception, for a text that is no number.
  static std::optional<Number> read(std::string_view text, bool keepSpelling);

  enum Status : int {
    kOk = 0,
    kEmpty,
    kExpectedSignOrDigit,
    kExpectedDigit,
    kNoIntegralDigits,
    kInvalid,
    kExpectedExponentSign,
    kExpectedExponentSignOrDigit,
    kExpectedEnd,
  };
  static const char* message(int status);

 private:
  friend class Number;

  // Checks without throwing; the status is left for the caller.
  NumberParser(const char* begin, const char* end, int& status);

  static constexpr std::uint8_t kNegative = 1;
  static constexpr std::uint8_t kNegativeExponent = 2;

  // False when the value needs a big number.
  bool assignNative(Number& number) const;
  void assignDynamic(Number& number) const;
  // Whether the text differs from how its value would be printed, at a glance.
  bool printsOtherwise() const;

  std::uint8_t flags_ = 0;
  const char* begin_;
  const char* end_;
  const char* integralBegin_ = nullptr;
  const char* integralEnd_ = nullptr;
  const char* fractionBegin_ = nullptr;
  const char* fractionEnd_ = nullptr;
  const char* exponentBegin_ = nullptr;
  const char* exponentEnd_ = nullptr;
};

}  // namespace number
