#pragma once

#include "openapi_diff/src/formatters/formatter.h"

namespace zarvane::openapi_diff {

// {"status": the highest severity word}.
class JSONStatusFormatter : public BasicFormatter {
 public:
  using BasicFormatter::BasicFormatter;
  void format(const Report& report) override;
};

// The metadata flags and the added, removed, deprecated and modified operations.
class JSONChangelogFormatter : public BasicFormatter {
 public:
  using BasicFormatter::BasicFormatter;
  void format(const Report& report) override;
};

// One object per change of a detailed report.
class JSONDetailsFormatter : public BasicFormatter {
 public:
  using BasicFormatter::BasicFormatter;
  void format(const Report& report) override;
};

}  // namespace zarvane::openapi_diff
