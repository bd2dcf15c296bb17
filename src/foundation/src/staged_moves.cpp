#include "foundation/src/staged_moves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "foundation/src/atomic_file.h"
#include "foundation/src/followed_link.h"
#include "foundation/src/interrupt_cleanup.h"

namespace zarvane {
namespace {

constexpr char journalName[] = "moves";
// Followed by the staging folder's inode number and a line end: a journal counts only in the
// folder it was written in, not in a copy of it (a cloned repository, an unpacked archive),
// whose inode differs and cannot be foreseen by whoever made the copy.
constexpr std::string_view journalHeader = "zarvane moves ";

// 0, or the errno of the first step that failed.
int syncPath(const char* path, int flags) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0) return errno;
  const int result = ::fdatasync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

// Syncs once each file system that holds one of the paths: a sync per file or folder commits
// the file system's journal once for each, which for thousands of them takes far longer than
// the run. Returns the first path whose sync failed, with the errno, or none.
std::optional<std::pair<std::string, int>> syncFileSystemsOf(const std::set<std::string>& paths) {
  std::set<dev_t> synced;
  for (const std::string& path : paths) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !synced.insert(status.st_dev).second) continue;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int error = fd < 0 ? errno : ::syncfs(fd) == 0 ? 0 : errno;
    if (fd >= 0) ::close(fd);
    if (error != 0) return std::pair{path, error};
  }
  return std::nullopt;
}

