#pragma once

#include <cstdint>
#include <string>

#include "number/src/number.h"

namespace number {

// The text of a number (see Number::string).
class NumberFormatter {
 public:
  NumberFormatter(const Number& number, std::uint64_t digits) : number_(number), digits_(digits) {}

  // Replaces the content of text with the number's text.
  void print(std::string& text) const;

  // The text of a big value with precision significant digits in the radix (only 10),
  // rounded to nearest with ties to even; no clean-up of trailing zeros.
  static std::string format(const Number::DynamicStorage& value, int radix, std::uint32_t precision,
                            std::uint32_t flags);

 private:
  const Number& number_;
  std::uint64_t digits_;
};

}  // namespace number
