/*
 * Writes the plain reports that give each issue a line of its own. The three formatters share
 * writeLines, which sorts the issues, puts the file name first, lets a layout function append the
 * rest and ends the line; they differ only in that function and in whether a problem count
 * follows. Text gathers in a ReportBuffer, which needs its finish call for the last part to reach
 * the stream.
 */
#include "openapi_lint/src/formatters/line_formatters.h"

#include <map>
#include <string>
#include <vector>

#include "foundation/src/literals.h"
#include "openapi_lint/src/formatters/report_text.h"
#include "openapi_lint/src/formatters/sort_issues.h"

namespace zarvane::openapi_lint {

namespace {

// Appends one issue's line after the file name, without the newline. A line break in a file
// name or message is written as \n, so that every issue stays one line.
using LineLayout = void (*)(std::string& report, const Issue& issue);

void compactLine(std::string& report, const Issue& issue) {
  report += ": ";
  appendIssueSentence(report, issue);
}

void unixLine(std::string& report, const Issue& issue) {
  appendPosition(report, issue, ":", ":", "");
  report += ": ";
  appendOnOneLine(report, issue.message);
  report += ". [";
  report += severityTitle(issue.severity);
  report += '/';
  report += issue.ruleId;
  report += ']';
}

// The same place reads "(3,5): " here; the brackets are passed to appendPosition so that they
// vanish together with the numbers.
void visualStudioLine(std::string& report, const Issue& issue) {
  appendPosition(report, issue, "(", ",", ")");
  report += ": ";
  report += severityToString(issue.severity);
  report += ' ';
  report += issue.ruleId;
  report += " : ";
  appendOnOneLine(report, issue.message);
  report += '.';
}

void writeLines(std::ostream& out, const Context& context, LineLayout layout, bool countProblems) {
  const std::vector<Issue>& issues = context.result.issues;
  std::map<std::string, std::vector<std::size_t>> issuesByFile;
  sortIssues(context, issuesByFile);
  ReportBuffer report(out);
  for (const auto& [file, group] : issuesByFile) {
    for (std::size_t index : group) {
      appendOnOneLine(report.text, file);
      layout(report.text, issues[index]);
      report.text += '\n';
      // Called after the newline, so the buffer is handed over in whole lines.
      report.spillWhenFull();
    }
  }
  if (countProblems && !issues.empty()) {
    report.text += '\n';
    appendNumber(report.text, issues.size());
    report.text += " problems\n";
  }
  report.finish();
}

}  // namespace

void CompactFormatter::format(const Context& context) { writeLines(out, context, compactLine, true); }

void UnixFormatter::format(const Context& context) { writeLines(out, context, unixLine, true); }

void VisualStudioFormatter::format(const Context& context) { writeLines(out, context, visualStudioLine, false); }

}  // namespace zarvane::openapi_lint
