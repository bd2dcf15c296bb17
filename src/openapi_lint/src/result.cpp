/*
 * Turns severities into text and back, and tallies the issues of one document. The counters and
 * the list change together in addIssue, so an issue pushed onto the list directly would go
 * uncounted. The verdict of isFailure comes from the list, not from the counters.
 */
#include "openapi_lint/src/result.h"

#include <stdexcept>
#include <utility>

#include "foundation/src/assertions.h"

namespace zarvane::openapi_lint {

Severity severityFromString(const std::string& text) {
  if (text == "error" || text == "err") return Severity::error;
  if (text == "warning" || text == "warn") return Severity::warning;
  throw std::runtime_error("Invalid severity");
}

std::string severityToString(Severity severity) {
  switch (severity) {
    case Severity::error: return "error";
    case Severity::warning: return "warning";
  }
  ZARVANE_UNREACHABLE();
}

void Result::addIssue(Issue issue) {
  switch (issue.severity) {
    case Severity::error:
      ++errorCount;
      if (issue.autoFixable) ++fixableErrorCount;
      break;
    case Severity::warning:
      ++warningCount;
      if (issue.autoFixable) ++fixableWarningCount;
      break;
  }
  issues.push_back(std::move(issue));
}

bool Result::isFailure() const {
  std::size_t warnings = 0;
  for (const Issue& issue : issues) {
    if (issue.severity == Severity::error) return true;
    // With maxWarnings 3, two warnings pass and the third fails; an empty list passes at any
    // setting.
    if (++warnings >= maxWarnings) return true;
  }
  return false;
}

}  // namespace zarvane::openapi_lint
