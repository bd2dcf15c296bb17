#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zarvane::openapi_lint {

enum class Severity { warning = 0, error = 1 };

// "error" or "err", "warning" or "warn", exactly; anything else raises "Invalid severity".
Severity severityFromString(const std::string& text);
std::string severityToString(Severity severity);

// One finding. Line and column are 1-based; noPos when the node has no source value. The
// JSON Pointer is that of the source value, when there is one.
struct Issue {
  static constexpr std::size_t noPos = std::numeric_limits<std::size_t>::max();

  void setRuleId(std::string value) { ruleId = std::move(value); }
  void setSeverity(Severity value) { severity = value; }
  void setFile(std::string value) { file = std::move(value); }
  void setPos(std::size_t lineValue, std::size_t columnValue) {
    line = lineValue;
    column = columnValue;
  }
  void removePos() { setPos(noPos, noPos); }
  void setMessage(std::string value) { message = std::move(value); }
  void setAutoFixable(bool value) { autoFixable = value; }
  bool hasPos() const { return line != noPos; }

  std::string ruleId;
  Severity severity = Severity::warning;
  std::string file;
  std::size_t line = noPos;
  std::size_t column = noPos;
  std::optional<std::string> jsonPointer;
  std::string message;
  bool autoFixable = false;
};

// The issues of one document, counted as they come.
struct Result {
  explicit Result(std::size_t maxWarnings) : maxWarnings(maxWarnings) {}

  void addIssue(Issue issue);
  // An error, or as many warnings as maxWarnings.
  bool isFailure() const;

  std::size_t maxWarnings;
  std::vector<Issue> issues;
  std::size_t errorCount = 0;
  std::size_t warningCount = 0;
  std::size_t fixableErrorCount = 0;
  std::size_t fixableWarningCount = 0;
};

}  // namespace zarvane::openapi_lint
