#pragma once

#include "openapi_diff/src/formatters/formatter.h"

namespace zarvane::openapi_diff {

// Standalone pages; every value taken from the documents is HTML-escaped.

// The highest severity in words.
class HTMLStatusFormatter : public BasicFormatter {
 public:
  using BasicFormatter::BasicFormatter;
  void format(const Report& report) override;
};

// Counts, changed metadata and the operations, each modified one in a box of its details.
class HTMLChangelogFormatter : public BasicFormatter {
 public:
  using BasicFormatter::BasicFormatter;
  void format(const Report& report) override;
};

// A table of the changes of a detailed report.
class HTMLDetailsFormatter : public BasicFormatter {
 public:
  using BasicFormatter::BasicFormatter;
  void format(const Report& report) override;
};

}  // namespace zarvane::openapi_diff
