/*
 * Keeps everything an environment shares with its parser and renderer, in maps that can be
 * searched by string_view without building a string.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "template/src/environment.h"

namespace zarvane::templating {

struct TemplateTree;

// is_transparent, together with std::equal_to<> in StringMap, is what enables lookup by
// string_view.
struct TransparentStringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <typename Value>
using StringMap = std::unordered_map<std::string, Value, TransparentStringHash, std::equal_to<>>;

struct EnvironmentState {
  std::string lineStatementPrefix;
  bool htmlEscape = false;
  std::vector<Callback> callbacks;
  std::vector<TextCallback> textCallbacks;  // by the callbacks' index; empty for the others
  // Maps a name to its position in both callback vectors.
  StringMap<std::size_t> callbackIndex;
  StringMap<std::shared_ptr<const TemplateTree>> templates;
  StringMap<nlohmann::json> globals;
};

}  // namespace zarvane::templating
