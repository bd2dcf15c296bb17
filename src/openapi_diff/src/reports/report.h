#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "openapi_diff/src/change.h"

namespace zarvane::openapi_diff {

// Collects the document-level changes of one comparison and keeps their statistics: the
// highest severity and a count per severity. The kinds differ in what else they keep.
class Report {
 public:
  virtual ~Report() = default;

  virtual void add(const Change& change) = 0;

  void updateStats(ChangeSeverity severity);
  std::size_t count() const;
  std::size_t count(ChangeSeverity severity) const { return counts[static_cast<std::size_t>(severity)]; }

  std::optional<std::string> sourceFile;
  std::optional<std::string> destFile;
  ChangeSeverity maxSeverity = ChangeSeverity::None;
  std::array<std::size_t, 4> counts{};

 protected:
  Report() = default;
  Report(const Report&) = default;
  Report& operator=(const Report&) = default;
};

// Statistics only.
class StatusReport : public Report {
 public:
  void add(const Change& change) override { updateStats(change.severity); }
};

// Every change, in arrival order.
class DetailedReport : public Report {
 public:
  void add(const Change& change) override;

  std::vector<Change> changes;
};

// "status", "changelog" or "detailed"; "Result not found: {name}" for any other name.
std::unique_ptr<Report> createReport(const std::string& name);

}  // namespace zarvane::openapi_diff
