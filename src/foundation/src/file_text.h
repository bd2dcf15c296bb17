#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/src/mapped_file.h"

namespace zarvane {

// A file's text read once and kept: mapped where it can be, otherwise read whole (a pipe, an
// empty file). A rewrite of the file then works on the very bytes its values were read from,
// and can tell whether the file on disk is still the one read.
class FileText {
 public:
  // "Cannot open file: {path}" when the path cannot be read.
  static FileText read(const std::filesystem::path& path);

  std::string_view text() const { return mapped_ ? mapped_->text() : std::string_view(read_); }
  // As MappedFile's: a reader that is done with the text before offset lets its memory go.
  void release(std::size_t offset);
  // Whether the file was cut short while it was mapped (see MappedFile).
  bool cutShort() const { return mapped_ && mapped_->cutShort(); }
  // Whether the file at path is no longer the one read: another file in its place, another
  // size or another modification time.
  bool changedOnDisk(const std::filesystem::path& path) const;
  // A hash of the text as it is now: a mapped text shows what is written into its file in
  // place, which two hashes taken apart tell.
  std::size_t contentHash() const { return std::hash<std::string_view>{}(text()); }

 private:
  FileText(std::optional<MappedFile> mapped, std::string read, std::optional<FileStamp> stamp)
      : mapped_(std::move(mapped)), read_(std::move(read)), stamp_(stamp) {}

  std::optional<MappedFile> mapped_;
  std::string read_;
  std::optional<FileStamp> stamp_;
};

}  // namespace zarvane
