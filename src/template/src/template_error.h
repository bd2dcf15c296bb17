#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zarvane::templating {

// A template that cannot be parsed or rendered. The message names the template (when it
// was registered under a name) and the line and column (1-based, in bytes) of the fault.
class TemplateError : public std::runtime_error {
 public:
  TemplateError(std::string_view templateName, std::int32_t line, std::int32_t column,
                std::string_view problem);

  const std::string& templateName() const { return templateName_; }
  std::int32_t line() const { return line_; }
  std::int32_t column() const { return column_; }

 private:
  std::string templateName_;
  std::int32_t line_;
  std::int32_t column_;
};

}  // namespace zarvane::templating
