#include "foundation/src/shared_folder_links.h"

#include "foundation/src/followed_link.h"
#include "foundation/src/made_folders.h"
#include "foundation/src/tree_removal.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zarvane {
namespace {

// A folder is opened only as a place to reach entries from, never through a link.
constexpr int folderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// More folders than a writer needs at once are let go of and walked anew when asked again, so
// that a project of thousands of folders never runs out of descriptors: at most 256, and no
// more than a quarter of those the process may open (the files it writes and reads need the
// rest), so that holding folders leaves a low limit (ulimit -n) to the files the run opens.
std::size_t mostFoldersHeld() {
  constexpr std::size_t most = 256;
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return most;
  return std::min<std::size_t>(most, limit.rlim_cur / 4);
}

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(-1); }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

// The names of path's segments, "." and empty ones left out.
std::deque<std::string> segmentsOf(std::string_view path) {
  std::deque<std::string> segments;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    if (!segment.empty() && segment != ".") segments.emplace_back(segment);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return segments;
}

// The folder that holds folder, which holds no link: "" is the working folder.
std::string parentFolder(const std::string& folder) {
  if (folder == "/") return folder;
  if (folder.empty()) return "..";
  if (folder == ".." || folder.ends_with("/..")) return folder + "/..";
  const std::size_t slash = folder.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : folder.substr(0, slash);
}

std::string inFolder(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  return folder.back() == '/' ? folder + std::string(name) : folder + '/' + std::string(name);
}

// path without the slashes that end it; "" for the working folder.
std::string_view keyOf(std::string_view path) {
  while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  return path == "." ? std::string_view() : path;
}

// The key of the folder that holds the entry key names, and that entry's name there.
std::pair<std::string_view, std::string_view> split(std::string_view key) {
  const std::size_t slash = key.rfind('/');
  if (slash == std::string_view::npos) return {std::string_view(), key};
  const std::string_view folder = slash == 0 ? key.substr(0, 1) : keyOf(key.substr(0, slash));
  return {folder, key.substr(slash + 1)};
}

std::string_view verbOf(FolderHandles::Use use) { return use == FolderHandles::Use::Reading ? "read" : "write"; }

// Raises the refusal when the link named name in the folder open at folder is another user's in
// a shared folder.
void judgeLink(int folder, const std::string& folderPath, std::string_view name, const struct stat& link,
               const std::string& named, FolderHandles::Use use) {
  if (!othersEntryInSharedFolder(folder, link.st_uid)) return;
  throw std::runtime_error("Refusing to " + std::string(verbOf(use)) + " " + named + ": " +
                           inFolder(folderPath, name) + " is a link of user " + userName(link.st_uid) +
                           " in the shared folder " + (folderPath.empty() ? std::string(".") : folderPath) +
                           " (sticky and writable by all), where only your own links and the folder owner's are "
                           "followed");
}

// Raises the refusal of a folder the run made at name in the folder open at folder, now not
// that folder: entry is what is there (a link, another folder), when there is anything.
[[noreturn]] void refuseReplacedFolder(const std::string& folderPath, std::string_view name, const struct stat* entry,
                                       const std::string& named, FolderHandles::Use use) {
  std::string what = "replaced";
  if (entry && S_ISLNK(entry->st_mode)) what += " by a link of user " + userName(entry->st_uid);
  if (entry && S_ISDIR(entry->st_mode)) what += " by a folder of user " + userName(entry->st_uid);
  throw std::runtime_error("Refusing to " + std::string(verbOf(use)) + " " + named + ": " +
                           inFolder(folderPath, name) + ", a folder this run made, was " + what +
                           " while the run was under way");
}

// What a link in the folder open at folder leads to; false with errno set when it cannot be read.
bool readLink(int folder, std::string_view name, std::string& target) {
  target.resize(PATH_MAX);
  const ssize_t length = ::readlinkat(folder, std::string(name).c_str(), target.data(), target.size());
  if (length < 0) return false;
  target.resize(static_cast<std::size_t>(length));
  return true;
}

