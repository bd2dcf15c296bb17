/*
 * Flattens a changelog report into a sequence of items and turns an item into its line of text.
 * forEachChangelogItem walks the report's lists in a fixed order and calls the visitor once per
 * line, with the kind, place, severity and up to two words. changelogItemMessage then uses the
 * kind to pick a pattern and fills those words in. The words are views into the report, into
 * literals or into a local string, so a visitor that keeps an item beyond its call has to copy
 * them.
 */
#include "openapi_diff/src/formatters/changelog_lines.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "foundation/src/strings.h"
#include "openapi_diff/src/formatters/change_words.h"
#include "openapi_diff/src/reports/changelog/changelog_report.h"

namespace zarvane::openapi_diff {

namespace {

using Visit = std::function<void(const ChangelogItem&)>;

// In the order of ChangelogLine; {0} and {1} are the item's words.
constexpr std::array<std::string_view, changelogLineKinds> changelogMessages{
    "Metadata changed",
    "Added operation {0} {1}",
    "Removed operation {0} {1}",
    "Deprecated operation {0} {1}",
    "Operation modified {0} {1}",
    "Operation metadata changed",
    "Added parameter {0} in {1}",
    "Removed parameter {0} in {1}",
    "Modified parameter {0} in {1}",
    "Request body changed",
    "Added response code {0}",
    "Removed response code {0}",
    "Modified response code {0}",
    "Added callback {0}",
    "Removed callback {0}",
    "Modified callback {0}",
    "Security requirements changed",
    "{0} component {1}",
    "{0} {1}",
};

// Modified operations pass through here too, for their heading line, before visitDetails adds the
// rest.
void visitOperation(ChangelogLine kind, const ChangelogReport::Operation& operation, const Visit& visit) {
  // The item's first word points into this local string, which is gone once visit returns.
  const std::string method = asciiToUpper(operation.method);
  visit({kind, operation.position, operation.severity, method, operation.url, operation.inSource});
}

void visitOperations(ChangelogLine kind, const std::vector<ChangelogReport::Operation>& operations,
                     const Visit& visit) {
  for (const auto& operation : operations) visitOperation(kind, operation, visit);
}

void visitDetails(const ChangelogReport::ModifiedOperation& operation, const Visit& visit) {
  // Details have no place of their own in the item: they take the operation's position and
  // inSource, and differ in kind, severity and words.
  const auto detail = [&](ChangelogLine kind, ChangeSeverity severity, std::string_view first = {},
                          std::string_view second = {}) {
    visit({kind, operation.position, severity, first, second, operation.inSource});
  };
  // One line stands for all three flags, so a changed summary and description together still give
  // a single item.
  if (operation.summary || operation.description || operation.operationId) {
    detail(ChangelogLine::OperationMetadata, operation.metadataSeverity);
  }
  const auto parameters = [&](ChangelogLine kind, const auto& list) {
    for (const auto& parameter : list) {
      // An empty name is shown as a quoted empty string, so the line does not read "Added
      // parameter  in query".
      detail(kind, parameter.severity, shownKey(parameter.name), parameter.location);
    }
  };
  parameters(ChangelogLine::AddedParameter, operation.addedParameters);
  parameters(ChangelogLine::RemovedParameter, operation.removedParameters);
  parameters(ChangelogLine::ModifiedParameter, operation.modifiedParameters);
  if (operation.requestBody) detail(ChangelogLine::RequestBody, operation.requestBodySeverity);
  const auto entries = [&](ChangelogLine kind, const std::vector<ChangelogReport::Entry>& list) {
    // Entries fill one word; the second stays empty, and the patterns for responses and callbacks
    // do not use it.
    for (const auto& entry : list) detail(kind, entry.severity, entry.key);
  };
  entries(ChangelogLine::AddedResponse, operation.responses.added);
  entries(ChangelogLine::RemovedResponse, operation.responses.removed);
  entries(ChangelogLine::ModifiedResponse, operation.responses.modified);
  entries(ChangelogLine::AddedCallback, operation.callbacks.added);
  entries(ChangelogLine::RemovedCallback, operation.callbacks.removed);
  entries(ChangelogLine::ModifiedCallback, operation.callbacks.modified);
  // However many requirements were added, removed or modified, they yield one line without the
  // counts.
  if (operation.addedSecurityRequirements != 0 || operation.removedSecurityRequirements != 0 ||
      operation.modifiedSecurityRequirements != 0) {
    detail(ChangelogLine::Security, operation.securitySeverity);
  }
}

}  // namespace

// Whatever is neither an add nor a remove type falls through to "Modified".
std::string_view changeActionWord(ChangeType type) {
  if (isAddType(type)) return "Added";
  if (isRemoveType(type)) return "Removed";
  return "Modified";
}

namespace {

void visitOtherChanges(const ChangelogReport& report, bool components, const Visit& visit) {
  const ChangelogLine kind = components ? ChangelogLine::ComponentChange : ChangelogLine::DocumentChange;
  for (const auto& change : report.otherChanges) {
    // The caller makes two passes over the same list, so each change is visited in exactly one of
    // them, in the list's order.
    if (change.component != components) continue;
    visit({kind, change.position, change.severity, changeActionWord(change.type), change.what, change.inSource});
  }
}

}  // namespace

std::string changelogItemMessage(const ChangelogItem& item) {
  // The pattern is chosen at run time, so fmt::runtime is needed and the compiler does not check
  // it. Both words are passed to every pattern, and fmt ignores those it does not mention.
  // AddedParameter has the value 6 and so picks the seventh pattern, "Added parameter {0} in {1}".
  return fmt::format(fmt::runtime(changelogMessages[static_cast<std::size_t>(item.kind)]), item.first, item.second);
}

void forEachChangelogItem(const ChangelogReport& report, const Visit& visit) {
  // Metadata changes share one line, placed at the start of the destination document because
  // inSource keeps its default of false.
  if (!report.metadata.empty()) visit({ChangelogLine::Metadata, Pos{1, 1}, report.metadata.severity, {}, {}});
  visitOperations(ChangelogLine::AddedOperation, report.addedOperations, visit);
  visitOperations(ChangelogLine::RemovedOperation, report.removedOperations, visit);
  visitOperations(ChangelogLine::DeprecatedOperation, report.deprecatedOperations, visit);
  for (const auto& operation : report.modifiedOperations) {
    visitOperation(ChangelogLine::ModifiedOperation, operation, visit);
    visitDetails(operation, visit);
  }
  visitOtherChanges(report, true, visit);
  visitOtherChanges(report, false, visit);
}

}  // namespace zarvane::openapi_diff
