#include "openapi_diff/src/formatters/stylish_formatters.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <algorithm>
#include <iterator>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "openapi_diff/src/formatters/changelog_lines.h"
#include "openapi_diff/src/reports/changelog/changelog_report.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {

namespace {

// Line, column, severity word and message.
using Row = std::array<std::string, 4>;

// The table is complete before printing, because its column widths depend on every row.
void printTable(std::ostream& out, const Report& report, const std::vector<Row>& rows) {
  if (report.destFile) out << *report.destFile << '\n';
  std::array<std::size_t, 3> widths{};
  for (const Row& row : rows) {
    for (std::size_t cell = 0; cell < widths.size(); ++cell) widths[cell] = std::max(widths[cell], row[cell].size());
  }
  // Formatted in memory and written at once: a report of a large document has a row per
  // change, and a write per row costs more than the formatting.
  fmt::memory_buffer text;
  for (const Row& row : rows) {
    fmt::format_to(std::back_inserter(text), "  {:>{}}  {:>{}}  {:>{}}  {}\n", row[0], widths[0], row[1], widths[1],
                   row[2], widths[2], row[3]);
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

Row rowAt(const Pos& position, ChangeSeverity severity, std::string message) {
  return {std::to_string(position.line), std::to_string(position.column), severityToString(severity),
          std::move(message)};
}

}  // namespace

void StylishStatusFormatter::format(const Report& report) {
  out_ << severityDescription(report.maxSeverity) << '\n' << std::flush;
}

void StylishChangelogFormatter::format(const Report& report) {
  const auto& changelog = dynamic_cast<const ChangelogReport&>(report);
  std::vector<Row> rows;
  rows.reserve(changelog.count());
  forEachChangelogItem(changelog, [&](const ChangelogItem& item) {
    rows.push_back(rowAt(item.position, item.severity, changelogItemMessage(item)));
  });
  printTable(out_, report, rows);
}

void StylishDetailsFormatter::format(const Report& report) {
  const auto& detailed = dynamic_cast<const DetailedReport&>(report);
  std::vector<Row> rows;
  rows.reserve(detailed.changes.size());
  for (const Change& change : detailed.changes) {
    rows.push_back(rowAt(change.position, change.severity, std::string()));
  }
  printTable(out_, report, rows);
}

}  // namespace zarvane::openapi_diff
