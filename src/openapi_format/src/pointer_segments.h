#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

// Splitting JSON Pointer texts for the formatters' pointer rules. Segments are compared as
// they stand in the text, escapes included.
namespace zarvane::openapi_format {

// The pointer without its last segment ("" for a top-level member), and that segment;
// false for the root pointer.
inline bool splitLast(std::string_view pointer, std::string_view& owner, std::string_view& segment) {
  const auto slash = pointer.rfind('/');
  if (slash == std::string_view::npos) return false;
  owner = pointer.substr(0, slash);
  segment = pointer.substr(slash + 1);
  return true;
}

// pointer is owner/word: owner becomes the text before "/word".
inline bool isMember(std::string_view pointer, std::string_view word, std::string_view& owner) {
  std::string_view segment;
  return splitLast(pointer, owner, segment) && segment == word;
}

// pointer is owner/word/{any segment}: owner becomes the text before "/word".
inline bool isEntryOf(std::string_view pointer, std::string_view word, std::string_view& owner) {
  std::string_view map, segment;
  return splitLast(pointer, map, segment) && isMember(map, word, owner);
}

using PointerRule = bool (*)(std::string_view);

// The kind of the first rule that holds for the pointer, or noKind.
template <typename Key, std::size_t count>
Key firstRuleKind(const std::array<std::pair<PointerRule, Key>, count>& rules, std::string_view pointer, Key noKind) {
  for (const auto& [rule, key] : rules) {
    if (rule(pointer)) return key;
  }
  return noKind;
}

}  // namespace zarvane::openapi_format
