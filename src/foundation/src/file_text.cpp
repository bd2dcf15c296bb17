#include "foundation/src/file_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace zarvane {
namespace {

// What stood in the way of opening the file, when more than its absence: a folder, a loop of
// symbolic links, a name too long, a lack of permission.
std::string cannotOpenMessage(const std::filesystem::path& path) {
  std::string message = "Cannot open file: " + path.string();
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return message + " (a directory)";
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const int reason = errno;
  if (descriptor >= 0) {
    ::close(descriptor);
    return message;
  }
  return reason == ENOENT ? message : message + " (" + std::strerror(reason) + ")";
}

}  // namespace

FileText FileText::read(const std::filesystem::path& path) {
  if (std::optional<MappedFile> mapped = MappedFile::open(path)) {
    const FileStamp stamp = mapped->stamp();
    return FileText(std::move(mapped), {}, stamp);
  }
  // Stamped before it is read, so that a change while it is read shows.
  const std::optional<FileStamp> stamp = FileStamp::of(path);
  std::ifstream in(path, std::ios::binary);
  // A directory opens like a file on some systems but has no text to read.
  if (!in || std::filesystem::is_directory(path)) throw std::runtime_error(cannotOpenMessage(path));
  std::string text;
  try {
    text.assign(std::istreambuf_iterator<char>(in), {});
  } catch (const std::ios_base::failure& error) {
    // The stream's own words name neither the file nor the reason plainly.
    throw std::runtime_error("Cannot read file: " + path.string() + " (" + error.code().message() + ")");
  }
  return FileText(std::nullopt, std::move(text), stamp);
}

void FileText::release(std::size_t offset) {
  if (mapped_) mapped_->release(offset);
}

bool FileText::changedOnDisk(const std::filesystem::path& path) const {
  return !stamp_ || FileStamp::of(path) != stamp_;
}

}  // namespace zarvane
