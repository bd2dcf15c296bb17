/*
 * Turns one lint issue into an object appended to a report's array, shared by the JSON and TAP
 * reports; a missing position or pointer leaves its members out rather than writing zeros or null.
 */
#include "openapi_lint/src/formatters/issue_value.h"

#include "jv/src/jv.h"
#include "openapi_lint/src/result.h"

namespace zarvane::openapi_lint {

void addIssueValue(jv::JV& list, const Issue& issue) {
  jv::JV& value = *list.addObject();
  if (issue.hasPos()) {
    value.setUIntProperty("column", issue.column);
    value.setUIntProperty("line", issue.line);
  }
  if (issue.jsonPointer) value.setStringProperty("jsonPointer", *issue.jsonPointer);
  value.setStringProperty("message", issue.message);
  value.setStringProperty("ruleId", issue.ruleId);
  value.setStringProperty("severity", severityToString(issue.severity));
}

}  // namespace zarvane::openapi_lint
