#pragma once

#include <cstdint>

namespace zarvane {

// A place in a source document. JSON input counts lines and columns from 1 (columns in
// bytes); values built in memory have none, written as -1.
struct Pos {
  std::int32_t line = -1;
  std::int32_t column = -1;

  static const Pos& invalid();
  // A position is absent when either part is negative.
  bool isValid() const { return line >= 0 && column >= 0; }
  bool operator==(const Pos&) const = default;
};

inline const Pos& Pos::invalid() {
  static constexpr Pos none;
  return none;
}

}  // namespace zarvane
