#include "foundation/src/atomic_file.h"

#include "foundation/src/followed_link.h"
#include "foundation/src/interrupt_cleanup.h"
#include "foundation/src/run_leftovers.h"
#include "foundation/src/shared_folder_links.h"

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
namespace {

std::runtime_error writeFailure(const std::filesystem::path& path, int error) {
  return std::runtime_error("Failed to write file: " + path.string() + " (" + std::strerror(error) + ")");
}

// The caller's words for a file that cannot be opened, the path, and the system's reason.
std::runtime_error openFailure(std::string_view message, const std::filesystem::path& path, int error) {
  return std::runtime_error(std::string(message) + path.string() + " (" + std::strerror(error) + ")");
}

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

// A device or a pipe (/dev/null, /dev/stdout) is written in place: renaming a
// file over it would replace the device itself.
void writeInPlace(const std::filesystem::path& target, const std::filesystem::path& reported,
                  std::string_view text, std::string_view openFailureMessage) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw openFailure(openFailureMessage, reported, errno);
  int error = writeAll(fd, text);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) throw writeFailure(reported, error);
}

// The file the caller means: a symbolic link is replaced by its target, so a
// linked document is rewritten in place rather than turned into a copy, and a link to a file
// not made yet has it made where it leads, as opening the link would. Another user's link
// in a shared folder is refused first: the rename onto where it leads would pass by the
// kernel's own refusal to open through it.
std::filesystem::path resolveTarget(const std::filesystem::path& path) {
  refuseOthersLinksInSharedFolders(path.string());
  return followedLink(path);
}

}  // namespace

// A temporary file in the target's directory (rename is only atomic within one
// file system), created exclusively so that nothing existing is ever opened. It is
// removed when it is not renamed over the target, also when a signal ends the process.
class FileReplacement::TemporaryFile {
 public:
  TemporaryFile(const std::filesystem::path& target, const std::filesystem::path& reported,
                std::string_view openFailureMessage, mode_t mode) {
    static unsigned counter = 0;
    const std::filesystem::path folder = target.parent_path();
    const long nameMax = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    removeLeftoversOfEndedRunsOnce(folder);
    const InterruptsBlocked blocked;
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = folder / temporaryFileName(target.filename().string(), ::getpid(), counter++,
                                         nameMax > 0 ? static_cast<std::size_t>(nameMax) : 255);
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) throw openFailure(openFailureMessage, reported, errno);
    removedOnInterrupt_.emplace(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(path_.c_str());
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

  int renameOver(const std::filesystem::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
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

  std::filesystem::path path_;
  int fd_ = -1;
  bool committed_ = false;
  bool startsWriteBack_ = false;
  std::size_t written_ = 0;
  std::size_t writeBackStart_ = 0;
  // Declared last, so that the name is dropped only after the file was removed.
  std::optional<RemovedOnInterrupt> removedOnInterrupt_;
};

void writeNewFile(const std::filesystem::path& path, std::string_view text, std::string_view openFailureMessage) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw openFailure(openFailureMessage, path, errno);
  int error = writeAll(fd, text);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) throw writeFailure(path, error);
}

void replaceFileContents(const std::filesystem::path& path, std::string_view text,
                         std::string_view openFailureMessage) {
  FileReplacement replacement(path, openFailureMessage);
  replacement.write(text);
  replacement.commit();
}

FileReplacement::FileReplacement(const std::filesystem::path& path, std::string_view openFailureMessage)
    : path_(path), target_(resolveTarget(path)), openFailureMessage_(openFailureMessage) {
  // Where a link leads matters to a failure: its folder may be missing or closed.
  const std::filesystem::path reported = pathAndWhereItLeads(path, target_);
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  // A chain of links that never ends, say, which the rename would replace.
  if (!exists && errno != ENOENT) throw openFailure(openFailureMessage_, reported, errno);
  replacing_ = exists && S_ISREG(existing.st_mode);
  // Renaming would replace a file that may not be written to, or a directory;
  // refuse both as opening them would.
  if (exists && S_ISDIR(existing.st_mode)) throw openFailure(openFailureMessage_, reported, EISDIR);
  if (replacing_ && ::access(target_.c_str(), W_OK) != 0) throw openFailure(openFailureMessage_, reported, errno);
  if (exists && !replacing_) return;

  // A replacement starts readable by its owner only and takes the target's owner and
  // permissions before any byte is written, so that nobody reads a private document
  // through its temporary file; a new file gets the usual mode.
  temporary_ = std::make_unique<TemporaryFile>(target_, reported, openFailureMessage_, replacing_ ? 0600 : 0666);
  if (const int error = replacing_ ? temporary_->copyOwnerAndModeOf(existing) : 0; error != 0) {
    throw writeFailure(path, error);
  }
  if (replacing_) temporary_->startWriteBackWhileWriting();
}

FileReplacement::~FileReplacement() = default;

void FileReplacement::write(std::string_view text) {
  if (!temporary_) {
    inPlaceText_.append(text);
    return;
  }
  if (const int error = temporary_->write(text); error != 0) throw writeFailure(path_, error);
}

void FileReplacement::sync() {
  if (!temporary_ || !replacing_) return;
  if (const int error = temporary_->sync(); error != 0) throw writeFailure(path_, error);
}

void FileReplacement::commit() {
  if (!temporary_) return writeInPlace(target_, path_, inPlaceText_, openFailureMessage_);
  int error = replacing_ ? temporary_->sync() : 0;
  if (error == 0) error = temporary_->close();
  if (error == 0) error = temporary_->renameOver(target_);
  if (error != 0) throw writeFailure(path_, error);
}

}  // namespace zarvane
