/*
 * Builds the full message once, when the error is constructed, and keeps the template name and
 * position as separate fields for callers.
 */
#include "template/src/template_error.h"

namespace zarvane::templating {
namespace {

std::string describe(std::string_view templateName, std::int32_t line, std::int32_t column,
                     std::string_view problem) {
  std::string message = "Template error";
  if (!templateName.empty()) {
    message.append(" in \"").append(templateName).append("\"");
  }
  message.append(" at line ").append(std::to_string(line));
  message.append(", column ").append(std::to_string(column));
  message.append(": ").append(problem);
  return message;
}

}  // namespace

TemplateError::TemplateError(std::string_view templateName, std::int32_t line, std::int32_t column,
                             std::string_view problem)
    : std::runtime_error(describe(templateName, line, column, problem)),
      templateName_(templateName),
      line_(line),
      column_(column) {}

}  // namespace zarvane::templating
