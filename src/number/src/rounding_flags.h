#pragma once

#include <cstdint>

#include "foundation/src/assertions.h"
#include "number/src/number.h"

// Helpers of the big-value operations on precision, flags and status words.
namespace number {

inline constexpr std::uint32_t kStatusOverflowInexact = kStatusOverflow | kStatusInexact;
inline constexpr std::uint32_t kStatusUnderflowInexact = kStatusUnderflow | kStatusInexact;

inline RoundingMode modeOf(std::uint32_t flags) {
  std::uint32_t mode = flags & 7;
  if (mode == 7) ZARVANE_UNREACHABLE_MSG("rounding mode 7");
  return static_cast<RoundingMode>(mode);
}

// Limbs that hold a precision plus the guard and sticky bits.
inline std::uint32_t limbsFor(std::uint32_t precision) { return (precision + 2 + 31) / 32; }

inline std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
  std::int64_t quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace number
