#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "foundation/src/file_format.h"
#include "foundation/src/file_text.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::cli {

// A file that a run would replace although the user did not name it, as format's output beside
// its input: it may be replaced only when it holds the same document as the one written. The
// text being written is followed piece by piece, so that a file holding that very text (what a
// repeated run finds) is known without reading its values; any other text is read and its
// values compared, so that the layout, key order and number spelling of another configuration
// still count as the same document. A link counts as the file it leads to.
class ExistingDocumentFile {
 public:
  // A path that is not a regular file, or cannot be read, holds no document.
  ExistingDocumentFile(const std::filesystem::path& path, FileFormat format);

  // Whether there is a file text to compare with; without one the file holds no document.
  bool readable() const { return text_.has_value(); }
  // Takes the next piece of the text being written.
  void follow(std::string_view piece);
  // Whether the file holds the document root, once its whole text was followed.
  bool holds(const jv::JV& root) const;

 private:
  FileFormat format_;
  std::optional<FileText> text_;
  std::size_t followed_ = 0;
  bool sameTextSoFar_ = true;
};

}  // namespace zarvane::cli
