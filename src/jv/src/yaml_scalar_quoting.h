#pragma once

#include <string_view>

namespace zarvane::jv::yaml {

// Whether a string value must be written in double quotes so that it reads back as the
// same string, here and in other YAML readers.
bool mustDoubleQuote(std::string_view text);

}  // namespace zarvane::jv::yaml
