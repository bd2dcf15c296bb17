#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "jv/src/jv.h"
#include "openapi/src/openapi_reader.h"

namespace zarvane::openapi {

// The issues of a read as the checked entry points report them, one line each.
inline std::vector<std::string> issuesOf(const OpenAPIReadResult& result) {
  std::vector<std::string> lines;
  for (const Issue& issue : result.issues) {
    lines.push_back(fmt::format("{} at ({}, {})", issue.message, issue.pos.line, issue.pos.column));
  }
  return lines;
}

inline std::unique_ptr<OpenAPIReadResult> readJson(std::string_view json) {
  return readFromString(json, FileFormat::JSON);
}

}  // namespace zarvane::openapi
