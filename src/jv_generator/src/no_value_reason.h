#pragma once
#include <optional>
#include <string>
#include <unordered_map>

#include "jv_generator/src/schema_error.h"
#include "number/src/number.h"

namespace zarvane::openapi {
class Schema;
}

namespace zarvane::jv_generator {

// Why no value fits a schema that accepts none, in the user's words, at the schema: the pair
// of bounds that conflict ("The bounds conflict: minimum 10 is above maximum 5"), a schema
// that is false, or keywords that exclude one another. Bounds of allOf members count too.
// An "enum" that lists no value, or not the value of the "const" beside it, in the schema, an
// allOf member or a required property however deep, is told at that keyword.
SchemaError noValueError(const openapi::Schema& schema);

// The conflict of a lower and an upper numeric bound, as noValueError words it; none when
// a value lies between them.
std::optional<std::string> boundsConflict(const std::optional<number::Limit>& low,
                                          const std::optional<number::Limit>& high);

// Remembers which schemas have oneOf or anyOf alternatives that each reach the schema again
// through allOf, at the same value: checking a value against one never ends, so none meets
// it, however large the search. Each schema is looked into once, however many parts it joins.
class SelfReachingUnions {
 public:
  // Why no value meets the schema, at its oneOf or anyOf; null for a schema of no such union.
  const SchemaError* reason(const openapi::Schema& schema);

 private:
  std::unordered_map<const openapi::Schema*, std::optional<SchemaError>> found_;
};

}  // namespace zarvane::jv_generator
