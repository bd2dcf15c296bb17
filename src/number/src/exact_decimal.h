#pragma once

#include "number/src/decimal_digits.h"
#include "number/src/number.h"

namespace number {

// The decimal a number stands for: the integer itself, or the shortest text that reads back
// as the double or big value (the text of the document for every value read from one).
DecimalDigits exactDecimalOf(const Number& number);

// True when value is an integral multiple of the non-zero divisor.
bool isDecimalMultiple(const DecimalDigits& value, const DecimalDigits& divisor);

}  // namespace number
