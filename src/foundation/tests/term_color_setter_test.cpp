#include "foundation/src/term_color_setter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace zarvane {
namespace {

TEST(TermColorSetter, WritesTheEscapeSequence) {
  struct Case { std::int32_t foreground, background; std::string sequence; };
  for (const auto& [foreground, background, sequence] : std::initializer_list<Case>{
           {207, -1, "\x1b[2;37m"}, {1, -1, "\x1b[0;31m"}, {3, -1, "\x1b[0;33m"}, {-1, -1, "\x1b[0m"},
           {101, 7, "\x1b[1;31;0;47m"}, {-1, 4, "\x1b[0;44m"}, {-1, 204, "\x1b[2;44m"}}) {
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
  terminal::TermColorSetter{1, -1}.apply(out);
  terminal::enableColors(out, true);
  terminal::enableColors(out, false);
  terminal::TermColorSetter{1, -1}.apply(out);
  EXPECT_EQ(out.str(), "");
}

TEST(TermColorSetter, WantsColoursOnATerminalUnlessTheEnvironmentSaysOtherwise) {
  const int terminalSide = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminalSide, 0);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  struct Case { const char* forceColor; const char* noColor; bool onTerminal, onPipe; };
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

}  // namespace
}  // namespace zarvane
