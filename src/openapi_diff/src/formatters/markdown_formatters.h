#pragma once

#include "openapi_diff/src/formatters/formatter.h"

namespace zarvane::openapi_diff {

// A "Severity" heading over the highest severity in words.
class MarkdownStatusFormatter : public BasicFormatter {
 public:
  using BasicFormatter::BasicFormatter;
  void format(const Report& report) override;
};

// Lists of the added, removed, deprecated and modified operations, the modified ones with
// their details.
class MarkdownChangelogFormatter : public BasicFormatter {
 public:
  using BasicFormatter::BasicFormatter;
  void format(const Report& report) override;
};

// A table of the changes of a detailed report.
class MarkdownDetailsFormatter : public BasicFormatter {
 public:
  using BasicFormatter::BasicFormatter;
  void format(const Report& report) override;
};

}  // namespace zarvane::openapi_diff
