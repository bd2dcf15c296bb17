#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zarvane::jv {

class JV;

// Refuses a member of the object whose key is not one of keys, at that member's value: a
// misspelt key would otherwise leave what it meant to set at its default without a word.
// The message is "Unknown key '{key}' in {place}; the keys are {keys}".
void requireKnownKeys(const JV& object, std::span<const std::string_view> keys, std::string_view place);

// The refusal of a word a setting does not take, followed by the words it takes, so that
// the author need not look them up: "{message}; the values are {words}".
std::string withKnownValues(std::string_view message, std::span<const std::string_view> words);

}  // namespace zarvane::jv
