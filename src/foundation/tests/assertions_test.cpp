/*
 * Checks three helpers: the calls that report a broken assumption and end the process, the vector
 * insertion that refuses a repeat, and the named timers that print their times. The first are run
 * as death tests and the timers under captured stdout.
 */
#include "foundation/src/add_unique_element.h"
#include "foundation/src/assertions.h"
#include "foundation/src/benchmarks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvane {
namespace {

// Each statement runs in a child process, and its stderr is matched as a regex, hence the escaped
// parentheses. A null message drops the "(...)" part from the line.
TEST(AssertionStopsDeathTest, WriteOneLineAndAbort) {
  EXPECT_DEATH(unreachable(nullptr, "src/number/src/number", 800), "^Unreachable code at src/number/src/number:800\n");
  EXPECT_DEATH(unreachable("Unknown index", "f", 3), "Unreachable code: \\(Unknown index\\) at f:3");
  EXPECT_DEATH(precondition_failed("x > 0", nullptr, "f", 12), "Precondition failed x > 0 at f:12");
  EXPECT_DEATH(postcondition_failed("ok", "why", "f", 1), "Postcondition failed ok: \\(why\\) at f:1");
}

TEST(AddUniqueElement, AppendsNewValuesAndRejectsRepeats) {
  std::vector<int> list;
  addUniqueElement(list, 1);
  addUniqueElement(list, 2);
  EXPECT_THROW(addUniqueElement(list, 1), std::runtime_error);
  EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

TEST(Benchmarks, PrintsTimersInNameOrder) {
  testing::internal::CaptureStdout();
  {
    // The inner scope destroys the timers before the output is read. "zeta" starts first and is
    // never stopped, yet is printed, second; the unknown name adds no line.
    Benchmarks benchmarks;
    benchmarks.start("zeta");
    benchmarks.start("alpha");
    benchmarks.stop("alpha");
    benchmarks.stop("never started");
  }
  // The times are whatever a loaded machine takes; only the names, their order and the unit are fixed.
  EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::MatchesRegex("alpha: [0-9]+ ms\nzeta: [0-9]+ ms\n"));
}

}  // namespace
}  // namespace zarvane
