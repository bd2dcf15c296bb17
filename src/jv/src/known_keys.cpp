#include "jv/src/known_keys.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "jv/src/jv.h"

namespace zarvane::jv {

void requireKnownKeys(const JV& object, std::span<const std::string_view> keys, std::string_view place) {
  for (const auto& [key, value] : object.object()) {
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
    // Two keys read as a phrase, more as a list.
    const std::string known = keys.size() == 2 ? fmt::format("{} and {}", keys[0], keys[1])
                                               : fmt::format("{}", fmt::join(keys, ", "));
    throw JVError(fmt::format("Unknown key '{}' in {}; the keys are {}", key, place, known), value.get());
  }
}

}  // namespace zarvane::jv
