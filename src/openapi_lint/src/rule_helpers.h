#pragma once

#include <optional>
#include <string>

#include "number/src/number.h"

namespace zarvane::openapi_lint {

// Whether a description says something: present, at least minLength bytes, not only white
// space (as ECMAScript's \s counts it) and not a placeholder such as "TODO", "FIXME" or "TBD".
bool isValidDescription(const std::optional<std::string>& text, const number::Number& minLength);

}  // namespace zarvane::openapi_lint
