#include "openapi_diff/src/formatters/stylish_formatters.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <ostream>
#include <string>

#include "foundation/src/literals.h"
#include "openapi_diff/src/formatters/change_words.h"
#include "openapi_diff/src/formatters/changelog_lines.h"
#include "openapi_diff/src/formatters/chunked_output.h"
#include "openapi_diff/src/reports/changelog/changelog_report.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {

namespace {

struct Row {
  Pos position;
  ChangeSeverity severity;
  std::string_view message;
  bool inSource = false;
  // The side of the exchange that judged a change of a detailed report, a column of its own;
  // empty for a changelog item.
  std::string_view side = {};
};
using RowVisit = std::function<void(const Row&)>;
using RowWalk = std::function<void(const RowVisit&)>;

// The column widths depend on every row, so the rows are walked twice: once to measure
// them, once to print them. A row's position is in the file named above it: the name is
// printed again where the rows pass from one document to the other.
void printTable(std::ostream& out, const Report& report, const RowWalk& forEachRow) {
  std::array<std::size_t, 4> widths{};
  forEachRow([&](const Row& row) {
    widths[0] = std::max(widths[0], fmt::formatted_size("{}", row.position.line));
    widths[1] = std::max(widths[1], fmt::formatted_size("{}", row.position.column));
    widths[2] = std::max(widths[2], severityToString(row.severity).size());
    widths[3] = std::max(widths[3], row.side.size());
  });
  ChunkedOutput text(out);
  // A file the report has no name for is not named.
  const std::string* named = nullptr;
  const auto nameFile = [&](bool inSource) {
    const std::optional<std::string>& file = report.fileOf(inSource);
    if (!file || (named != nullptr && *named == *file)) return;
    named = &*file;
    text.print("{}\n", onOneLine(*file));
  };
  // A report without rows still names the compared document, and says what was found.
  nameFile(false);
  bool printed = false;
  forEachRow([&](const Row& row) {
    nameFile(row.inSource);
    text.print("  {:>{}}  {:>{}}  {:>{}}  ", row.position.line, widths[0], row.position.column, widths[1],
               severityToString(row.severity), widths[2]);
    if (!row.side.empty()) text.print("{:>{}}  ", row.side, widths[3]);
    text.print("{}\n", onOneLine(row.message));
    printed = true;
  });
  if (!printed) text.print("{}\n", severityDescription(report.highestFound));
  text.finish();
}

}  // namespace

void StylishStatusFormatter::format(const Report& report) {
  out_ << severityDescription(report.maxSeverity) << '\n' << std::flush;
}

void StylishChangelogFormatter::format(const Report& report) {
  const auto& changelog = dynamic_cast<const ChangelogReport&>(report);
  printTable(out_, report, [&](const RowVisit& visit) {
    forEachChangelogItem(changelog, [&](const ChangelogItem& item) {
      visit({item.position, item.severity, changelogItemMessage(item), item.inSource});
    });
  });
}

void StylishDetailsFormatter::format(const Report& report) {
  const auto& detailed = dynamic_cast<const DetailedReport&>(report);
  printTable(out_, report, [&](const RowVisit& visit) {
    OperationTracker tracker;
    for (const Change& change : detailed.changes) {
      visit({change.position, change.severity, changeMessage(change, tracker), change.inSource,
             sideToString(change.side)});
    }
  });
}

}  // namespace zarvane::openapi_diff
