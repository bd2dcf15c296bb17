#include "openapi_diff/src/reports/report.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "openapi_diff/src/reports/changelog/changelog_report.h"

namespace zarvane::openapi_diff {

void Report::updateStats(ChangeSeverity severity) { countChanges(severity, 1); }

void Report::countChanges(ChangeSeverity severity, std::size_t count) {
  maxSeverity = std::max(maxSeverity, severity);
  std::size_t& counted = counts[static_cast<std::size_t>(severity)];
  counted = addCounts(counted, count);
}

std::size_t addCounts(std::size_t a, std::size_t b) {
  constexpr std::size_t largest = std::numeric_limits<std::size_t>::max();
  return b > largest - a ? largest : a + b;
}

std::size_t Report::count() const { return std::accumulate(counts.begin(), counts.end(), std::size_t{0}); }

void DetailedReport::add(const Change& change) {
  if (isReported(change.severity)) changes.push_back(change);
  updateStats(change.severity);
}

std::unique_ptr<Report> createReport(const std::string& name) {
  if (name == "status") return std::make_unique<StatusReport>();
  if (name == "changelog") return std::make_unique<ChangelogReport>();
  if (name == "detailed") return std::make_unique<DetailedReport>();
  throw std::runtime_error("Result not found: " + name);
}

}  // namespace zarvane::openapi_diff
