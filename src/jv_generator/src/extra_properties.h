#pragma once
#include <cstdint>

#include "jv_generator/src/container_parts.h"

namespace zarvane::jv_generator {

struct MergedSchema;

// Properties the object schema does not describe, `count` of them, for an object that
// must have more members than its "properties" name: first names its patternProperties
// patterns accept (built by the test-string engine), each with that pattern's schema,
// then names "property1", "property2", ... with the schema of the first pattern that
// accepts them, else, unless "additionalProperties" is false, its schema. SchemaError
// when the schema allows fewer.
NamedSchemas extraProperties(const MergedSchema& schema, std::uint64_t count);

}  // namespace zarvane::jv_generator
