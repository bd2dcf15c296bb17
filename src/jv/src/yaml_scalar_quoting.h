#pragma once

#include <string_view>

namespace zarvane::jv::yaml {

// Whether a string, value or mapping key, must be written in double quotes so that it
// reads back as the same string here and in other YAML readers: YAML 1.1 ones (PyYAML),
// which also take timestamps, base 60 numbers, underscores in numbers and yes/no/on/off,
// and YAML 1.2 ones (js-yaml), which take exponents without a point and 0o octals.
bool mustDoubleQuote(std::string_view text);

}  // namespace zarvane::jv::yaml
