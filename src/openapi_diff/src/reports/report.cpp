/*
 * Keeps the severity statistics the reports share and creates a report from its name. The detailed
 * report also chains the changes placed at one node, so a differing partner found late can still
 * mark the earlier ones.
 */
#include "openapi_diff/src/reports/report.h"

#include <algorithm>
#include <cstdint>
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
  updateStats(change.severity);
  if (!isReported(change.severity)) return;
  const std::size_t index = changes.size();
  changes.push_back(change);
  // Pushed before the early return below, so one index fits both vectors.
  pairedBefore_.push_back(noIndex);
  if (!change.position.isValid() || !change.otherPosition.isValid()) return;
  const std::uint64_t place = std::uint64_t{static_cast<std::uint32_t>(change.position.line)} << 33 |
                              std::uint64_t{static_cast<std::uint32_t>(change.position.column)} << 1 |
                              (change.inSource ? 1U : 0U);
  const auto [found, first] = pairings_.try_emplace(place, Pairing{change.otherPosition, index, false});
  if (first) return;
  Pairing& pairing = found->second;
  pairedBefore_[index] = pairing.last;
  pairing.last = index;
  // Entered once per place at most: if changes 0 and 3 agree and 7 differs, the walk marks 3, then
  // 0.
  if (!pairing.several && pairing.other != change.otherPosition) {
    pairing.several = true;
    for (std::size_t earlier = pairedBefore_[index]; earlier != noIndex; earlier = pairedBefore_[earlier]) {
      changes[earlier].namesOther = true;
    }
  }
  changes[index].namesOther = pairing.several;
}

// The name must match exactly, case included.
std::unique_ptr<Report> createReport(const std::string& name) {
  if (name == "status") return std::make_unique<StatusReport>();
  if (name == "changelog") return std::make_unique<ChangelogReport>();
  if (name == "detailed") return std::make_unique<DetailedReport>();
  throw std::runtime_error("Result not found: " + name);
}

}  // namespace zarvane::openapi_diff
