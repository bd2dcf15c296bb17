#include "openapi_generator/src/schema_copy.h"

#include <filesystem>

#include "jv/src/jv.h"
#include "openapi_generator/src/config_error.h"

namespace zarvane::openapi_generator {

SchemaCopy schemaCopyFromJV(const jv::JV* value) {
  if (value->type() == jv::JV::Type::Boolean) return value->boolean();
  if (value->type() == jv::JV::Type::String) return value->string();
  throw ConfigError("openapi_schema must be a boolean or a string", value);
}

std::optional<std::string> schemaCopyName(const SchemaCopy& setting, const std::string& inputPath) {
  if (const bool* wanted = std::get_if<bool>(&setting)) {
    if (!*wanted) return std::nullopt;
    return std::filesystem::path(inputPath).filename().string();
  }
  return std::get<std::string>(setting);
}

}  // namespace zarvane::openapi_generator
