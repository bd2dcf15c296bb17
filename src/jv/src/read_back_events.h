#pragma once

#include <istream>
#include <string_view>

namespace zarvane::jv {

class WrittenTree;

// Whether a text reads as the written value, values and each object's keys in their order,
// told from the reader's own events as they come, without building the value read: the
// check of a large rewritten document then costs little more than its parsing. They prove
// only the common case: false for a text the reader refuses or reads as something else,
// and, in YAML, for a text with anchors, aliases, merge keys or a collection as a key; the
// whole reading then tells these apart and names the difference.
bool yamlReadsAsWritten(std::istream& text, const WrittenTree& written);
bool jsonReadsAsWritten(std::string_view text, const WrittenTree& written);

}  // namespace zarvane::jv
