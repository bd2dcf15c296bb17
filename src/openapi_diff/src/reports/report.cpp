#include "openapi_diff/src/reports/report.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "openapi_diff/src/reports/changelog/changelog_report.h"

namespace zarvane::openapi_diff {

void Report::updateStats(ChangeSeverity severity) {
  maxSeverity = std::max(maxSeverity, severity);
  ++counts[static_cast<std::size_t>(severity)];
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
