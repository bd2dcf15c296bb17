#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "number/src/decimal_digits.h"
#include "number/src/number.h"

// Conversions between decimal text and big values.
namespace number {

// Reads a checked number text into a big value rounded to the number precision, or exactly
// when the text is an integer of up to 20000 digits; false for a value past the readers'
// limit (kLargestReadExponent).
bool readDecimal(Number::DynamicStorage& result, std::string_view text);

// True for a value of more significant bits than the number precision: only an integer read
// exactly from its digits holds one.
bool holdsMoreThanNumberPrecision(const Number::DynamicStorage& value);

// The significant digits of a finite non-zero value rounded to nearest, ties to even, to
// digitCount digits (trailing zeros kept), with the power of ten of the last digit.
DecimalDigits roundedDigitsOf(const Number::DynamicStorage& value, std::uint32_t digitCount);

// The integer of a digit string as 32-bit limbs, least significant first, and back.
std::vector<std::uint32_t> integerOfDigits(std::string_view digits);
std::string digitsOfInteger(std::vector<std::uint32_t> limbs);

// The fewest digits that read back as the same value at the number precision.
DecimalDigits shortestDigitsOf(const Number::DynamicStorage& value);

}  // namespace number