// Walks the segments of rest from the folder open at start (reached by the path reached), as
// the kernel walks a path, link by link, each judged where it is met. Returns the folder
// reached, open, or -1 with error set.
int descend(int start, std::string& reached, std::deque<std::string> rest, const std::string& named,
            FolderHandles::Use use, int& error) {
  Descriptor walked;
  int current = start;
  std::string target;
  // The folder walked from, when folders made by the run are to be told (made_folders.h).
  struct stat currentStatus {};
  bool knowsCurrent = false;
  const auto knowCurrent = [&] {
    knowsCurrent = !made_folders::none() && ::fstat(current, &currentStatus) == 0;
  };
  knowCurrent();
  for (int followed = 0; !rest.empty();) {
    const std::string name = std::move(rest.front());
    rest.pop_front();
    if (name == "..") {
      walked.reset(::openat(current, "..", folderFlags));
      if (walked.get() < 0) return error = errno, -1;
      current = walked.get();
      reached = parentFolder(reached);
      knowCurrent();
      continue;
    }
    struct stat entry {};
    if (::fstatat(current, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) return error = errno, -1;
    // A folder the run made is that folder still, whatever took its name since: never a link.
    struct stat made {};
    const bool wasMade = knowsCurrent && made_folders::find(currentStatus, name, made);
    if (wasMade && !made_folders::same(made, entry)) refuseReplacedFolder(reached, name, &entry, named, use);
    if (S_ISLNK(entry.st_mode)) {
      judgeLink(current, reached, name, entry, named, use);
      if (++followed > mostLinksFollowed) return error = ELOOP, -1;
      if (!readLink(current, name, target)) return error = errno, -1;
      std::deque<std::string> leadsTo = segmentsOf(target);
      rest.insert(rest.begin(), leadsTo.begin(), leadsTo.end());
      if (target.starts_with('/')) {
        walked.reset(::open("/", folderFlags));
        if (walked.get() < 0) return error = errno, -1;
        current = walked.get();
        reached = "/";
        knowCurrent();
      }
      continue;
    }
    // Put in the link's place since it was looked at, it is not opened (a link) or no folder.
    walked.reset(::openat(current, name.c_str(), folderFlags));
    struct stat opened {};
    if (walked.get() < 0 || ::fstat(walked.get(), &opened) != 0) return error = errno, -1;
    if (!S_ISDIR(opened.st_mode)) return error = ENOTDIR, -1;
    if (wasMade && !made_folders::same(made, opened)) refuseReplacedFolder(reached, name, &opened, named, use);
    current = walked.get();
    reached = inFolder(reached, name);
    currentStatus = opened;
  }
  if (walked.get() < 0) walked.reset(::fcntl(current, F_DUPFD_CLOEXEC, 0));
  if (walked.get() < 0) error = errno;
  return walked.release();
}

}  // namespace

std::string FolderHandles::Place::path() const { return inFolder(folderPath, name); }

bool othersEntryInSharedFolder(int folder, uid_t owner) {
  struct stat holder {};
  return owner != ::geteuid() && ::fstat(folder, &holder) == 0 && (holder.st_mode & S_ISVTX) != 0 &&
         (holder.st_mode & S_IWOTH) != 0 && owner != holder.st_uid;
}

std::string userName(uid_t user) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    return found->pw_name;
  }
  return std::to_string(user);
}

FolderHandles::FolderHandles(Use use) : mostHeld_(mostFoldersHeld()), use_(use) {}

FolderHandles::~FolderHandles() {
  clear();
  for (auto& [key, folder] : pinned_) {
    ::close(folder.held.fd);
    ::close(folder.parent);
  }
  if (madeAny_) made_folders::forgetAllOf(this);
}

void FolderHandles::clear() {
  for (auto& [key, folder] : held_) ::close(folder.fd);
  held_.clear();
}

