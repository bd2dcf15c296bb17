/*
 * Writes the aligned, coloured report for terminals. For each file, widthsOf first measures all
 * the issues of the group, then writeRow pads every row to those widths, so columns line up within
 * a file but may differ between files. Totals follow if there are issues; a result without any
 * gives just a newline.
 */
#include "openapi_lint/src/formatters/stylish.h"

#include <algorithm>
#include <iomanip>
#include <string>

#include "foundation/src/literals.h"
#include "foundation/src/term_color_setter.h"
#include "openapi_lint/src/formatters/sort_issues.h"

namespace zarvane::openapi_lint {

namespace {

constexpr terminal::TermColorSetter dimColor{207, -1};
constexpr terminal::TermColorSetter errorColor{1, -1};
constexpr terminal::TermColorSetter warningColor{3, -1};
constexpr terminal::TermColorSetter resetColor{-1, -1};

std::size_t decimalDigits(std::size_t value) { return std::to_string(value).size(); }

struct ColumnWidths {
  std::size_t line = 0;
  std::size_t column = 0;
  // The length of "error"; a single warning in the group widens the column to the 7 of "warning".
  std::size_t severity = 5;
  std::size_t message = 0;
  std::size_t rule = 0;
};

ColumnWidths widthsOf(const std::vector<Issue>& issues, const std::vector<std::size_t>& group) {
  ColumnWidths widths;
  for (std::size_t index : group) {
    const Issue& issue = issues[index];
    if (issue.hasPos()) {
      widths.line = std::max(widths.line, decimalDigits(issue.line));
      widths.column = std::max(widths.column, decimalDigits(issue.column));
    }
    if (issue.severity == Severity::warning) widths.severity = 7;
    // Measured on the text as it is written: a line break takes two characters once it is written
    // as \n, so the raw message would give too small a width.
    widths.message = std::max(widths.message, onOneLine(issue.message).size());
    widths.rule = std::max(widths.rule, issue.ruleId.size());
  }
  return widths;
}

void writeRow(std::ostream& out, const Issue& issue, const ColumnWidths& widths) {
  // An issue without a position gets neither numbers nor padding in their place, so its severity
  // starts further left.
  if (issue.hasPos()) {
    out << "  ";
    dimColor.apply(out) << std::right << std::setw(static_cast<int>(widths.line)) << issue.line << ':' << std::left
                        << std::setw(static_cast<int>(widths.column)) << issue.column;
  }
  out << "  ";
  (issue.severity == Severity::error ? errorColor : warningColor).apply(out);
  out << std::left << std::setw(static_cast<int>(widths.severity)) << severityToString(issue.severity);
  // setw holds for the next output only, so it stands directly before the message; put before the
  // two spaces, it would pad those instead.
  resetColor.apply(out) << "  " << std::setw(static_cast<int>(widths.message)) << onOneLine(issue.message) << "  ";
  dimColor.apply(out) << std::setw(static_cast<int>(widths.rule)) << issue.ruleId << '\n';
}

}  // namespace

// The fill character stays set on a stream between outputs, so it is put back to a space first;
// otherwise one set earlier by a caller would show up in the padding of the rows.
void StylishFormatter::format(const Context& context) {
  // Written straight to the stream, which may tell the colours' sequences from the text it
  // escapes (terminal_text.h).
  out << std::setfill(' ');
  const Result& result = context.result;
  std::map<std::string, std::vector<std::size_t>> issuesByFile;
  sortIssues(context, issuesByFile);
  for (const auto& [file, group] : issuesByFile) {
    out << onOneLine(file) << '\n';
    const ColumnWidths widths = widthsOf(result.issues, group);
    for (std::size_t index : group) writeRow(out, result.issues[index], widths);
  }
  if (!result.issues.empty()) {
    out << "\n  ";
    resetColor.apply(out) << result.issues.size() << " issues (" << result.errorCount << " errors, "
                          << result.warningCount << " warnings)\n";
    if (result.fixableErrorCount + result.fixableWarningCount != 0) {
      out << "  " << result.fixableErrorCount << " errors, " << result.fixableWarningCount
          << " warnings are potentially auto-fixable\n";
    }
  }
  out << '\n' << std::flush;
}

}  // namespace zarvane::openapi_lint
