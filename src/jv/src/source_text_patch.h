#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/file_format.h"

namespace zarvane::jv {

class JV;
class WrittenTree;

// A source text with a patch applied, as the pieces it is made of: ranges of the source
// text, which are not copied (a large document's unchanged bulk goes straight from its
// file to the new one), and text written anew. It views the source text it was made from.
class PatchedText {
 public:
  explicit PatchedText(std::string_view source) : source_(source) {}

  // Appends the source text from begin to end, or new text.
  void copy(std::uint32_t begin, std::uint32_t end);
  void append(std::string_view text);

  // The pieces in order; views valid while this and the source text are.
  std::vector<std::string_view> pieces() const;
  // Whether the pieces spell the source text exactly.
  bool unchanged() const;

 private:
  struct Piece {
    std::uint32_t begin;
    std::uint32_t end;
    // Of written_ rather than of the source text.
    bool written;
  };

  std::string_view view(const Piece& piece) const;

  std::string_view source_;
  std::string written_;
  std::vector<Piece> pieces_;
};

// The source text of a document rewritten to hold the written value, changing only the
// text of what differs from the value read from it (source, read from text): a changed
// scalar in the style it was written in, a renamed key's text, an entry removed with its
// separator, entries moved with the comments on and above their lines. Every other byte,
// comments, blank lines, styles and spellings, comes back as the author wrote it. A value
// that cannot be changed in place (one an alias stands for, a collection made of another
// kind) is written anew in the document's style and indentation, and only that value.
// A text the readers refuse raises std::runtime_error.
PatchedText patchSourceText(std::string_view text, FileFormat format, const JV& source, const WrittenTree& written);

}  // namespace zarvane::jv
