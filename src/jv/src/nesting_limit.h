#pragma once

#include <cstddef>

namespace zarvane::jv {

// The deepest nesting of arrays and objects that the readers accept and the writers
// write; both sides use this one bound so that whatever is read can be written back, and
// whatever is written, in either format, read again.
inline constexpr std::size_t maxNestingDepth = 1000;
// What both readers say of a document nested deeper.
inline constexpr const char* nestingLimitMessage = "collections nest deeper than 1000 levels";

}  // namespace zarvane::jv
