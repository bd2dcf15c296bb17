/*
 * Renders the status, changelog and detailed reports as HTML pages from embedded templates. The
 * status and changelog pages first collect their values in a JSON object and render it in one go.
 * The detailed page instead writes its rows to the stream while the surrounding page is being
 * rendered, so the changes are not gathered in one object first. Document text goes in through
 * keepText, because the escaping is left to the template engine; escaping it here as well would
 * show entities to the reader.
 */
#include "openapi_diff/src/formatters/html_formatters.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string_view>
#include <utility>

#include "openapi_diff/src/formatters/change_words.h"
#include "openapi_diff/src/formatters/template_reports.h"
#include "openapi_diff/src/reports/changelog/changelog_report.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {

namespace {

constexpr std::string_view frame = "html.jinja";
constexpr std::string_view styles = "html_styles.jinja";
constexpr std::string_view modifiedOperationBox = "html_changelog_modified_operation.jinja";

// "total" and the three lists of an operation's parameters or responses.
template <typename Added, typename Removed, typename Modified, typename Word>
nlohmann::json changedLists(const Added& added, const Removed& removed, const Modified& modified, Word word) {
  // Two added, no removed and one modified entry give a total of 3. The word callback decides what
  // an entry is shown as.
  nlohmann::json lists{{"total", added.size() + removed.size() + modified.size()}};
  const auto words = [&](const auto& entries) {
    // Made an array explicitly, since a default json value is null and an empty list would then
    // not be a list.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& entry : entries) list.push_back(word(entry));
    return list;
  };
  lists["added"] = words(added);
  lists["removed"] = words(removed);
  lists["modified"] = words(modified);
  return lists;
}

// Extends the data common to operations with the details that the box of a modified operation
// shows.
nlohmann::json modifiedOperationData(const ChangelogReport::ModifiedOperation& operation) {
  nlohmann::json data = operationData(operation, keepText);
  nlohmann::json metadata = setFlagWords(
      {{operation.summary, "summary"}, {operation.description, "description"}, {operation.operationId, "operationId"}});
  // The member is left out when none of the three flags is set.
  if (!metadata.empty()) data["metadata"] = std::move(metadata);
  const auto parameterName = [](const ChangelogReport::Parameter& parameter) {
    return std::string(shownKey(parameter.name));
  };
  data["parameters"] = changedLists(operation.addedParameters, operation.removedParameters,
                                    operation.modifiedParameters, parameterName);
  // A number rather than a flag, in line with the totals of the other parts: a request body counts
  // as one change at most.
  data["requestBody"] = operation.requestBody ? 1 : 0;
  const auto key = [](const ChangelogReport::Entry& entry) { return entry.key; };
  data["responses"] =
      changedLists(operation.responses.added, operation.responses.removed, operation.responses.modified, key);
  data["callbacks"] =
      changedLists(operation.callbacks.added, operation.callbacks.removed, operation.callbacks.modified, key);
  // Security requirements are given as counts, not as lists of names like the parts above.
  data["security"] = {{"added", operation.addedSecurityRequirements},
                      {"removed", operation.removedSecurityRequirements},
                      {"modified", operation.modifiedSecurityRequirements},
                      {"total", operation.addedSecurityRequirements + operation.removedSecurityRequirements +
                                    operation.modifiedSecurityRequirements}};
  return data;
}

}  // namespace

void HTMLStatusFormatter::format(const Report& report) {
  renderTemplate(out_, "html_status.jinja",
                 {{"title", "Status report"}, {"description", severityDescription(report.maxSeverity)}},
                 {styles, frame}, true);
}

void HTMLChangelogFormatter::format(const Report& report) {
  // The cast to a reference throws std::bad_cast when the report is not a changelog.
  const auto& changelog = dynamic_cast<const ChangelogReport&>(report);
  nlohmann::json data{
      {"title", "Status report"},
      // Changes of severity none are counted but not reported.
      {"counts",
       {{"total", report.count() - report.count(ChangeSeverity::None)},
        {"breaking", report.count(ChangeSeverity::Breaking)},
        {"nonBreaking", report.count(ChangeSeverity::NonBreaking)}}},
      {"sections", operationSections(changelog, keepText)},
  };
  // Takes just the "fields" part of the metadata data, and adds no member when the metadata did
  // not change.
  if (!changelog.metadata.empty()) data["metadata"] = metadataData(changelog.metadata)["fields"];
  // The member is created as an empty array, so it exists even without modified operations; the
  // reference is last used before "others" is added.
  nlohmann::json& modified = data["modified"] = nlohmann::json::array();
  for (const auto& operation : changelog.modifiedOperations) modified.push_back(modifiedOperationData(operation));
  data["others"] = otherChangeSections(changelog, keepText);
  renderTemplate(out_, "html_changelog.jinja", data, {modifiedOperationBox, styles, frame}, true);
  out_ << '\n' << std::flush;
}

void HTMLDetailsFormatter::format(const Report& report) {
  const auto& detailed = dynamic_cast<const DetailedReport&>(report);
  // Built once, ahead of the page, and handed to the row rendering by reference.
  const EmbeddedTemplate groups("html_detailed_changes.jinja", {}, true);
  // The lambda stands in for the value "changes": it writes the rows straight to out_, so it must
  // use the same stream as the page around it.
  EmbeddedTemplate("html_detailed.jinja", {styles, frame}, true)
      .renderAround(out_, {{"title", "Detailed report"}}, "changes",
                    [&] { renderChangeRows(out_, groups, detailed, keepText); });
  out_ << '\n' << std::flush;
}

}  // namespace zarvane::openapi_diff
