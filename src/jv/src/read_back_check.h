#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/src/file_format.h"

namespace zarvane::jv {

class WrittenTree;
struct FragmentReference;

// Reads a new text of a document, given as the pieces it is made of in order, with the reader
// of its format and compares what it reads with the value that was meant (values, and each
// object's keys in their order): none when they agree, otherwise what the text gets wrong
// first, for a message that ends with it ("at /paths/~1a, line 3, column 5: ..." or the
// reader's own error).
std::optional<std::string> readBackDifference(std::span<const std::string_view> pieces, FileFormat format,
                                              const WrittenTree& written);

// Follows each reference, as the written value spells it, through the written value: none
// when every one whose text is still written leads to the value it led to in the source,
// otherwise the first that does not, for a message that ends with it ("the reference
// '#/paths/~1a' at line 3, column 12 would lead elsewhere").
std::optional<std::string> referenceDifference(const WrittenTree& written,
                                               std::span<const FragmentReference> references);

}  // namespace zarvane::jv
