#pragma once

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_lint {

struct Issue;

// Appends the issue to a document array as an object of "column" and "line" (only when the
// issue has a position), "jsonPointer" (only when it has one), "message", "ruleId" and
// "severity"; the machine-readable reports share this shape.
void addIssueValue(jv::JV& list, const Issue& issue);

}  // namespace zarvane::openapi_lint
