#include "openapi_generator/src/schema_copy.h"

#include <filesystem>

#include "foundation/src/literals.h"
#include "jv/src/jv.h"
#include "openapi_generator/src/config_error.h"
#include "openapi_generator/src/output_path.h"

namespace zarvane::openapi_generator {

SchemaCopy schemaCopyFromJV(const jv::JV* value) {
  if (value->type() == jv::JV::Type::Boolean) return value->boolean();
  if (value->type() == jv::JV::Type::String) {
    // The copy is written where the name leads: one that would leave the project is refused
    // here, at its place in the file, before anything is generated.
    if (!isSafeRelativePath(value->string())) {
      throw ConfigError("openapi_schema must be a relative path inside the output folder: " +
                            toJsonLiteral(value->string()),
                        value);
    }
    return value->string();
  }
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
