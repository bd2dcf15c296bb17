#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

#include "openapi_diff/src/change.h"

namespace zarvane::openapi_diff {

// Collects the document-level changes of one comparison and keeps their statistics: the
// highest severity and a count per severity. The kinds differ in what else they keep.
class Report {
 public:
  virtual ~Report() = default;

  virtual void add(const Change& change) = 0;
  // False for a key whose changes the report passes over, leaving itself as it was: a
  // change given again as part of a whole of such changes is then not handed to it.
  virtual bool takesKey(ConfigKey) const { return true; }
  // False for a report of statistics only: the walk counts each change it lists (updateStats)
  // without building it.
  virtual bool keepsChanges() const { return true; }

  void updateStats(ChangeSeverity severity);
  // Every change the comparison found passes here, whether the report keeps it or not.
  void noteFound(ChangeSeverity severity) { highestFound = std::max(highestFound, severity); }
  std::size_t count() const;
  std::size_t count(ChangeSeverity severity) const { return counts[static_cast<std::size_t>(severity)]; }

  std::optional<std::string> sourceFile;
  std::optional<std::string> destFile;
  // The file a change's position is a place in.
  const std::optional<std::string>& fileOf(bool inSource) const { return inSource ? sourceFile : destFile; }
  // The highest severity among the changes the report keeps.
  ChangeSeverity maxSeverity = ChangeSeverity::None;
  // The highest severity among every change found: the verdict of the comparison, the same
  // whatever the report keeps.
  ChangeSeverity highestFound = ChangeSeverity::None;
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
  bool keepsChanges() const override { return false; }
};

// Every reported change, in arrival order; the statistics count the others too. Where the
// changes placed at one place pair it with several nodes of the other version, each of them
// names its other node (Change::namesOther).
class DetailedReport : public Report {
 public:
  void add(const Change& change) override;

  std::vector<Change> changes;

 private:
  // Of the changes pairing the node at one place with a node of the other version: where the
  // first pairs it, the last of them, and whether they pair it with several.
  struct Pairing {
    Pos other;
    std::size_t last = noIndex;
    bool several = false;
  };
  boost::unordered_flat_map<std::uint64_t, Pairing> pairings_;
  // For each change, the change before it that pairs the node at its place; noIndex for none.
  std::vector<std::size_t> pairedBefore_;
};

// "status", "changelog" or "detailed"; "Result not found: {name}" for any other name.
std::unique_ptr<Report> createReport(const std::string& name);

}  // namespace zarvane::openapi_diff
