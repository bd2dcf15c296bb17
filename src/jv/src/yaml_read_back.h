#pragma once

#include <istream>

namespace zarvane::jv {

class WrittenTree;

// Whether a YAML text reads as the written value, values and each mapping's keys in their
// order, told from the reader's own events as they come, without building the value read:
// the check of a large rewritten document then costs little more than its parsing. It
// proves only the common case: false for a text with anchors, aliases, merge keys or a
// collection as a key, for a text the reader refuses or reads as something else, which
// the whole reading then tells apart and names.
bool yamlReadsAsWritten(std::istream& text, const WrittenTree& written);

}  // namespace zarvane::jv
