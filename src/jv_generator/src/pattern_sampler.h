#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvane::jv_generator {

// Up to `wanted` distinct strings a pattern accepts as a whole, drawn at random from the
// pattern's own parts: each character class yields the characters it holds (the matcher
// decides which, so \p{L}, \u00C0 escapes, control ranges and code points beyond the BMP
// need no table of ours), loops run past their minimum (far enough to reach minLength),
// back-references repeat their group, and lookarounds and anchors are left to the bounded
// ECMAScript matcher, which confirms every string. Lengths count code points. The draws
// depend on the pattern alone, so the same pattern always gives the same strings; none for
// a pattern the matcher refuses or one no draw satisfies.
std::vector<std::string> sampledPatternStrings(std::string_view pattern, std::uint64_t minLength,
                                               std::optional<std::uint64_t> maxLength, std::size_t wanted);

}  // namespace zarvane::jv_generator
