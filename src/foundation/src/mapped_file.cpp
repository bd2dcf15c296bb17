#include "foundation/src/mapped_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <utility>

namespace zarvane {

namespace {

// The mappings alive, for the bus error handler, which may look at nothing else. A slot is
// free when its begin is null; a process maps few files at once, and a file finding no free
// slot is read as a stream.
struct WatchedMapping {
  std::atomic<const char*> begin{nullptr};
  std::atomic<std::size_t> size{0};
  std::atomic<bool> cut{false};
};
// The handler may only touch atomics that need no lock.
static_assert(std::atomic<const char*>::is_always_lock_free && std::atomic<std::size_t>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free);
constexpr std::size_t watchedCapacity = 16;
std::array<WatchedMapping, watchedCapacity> watched;
struct sigaction previousBusAction {};
std::size_t pageSize = 0;

void onBusError(int, siginfo_t* info, void*) {
  // The interrupted code may be about to read errno.
  const int savedErrno = errno;
  const auto* address = static_cast<const char*>(info->si_addr);
  for (WatchedMapping& mapping : watched) {
    const char* begin = mapping.begin.load();
    if (begin == nullptr || address < begin || address >= begin + mapping.size.load()) continue;
    const auto page = reinterpret_cast<std::uintptr_t>(address) / pageSize * pageSize;
    // A page of zeros where the file has no bytes any more; the faulting read runs again.
    if (::mmap(reinterpret_cast<void*>(page), pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
        MAP_FAILED) {
      mapping.cut = true;
      errno = savedErrno;
      return;
    }
  }
  // No page of a mapped file: the read faults again under the handler there was before.
  ::sigaction(SIGBUS, &previousBusAction, nullptr);
  errno = savedErrno;
}

void watchBusErrors() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &previousBusAction);
  });
}

WatchedMapping* watch(const char* begin, std::size_t size) {
  watchBusErrors();
  for (WatchedMapping& mapping : watched) {
    const char* free = nullptr;
    if (!mapping.begin.compare_exchange_strong(free, begin)) continue;
    mapping.size = size;
    mapping.cut = false;
    return &mapping;
  }
  return nullptr;
}

WatchedMapping* watchedAt(const char* begin) {
  for (WatchedMapping& mapping : watched) {
    if (begin != nullptr && mapping.begin.load() == begin) return &mapping;
  }
  return nullptr;
}

FileStamp stampOf(const struct stat& status) {
  return FileStamp{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                   static_cast<std::uint64_t>(status.st_size), static_cast<std::int64_t>(status.st_mtim.tv_sec),
                   static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

}  // namespace

std::optional<FileStamp> FileStamp::of(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return stampOf(status);
}

std::optional<MappedFile> MappedFile::map(int fd) {
  struct stat status {};
  void* mapped = MAP_FAILED;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    mapped = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  }
  if (mapped == MAP_FAILED) return std::nullopt;
  if (watch(static_cast<const char*>(mapped), static_cast<std::size_t>(status.st_size)) == nullptr) {
    ::munmap(mapped, static_cast<std::size_t>(status.st_size));
    return std::nullopt;
  }
  // Only advice: the text is read once from front to back.
  (void)::madvise(mapped, static_cast<std::size_t>(status.st_size), MADV_SEQUENTIAL);
  return MappedFile(static_cast<const char*>(mapped), static_cast<std::size_t>(status.st_size), stampOf(status));
}

std::optional<FileStamp> FileStamp::of(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return std::nullopt;
  return stampOf(status);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      released_(other.released_),
      stamp_(other.stamp_) {}

MappedFile::~MappedFile() {
  if (bytes_ == nullptr) return;
  if (WatchedMapping* mapping = watchedAt(bytes_)) mapping->begin = nullptr;
  ::munmap(const_cast<char*>(bytes_), size_);
}

bool MappedFile::cutShort() const {
  const WatchedMapping* mapping = watchedAt(bytes_);
  return mapping != nullptr && mapping->cut.load();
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