// Puts the staged files' bytes on disk, before the renames, so that a crash after them cannot
// leave an empty file where a complete older one stood. Their write-back is started for all,
// then waited for file by file (which commits nothing), a signal heeded between the waits: so
// the sync of their file system at the end finds little but their sizes to write.
void flushStagedFiles(const std::vector<StagedMove>& moves) {
  // Returns the staged files' folders by the final path of a file in each.
  const auto eachStaged = [&moves](unsigned flags, bool waits) {
    std::map<std::string, std::string> folders;
    for (const StagedMove& move : moves) {
      if (move.kind != StagedMove::Kind::Place || move.inPlace || move.unchanged) continue;
      throwIfInterrupted();
      const int fd = ::open(move.from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
      if (fd < 0) continue;
      const int error = ::sync_file_range(fd, 0, 0, flags) == 0 ? 0 : errno;
      ::close(fd);
      // Starting is only a hint: a failure to start shows in the wait.
      if (waits && error != 0) throw writeFailure(move.to, error);
      folders.try_emplace(std::filesystem::path(move.from).parent_path().string(), move.to);
    }
    return folders;
  };
  (void)eachStaged(SYNC_FILE_RANGE_WRITE, false);
  const std::map<std::string, std::string> folders =
      eachStaged(SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER, true);
  std::set<std::string> paths;
  for (const auto& folder : folders) paths.insert(folder.first);
  if (const auto failed = syncFileSystemsOf(paths)) {
    throw writeFailure(folders.at(failed->first), failed->second);
  }
}

// Owner and group first, as changing them clears the set-user and set-group bits; what the
// process may not give away keeps the writer's owner or group, as a replaced file does.
void giveAttributes(FolderHandles& folders, const StagedMove& move, const struct stat& existing) {
  const FolderHandles::Place place = folders.place(move.from);
  const int fd = place.folder < 0 ? (errno = place.error, -1)
                                  : ::openat(place.folder, place.name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  struct stat staged {};
  if (fd < 0 || ::fstat(fd, &staged) != 0) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    throw writeFailure(move.to, error);
  }
  const bool otherOwner = staged.st_uid != existing.st_uid || staged.st_gid != existing.st_gid;
  if (otherOwner && ::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
    (void)::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
  }
  int error = 0;
  if ((otherOwner || (staged.st_mode & 07777) != (existing.st_mode & 07777)) &&
      ::fchmod(fd, existing.st_mode & 07777) != 0) {
    error = errno;
  }
  ::close(fd);
  if (error != 0) throw writeFailure(move.to, error);
}

// Up to size bytes of fd into buffer, fewer only at the end of the file; -1 on an error.
ssize_t readUpTo(int fd, char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, buffer + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

// Whether the file open at fd holds exactly the bytes that fill(buffer, size) hands out, a
// block at a time as readUpTo does: compared through two small buffers, stopping at the first
// difference, so that a regeneration that finds thousands of files the same holds none whole.
template <class Fill>
bool holdsBytes(int fd, const Fill& fill) {
  constexpr std::size_t block = 1 << 14;
  char held[block];
  char expected[block];
  while (true) {
    const ssize_t heldBytes = readUpTo(fd, held, block);
    const ssize_t expectedBytes = fill(expected, block);
    if (heldBytes < 0 || heldBytes != expectedBytes ||
        std::memcmp(held, expected, static_cast<std::size_t>(heldBytes)) != 0) {
      return false;
    }
    if (heldBytes < static_cast<ssize_t>(block)) return true;
  }
}

bool sameText(const std::string& staged, const FolderHandles::Place& existing, const struct stat& existingStatus) {
  const int stagedFd = ::open(staged.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (stagedFd < 0) return false;
  const int existingFd =
      ::openat(existing.folder, existing.name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  struct stat stagedStatus {};
  const bool same = existingFd >= 0 && ::fstat(stagedFd, &stagedStatus) == 0 && S_ISREG(stagedStatus.st_mode) &&
                    stagedStatus.st_size == existingStatus.st_size &&
                    holdsBytes(existingFd, [stagedFd](char* buffer, std::size_t size) {
                      return readUpTo(stagedFd, buffer, size);
                    });
  ::close(stagedFd);
  if (existingFd >= 0) ::close(existingFd);
  return same;
}

// to as the journal keeps it: below the staging folder's parent when it lies there, so that
// the folder may be reached by another path later; otherwise absolute.
std::string journalPath(const std::string& parent, const std::string& to) {
  if (parent.empty() && std::filesystem::path(to).is_relative()) return to;
  if (!parent.empty() && to.size() > parent.size() && to.starts_with(parent) && to[parent.size()] == '/') {
    return to.substr(parent.size() + 1);
  }
  return std::filesystem::absolute(to).string();
}

// A path the journal names, from folder (resolved), its folders resolved; none for a name
// that names no entry of a folder.
std::optional<std::filesystem::path> journalEntry(const std::filesystem::path& folder, std::string_view named) {
  const std::filesystem::path path = folder / named;
  const std::filesystem::path name = path.filename();
  if (named.empty() || name.empty() || name == "." || name == "..") return std::nullopt;
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path.parent_path(), error) / name;
  if (error) return std::nullopt;
  return resolved;
}

// Whether path lies inside folder (both resolved), or is folder itself when that is allowed.
bool liesIn(const std::filesystem::path& folder, const std::filesystem::path& path, bool orIsIt) {
  const auto [end, at] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end() && (orIsIt || at != path.end());
}

// The output as a journal's paths are compared with it: links on the way followed, and one at
// the output itself even where it leads to no file yet (the moves make the file there), no
// trailing separator.
std::filesystem::path resolvedOutput(const std::string& output) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(followedLink(output.empty() ? "." : output), error);
  if (error) resolved = std::filesystem::absolute(output.empty() ? "." : output, error);
  resolved = resolved.lexically_normal();
  return resolved.has_filename() || !resolved.has_relative_path() ? resolved : resolved.parent_path();
}

// Whether staged, a folder the journal moves to to (a folder on the way to outputs that did
// not exist), holds nothing but the folders on that way, down to the outputs: so the move
// puts nothing outside them in place.
bool holdsOnlyTheWayTo(const std::filesystem::path& staged, const std::filesystem::path& to,
                       const std::vector<std::filesystem::path>& outputs) {
  // The outputs below to, relative to it.
  std::vector<std::filesystem::path> ways;
  for (const std::filesystem::path& output : outputs) {
    if (liesIn(to, output, false)) ways.push_back(output.lexically_relative(to));
  }
  // Each folder on the way, relative to staged; the deepest the outputs' own depth.
  std::vector<std::filesystem::path> folders{std::filesystem::path()};
  while (!folders.empty()) {
    const std::filesystem::path folder = std::move(folders.back());
    folders.pop_back();
    struct stat status {};
    if (::lstat((staged / folder).c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(staged / folder, error), end; !error && entry != end;
         entry.increment(error)) {
      const std::filesystem::path inside = folder / entry->path().filename();
      bool onTheWay = false;
      bool anOutput = false;
      for (const std::filesystem::path& way : ways) {
        anOutput = anOutput || way == inside;
        onTheWay = onTheWay || liesIn(inside, way, false);
      }
      if (!anOutput && !onTheWay) return false;
      if (!anOutput) folders.push_back(inside);
    }
    if (error) return false;
  }
  return true;
}

// Why the move the journal records from namedFrom (empty for a removal) to namedTo could not
// have been recorded by a run of this user for outputs, or none.
std::optional<std::string> untrustedMove(const std::filesystem::path& staging, const std::filesystem::path& parent,
                                         std::string_view namedFrom, std::string_view namedTo,
                                         const std::vector<std::filesystem::path>& outputs) {
  const auto to = journalEntry(parent, namedTo);
  const auto leadsOutside = [&] {
    return "its journal leads outside the output folder, to " + (to ? to->string() : std::string(namedTo));
  };
  if (!to) return leadsOutside();
  const auto inOutput = [&](bool orIsIt) {
    return std::any_of(outputs.begin(), outputs.end(),
                       [&](const std::filesystem::path& output) { return liesIn(output, *to, orIsIt); });
  };
  if (namedFrom.empty()) {
    if (!inOutput(false)) return leadsOutside();
    return std::nullopt;
  }
  const auto from = journalEntry(staging, namedFrom);
  if (!from || !liesIn(staging, *from, false)) {
    return "its journal moves " + (from ? from->string() : std::string(namedFrom)) + ", which is not in it";
  }
  struct stat staged {};
  const bool present = ::lstat(from->c_str(), &staged) == 0;
  if (present && S_ISLNK(staged.st_mode)) return "its journal moves a link, " + from->string();
  if (inOutput(true)) return std::nullopt;
  // A new folder on the way to an output; moved already, it is there.
  const bool onTheWay = std::any_of(outputs.begin(), outputs.end(),
                                    [&](const std::filesystem::path& output) { return liesIn(*to, output, false); });
  if (onTheWay && (!present || holdsOnlyTheWayTo(*from, *to, outputs))) return std::nullopt;
  return leadsOutside();
}

// Takes away the file at path, or the folder when it holds nothing; a link, a device or a
// folder that holds something stays. Returns whether something was taken away.
bool removeFileOrEmptyFolder(FolderHandles& folders, const std::filesystem::path& path) {
  const FolderHandles::Place place = folders.place(path.string());
  struct stat status {};
  if (place.folder < 0 || ::fstatat(place.folder, place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (S_ISDIR(status.st_mode)) {
    folders.forget(path.string());
    return ::unlinkat(place.folder, place.name.c_str(), AT_REMOVEDIR) == 0;
  }
  return S_ISREG(status.st_mode) && ::unlinkat(place.folder, place.name.c_str(), 0) == 0;
}

std::string folderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// Whether the folders that entries go into let this process put them there, each folder
// asked once: a regeneration puts files into a few folders, thousands of them each.
class FolderAccess {
 public:
  // As placeError; existing is the entry at path, if there is one.
  int placeError(const std::string& path, const struct stat* existing) {
    const Folder& folder = nearestFolder(folderOf(path));
    if (folder.error != 0) return folder.error;
    // In a sticky folder (/tmp) only the owner of an entry or of the folder may take it away.
    const uid_t user = ::geteuid();
    if (existing && (folder.status.st_mode & S_ISVTX) != 0 && user != 0 && folder.status.st_uid != user &&
        existing->st_uid != user) {
      return EPERM;
    }
    return 0;
  }

 private:
  struct Folder {
    int error = 0;
    struct stat status {};
  };

  // The folder, or the nearest on the way to it that exists, in which the others would be made.
  const Folder& nearestFolder(const std::string& path) {
    std::vector<std::string> missing;
    std::string folder = path;
    auto found = folders_.find(folder);
    for (; found == folders_.end(); found = folders_.find(folder)) {
      Folder asked;
      if (::stat(folder.c_str(), &asked.status) != 0) {
        const std::string parent = folderOf(folder);
        if (errno == ENOENT && parent != folder) {
          missing.push_back(std::move(folder));
          folder = parent;
          continue;
        }
        asked.error = errno;
      } else if (!S_ISDIR(asked.status.st_mode)) {
        asked.error = ENOTDIR;
      } else if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        asked.error = errno;
      }
      found = folders_.emplace(folder, asked).first;
      break;
    }
    // The folders that do not exist yet answer as the one they would be made in.
    for (std::string& made : missing) found = folders_.emplace(std::move(made), found->second).first;
    return found->second;
  }

  std::map<std::string, Folder> folders_;
};

}  // namespace

bool holdsText(const std::string& path, std::string_view text) {
  // Only a file is opened, without waiting: a pipe put in its place meanwhile is told apart by
  // what was opened.
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  const bool same = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                    static_cast<std::size_t>(status.st_size) == text.size() && ::access(path.c_str(), W_OK) == 0 &&
                    holdsBytes(fd, [&text](char* buffer, std::size_t size) {
                      const std::size_t piece = std::min(size, text.size());
                      text.copy(buffer, piece);
                      text.remove_prefix(piece);
                      return static_cast<ssize_t>(piece);
                    });
  ::close(fd);
  return same;
}

int placeError(const std::string& path) {
  struct stat existing {};
  const bool exists = ::lstat(path.c_str(), &existing) == 0;
  return FolderAccess().placeError(path, exists ? &existing : nullptr);
}

void prepareStagedMoves(std::vector<StagedMove>& moves) {
  FolderHandles folders;
  prepareStagedMoves(moves, folders);
}

// Each place is found anew through folders, so that a link met on the way now is judged now.
void prepareStagedMoves(std::vector<StagedMove>& moves, FolderHandles& folders) {
  bool replaces = false;
  FolderAccess access;
  for (StagedMove& move : moves) {
    if (move.kind != StagedMove::Kind::Place) continue;
    // Comparing thousands of files with those they replace takes a while as well.
    throwIfInterrupted();
    folders.letGoIfMany();
    const std::string given = move.to;
    const std::string setAside = std::move(move.setAside);
    move.setAside.clear();
    // A link the user named is followed; one that leads to no file yet has the file made
    // where it leads, in a folder that is there: the move replaces no link.
    const FolderHandles::Place place = folders.place(move.to, move.followsLink);
    if (place.followed) move.to = place.path();
    struct stat existing {};
    if (place.folder < 0 || place.error != 0 ||
        ::fstatat(place.folder, place.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0) {
      int error = place.folder < 0 || place.error != 0 ? place.error : errno;
      if (!place.followed) {
        // Not there yet, nor perhaps its folder: the folder it would be made in must let it.
        if (const int refused = access.placeError(move.to, nullptr)) throw writeFailure(given, refused);
        continue;
      }
      if (error == ENOENT && place.folder >= 0) error = access.placeError(move.to, nullptr);
      if (error != 0) throw openForWritingFailure(pathAndWhereItLeads(given, followedLink(given)), error);
      continue;
    }
    if (S_ISLNK(existing.st_mode)) {
      // Replaced, not followed; but another user's link in a shared folder is refused here as
      // wherever it is met.
      (void)folders.place(move.to, true);
    } else {
      if (S_ISDIR(existing.st_mode)) throw openForWritingFailure(given, EISDIR);
      if (!S_ISREG(existing.st_mode)) {
        move.inPlace = true;
        continue;
      }
      if (::faccessat(place.folder, place.name.c_str(), W_OK, 0) != 0) throw openForWritingFailure(given, errno);
      move.unchanged = sameText(move.from, place, existing);
      if (move.unchanged) continue;
    }
    if (const int error = access.placeError(move.to, &existing)) throw writeFailure(given, error);
    if (!S_ISLNK(existing.st_mode)) giveAttributes(folders, move, existing);
    move.setAside = setAside;
    replaces = true;
  }
  if (replaces) flushStagedFiles(moves);
}

bool setAsideTakenFile(const StagedMove& move) noexcept {
  FolderHandles folders;
  return setAsideTakenFile(move, folders);
}

bool setAsideTakenFile(const StagedMove& move, FolderHandles& folders) noexcept {
  if (move.setAside.empty() || move.kind == StagedMove::Kind::RemoveEmptyFolder) return false;
  try {
    folders.letGoIfMany();
    const FolderHandles::Place taken = folders.place(move.to);
    const FolderHandles::Place aside = folders.place(move.setAside);
    if (taken.folder < 0 || aside.folder < 0) return false;
    if (move.kind == StagedMove::Kind::Place &&
        ::linkat(taken.folder, taken.name.c_str(), aside.folder, aside.name.c_str(), 0) == 0) {
      return true;
    }
    return ::renameat(taken.folder, taken.name.c_str(), aside.folder, aside.name.c_str()) == 0;
  } catch (...) {
    // Another user's link on the way: the move that follows meets it too, and fails.
    return false;
  }
}

void recordStagedMoves(const std::filesystem::path& staging, const std::vector<StagedMove>& moves) {
  FolderHandles folders;
  recordStagedMoves(staging, moves, folders);
}

// Written, named and synced through the staging folder's descriptor, never through a link.
void recordStagedMoves(const std::filesystem::path& staging, const std::vector<StagedMove>& moves,
                       FolderHandles& folders) {
  const std::string prefix = staging.string() + '/';
  const std::string parent = staging.parent_path().string();
  const std::filesystem::path part = staging / (std::string(journalName) + ".part");
  const std::filesystem::path whole = staging / journalName;
  folders.letGoIfMany();
  const int held = folders.folder(staging.string(), whole.string());
  struct stat folder {};
  if (held < 0 || ::fstat(held, &folder) != 0) throw writeFailure(whole.string(), errno);
  std::string journal(journalHeader);
  journal += std::to_string(folder.st_ino);
  journal += '\n';
  for (const StagedMove& move : moves) {
    // A removal is told by its empty source.
    const bool removes = move.kind != StagedMove::Kind::Place;
    if (move.inPlace || move.unchanged || (!removes && !move.from.starts_with(prefix))) continue;
    if (!removes) journal.append(move.from, prefix.size());
    journal += '\0';
    journal += journalPath(parent, move.to);
    journal += '\0';
  }
  // Complete and on disk before it takes its name: a journal that is there is whole.
  writeNewFile(folders, part.string(), journal);
  const std::string partName = part.filename().string();
  // Only a journal no one else may write to is followed (finishRecordedMoves).
  int error = 0;
  const int written = ::openat(held, partName.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (written < 0) error = errno;
  if (error == 0 && ::fchmod(written, S_IRUSR | S_IWUSR) != 0) error = errno;
  if (error == 0 && ::fdatasync(written) != 0) error = errno;
  if (written >= 0) ::close(written);
  if (error == 0 && ::renameat(held, partName.c_str(), held, journalName) != 0) error = errno;
  if (error == 0) {
    const int synced = ::openat(held, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    error = synced < 0 ? errno : ::fdatasync(synced) == 0 ? 0 : errno;
    if (synced >= 0) ::close(synced);
  }
  if (error != 0) throw writeFailure(whole.string(), error);
}

void syncMoveDestinations(const std::vector<StagedMove>& moves) noexcept {
  try {
    std::set<std::string> folders;
    for (const StagedMove& move : moves) {
      if (move.unchanged) continue;
      const std::string folder = std::filesystem::path(move.to).parent_path().string();
      folders.insert(folder.empty() ? "." : folder);
    }
    // One folder is synced alone; more, with the file systems that hold them.
    if (folders.size() == 1) {
      (void)syncPath(folders.begin()->c_str(), O_DIRECTORY);
    } else {
      (void)syncFileSystemsOf(folders);
    }
  } catch (...) {
    // Out of memory: the renames reach the disk with the file system's next commit.
  }
}

std::optional<std::string> finishRecordedMoves(const std::filesystem::path& staging,
                                               const std::vector<std::string>& outputs) noexcept {
  try {
    // Read through no link, in the folder as it is now, and only when no one else may have
    // written it.
    const int folder = ::open(staging.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (folder < 0) return std::string("it cannot be read (") + std::strerror(errno) + ")";
    struct stat folderStatus {};
    const int fd = ::fstat(folder, &folderStatus) == 0
                       ? ::openat(folder, journalName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)
                       : -1;
    const int openError = errno;
    ::close(folder);
    if (fd < 0 && openError == ENOENT) return std::nullopt;
    if (fd < 0) return std::string("its journal cannot be read (") + std::strerror(openError) + ")";
    struct stat status {};
    std::string journal;
    std::optional<std::string> unread;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
      unread = "its journal is not a file";
    } else if (status.st_uid != ::geteuid()) {
      unread = "its journal belongs to another user";
    } else if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
      unread = "others may write to its journal";
    } else {
      journal.resize(static_cast<std::size_t>(status.st_size));
      const ssize_t got = readUpTo(fd, journal.data(), journal.size());
      if (got != static_cast<ssize_t>(journal.size())) unread = "its journal cannot be read";
    }
    ::close(fd);
    if (unread) return unread;
    // Written whole before it took its name: anything else is no run's.
    if (!journal.starts_with(journalHeader)) return "its journal is not one";
    const char* const inodeAt = journal.data() + journalHeader.size();
    ino_t inode = 0;
    const auto [inodeEnd, inodeError] = std::from_chars(inodeAt, journal.data() + journal.size(), inode);
    if (inodeError != std::errc() || inodeEnd == inodeAt || inodeEnd == journal.data() + journal.size() ||
        *inodeEnd != '\n') {
      return "its journal is not one";
    }
    if (inode != folderStatus.st_ino) return "its journal was written in another folder";
    const std::filesystem::path resolved = std::filesystem::canonical(staging);
    const std::filesystem::path parent = resolved.parent_path();
    std::vector<std::filesystem::path> resolvedOutputs;
    for (const std::string& output : outputs) resolvedOutputs.push_back(resolvedOutput(output));
    // Each entry is the source and the place, each ended by a NUL.
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    std::string_view rest = std::string_view(journal).substr(static_cast<std::size_t>(inodeEnd + 1 - journal.data()));
    while (!rest.empty()) {
      const std::size_t fromEnd = rest.find('\0');
      const std::size_t toEnd = rest.find('\0', fromEnd + 1);
      if (toEnd == std::string_view::npos) return "its journal is not one";
      entries.emplace_back(rest.substr(0, fromEnd), rest.substr(fromEnd + 1, toEnd - fromEnd - 1));
      rest.remove_prefix(toEnd + 1);
    }
    // All or nothing: a journal that is not wholly a run's is followed in no part.
    for (const auto& [from, to] : entries) {
      if (auto why = untrustedMove(resolved, parent, from, to, resolvedOutputs)) return why;
    }
    std::vector<StagedMove> finished;
    // Each move walks its places now, as the run's own moves do: one that meets another user's
    // link in a shared folder is not done.
    FolderHandles folders;
    for (const auto& [namedFrom, namedTo] : entries) {
      try {
        folders.letGoIfMany();
        const auto to = journalEntry(parent, namedTo);
        if (namedFrom.empty()) {
          if (removeFileOrEmptyFolder(folders, *to)) finished.push_back({"", to->string()});
          continue;
        }
        const auto from = journalEntry(resolved, namedFrom);
        const FolderHandles::Place staged = folders.place(from->string());
        struct stat status {};
        // Moved already, before the kill.
        if (staged.folder < 0 || ::fstatat(staged.folder, staged.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
          continue;
        }
        (void)folders.makeFolders(to->parent_path().string(), to->string());
        const FolderHandles::Place place = folders.place(to->string());
        if (place.folder >= 0 &&
            ::renameat(staged.folder, staged.name.c_str(), place.folder, place.name.c_str()) == 0) {
          finished.push_back({from->string(), to->string()});
          folders.forget(from->string());
          folders.forget(to->string());
        }
      } catch (const std::runtime_error&) {
        // Refused: it stays where it is, as a move that fails.
      }
    }
    syncMoveDestinations(finished);
    return std::nullopt;
  } catch (...) {
    // Out of memory, or the staging folder gone meanwhile: left for the next run, unnamed (an
    // empty text takes no memory).
    return std::string();
  }
}

}  // namespace zarvane
