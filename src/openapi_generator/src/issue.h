#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarvane::openapi_generator {

enum class IssueSeverity : std::int32_t { Info = 0, Warning = 1, Error = 2, Fatal = 3 };

// "Info", "Warning", "Error" or "Fatal".
std::string_view issueSeverityToString(IssueSeverity severity);

// A finding of a generator about the document, at a source line and column (-1 when unknown).
struct Issue {
  IssueSeverity severity = IssueSeverity::Info;
  std::string message;
  std::int32_t line = -1;
  std::int32_t column = -1;
};

// By line, then column, then severity; the message plays no part.
bool operator<(const Issue& left, const Issue& right);

// Prints the issues of the file in that order on standard error, one aligned line each
// ("file:line:column severity message", the file alone where the place is unknown),
// coloured by severity where that stream takes colours.
void print(const std::vector<Issue>& issues, std::string_view file);

}  // namespace zarvane::openapi_generator
