#include "openapi_diff/src/formatters/template_reports.h"

#include <nlohmann/json.hpp>

#include <ostream>

#include "foundation/src/strings.h"
#include "openapi_diff_resources.h"
#include "openapi_diff/src/config_key.h"
#include "openapi_diff/src/reports/report.h"
#include "template/src/environment.h"

namespace zarvane::openapi_diff {

namespace {

// Follows the walk's order: a paths entry's change comes before its operations' changes,
// an operation's change before the changes inside it.
class OperationTracker {
 public:
  void see(const Change& change) {
    if (change.configKey <= ConfigKey::OpenapiExternalDocs) {
      url_.clear();
      method_.clear();
    } else if (change.configKey == ConfigKey::Paths && isKeyType(change.type)) {
      url_ = change.key;
      method_.clear();
    } else if (endsOperationDetails(change.configKey)) {
      method_ = change.configKey == ConfigKey::PathItemOperations && isKeyType(change.type) ? change.key : "";
    }
  }
  // Operations outside the paths (of webhooks, components) have no path to be named by.
  std::string text() const { return method_.empty() || url_.empty() ? url_ : asciiToUpper(method_) + " " + url_; }

 private:
  std::string url_;
  std::string method_;
};

// The kind of change and the property in their own words, the key as the document has it.
std::string changeText(const Change& change, TextEscape escape) {
  std::string text = changeTypeToString(change.type) + " " + configKeyToPropertyName(change.configKey);
  if (!change.key.empty()) text += " " + escape(change.key);
  if (change.index != noIndex) text += " " + std::to_string(change.index);
  return text;
}

}  // namespace

std::string escapeMarkdown(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    if (c == '\n' || c == '\r') {
      escaped += ' ';
      continue;
    }
    if (std::string_view("\\`*_[]<>|&~").find(c) != std::string_view::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string keepText(std::string_view text) { return std::string(text); }

void renderTemplate(std::ostream& out, std::string_view page, const nlohmann::json& data,
                    std::initializer_list<std::string_view> named, bool html) {
  templating::Environment environment;
  environment.setHtmlEscape(html);
  for (std::string_view name : named) environment.addTemplate(std::string(name), resources::openapi_diff(name));
  out << environment.render(resources::openapi_diff(page), data);
}

nlohmann::json operationData(const ChangelogReport::Operation& operation, TextEscape escape) {
  return {{"method", escape(operation.method)},
          {"url", escape(operation.url)},
          {"severity", severityToString(operation.severity)},
          {"line", operation.position.line},
          {"column", operation.position.column}};
}

nlohmann::json operationSections(const ChangelogReport& report, TextEscape escape) {
  nlohmann::json sections = nlohmann::json::array();
  const auto section = [&](std::string_view id, std::string_view title,
                           const std::vector<ChangelogReport::Operation>& operations) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& operation : operations) list.push_back(operationData(operation, escape));
    sections.push_back({{"id", id}, {"title", title}, {"operations", std::move(list)}});
  };
  section("added", "Added", report.addedOperations);
  section("removed", "Removed", report.removedOperations);
  section("deprecated", "Deprecated", report.deprecatedOperations);
  return sections;
}

nlohmann::json changeRows(const DetailedReport& report, TextEscape escape) {
  nlohmann::json rows = nlohmann::json::array();
  OperationTracker tracker;
  for (const Change& change : report.changes) {
    tracker.see(change);
    rows.push_back({{"line", change.position.line},
                    {"column", change.position.column},
                    {"severity", severityToString(change.severity)},
                    {"change", changeText(change, escape)},
                    {"operation", escape(tracker.text())}});
  }
  return rows;
}

}  // namespace zarvane::openapi_diff
