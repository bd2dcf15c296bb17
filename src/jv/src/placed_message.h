#pragma once

#include <string>
#include <string_view>

#include "jv/src/pos.h"

namespace zarvane {

// The messages are printed as texts that end at their first NUL: a NUL in the file's name,
// the pointer or the reason, quoted from a document, is written as \u0000.

// The words of an error about a place in a file, alike for every reader and command:
// "{what} in {file} at line {line}, column {column}: {reason}". A text read from no file
// leaves " in {file}" out, and an absent position leaves its part out.
std::string placedMessage(std::string_view what, std::string_view file, const Pos& where, std::string_view reason);

// The words of an error in a configuration file, alike for every command:
// "Invalid configuration file {file} at line {line}, column {column} ({pointer}): {reason}",
// where an absent position or an empty pointer leaves its part out.
std::string configurationFileMessage(std::string_view file, const Pos& where, std::string_view pointer,
                                     std::string_view reason);

}  // namespace zarvane
