#pragma once

#include <cstddef>
#include <string>

#include "openapi_lint/src/result.h"

namespace zarvane::openapi_lint {

// An issue with every field a report shows; removePos() on it for one without a position.
inline Issue makeIssue(const std::string& file, std::size_t line, std::size_t column, Severity severity,
                       const std::string& ruleId, const std::string& message, bool autoFixable = false) {
  Issue made;
  made.setFile(file);
  made.setPos(line, column);
  made.setSeverity(severity);
  made.setRuleId(ruleId);
  made.setMessage(message);
  made.setAutoFixable(autoFixable);
  return made;
}

}  // namespace zarvane::openapi_lint
