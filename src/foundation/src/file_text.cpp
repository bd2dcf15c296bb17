#include "foundation/src/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "foundation/src/shared_folder_links.h"

namespace zarvane {
namespace {

// What stood in the way of opening the file, when more than its absence: a folder, a loop of
// symbolic links, a name too long, a lack of permission.
std::string cannotOpenMessage(const std::filesystem::path& path, int error) {
  std::string message = "Cannot open file: " + path.string();
  if (error == EISDIR) return message + " (a directory)";
  return error == ENOENT ? message : message + " (" + std::strerror(error) + ")";
}

// The file at path opened for reading, reached as a writer reaches its output (links judged
// where they are met, shared_folder_links.h), so that another user's link in a shared folder
// leads the run to read nothing it would not open itself; -1 with errno set when it cannot be
// opened. A regular file is opened without waiting, should it have become a pipe since; a
// pipe waits for its writer, as reading it does.
int openReached(const std::filesystem::path& path) {
  // No name names nothing, not the working folder.
  if (path.empty()) return errno = ENOENT, -1;
  FolderHandles folders(FolderHandles::Use::Reading);
  const FolderHandles::Place place = folders.place(path.string(), true);
  // Where the system's own links lead (/dev/stdin, /dev/fd/N: a pipe, a terminal) is no name to
  // walk to ("pipe:[…]"), and only the system writes there: opened as the system reaches it.
  if (place.folderPath == "/proc" || place.folderPath.starts_with("/proc/")) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (place.folder < 0 || place.error != 0) return errno = place.error, -1;
  struct stat kind {};
  if (::fstatat(place.folder, place.name.c_str(), &kind, AT_SYMLINK_NOFOLLOW) != 0) return -1;
  if (S_ISDIR(kind.st_mode)) return errno = EISDIR, -1;
  // A name ending in a slash names a folder, as the kernel has it: a file there is not read.
  if (path.native().ends_with('/')) return errno = ENOTDIR, -1;
  const int waits = S_ISREG(kind.st_mode) ? O_NONBLOCK : 0;
  return ::openat(place.folder, place.name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | waits);
}

}  // namespace

FileText FileText::read(const std::filesystem::path& path) {
  const int fd = openReached(path);
  if (fd < 0) throw std::runtime_error(cannotOpenMessage(path, errno));
  // Stamped before it is read, so that a change while it is read shows.
  const std::optional<FileStamp> stamp = FileStamp::of(fd);
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    throw std::runtime_error(cannotOpenMessage(path, EISDIR));
  }
  if (std::optional<MappedFile> mapped = MappedFile::map(fd)) {
    ::close(fd);
    const FileStamp mappedStamp = mapped->stamp();
    return FileText(std::move(mapped), {}, mappedStamp);
  }
  // An empty file, a pipe: read as a stream, waiting for its writer.
  if (status.st_mode != 0 && S_ISREG(status.st_mode)) (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string text;
  char buffer[1 << 16];
  int error = 0;
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (error != 0) throw std::runtime_error("Cannot read file: " + path.string() + " (" + std::strerror(error) + ")");
  return FileText(std::nullopt, std::move(text), stamp);
}

void FileText::release(std::size_t offset) {
  if (mapped_) mapped_->release(offset);
}

bool FileText::changedOnDisk(const std::filesystem::path& path) const {
  return !stamp_ || FileStamp::of(path) != stamp_;
}

}  // namespace zarvane
