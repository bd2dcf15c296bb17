#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "openapi_diff/src/formatters/change_words.h"
#include "openapi_diff/src/reports/changelog/changelog_report.h"
#include "template/src/environment.h"

namespace zarvane::openapi_diff {

class DetailedReport;

// Backslashes the characters that would start emphasis, code, links, html or a table cell,
// and puts a space for a line break, so that a value stays inside its list item or cell.
std::string escapeMarkdown(std::string_view text);

// An embedded template, parsed once for any number of renderings, after the embedded
// templates it includes or extends are registered under their names; html escapes every
// inserted value.
class EmbeddedTemplate {
 public:
  explicit EmbeddedTemplate(std::string_view name, std::initializer_list<std::string_view> named = {},
                            bool html = false);

  void render(std::ostream& out, const nlohmann::json& data) const;
  // Renders with the text that writeSlot writes standing where the template inserts the
  // member slotKey: the text around it is made once, the slot's text goes to the stream
  // as writeSlot makes it.
  void renderAround(std::ostream& out, nlohmann::json data, std::string_view slotKey,
                    const std::function<void()>& writeSlot) const;

 private:
  templating::Environment environment_;
  templating::Template parsed_;
};

// Renders a page made once, whole.
void renderTemplate(std::ostream& out, std::string_view page, const nlohmann::json& data,
                    std::initializer_list<std::string_view> named = {}, bool html = false);

// The words of the set flags, in the order given; none when no flag is set.
nlohmann::json setFlagWords(std::initializer_list<std::pair<bool, std::string_view>> flags);
// The changed metadata: the "fields" in a fixed order and the "severity".
nlohmann::json metadataData(const ChangelogReport::Metadata& metadata);

// An operation of a changelog: "method", "url", "severity", "line", "column" and "document"
// (the version its position is a place in: "OLD" or "NEW").
nlohmann::json operationData(const ChangelogReport::Operation& operation, TextEscape escape);
// The added, removed and deprecated operations of a changelog, each list with its "id"
// ("added") and "title" ("Added") as "operations".
nlohmann::json operationSections(const ChangelogReport& report, TextEscape escape);
// The changes of a changelog outside the operations, as two lists with their "id"
// ("components", "document") and "title" ("Components", "Document") as "changes": each
// change with "action" ("Added"), "what", "severity", "line", "column" and "document", as
// an operation's.
nlohmann::json otherChangeSections(const ChangelogReport& report, TextEscape escape);

// Renders the changes of a detailed report with rowsTemplate, a batch of rows at a time, so
// that neither every row's data nor the whole text is held at once. The template gets
// "changes", the batch, and "first", true for the first batch only; there is no batch when
// the report holds no change. A row has "document" (the document its position is a place
// in: "OLD" or "NEW"), "line", "column", "severity", "side" (the side of the exchange that
// judged it: "request", "response" or "neither"), "change" (its kind,
// property and key or index in words, then the callbacks it is in) and "operation", the
// operation it was found in by the walk's order ("GET /pets", the path alone, or empty
// outside the paths). The changes
// of one operation, component or webhook in a row form a group: its first row has "group"
// ("title": the operation, "components schemas Pet", "webhooks push" or empty elsewhere;
// the highest severity as "severity"; the number of changes as "count"), its last row
// "closes".
void renderChangeRows(std::ostream& out, const EmbeddedTemplate& rowsTemplate, const DetailedReport& report,
                      TextEscape escape);

}  // namespace zarvane::openapi_diff
