#pragma once

#include <optional>
#include <string>

#include "number/src/number.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_lint {

// The options of a rule that takes one positive number (a maximum); RuleConfigurationError
// for null, another kind, or a number not above 0.
number::Number positiveNumberOption(const jv::JV* options, const char* ruleId);

// Whether a description says something: present, at least minLength bytes, not only white
// space (as ECMAScript's \s counts it) and not a placeholder such as "TODO", "FIXME" or "TBD".
bool isValidDescription(const std::optional<std::string>& text, const number::Number& minLength);

// A random version-4 UUID in lower case (xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx).
std::string generateUuidV4();

}  // namespace zarvane::openapi_lint
