/*
 * Prints a list of issues to standard error as aligned columns of place, severity and message,
 * sorted by position in the file. Printing takes two passes over a sorted copy: the first measures
 * the columns, the second writes the lines, coloured when the terminal allows it. File names and
 * messages are escaped in both the plain and the coloured form.
 */
#include "openapi_generator/src/issue.h"

#include <fmt/color.h>
#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <tuple>

#include "foundation/src/assertions.h"
#include "foundation/src/literals.h"
#include "foundation/src/term_color_setter.h"
#include "foundation/src/terminal_text.h"

namespace zarvane::openapi_generator {
namespace {

fmt::terminal_color severityColor(IssueSeverity severity) {
  switch (severity) {
    case IssueSeverity::Info:
      return fmt::terminal_color::white;
    case IssueSeverity::Warning:
      return fmt::terminal_color::yellow;
    case IssueSeverity::Error:
    case IssueSeverity::Fatal:
      return fmt::terminal_color::red;
  }
  ZARVANE_UNREACHABLE();
}

// A file's name may hold any character: it is escaped onto one line, as the message is.
std::string placeText(const Issue& issue, std::string_view file) {
  // A negative line means the issue has no position, so the file stands alone.
  if (issue.line < 0) return onOneLine(file);
  return fmt::format("{}:{}:{}", onOneLine(file), issue.line, issue.column);
}

}  // namespace

std::string_view issueSeverityToString(IssueSeverity severity) {
  switch (severity) {
    case IssueSeverity::Info:
      return "Info";
    case IssueSeverity::Warning:
      return "Warning";
    case IssueSeverity::Error:
      return "Error";
    case IssueSeverity::Fatal:
      return "Fatal";
  }
  ZARVANE_UNREACHABLE();
}

bool operator<(const Issue& left, const Issue& right) {
  return std::tuple(left.line, left.column, left.severity) < std::tuple(right.line, right.column, right.severity);
}

void print(const std::vector<Issue>& issues, std::string_view file) {
  std::vector<Issue> sorted = issues;
  // A stable sort keeps equivalent issues in the order they were reported.
  std::stable_sort(sorted.begin(), sorted.end());
  std::size_t placeWidth = 0;
  std::size_t severityWidth = 0;
  for (const Issue& issue : sorted) {
    // The widest entry sets the column: with "a.yaml:3:5" (10) and "a.yaml:12:10" (12), the first
    // is padded by two spaces.
    placeWidth = std::max(placeWidth, placeText(issue, file).size());
    severityWidth = std::max(severityWidth, issueSeverityToString(issue.severity).size());
  }
  const bool colored = terminal::colorsEnabled(std::cerr);
  for (const Issue& issue : sorted) {
    // An empty style adds no colour sequences, so one format call serves both cases.
    const fmt::text_style style = colored ? fmt::fg(severityColor(issue.severity)) : fmt::text_style();
    // The colours' sequences go as they are, so the message is escaped here, on one line.
    terminal::writeVerbatim(std::cerr, fmt::format(style, "{:{}s} {:{}s} {}\n", placeText(issue, file), placeWidth,
                                                   issueSeverityToString(issue.severity), severityWidth,
                                                   onOneLine(issue.message)));
  }
  std::cerr.flush();
}

}  // namespace zarvane::openapi_generator
