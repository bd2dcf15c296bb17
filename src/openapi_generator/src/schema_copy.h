#pragma once

#include <optional>
#include <string>
#include <variant>

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_generator {

// A plugin's "openapi_schema" setting: false for no copy of the input document, true for a
// copy under the document's own file name, a string for a copy at that path.
using SchemaCopy = std::variant<bool, std::string>;

// ConfigError "openapi_schema must be a boolean or a string" at a value of another kind, and
// one at a path that is not relative or would leave the output folder ("..", an absolute path).
SchemaCopy schemaCopyFromJV(const jv::JV* value);
// The name of the copy, for the project to join to its root, or none when no copy is asked for.
std::optional<std::string> schemaCopyName(const SchemaCopy& setting, const std::string& inputPath);

}  // namespace zarvane::openapi_generator
