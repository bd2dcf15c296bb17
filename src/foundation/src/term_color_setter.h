#pragma once

#include <cstdint>
#include <iosfwd>

namespace zarvane::terminal {

// An ANSI text style. Each colour is style * 100 + colour index (0 black to 7
// white), style 0 normal, 1 bold, 2 dim; -1 leaves it unset. Both unset resets.
struct TermColorSetter {
  std::int32_t foreground = -1;
  std::int32_t background = -1;

  // Writes the escape sequence in one piece.
  std::ostream& apply(std::ostream& out) const;
};

}  // namespace zarvane::terminal
