#include "foundation/src/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace zarvane {

std::optional<MappedFile> MappedFile::open(const std::filesystem::path& path) {
  // Without waiting: a named pipe is no file to map, and the caller reads it as a stream.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  void* mapped = MAP_FAILED;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    mapped = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  }
  // The mapping holds its own reference to the file.
  ::close(fd);
  if (mapped == MAP_FAILED) return std::nullopt;
  // Only advice: the text is read once from front to back.
  (void)::madvise(mapped, static_cast<std::size_t>(status.st_size), MADV_SEQUENTIAL);
  return MappedFile(static_cast<const char*>(mapped), static_cast<std::size_t>(status.st_size));
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)), released_(other.released_) {}

MappedFile::~MappedFile() {
  if (bytes_ != nullptr) ::munmap(const_cast<char*>(bytes_), size_);
}

void MappedFile::release(std::size_t offset) {
  const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t end = std::min(offset, size_) / pageSize * pageSize;
  if (end <= released_) return;
  // Only advice as well: pages the kernel keeps cost memory, never correctness.
  (void)::madvise(const_cast<char*>(bytes_) + released_, end - released_, MADV_DONTNEED);
  released_ = end;
}

}  // namespace zarvane
