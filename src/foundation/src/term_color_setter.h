#pragma once

#include <cstdint>
#include <iosfwd>

namespace zarvane::terminal {

// An ANSI text style. Each colour is style * 100 + colour index (0 black to 7
// white), style 0 normal, 1 bold, 2 dim; -1 leaves it unset. Both unset resets.
struct TermColorSetter {
  std::int32_t foreground = -1;
  std::int32_t background = -1;

  // Writes the escape sequence in one piece, on a stream whose colours are on; on any
  // other stream nothing.
  std::ostream& apply(std::ostream& out) const;
};

// Colours are off on every stream until they are turned on, so that a report written to a
// file, a pipe or a string is plain text.
void enableColors(std::ostream& out, bool enabled);
bool colorsEnabled(std::ostream& out);

// Whether text for the file descriptor should be coloured: FORCE_COLOR turns colours on
// (unless it is "0" or "false"), else a non-empty NO_COLOR turns them off, else only a
// terminal gets them.
bool colorsWanted(int fileDescriptor);

}  // namespace zarvane::terminal
