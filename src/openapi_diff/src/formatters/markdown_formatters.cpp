/*
 * Fills embedded templates with JSON data to write a report as Markdown. A changelog is gathered
 * into one object and rendered once, while a detailed report goes to renderChangeRows, which
 * renders it in batches. Words taken from the compared documents pass through escapeMarkdown on
 * their way into the data.
 */
#include "openapi_diff/src/formatters/markdown_formatters.h"

#include <nlohmann/json.hpp>

#include "openapi_diff/src/formatters/changelog_lines.h"
#include "openapi_diff/src/formatters/template_reports.h"
#include "openapi_diff/src/reports/changelog/changelog_report.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {

void MarkdownStatusFormatter::format(const Report& report) {
  renderTemplate(out_, "markdown_status.jinja", {{"severity", severityDescription(report.maxSeverity)}});
}

void MarkdownChangelogFormatter::format(const Report& report) {
  const auto& changelog = dynamic_cast<const ChangelogReport&>(report);
  nlohmann::json modified = nlohmann::json::array();
  for (const auto& operation : changelog.modifiedOperations) {
    modified.push_back(operationData(operation, escapeMarkdown));
    modified.back()["details"] = nlohmann::json::array();
  }
  // The items after each modified operation are its details, in the line formats' words.
  std::size_t operationIndex = 0;
  // Counting the modified operations is the only link between an item and its entry, so the walk
  // has to visit them in the order of modifiedOperations. After the second one operationIndex is
  // 2, and the details that follow go to modified[1].
  forEachChangelogItem(changelog, [&](const ChangelogItem& item) {
    if (item.kind == ChangelogLine::ModifiedOperation) ++operationIndex;
    // This relies on the order of ChangelogLine: the kinds after ModifiedOperation, up to and
    // including Security, are details of an operation. Later kinds are left out here and reach the
    // page through "others".
    if (item.kind > ChangelogLine::ModifiedOperation && item.kind <= ChangelogLine::Security) {
      modified[operationIndex - 1]["details"].push_back(escapeMarkdown(changelogItemMessage(item)));
    }
  });
  nlohmann::json data{{"sections", operationSections(changelog, escapeMarkdown)},
                      {"modified", modified},
                      {"others", otherChangeSections(changelog, escapeMarkdown)}};
  if (!changelog.metadata.empty()) data["metadata"] = metadataData(changelog.metadata);
  // A changelog without any entry still says what the comparison found.
  bool listed = false;
  forEachChangelogItem(changelog, [&](const ChangelogItem&) { listed = true; });
  if (!listed) data["verdict"] = severityDescription(report.highestFound);
  renderTemplate(out_, "markdown_changelog.jinja", data);
}

void MarkdownDetailsFormatter::format(const Report& report) {
  const auto& detailed = dynamic_cast<const DetailedReport&>(report);
  renderChangeRows(out_, EmbeddedTemplate("markdown_detailed.jinja"), detailed, escapeMarkdown);
}

}  // namespace zarvane::openapi_diff
