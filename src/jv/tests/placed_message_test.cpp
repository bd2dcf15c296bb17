/*
 * Checks that placedMessage names the file only when its name is non-empty and the position only
 * when it is valid.
 */
#include "jv/src/placed_message.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

namespace zarvane {
namespace {

TEST(PlacedMessage, NamesTheFileAndPositionThatAreKnown) {
  struct Case {
    std::string_view file;
    Pos where;
    std::string_view expected;
  };
  // Pos{-1, 4} counts as unknown despite its column of 4, so without a file name just the subject
  // and the reason remain.
  for (const auto& [file, where, expected] : std::initializer_list<Case>{
           {"a.yaml", Pos{3, 7}, "Bad thing in a.yaml at line 3, column 7: why"},
           {"", Pos{1, 1}, "Bad thing at line 1, column 1: why"},
           {"a.yaml", Pos::invalid(), "Bad thing in a.yaml: why"},
           {"", Pos{-1, 4}, "Bad thing: why"}}) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(placedMessage("Bad thing", file, where, "why"), expected);
  }
}

}  // namespace
}  // namespace zarvane
