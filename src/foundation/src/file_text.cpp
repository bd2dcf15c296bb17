#include "foundation/src/file_text.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace zarvane {

FileText FileText::read(const std::filesystem::path& path) {
  if (std::optional<MappedFile> mapped = MappedFile::open(path)) {
    const FileStamp stamp = mapped->stamp();
    return FileText(std::move(mapped), {}, stamp);
  }
  // Stamped before it is read, so that a change while it is read shows.
  const std::optional<FileStamp> stamp = FileStamp::of(path);
  std::ifstream in(path, std::ios::binary);
  // A directory opens like a file on some systems but has no text to read.
  if (!in || std::filesystem::is_directory(path)) throw std::runtime_error("Cannot open file: " + path.string());
  std::string text(std::istreambuf_iterator<char>(in), {});
  return FileText(std::nullopt, std::move(text), stamp);
}

void FileText::release(std::size_t offset) {
  if (mapped_) mapped_->release(offset);
}

bool FileText::changedOnDisk(const std::filesystem::path& path) const {
  return !stamp_ || FileStamp::of(path) != stamp_;
}

}  // namespace zarvane
