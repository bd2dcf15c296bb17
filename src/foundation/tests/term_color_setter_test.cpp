/*
 * Checks the colour sequences written to a stream, the choice whether a descriptor gets colours,
 * and the buffer that escapes control characters in text on its way to a terminal. Colours are a
 * setting of the stream: enableColors switches it, and apply writes a sequence or nothing
 * accordingly. The buffer tests combine both, since colour sequences must get through the filter
 * that escapes an ESC byte in ordinary text.
 */
#include "foundation/src/term_color_setter.h"
#include "foundation/src/terminal_text.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zarvane {
namespace {

TEST(TermColorSetter, WritesTheEscapeSequence) {
  struct Case { std::int32_t foreground, background; std::string sequence; };
  // The hundreds digit is written as its own attribute and the last digit is added to 30 or 40:
  // 207 gives 2;37 and background 204 gives 2;44. A side of -1 is left out, and two of them leave
  // the plain reset.
  for (const auto& [foreground, background, sequence] : std::initializer_list<Case>{
           {207, -1, "\x1b[2;37m"}, {1, -1, "\x1b[0;31m"}, {3, -1, "\x1b[0;33m"}, {-1, -1, "\x1b[0m"},
           {101, 7, "\x1b[1;31;0;47m"}, {-1, 4, "\x1b[0;44m"}, {-1, 204, "\x1b[2;44m"}}) {
    // Without its ESC byte the sequence shows as text in a failure message instead of colouring
    // it.
    SCOPED_TRACE(sequence.substr(1));
    std::ostringstream out;
    terminal::enableColors(out, true);
    const terminal::TermColorSetter setter{foreground, background};
    EXPECT_EQ(&setter.apply(out), &out);
    EXPECT_EQ(out.str(), sequence);
  }
}

TEST(TermColorSetter, WritesNothingWhereColoursAreOff) {
  std::ostringstream out;
  // A stream on which enableColors was never called counts as off.
  terminal::TermColorSetter{1, -1}.apply(out);
  terminal::enableColors(out, true);
  terminal::enableColors(out, false);
  terminal::TermColorSetter{1, -1}.apply(out);
  EXPECT_EQ(out.str(), "");
}

TEST(TermColorSetter, WantsColoursOnATerminalUnlessTheEnvironmentSaysOtherwise) {
  // A pseudo-terminal supplies a terminal descriptor even when the test's own output is
  // redirected.
  const int terminalSide = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminalSide, 0);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  struct Case { const char* forceColor; const char* noColor; bool onTerminal, onPipe; };
  // FORCE_COLOR wins over NO_COLOR when both are set, and an empty FORCE_COLOR forces colours too.
  // An empty NO_COLOR counts as unset.
  for (const auto& [forceColor, noColor, onTerminal, onPipe] : std::initializer_list<Case>{
           {nullptr, nullptr, true, false}, {nullptr, "1", false, false}, {nullptr, "", true, false},
           {"1", nullptr, true, true}, {"", nullptr, true, true}, {"1", "1", true, true},
           {"0", nullptr, false, false}, {"false", nullptr, false, false}}) {
    SCOPED_TRACE(std::string("FORCE_COLOR=") + (forceColor ? forceColor : "(unset)") +
                 " NO_COLOR=" + (noColor ? noColor : "(unset)"));
    forceColor ? setenv("FORCE_COLOR", forceColor, 1) : unsetenv("FORCE_COLOR");
    noColor ? setenv("NO_COLOR", noColor, 1) : unsetenv("NO_COLOR");
    EXPECT_EQ(terminal::colorsWanted(terminalSide), onTerminal);
    EXPECT_EQ(terminal::colorsWanted(pipeEnds[1]), onPipe);
  }
  unsetenv("FORCE_COLOR");
  unsetenv("NO_COLOR");
  close(terminalSide);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

// Text reaches the buffer in pieces of any size; a control cut between two pieces is escaped
// as one, and the colours pass between escaped texts as they are.
TEST(TerminalTextBuffer, EscapesControlsWhereverAWriteCutsThemAndPassesColours) {
  // The dash E2 80 94 must pass although it shares two bytes with the escaped U+202E, E2 80 AE.
  const std::string text = "a\x1b]0;T\x07\r\n\xC2\x9b" "2J\xE2\x80\xAEz\xE2\x81\xA6\xD8\x9C\xE2\x80\x94\n";
  const std::string escaped = "a\\u001b]0;T\\u0007\\r\n\\u009b2J\\u202ez\\u2066\\u061c\xE2\x80\x94\n";
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    SCOPED_TRACE(cut);
    std::stringbuf target;
    {
      std::ostream out(nullptr);
      terminal::TerminalTextBuffer buffer(&target);
      // Setting the buffer also clears the error state that the null buffer caused.
      out.rdbuf(&buffer);
      terminal::enableColors(out, true);
      out << std::string_view(text).substr(0, cut) << std::flush;
      out << std::string_view(text).substr(cut);
      terminal::TermColorSetter{1, -1}.apply(out) << "\x1b";
    }
    EXPECT_EQ(target.str(), escaped + "\x1b[0;31m\\u001b");
  }
}

TEST(TerminalTextBuffer, PassesLongTextsOnWhole) {
  std::ostringstream target;
  {
    const terminal::TerminalTextScope scope(target);
    target << std::string(200001, 'x') << "\x1b" << std::string(100003, 'y') << "\u202e\u00e9\x7f\n";
  }
  EXPECT_EQ(target.str(),
            std::string(200001, 'x') + "\\u001b" + std::string(100003, 'y') + "\\u202e\u00e9\\u007f\n");
}

}  // namespace
}  // namespace zarvane
