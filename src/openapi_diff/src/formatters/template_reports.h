#pragma once

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "openapi_diff/src/reports/changelog/changelog_report.h"

namespace zarvane::openapi_diff {

class DetailedReport;

// Turns a text taken from a document into one that cannot change the structure of the
// output it is inserted into.
using TextEscape = std::string (*)(std::string_view);

// Backslashes the characters that would start emphasis, code, links, html or a table cell,
// and puts a space for a line break, so that a value stays inside its list item or cell.
std::string escapeMarkdown(std::string_view text);
// For an engine that escapes what it inserts itself.
std::string keepText(std::string_view text);

// Renders the embedded template named page with data, after registering the embedded
// templates it includes or extends under their names; html escapes every inserted value.
void renderTemplate(std::ostream& out, std::string_view page, const nlohmann::json& data,
                    std::initializer_list<std::string_view> named = {}, bool html = false);

// An operation of a changelog: "method", "url", "severity", "line" and "column".
nlohmann::json operationData(const ChangelogReport::Operation& operation, TextEscape escape);
// The added, removed and deprecated operations of a changelog, each list with its "id"
// ("added") and "title" ("Added") as "operations".
nlohmann::json operationSections(const ChangelogReport& report, TextEscape escape);

// One row per change of a detailed report: "line", "column", "severity", "change" (its
// kind, property and key or index in words) and "operation", the operation it was found in
// by the walk's order ("GET /pets", the path alone, or empty outside the paths).
nlohmann::json changeRows(const DetailedReport& report, TextEscape escape);

}  // namespace zarvane::openapi_diff
