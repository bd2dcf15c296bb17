#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "openapi/src/model_fwd.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_diff {

// The one entry point of the differ: configured with rules, a report kind and an output
// format, it compares two read documents and prints the report.
class Differ {
 public:
  // Without further settings: every rule none, the changelog report in the stylish format.
  explicit Differ(std::ostream& stream);
  Differ(const Differ&) = delete;
  Differ& operator=(const Differ&) = delete;
  ~Differ();

  // Laid over the current rules; null changes nothing.
  void setConfig(const jv::JV* rules);
  // The recommended rules laid over the current ones.
  void setDefaultConfig();
  // In version-update mode process prints nothing and names the version change the worst
  // change asks for; the caller raises the destination's version.
  void setUpdateVersion(bool updateVersion);
  // A name the factory refuses raises its error and keeps the current report or formatter.
  void setReport(const std::string& name);
  void setFormatter(const std::string& reportName, const std::string& formatterName);

  // Compares the two documents and prints the report, unless in version-update mode. The
  // result word's low 32 bits hold the highest severity found (a ChangeSeverity), its high
  // 32 bits the version change the destination needs (a VersionChange, only in
  // version-update mode).
  std::uint64_t process(const openapi::OpenAPIReadResult* source, const openapi::OpenAPIReadResult* destination);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zarvane::openapi_diff
