#include "foundation/src/shared_folder_links.h"

#include "foundation/src/followed_link.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace zarvane {
namespace {

struct OthersLink {
  std::string link;
  std::string folder;
  uid_t owner;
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

std::string inFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + '/' + name;
}

// Walks path as the kernel does, link by link; stops where it leads to nothing yet (what a
// run would make there holds no link).
std::optional<OthersLink> othersLinkOnTheWay(const std::string& path) {
  const uid_t user = ::geteuid();
  std::string reached = path.starts_with('/') ? "/" : "";
  std::deque<std::string> rest = segmentsOf(path);
  for (int followed = 0; !rest.empty();) {
    const std::string name = std::move(rest.front());
    rest.pop_front();
    if (name == "..") {
      reached = parentFolder(reached);
      continue;
    }
    std::string next = inFolder(reached, name);
    struct stat entry {};
    if (::lstat(next.c_str(), &entry) != 0) return std::nullopt;
    if (!S_ISLNK(entry.st_mode)) {
      reached = std::move(next);
      continue;
    }
    const std::string folder = reached.empty() ? "." : reached;
    struct stat holder {};
    if (::stat(folder.c_str(), &holder) == 0 && (holder.st_mode & S_ISVTX) != 0 && (holder.st_mode & S_IWOTH) != 0 &&
        entry.st_uid != user && entry.st_uid != holder.st_uid) {
      return OthersLink{std::move(next), folder, entry.st_uid};
    }
    if (++followed > mostLinksFollowed) return std::nullopt;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(next.c_str(), target.data(), target.size());
    if (length < 0) return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    std::deque<std::string> leadsTo = segmentsOf(target);
    rest.insert(rest.begin(), leadsTo.begin(), leadsTo.end());
    if (target.starts_with('/')) reached = "/";
  }
  return std::nullopt;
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

}  // namespace

void refuseOthersLinksInSharedFolders(const std::string& path) {
  const std::optional<OthersLink> link = othersLinkOnTheWay(path);
  if (!link) return;
  throw std::runtime_error("Refusing to write " + path + ": " + link->link + " is a link of user " +
                           userName(link->owner) + " in the shared folder " + link->folder +
                           " (sticky and writable by all), where only your own links and the folder owner's are "
                           "followed");
}

}  // namespace zarvane
