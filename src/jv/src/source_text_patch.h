#pragma once

#include <string>
#include <string_view>

#include "foundation/src/file_format.h"

namespace zarvane::jv {

class JV;
class WrittenTree;

// The source text of a document rewritten to hold the written value, changing only the
// text of what differs from the value read from it (source, read from text): a changed
// scalar in the style it was written in, a renamed key's text, an entry removed with its
// separator, entries moved with the comments on and above their lines. Every other byte,
// comments, blank lines, styles and spellings, comes back as the author wrote it. A value
// that cannot be changed in place (one an alias stands for, a collection made of another
// kind) is written anew in the document's style and indentation, and only that value.
// A text the readers refuse raises std::runtime_error.
std::string patchSourceText(std::string_view text, FileFormat format, const JV& source, const WrittenTree& written);

}  // namespace zarvane::jv
