#pragma once

#include <array>
#include <string_view>

#include "openapi_diff/src/formatters/changelog_lines.h"
#include "openapi_diff/src/formatters/formatter.h"
#include "openapi_diff/src/formatters/stylish_formatters.h"

namespace zarvane::openapi_diff {

// The shape of one line format. Every pattern takes, by position, the file {0}, the line
// {1}, the column {2}, the severity word {3} and the item's words {4} and {5} (a change's
// description and the side of the exchange that judged it for the details).
struct LineStyle {
  std::array<std::string_view, changelogLineKinds> changelog;
  std::string_view change;
};

extern const LineStyle unixLineStyle;
extern const LineStyle visualStudioLineStyle;

// One line per changelog item, prefixed with its place in the destination file.
class LineChangelogFormatter : public BasicFormatter {
 public:
  LineChangelogFormatter(std::ostream& out, const LineStyle& style) : BasicFormatter(out), style_(style) {}
  void format(const Report& report) override;

 private:
  const LineStyle& style_;
};

// One line per change of a detailed report: its place, severity and what it is, as the
// stylish format tells it.
class LineDetailsFormatter : public BasicFormatter {
 public:
  LineDetailsFormatter(std::ostream& out, const LineStyle& style) : BasicFormatter(out), style_(style) {}
  void format(const Report& report) override;

 private:
  const LineStyle& style_;
};

// Both line formats print the status as the stylish format does.
using UnixStatusFormatter = StylishStatusFormatter;
using VisualStudioStatusFormatter = StylishStatusFormatter;

template <typename Base, const LineStyle& style>
class StyledFormatter : public Base {
 public:
  explicit StyledFormatter(std::ostream& out) : Base(out, style) {}
};

using UnixChangelogFormatter = StyledFormatter<LineChangelogFormatter, unixLineStyle>;
using UnixDetailsFormatter = StyledFormatter<LineDetailsFormatter, unixLineStyle>;
using VisualStudioChangelogFormatter = StyledFormatter<LineChangelogFormatter, visualStudioLineStyle>;
using VisualStudioDetailsFormatter = StyledFormatter<LineDetailsFormatter, visualStudioLineStyle>;

}  // namespace zarvane::openapi_diff
