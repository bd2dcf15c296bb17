#include "foundation/src/atomic_file.h"

#include "foundation/src/followed_link.h"
#include "foundation/src/interrupt_cleanup.h"
#include "foundation/src/run_leftovers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zarvane {

std::runtime_error openForWritingFailure(std::string_view path, int error) {
  return std::runtime_error("Failed to open file for writing: " + std::string(path) + " (" + std::strerror(error) +
                            ")");
}

std::runtime_error writeFailure(std::string_view path, int error) {
  return std::runtime_error("Failed to write file: " + std::string(path) + " (" + std::strerror(error) + ")");
}

namespace {

int writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const auto written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

// A temporary file in the target's folder (rename is only atomic within one file system),
// made through the folder's descriptor, exclusively so that nothing existing is ever opened.
// It is removed when it is not renamed over the target, also when a signal ends the process.
class FileReplacement::TemporaryFile {
 public:
  TemporaryFile(const FolderHandles::Place& target, const std::string& reported, mode_t mode) : target_(target) {
    static unsigned counter = 0;
    const std::string folder = target.folderPath.empty() ? "." : target.folderPath;
    const long nameMax = ::fpathconf(target.folder, _PC_NAME_MAX);
    removeLeftoversOfEndedRunsOnce(folder);
    const InterruptsBlocked blocked;
    for (int attempt = 0; attempt < 100; ++attempt) {
      name_ = temporaryFileName(target.name, ::getpid(), counter++,
                                nameMax > 0 ? static_cast<std::size_t>(nameMax) : 255);
      fd_ = ::openat(target.folder, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) throw openForWritingFailure(reported, errno);
    path_ = (std::filesystem::path(folder) / name_).string();
    removedOnInterrupt_.emplace(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlinkat(target_.folder, name_.c_str(), 0);
  }

  // Each step returns 0 or the errno of its failure.
  int write(std::string_view text) {
    const int error = writeAll(fd_, text);
    written_ += text.size();
    if (error == 0 && startsWriteBack_ && written_ - writeBackStart_ >= writeBackStep) startWriteBack();
    return error;
  }

  // A file that is synced before its rename has its bytes sent towards the disk while the
  // rest is still being made, so the final sync finds little left to wait for.
  void startWriteBackWhileWriting() { startsWriteBack_ = true; }

  // Owner and group first, as changing them clears the set-user and set-group bits. Only
  // a privileged process may give a file away, and only to a group of its own otherwise:
  // what is not allowed keeps the writer's owner or group.
  int copyOwnerAndModeOf(const struct stat& existing) {
    if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
      (void)::fchown(fd_, static_cast<uid_t>(-1), existing.st_gid);
    }
    return ::fchmod(fd_, existing.st_mode & 07777) == 0 ? 0 : errno;
  }

  // Puts the bytes on disk before the rename, so a crash cannot leave an empty
  // file where a complete older one stood.
  int sync() { return ::fsync(fd_) == 0 ? 0 : errno; }

  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

  // Within the folder found: whatever took the target's name meanwhile, a link among them, is
  // replaced.
  int renameOverTarget() {
    if (::renameat(target_.folder, name_.c_str(), target_.folder, target_.name.c_str()) != 0) return errno;
    committed_ = true;
    return 0;
  }

 private:
  static constexpr std::size_t writeBackStep = std::size_t{2} << 20;

  // Only a hint: a failure to start shows in the sync that follows.
  void startWriteBack() {
#ifdef SYNC_FILE_RANGE_WRITE
    (void)::sync_file_range(fd_, static_cast<off_t>(writeBackStart_), static_cast<off_t>(written_ - writeBackStart_),
                            SYNC_FILE_RANGE_WRITE);
#endif
    writeBackStart_ = written_;
  }

  const FolderHandles::Place& target_;
  std::string name_;
  std::string path_;
  int fd_ = -1;
  bool committed_ = false;
  bool startsWriteBack_ = false;
  std::size_t written_ = 0;
  std::size_t writeBackStart_ = 0;
  // Declared last, so that the name is dropped only after the file was removed.
  std::optional<RemovedOnInterrupt> removedOnInterrupt_;
};

void writeNewFile(const std::filesystem::path& path, std::string_view text) {
  FolderHandles folders;
  writeNewFile(folders, path.string(), text);
}

void writeNewFile(FolderHandles& folders, const std::string& path, std::string_view text) {
  const FolderHandles::Place place = folders.place(path);
  const int fd = place.folder < 0 ? (errno = place.error, -1)
                                  : ::openat(place.folder, place.name.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) throw openForWritingFailure(path, errno);
  int error = writeAll(fd, text);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) throw writeFailure(path, error);
}

void replaceFileContents(const std::filesystem::path& path, std::string_view text) {
  FileReplacement replacement(path);
  replacement.write(text);
  replacement.commit();
}

void replaceFileContents(FolderHandles& folders, const std::string& path, std::string_view text) {
  FileReplacement replacement(path, &folders, false);
  replacement.write(text);
  replacement.commit();
}

// The target is the file the caller means: a symbolic link is followed, so a linked document
// is rewritten in place rather than turned into a copy, and a link to a file not made yet has
// it made where it leads, as opening the link would. Another user's link in a shared folder
// is refused as it is met: the rename onto where it leads would pass by the kernel's own
// refusal to open through it.
FileReplacement::FileReplacement(const std::filesystem::path& path) : FileReplacement(path, nullptr, true) {}

FileReplacement::FileReplacement(const std::filesystem::path& path, FolderHandles* folders, bool followsLink)
    : path_(path), target_((folders ? *folders : folders_).place(path.string(), followsLink)) {
  if (target_.folder < 0 || target_.error != 0) throw openForWritingFailure(reported(), target_.error);
  struct stat existing {};
  bool exists = ::fstatat(target_.folder, target_.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) throw openForWritingFailure(reported(), errno);
  // A link put in the file's place since it was found is replaced like a file not there yet.
  if (exists && S_ISLNK(existing.st_mode)) exists = false;
  replacing_ = exists && S_ISREG(existing.st_mode);
  // Renaming would replace a file that may not be written to, or a directory;
  // refuse both as opening them would.
  if (exists && S_ISDIR(existing.st_mode)) throw openForWritingFailure(reported(), EISDIR);
  if (replacing_ && ::faccessat(target_.folder, target_.name.c_str(), W_OK, 0) != 0) {
    throw openForWritingFailure(reported(), errno);
  }
  if (exists && !replacing_) return;

  // A replacement starts readable by its owner only and takes the target's owner and
  // permissions before any byte is written, so that nobody reads a private document
  // through its temporary file; a new file gets the usual mode.
  temporary_ = std::make_unique<TemporaryFile>(target_, reported(), replacing_ ? 0600 : 0666);
  if (const int error = replacing_ ? temporary_->copyOwnerAndModeOf(existing) : 0; error != 0) {
    throw writeFailure(path.string(), error);
  }
  if (replacing_) temporary_->startWriteBackWhileWriting();
}

FileReplacement::~FileReplacement() = default;

// Where a link leads matters to a failure: its folder may be missing or closed.
std::string FileReplacement::reported() const {
  return target_.followed ? pathAndWhereItLeads(path_, followedLink(path_)) : path_.string();
}

void FileReplacement::write(std::string_view text) {
  if (!temporary_) {
    inPlaceText_.append(text);
    return;
  }
  if (const int error = temporary_->write(text); error != 0) throw writeFailure(path_.string(), error);
}

void FileReplacement::sync() {
  if (!temporary_ || !replacing_) return;
  if (const int error = temporary_->sync(); error != 0) throw writeFailure(path_.string(), error);
}

// A device or a pipe (/dev/null, /dev/stdout) is written in place, through the folder found
// and no link: renaming a file over it would replace the device itself.
void FileReplacement::commit() {
  if (!temporary_) {
    const int fd = ::openat(target_.folder, target_.name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) throw openForWritingFailure(reported(), errno);
    int error = writeAll(fd, inPlaceText_);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) throw writeFailure(path_.string(), error);
    return;
  }
  int error = replacing_ ? temporary_->sync() : 0;
  if (error == 0) error = temporary_->close();
  if (error == 0) error = temporary_->renameOverTarget();
  if (error != 0) throw writeFailure(path_.string(), error);
}

}  // namespace zarvane
