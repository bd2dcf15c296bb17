#pragma once

#include <cstdint>
#include <limits>

namespace zarvane {

// A place in a source document. Readers count lines and columns from 1, columns in
// characters (Unicode code points); values built in memory have none, written as -1.
struct Pos {
  std::int32_t line = -1;
  std::int32_t column = -1;

  static const Pos& invalid();
  // The 1-based position of a 0-based line and column; a count beyond the range of the
  // fields stays at its largest value rather than wrapping negative.
  static constexpr Pos fromZeroBased(std::uint64_t line, std::uint64_t column) {
    return Pos{saturated(line), saturated(column)};
  }
  // A position is absent when either part is negative.
  bool isValid() const { return line >= 0 && column >= 0; }
  bool operator==(const Pos&) const = default;

 private:
  static constexpr std::int32_t saturated(std::uint64_t zeroBased) {
    constexpr std::uint64_t largest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(zeroBased < largest ? zeroBased + 1 : largest);
  }
};

inline const Pos& Pos::invalid() {
  static constexpr Pos none;
  return none;
}

}  // namespace zarvane
