#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarvane::jv::yaml {

// What a plain (unquoted, untagged) scalar reads as. The reader types plain scalars by
// this rule and the writer quotes every string that would read back as another kind.
enum class PlainScalarKind { Null, Boolean, Number, String };

// As the YAML 1.2 core schema reads them: nothing, "~", "null", "Null" and "NULL" are Null;
// "true", "True", "TRUE" and the three forms of "false" are Boolean; a decimal integer or
// float of the core schema ("007", "1.", ".5", "1.e2", "2.5E-3") is Number, but not one whose
// exponent has no digits ("1e+", "7E-"), which every YAML 1.2 reader takes for a string;
// anything else is String (also ".inf", ".nan" and radix integers: JSON has no such
// numbers).
PlainScalarKind classifyPlainScalar(std::string_view text);

// The value of a plain scalar of the kind Boolean; empty for every other text.
std::optional<bool> plainBoolean(std::string_view text);

// Whether a plain mapping key is the merge key "<<": the reader merges the mappings its value
// names into the mapping instead of storing it, so a writer quotes a key that must stay one.
bool isMergeKey(std::string_view plainKey);

}  // namespace zarvane::jv::yaml
