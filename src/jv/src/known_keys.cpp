/*
 * Checks an object's keys against a fixed list and words refusals so that they name what would
 * have been accepted.
 */
#include "jv/src/known_keys.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "jv/src/jv.h"

namespace zarvane::jv {
namespace {

// Two words read as a phrase, more as a list.
std::string wordList(std::span<const std::string_view> words) {
  // A single word goes through the join and comes out bare.
  return words.size() == 2 ? fmt::format("{} and {}", words[0], words[1]) : fmt::format("{}", fmt::join(words, ", "));
}

}  // namespace

void requireKnownKeys(const JV& object, std::span<const std::string_view> keys, std::string_view place) {
  for (const auto& [key, value] : object.object()) {
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
    // Only the first unknown key in the object's order is reported.
    throw JVError(fmt::format("Unknown key '{}' in {}; the keys are {}", key, place, wordList(keys)), value.get());
  }
}

std::string withKnownValues(std::string_view message, std::span<const std::string_view> words) {
  return fmt::format("{}; the values are {}", message, wordList(words));
}

}  // namespace zarvane::jv
