#pragma once

#include <vector>

#include "openapi_diff/src/change.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {

// What the walk hands to a report, in arrival order: also the changes of severity none,
// which no report lists but the changelog reads.
class DeliveredChanges : public Report {
 public:
  void add(const Change& change) override {
    changes.push_back(change);
    updateStats(change.severity);
  }

  std::vector<Change> changes;
};

}  // namespace zarvane::openapi_diff
