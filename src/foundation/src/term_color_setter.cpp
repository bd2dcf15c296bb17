/*
 * Writes colour sequences, but only on streams switched on for them. The switch is kept in the
 * stream itself, in an iword slot that reads 0 until enableColors sets it, and apply checks it on
 * each call. colorsWanted only gives an answer from the environment and the descriptor; it
 * switches nothing on.
 */
#include "foundation/src/term_color_setter.h"

#include "foundation/src/terminal_text.h"

#include <unistd.h>

#include <cstdlib>
#include <ios>
#include <ostream>
#include <string>
#include <string_view>

namespace zarvane::terminal {
namespace {

// "2;", "1;" or "0;" for the style, then the colour index plus base.
void appendColor(std::string& sequence, std::int32_t value, std::int32_t base) {
  // With base 30, 102 gives style 1 and colour 2, so "1;32".
  const auto style = value >= 200 ? 2 : value >= 100 ? 1 : 0;
  sequence += std::to_string(style);
  sequence += ';';
  sequence += std::to_string(value - style * 100 + base);
}

// The slot of a stream's own storage that says whether its colours are on.
int colorSlot() {
  // Each xalloc call returns a new index, so it must run only once.
  static const int slot = std::ios_base::xalloc();
  return slot;
}

}  // namespace

std::ostream& TermColorSetter::apply(std::ostream& out) const {
  if (!colorsEnabled(out)) return out;
  std::string sequence = "\x1b[";
  if (foreground >= 0) {
    appendColor(sequence, foreground, 30);
    if (background >= 0) sequence += ';';
  } else if (background < 0) {
    sequence += '0';
  }
  if (background >= 0) appendColor(sequence, background, 40);
  sequence += 'm';
  // A TerminalTextBuffer would otherwise turn the escape byte into visible text.
  writeVerbatim(out, sequence);
  return out;
}

void enableColors(std::ostream& out, bool enabled) { out.iword(colorSlot()) = enabled ? 1 : 0; }

bool colorsEnabled(std::ostream& out) { return out.iword(colorSlot()) != 0; }

bool colorsWanted(int fileDescriptor) {
  if (const char* force = std::getenv("FORCE_COLOR")) {
    const std::string_view value = force;
    // Even an empty FORCE_COLOR turns colours on, and NO_COLOR is then not consulted.
    return value != "0" && value != "false";
  }
  if (const char* noColor = std::getenv("NO_COLOR"); noColor != nullptr && *noColor != '\0') return false;
  return isatty(fileDescriptor) == 1;
}

}  // namespace zarvane::terminal