void FolderHandles::forget(std::string_view path) {
  const std::string key(keyOf(path));
  // The working folder or the root: every folder may lie below it.
  if (key.empty() || key == "/") return clear();
  if (const auto found = held_.find(key); found != held_.end()) {
    ::close(found->second.fd);
    held_.erase(found);
  }
  const std::string below = key + '/';
  for (auto entry = held_.lower_bound(below); entry != held_.end() && entry->first.starts_with(below);) {
    ::close(entry->second.fd);
    entry = held_.erase(entry);
  }
}

const FolderHandles::Held* FolderHandles::hold(std::string key, int fd, std::string reached) {
  return &held_.insert_or_assign(std::move(key), Held{fd, std::move(reached)}).first->second;
}

const FolderHandles::Held* FolderHandles::walk(std::string key, const std::string& named, int& error) {
  // The folders from key up to the nearest one held, the deepest first.
  std::vector<std::string> way;
  const Held* from = nullptr;
  for (std::string at = std::move(key);;) {
    if (const auto found = held_.find(at); found != held_.end()) {
      from = &found->second;
      break;
    }
    if (const auto found = pinned_.find(at); found != pinned_.end()) {
      from = &found->second.held;
      break;
    }
    if (at.empty() || at == "/") {
      const int fd = ::open(at.empty() ? "." : "/", folderFlags);
      if (fd < 0) return error = errno, nullptr;
      std::string reached = at;
      from = hold(std::move(at), fd, std::move(reached));
      break;
    }
    std::string parent(split(at).first);
    way.push_back(std::move(at));
    at = std::move(parent);
  }
  for (auto folder = way.rbegin(); folder != way.rend(); ++folder) {
    std::string reached = from->reached;
    const int fd = descend(from->fd, reached, segmentsOf(split(*folder).second), named, use_, error);
    if (fd < 0) return nullptr;
    from = hold(std::move(*folder), fd, std::move(reached));
  }
  return from;
}

void FolderHandles::letGoIfMany() {
  if (held_.size() > mostHeld_) clear();
}

int FolderHandles::folder(const std::string& path, const std::string& named) {
  int error = 0;
  const Held* held = walk(std::string(keyOf(path)), named, error);
  if (held) return held->fd;
  errno = error;
  return -1;
}

