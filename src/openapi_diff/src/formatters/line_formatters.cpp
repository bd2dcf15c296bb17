/*
 * Prints a report as one line of text per entry, in a shape taken from tables of fmt patterns. The
 * changelog formatter picks a pattern by the item's kind, while the details formatter uses the
 * single change pattern. Both pass file name, position, severity and words to the same print
 * function. The two styles differ only in their data, so a new kind of line needs a pattern at the
 * same index in both tables.
 */
#include "openapi_diff/src/formatters/line_formatters.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <ostream>
#include <string>

#include "foundation/src/literals.h"
#include "openapi_diff/src/formatters/change_words.h"
#include "openapi_diff/src/reports/changelog/changelog_report.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {

// In the order of ChangelogLine.
const LineStyle unixLineStyle{
    {
        "{0}:{1}:{2}: Metadata changed [{3}].\n",
        "{0}:{1}:{2}: Operation added {4} {5}. [{3}]\n",
        "{0}:{1}:{2}: Operation removed {4} {5}. [{3}]\n",
        "{0}:{1}:{2}: Operation deprecated {4} {5}. [{3}]\n",
        "{0}:{1}:{2}: Operation modified {4} {5}. [{3}]\n",
        "{0}:{1}:{2}: Operation metadata changed. [{3}]\n",
        "{0}:{1}:{2}: Added parameter {4} in {5}. [{3}]\n",
        "{0}:{1}:{2}: Removed parameter {4} in {5}. [{3}]\n",
        "{0}:{1}:{2}: Modified parameter {4} in {5}. [{3}]\n",
        "{0}:{1}:{2}: Request body changed. [{3}]\n",
        "{0}:{1}:{2}: Added response code {4}. [{3}]\n",
        "{0}:{1}:{2}: Removed response code {4}. [{3}]\n",
        "{0}:{1}:{2}: Modified response code {4}. [{3}]\n",
        "{0}:{1}:{2}: Added callback {4}. [{3}]\n",
        "{0}:{1}:{2}: Removed callback {4}. [{3}]\n",
        "{0}:{1}:{2}: Modified callback {4}. [{3}]\n",
        "{0}:{1}:{2}: Security requirements changed. [{3}]\n",
        "{0}:{1}:{2}: {4} component {5}. [{3}]\n",
        "{0}:{1}:{2}: {4} {5}. [{3}]\n",
    },
    "{0}:{1}:{2}: {4} (side: {5}). [{3}]\n",
};

const LineStyle visualStudioLineStyle{
    {
        "{0}({1},{2}): {3}: Metadata changed.\n",
        "{0}({1},{2}): {3}: Added operation {4} {5}.\n",
        "{0}({1},{2}): {3}: Removed operation {4} {5}.\n",
        "{0}({1},{2}): {3}: Deprecated operation {4} {5}.\n",
        "{0}({1},{2}): {3}: Operation modified.\n",
        "{0}({1},{2}): {3}: Operation metadata changed.\n",
        "{0}({1},{2}): {3}: Added parameter {4} in {5}.\n",
        "{0}({1},{2}): {3}: Removed parameter {4} in {5}.\n",
        "{0}({1},{2}): {3}: Modified parameter {4} in {5}.\n",
        "{0}({1},{2}): {3}: Request body changed.\n",
        "{0}({1},{2}): {3}: Added response code {4}.\n",
        "{0}({1},{2}): {3}: Removed response code {4}.\n",
        "{0}({1},{2}): {3}: Modified response code {4}.\n",
        "{0}({1},{2}): {3}: Added callback {4}.\n",
        "{0}({1},{2}): {3}: Removed callback {4}.\n",
        "{0}({1},{2}): {3}: Modified callback {4}.\n",
        "{0}({1},{2}): {3}: Security requirements changed.\n",
        "{0}({1},{2}): {3}: {4} component {5}.\n",
        "{0}({1},{2}): {3}: {4} {5}.\n",
    },
    "{0}({1},{2}): {3}: {4} (side: {5}).\n",
};

namespace {

// A document the report has no name for still fills the file field, so the line keeps its shape.
std::string fileNameOf(const Report& report, bool inSource) { return report.fileOf(inSource).value_or("<unknown>"); }

void printLine(std::ostream& out, std::string_view pattern, const std::string& file, const Pos& position,
               ChangeSeverity severity, std::string_view first = {}, std::string_view second = {}) {
  // fmt::runtime is needed because the pattern is chosen at run time. The compiler therefore does
  // not check it: a malformed pattern, or one that names {6}, throws fmt::format_error here.
  fmt::print(out, fmt::runtime(pattern), onOneLine(file), position.line, position.column, severityToString(severity),
             onOneLine(first), onOneLine(second));
}

}  // namespace

void LineChangelogFormatter::format(const Report& report) {
  // Throws std::bad_cast when the report is not a changelog.
  const auto& changelog = dynamic_cast<const ChangelogReport&>(report);
  bool printed = false;
  forEachChangelogItem(changelog, [&](const ChangelogItem& item) {
    // The kind's number is the index and operator[] does not check it, so each kind must stay
    // below changelogLineKinds. A kind left without a pattern would print nothing, as its
    // string_view is empty.
    printLine(out_, style_.changelog[static_cast<std::size_t>(item.kind)], fileNameOf(report, item.inSource),
              item.position, item.severity, item.first, item.second);
    printed = true;
  });
  // An empty changelog still says what the comparison found.
  if (!printed) out_ << severityDescription(report.highestFound) << '\n';
}

void LineDetailsFormatter::format(const Report& report) {
  const auto& detailed = dynamic_cast<const DetailedReport&>(report);
  // One tracker serves the whole loop and goes along with each change, so the changes have to be
  // visited in the report's order. Without changes nothing is printed, unlike in the changelog
  // format.
  OperationTracker tracker;
  for (const Change& change : detailed.changes) {
    printLine(out_, style_.change, fileNameOf(report, change.inSource), change.position, change.severity,
              changeMessage(change, tracker), sideToString(change.side));
  }
}

}  // namespace zarvane::openapi_diff
