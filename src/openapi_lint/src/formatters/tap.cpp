#include "openapi_lint/src/formatters/tap.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi_lint/src/formatters/issue_value.h"
#include "openapi_lint/src/formatters/report_text.h"
#include "openapi_lint/src/formatters/sort_issues.h"

namespace zarvane::openapi_lint {

namespace {

// In a test description "#" would start a directive and "\" escapes, so both are escaped;
// a line break would end the test line, so it is written as \n.
void appendDescription(std::string& report, std::string_view file) {
  for (const char c : file) {
    if (c == '\n' || c == '\r') {
      report += c == '\n' ? "\\n" : "\\r";
      continue;
    }
    if (c == '#' || c == '\\') report += '\\';
    report += c;
  }
}

std::string diagnosticYaml(const std::vector<Issue>& issues, const std::vector<std::size_t>& group) {
  jv::JVDoc doc;
  jv::JV& diagnostic = *doc.setRoot(jv::JV::Type::Object);
  jv::JV& list = *diagnostic.setArrayProperty("issues");
  std::size_t errorCount = 0;
  for (std::size_t index : group) {
    addIssueValue(list, issues[index]);
    if (issues[index].severity == Severity::error) ++errorCount;
  }
  diagnostic.setUIntProperty("errorCount", errorCount);
  diagnostic.setUIntProperty("warningCount", group.size() - errorCount);
  diagnostic.setStringProperty("severity", severityToString(errorCount > 0 ? Severity::error : Severity::warning));
  std::string text;
  jv::writeString(doc, text, FileFormat::YAML);
  return text;
}

// Every line of the text indented by two spaces, the piece after its last newline too.
void appendIndented(std::string& report, std::string_view text) {
  for (;;) {
    const std::size_t end = text.find('\n');
    report += "  ";
    report += text.substr(0, end);
    report += '\n';
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

void TAPFormatter::format(const Context& context) {
  std::map<std::string, std::vector<std::size_t>> issuesByFile;
  sortIssues(context, issuesByFile);
  ReportBuffer report(out);
  report.text += "TAP version 14\n1..";
  appendNumber(report.text, issuesByFile.size());
  report.text += '\n';
  for (const auto& [file, group] : issuesByFile) {
    report.text += "not ok - ";
    appendDescription(report.text, file);
    report.text += "\n  ---\n";
    appendIndented(report.text, diagnosticYaml(context.result.issues, group));
    report.text += "  ...\n";
    report.spillWhenFull();
  }
  report.finish();
}

}  // namespace zarvane::openapi_lint