FolderHandles::Place FolderHandles::place(const std::string& path, bool followsLink) {
  Place place;
  std::string current = path;
  std::string target;
  for (int followed = 0;;) {
    const std::string_view key = keyOf(current);
    auto [folder, name] = key == "/" ? std::pair{key, std::string_view(".")} : split(key);
    place.name = name.empty() ? "." : std::string(name);
    const Held* held = walk(std::string(folder), path, place.error);
    if (!held) {
      place.folder = -1;
      place.folderPath = folder;
      return place;
    }
    place.folder = held->fd;
    place.folderPath = held->reached;
    if (!followsLink || place.name == "." || place.name == "..") return place;
    struct stat entry {};
    if (::fstatat(held->fd, place.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(entry.st_mode)) {
      return place;
    }
    judgeLink(held->fd, held->reached, place.name, entry, path, use_);
    if (++followed > mostLinksFollowed) {
      place.error = ELOOP;
      return place;
    }
    if (!readLink(held->fd, place.name, target)) return place;
    place.followed = true;
    current = target.starts_with('/') ? target : inFolder(held->reached, target);
  }
}

FolderHandles::MadeFolders FolderHandles::makeFolders(const std::string& path, const std::string& named) {
  // The folders that are not there, the innermost first. One that cannot be reached for
  // another reason counts as missing: making it tells why.
  std::vector<std::string> missing;
  for (std::string at(keyOf(path)); !at.empty() && at != "/" && folder(at, named) < 0;) {
    std::string parent(split(at).first);
    missing.push_back(std::move(at));
    at = std::move(parent);
  }
  MadeFolders result;
  for (auto made = missing.rbegin(); made != missing.rend(); ++made) {
    int error = makeFolder(*made, 0777, named);
    if (error == 0) {
      result.made.push_back(std::move(*made));
      continue;
    }
    if (error == EEXIST && folder(*made, named) >= 0) continue;
    result.failed = std::move(*made);
    result.error = error;
    break;
  }
  return result;
}

// Opened at once, without following, and checked to be the folder made: a folder this run's
// user owns (no one else can make one). Whoever may write to the folder that
// holds it may have swapped it for a link or a folder of their own since mkdirat returned.
int FolderHandles::makeFolder(const std::string& path, mode_t mode, const std::string& named, bool pins) {
  const Place where = place(path);
  if (where.folder < 0) return where.error;
  if (::mkdirat(where.folder, where.name.c_str(), mode) != 0) return errno;
  Descriptor made(::openat(where.folder, where.name.c_str(), folderFlags));
  // Not opened for want of descriptors or memory, it was made all the same: it goes again, and
  // the run fails as when it cannot be made, not as if someone had taken its place.
  if (const int error = errno; made.get() < 0 && error != ELOOP && error != ENOTDIR && error != ENOENT) {
    struct stat there {};
    if (::fstatat(where.folder, where.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(there.st_mode) &&
        there.st_uid == ::geteuid()) {
      (void)::unlinkat(where.folder, where.name.c_str(), AT_REMOVEDIR);
    }
    return error;
  }
  struct stat status {};
  struct stat holder {};
  if (made.get() < 0 || ::fstat(made.get(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != ::geteuid() || ::fstat(where.folder, &holder) != 0) {
    struct stat there {};
    const bool found = ::fstatat(where.folder, where.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
    refuseReplacedFolder(where.folderPath, where.name, found ? &there : nullptr, named, use_);
  }
  made_folders::record(this, holder, where.name, status);
  madeAny_ = true;
  std::string key(keyOf(path));
  std::string reached = where.path();
  // One inside a pinned folder is reached through that one.
  const bool inPinned = std::any_of(pinned_.begin(), pinned_.end(), [&key](const auto& pinned) {
    return key.starts_with(pinned.first) && key.size() > pinned.first.size() && key[pinned.first.size()] == '/';
  });
  if (!pins || inPinned) {
    hold(std::move(key), made.release(), std::move(reached));
    return 0;
  }
  // The folder that holds it, so that it is removed from there whatever was renamed on the way.
  Descriptor parent(::fcntl(where.folder, F_DUPFD_CLOEXEC, 0));
  if (parent.get() < 0) return errno;
  pinned_.insert_or_assign(std::move(key), Pinned{Held{made.release(), std::move(reached)}, parent.release(),
                                                  where.name, status.st_dev, status.st_ino});
  return 0;
}

// What it holds is removed through its descriptor (tree_removal.h); the folder itself only
// while its name still leads to it.
bool FolderHandles::removePinned(const std::string& path) noexcept {
  const auto found = pinned_.find(keyOf(path));
  if (found == pinned_.end()) return false;
  Pinned& pinned = found->second;
  // The walk down the staging opens a folder at each level: the folders held for the writes
  // go first, lest a run that failed for want of descriptors leave its staging behind.
  clear();
  removeTreeBelow(pinned.held.fd);
  struct stat there {};
  if (::fstatat(pinned.parent, pinned.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(there.st_mode) &&
      there.st_dev == pinned.device && there.st_ino == pinned.inode) {
    (void)::unlinkat(pinned.parent, pinned.name.c_str(), AT_REMOVEDIR);
  }
  struct stat holder {};
  if (::fstat(pinned.parent, &holder) == 0) made_folders::forget(holder, pinned.name);
  ::close(pinned.held.fd);
  ::close(pinned.parent);
  pinned_.erase(found);
  return true;
}

void refuseOthersLinksInSharedFolders(const std::string& path) { FolderHandles().place(path, true); }

}  // namespace zarvane
