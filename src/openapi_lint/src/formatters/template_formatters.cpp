#include "openapi_lint/src/formatters/template_formatters.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "foundation/src/literals.h"
#include "openapi_lint/src/formatters/report_text.h"
#include "openapi_lint/src/formatters/sort_issues.h"
#include "openapi_lint_resources.h"
#include "template/src/environment.h"

namespace zarvane::openapi_lint {

namespace {

using nlohmann::json;

// One object per file group, made by fileValue(file, group's issues as an array of
// issueValue(issue)).
template <typename FileValue, typename IssueValue>
json fileValues(const Context& context, FileValue fileValue, IssueValue issueValue) {
  // The groups hold indexes into context.result.issues, so no issue is copied; the map puts the
  // files in order of their names.
  std::map<std::string, std::vector<std::size_t>> issuesByFile;
  sortIssues(context, issuesByFile);
  // An explicit array: a default json is null, and a run without issues would then pass null
  // instead of an empty list.
  json files = json::array();
  for (const auto& [file, group] : issuesByFile) {
    json issues = json::array();
    for (std::size_t index : group) issues.push_back(issueValue(context.result.issues[index]));
    files.push_back(fileValue(file, std::move(issues)));
  }
  return files;
}

// The page escapes what it inserts itself; the XML reports are given their values escaped
// already (xml), as an attribute must keep a line break as a character reference.
void render(std::ostream& out, std::string_view templateName, const json& data, bool escapeValues) {
  templating::Environment environment;
  // On for HTML only. Escaping the XML values a second time would turn an & that is already &amp;
  // into &amp;amp;.
  environment.setHtmlEscape(escapeValues);
  writeReport(out, environment.render(resources::openapi_lint(templateName), data));
}

json pathAndIssues(const std::string& file, json issues) { return json{{"path", file}, {"issues", std::move(issues)}}; }

std::string position(const Issue& issue) {
  std::string text;
  appendPosition(text, issue, "", ":", "");
  return text;
}

}  // namespace

std::string ruleDocUrl(const std::string& ruleId) { return "https://zarvane.dev/docs/lint/rules/" + ruleId; }

void CheckstyleFormatter::format(const Context& context) {
  const auto fileValue = [](const std::string& file, json issues) { return pathAndIssues(toXmlAttribute(file), std::move(issues)); };
  const auto issueValue = [](const Issue& issue) {
    // The severity needs no escaping, as it comes from an enum and not from the document.
    json value{{"severity", severityToString(issue.severity)}, {"message", toXmlAttribute(issue.message)},
               {"ruleId", toXmlAttribute(issue.ruleId)}};
    // Without a position both keys are absent, not 0, so a template has to test for them.
    if (issue.hasPos()) {
      value["line"] = issue.line;
      value["column"] = issue.column;
    }
    return value;
  };
  render(out, "checkstyle.xml", json{{"files", fileValues(context, fileValue, issueValue)}}, false);
}

void JUnitFormatter::format(const Context& context) {
  const auto fileValue = [](const std::string& file, json issues) {
    // Each issue is a failed test, so both totals are the same: three issues give 3 and 3. The
    // size is read before the array is moved away.
    const std::size_t count = issues.size();
    return json{{"name", toXmlAttribute(file)}, {"totalCount", count}, {"issueCount", count}, {"issues", std::move(issues)}};
  };
  const auto issueValue = [](const Issue& issue) {
    const std::string name = toXmlAttribute("zarvane." + issue.ruleId);
    // Stays empty for an issue without a position.
    std::string description;
    if (issue.hasPos()) appendIssueSentence(description, issue);
    return json{{"name", name}, {"ruleId", name}, {"message", toXmlAttribute(issue.message)}, {"description", toXmlAttribute(description)}};
  };
  render(out, "junit.xml", json{{"files", fileValues(context, fileValue, issueValue)}}, false);
}

void HTMLFormatter::format(const Context& context) {
  // The values go in raw here, since render is told to escape them.
  const auto issueValue = [](const Issue& issue) {
    return json{{"pos", position(issue)},
                {"severity", severityToString(issue.severity)},
                {"message", issue.message},
                {"ruleId", issue.ruleId},
                {"ruleDocUrl", ruleDocUrl(issue.ruleId)}};
  };
  const Result& result = context.result;
  render(out, "report.html",
         json{{"title", "Linter report"},
              {"counts",
               {{"total", result.issues.size()}, {"errors", result.errorCount}, {"warnings", result.warningCount}}},
              {"files", fileValues(context, pathAndIssues, issueValue)}},
         true);
}

}  // namespace zarvane::openapi_lint
