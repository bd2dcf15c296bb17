/*
 * Fixes the exact text the stylish report prints and the order in which issues are sorted for it.
 * Contexts are filled by hand, formatted into a string stream and compared whole, so spacing,
 * colour codes and summary lines all count. The last test calls the sorting step directly.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/src/term_color_setter.h"
#include "openapi_lint/src/formatters/sort_issues.h"
#include "openapi_lint/src/formatters/stylish.h"
#include "openapi_lint/tests/make_issue.h"

namespace zarvane::openapi_lint {
namespace {

const std::string dim = "\x1b[2;37m";
const std::string red = "\x1b[0;31m";
const std::string yellow = "\x1b[0;33m";
const std::string reset = "\x1b[0m";

std::string report(const Context& context, bool colored = true) {
  std::ostringstream out;
  // Colour is a setting of the stream, so it is made before the formatter writes.
  terminal::enableColors(out, colored);
  StylishFormatter(out).format(context);
  return out.str();
}

Context twoFiles() {
  Context context;
  context.result.addIssue(
      makeIssue("/b.yaml", 12, 9, Severity::error, "operation-id-defined", "Operation ID is not defined", true));
  context.result.addIssue(
      makeIssue("/b.yaml", 3, 15, Severity::warning, "contact-defined", "Contact object is missing"));
  Issue positionless = makeIssue("/a.yaml", 0, 0, Severity::error, "info-defined", "Info version is empty");
  positionless.removePos();
  context.result.addIssue(positionless);
  return context;
}

TEST(StylishReport, AlignsColumnsPerFileWithColours) {
  // Widths are taken per file. In /b.yaml "error" is padded to the width of "warning" and
  // "contact-defined" gets five spaces to match the 20 characters of "operation-id-defined"; the
  // single row of /a.yaml needs no padding and, lacking a position, has no position column.
  EXPECT_EQ(report(twoFiles()),
            "/a.yaml\n"
            "  " + red + "error" + reset + "  Info version is empty  " + dim + "info-defined\n"
            "/b.yaml\n"
            "  " + dim + " 3:15  " + yellow + "warning" + reset + "  Contact object is missing    " + dim +
                "contact-defined     \n"
            "  " + dim + "12:9   " + red + "error  " + reset + "  Operation ID is not defined  " + dim +
                "operation-id-defined\n"
            "\n  " + reset + "3 issues (2 errors, 1 warnings)\n"
            "  1 errors, 0 warnings are potentially auto-fixable\n"
            "\n");
}

TEST(StylishReport, IsPlainTextOnAStreamWithoutColours) {
  // The columns line up as in the coloured report, so escape codes do not count towards the
  // widths.
  EXPECT_EQ(report(twoFiles(), false),
            "/a.yaml\n"
            "  error  Info version is empty  info-defined\n"
            "/b.yaml\n"
            "   3:15  warning  Contact object is missing    contact-defined     \n"
            "  12:9   error    Operation ID is not defined  operation-id-defined\n"
            "\n  3 issues (2 errors, 1 warnings)\n"
            "  1 errors, 0 warnings are potentially auto-fixable\n"
            "\n");
}

TEST(StylishReport, OfNoIssuesIsOneNewline) { EXPECT_EQ(report(Context()), "\n"); }

TEST(IssueOrder, IsLineThenColumnWithLineZeroFirstAndNoPositionLast) {
  Context context;
  const std::pair<std::size_t, std::size_t> positions[] = {
      {5, 10}, {Issue::noPos, Issue::noPos}, {5, 2}, {0, 7}, {3, 40}};
  for (const auto& [line, column] : positions) {
    context.result.addIssue(makeIssue("/a.yaml", line, column, Severity::error, "r", "m"));
  }
  std::map<std::string, std::vector<std::size_t>> issuesByFile;
  sortIssues(context, issuesByFile);
  // The lists hold indexes into the issues as added, not the issues: 3 is {0, 7}, 4 is {3, 40}, 2
  // is {5, 2}, 0 is {5, 10} and 1 has no position.
  EXPECT_EQ(issuesByFile.at("/a.yaml"), (std::vector<std::size_t>{3, 4, 2, 0, 1}));
}

}  // namespace
}  // namespace zarvane::openapi_lint
