#pragma once

#include "openapi_diff/src/formatters/formatter.h"

namespace zarvane::openapi_diff {

// The report's highest severity in words.
class StylishStatusFormatter : public BasicFormatter {
 public:
  using BasicFormatter::BasicFormatter;
  void format(const Report& report) override;
};

// One aligned row per entry of a changelog report, with the details of modified operations.
class StylishChangelogFormatter : public BasicFormatter {
 public:
  using BasicFormatter::BasicFormatter;
  void format(const Report& report) override;
};

// One aligned row per change of a detailed report: line, column and severity.
class StylishDetailsFormatter : public BasicFormatter {
 public:
  using BasicFormatter::BasicFormatter;
  void format(const Report& report) override;
};

}  // namespace zarvane::openapi_diff
