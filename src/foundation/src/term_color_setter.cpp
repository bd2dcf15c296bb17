#include "foundation/src/term_color_setter.h"

#include <ostream>
#include <string>

namespace zarvane::terminal {
namespace {

// "2;", "1;" or "0;" for the style, then the colour index plus base.
void appendColor(std::string& sequence, std::int32_t value, std::int32_t base) {
  const auto style = value >= 200 ? 2 : value >= 100 ? 1 : 0;
  sequence += std::to_string(style);
  sequence += ';';
  sequence += std::to_string(value - style * 100 + base);
}

}  // namespace

std::ostream& TermColorSetter::apply(std::ostream& out) const {
  std::string sequence = "\x1b[";
  if (foreground >= 0) {
    appendColor(sequence, foreground, 30);
    if (background >= 0) sequence += ';';
  } else if (background < 0) {
    sequence += '0';
  }
  if (background >= 0) appendColor(sequence, background, 40);
  sequence += 'm';
  return out << sequence;
}

}  // namespace zarvane::terminal
