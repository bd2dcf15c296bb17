#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace zarvane::openapi {
class Schema;
}

// How a schema reads on a documentation page: its type in words and its constraints.
namespace zarvane::openapi_generator::doc_html {

// "<any>", "<empty>", or the schema's types in words ("integer(int64) or null",
// "array of strings(uuid)"); plural gives "integers", "arrays of ..." for list contexts.
// An items chain leading back to a schema already described reads "<recursive>" there.
std::string schemaTypeString(const openapi::Schema* schema, bool plural);

// Adds the schema's constraints that fit its types to the template data: bounds under the
// key of their comparison ("minimum" or "exclusiveMinimum", "maxLength", ...), "multipleOf",
// "pattern", "uniqueItems", the scalar enum values of the schema ("enum") and of its items
// ("itemsEnum"), "default" and "example" as JSON text, and the flags "deprecated",
// "readOnly" and "writeOnly" when set.
void collectRequirements(const openapi::Schema* schema, nlohmann::json& data);

}  // namespace zarvane::openapi_generator::doc_html
