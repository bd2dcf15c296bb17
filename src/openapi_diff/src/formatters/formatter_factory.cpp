/*
 * Turns a pair of names, report and format, into a new formatter bound to the caller's stream. The
 * pairs are in a table of function pointers that createFormatter searches from the top. A new
 * formatter needs a row there and a constructor that takes a std::ostream&.
 */
#include <fmt/format.h>

#include <array>
#include <stdexcept>
#include <string_view>

#include "openapi_diff/src/formatters/formatter.h"
#include "openapi_diff/src/formatters/html_formatters.h"
#include "openapi_diff/src/formatters/json_formatters.h"
#include "openapi_diff/src/formatters/line_formatters.h"
#include "openapi_diff/src/formatters/markdown_formatters.h"
#include "openapi_diff/src/formatters/stylish_formatters.h"

namespace zarvane::openapi_diff {

namespace {

// Gives the constructors one common signature returning the base pointer, so that different
// classes fit in one constexpr table.
template <typename T>
std::unique_ptr<Formatter> make(std::ostream& out) {
  return std::make_unique<T>(out);
}

struct FormatterEntry {
  // The names are views of string literals, so they stay valid for the whole run.
  std::string_view report;
  std::string_view formatter;
  std::unique_ptr<Formatter> (*make)(std::ostream&);
};

// The one place that maps a report and a format to a formatter class.
constexpr std::array<FormatterEntry, 18> formatters{{
    {"status", "html", make<HTMLStatusFormatter>},
    {"changelog", "html", make<HTMLChangelogFormatter>},
    {"detailed", "html", make<HTMLDetailsFormatter>},
    {"status", "json", make<JSONStatusFormatter>},
    {"changelog", "json", make<JSONChangelogFormatter>},
    {"detailed", "json", make<JSONDetailsFormatter>},
    {"status", "markdown", make<MarkdownStatusFormatter>},
    {"changelog", "markdown", make<MarkdownChangelogFormatter>},
    {"detailed", "markdown", make<MarkdownDetailsFormatter>},
    {"status", "stylish", make<StylishStatusFormatter>},
    {"changelog", "stylish", make<StylishChangelogFormatter>},
    {"detailed", "stylish", make<StylishDetailsFormatter>},
    {"status", "unix", make<UnixStatusFormatter>},
    {"changelog", "unix", make<UnixChangelogFormatter>},
    {"detailed", "unix", make<UnixDetailsFormatter>},
    {"status", "visualstudio", make<VisualStudioStatusFormatter>},
    {"changelog", "visualstudio", make<VisualStudioChangelogFormatter>},
    {"detailed", "visualstudio", make<VisualStudioDetailsFormatter>},
}};

}  // namespace

std::unique_ptr<Formatter> createFormatter(const std::string& report, const std::string& formatter,
                                           std::ostream& out) {
  for (const FormatterEntry& entry : formatters) {
    // Both names must match in full and in case: "JSON" does not find "json".
    if (entry.report == report && entry.formatter == formatter) return entry.make(out);
  }
  // The message does not tell which name was wrong, and puts the formatter first: report "status"
  // with formatter "xml" gives "Invalid formatter (xml) or report (status) name".
  throw std::runtime_error(fmt::format("Invalid formatter ({}) or report ({}) name", formatter, report));
}

}  // namespace zarvane::openapi_diff
