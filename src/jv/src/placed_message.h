#pragma once

#include <string>
#include <string_view>

#include "jv/src/pos.h"

namespace zarvane {

// The words of an error about a place in a file, alike for every reader and command:
// "{what} in {file} at line {line}, column {column}: {reason}". A text read from no file
// leaves " in {file}" out, and an absent position leaves its part out.
std::string placedMessage(std::string_view what, std::string_view file, const Pos& where, std::string_view reason);

}  // namespace zarvane
