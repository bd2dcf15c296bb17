#include "openapi_generator/src/output_checks.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "openapi_generator/src/output_path.h"

namespace zarvane::openapi_generator {
namespace {

// The first folder or file on the way from root down to path, root left out and path
// included, for which found holds; "" when there is none.
template <class Found>
std::string firstOnTheWay(const std::string& root, const std::string& path, const Found& found) {
  for (std::size_t slash = root.size(); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    if (prefix.size() > root.size() && found(prefix)) return prefix;
  }
  return "";
}

// Where path below root would be found, root resolved, if no link were on the way below it.
std::string resolvedBelow(const std::string& root, const std::string& resolvedRoot, const std::string& path) {
  return path == root ? resolvedRoot : joined(resolvedRoot, below(root, path));
}

}  // namespace

OutputChecks::OutputChecks(const FileSystem& target, const std::vector<ReadFile>& readFiles) : target_(target) {
  for (const ReadFile& file : readFiles) {
    if (std::optional<FileIdentity> identity = target_.identity(file.path)) readFiles_.emplace_back(*identity, file);
  }
}

// Writing over a file the run reads would destroy what it was given, whichever name of the
// file the output reaches it by.
void OutputChecks::refuseWritingOver(const std::string& path) const {
  if (const ReadFile* file = readFileAt(path)) {
    throw std::runtime_error(outputIsReadFileMessage(path, file->kind, file->path));
  }
}

const OutputChecks::ReadFile* OutputChecks::readFileAt(const std::string& path) const {
  if (readFiles_.empty()) return nullptr;
  const std::optional<FileIdentity> identity = target_.identity(path);
  if (!identity) return nullptr;
  for (const auto& [readIdentity, file] : readFiles_) {
    if (readIdentity == *identity) return &file;
  }
  return nullptr;
}

// A link that stays inside a root is followed, unless it makes two of the run's paths one
// file (out/src/a -> b): the run would write one over the other.
void OutputChecks::refuseLinksLeavingTheRoots(
    const std::vector<std::string>& roots,
    const std::function<void(const std::function<void(const std::string&)>&)>& eachPath) const {
  const auto rootOf = [&roots](const std::string& path) -> const std::string* {
    const auto found = std::find_if(roots.begin(), roots.end(),
                                    [&path](const std::string& root) { return isUnderOutputRoot(root, path); });
    return found == roots.end() ? nullptr : &*found;
  };
  std::map<std::string, std::string, std::less<>> resolvedRoots;
  // Each folder written into, resolved.
  std::map<std::string, std::string, std::less<>> resolvedFolders;
  bool throughLinks = false;
  eachPath([&](const std::string& path) {
    const std::string* root = rootOf(path);
    if (!root || *root == path) return;
    auto [resolvedRoot, added] = resolvedRoots.try_emplace(*root);
    if (added) resolvedRoot->second = target_.resolved(*root);
    // Every file of a folder leads where the folder does; only the file itself may be a link,
    // resolved only then (resolving every file would read each folder's links again).
    const std::string folder = parentOf(path);
    if (auto [resolved, first] = resolvedFolders.try_emplace(folder); first) {
      resolved->second = target_.resolved(folder);
      if (!isUnderOutputRoot(resolvedRoot->second, resolved->second)) {
        throw std::runtime_error(leavingLinkMessage(*root, resolvedRoot->second, path));
      }
      throughLinks = throughLinks || resolved->second != resolvedBelow(*root, resolvedRoot->second, folder);
    }
    if (target_.isLink(path) && target_.exists(path) &&
        !isUnderOutputRoot(resolvedRoot->second, target_.resolved(path))) {
      throw std::runtime_error(leavingLinkMessage(*root, resolvedRoot->second, path));
    }
  });
  if (!throughLinks) return;
  // The file each path is, by its folder resolved: two paths that are one file are refused.
  std::map<std::string, std::string, std::less<>> files;
  eachPath([&](const std::string& path) {
    const auto folder = resolvedFolders.find(parentOf(path));
    if (folder == resolvedFolders.end()) return;
    auto [file, added] = files.try_emplace(joined(folder->second, std::filesystem::path(path).filename().string()), path);
    if (added) return;
    const std::string& root = *rootOf(path);
    const std::string& resolvedRoot = resolvedRoots.at(root);
    std::string link;
    for (const std::string* named : {&path, static_cast<const std::string*>(&file->second)}) {
      if (link.empty()) link = firstLinkOnTheWay(root, resolvedRoot, *named);
    }
    throw std::runtime_error(fmt::format("Refusing to write {} and {}: they are one file, through the link {}",
                                         file->second, path, link));
  });
}

// Names the first link on the way from the root to path that leads out of it; or, when that is
// another user's link in a shared folder put there since the commit began, raises the refusal
// that such a link meets wherever it is found.
std::string OutputChecks::leavingLinkMessage(const std::string& root, const std::string& resolvedRoot,
                                             const std::string& path) const {
  target_.refuseOthersLinksInSharedFolders(path);
  std::string link = firstOnTheWay(root, path, [&](const std::string& prefix) {
    return !isUnderOutputRoot(resolvedRoot, target_.resolved(prefix));
  });
  if (link.empty()) link = path;
  return fmt::format("Refusing to write {}: {} is a link that leads outside the output folder {}", path, link, root);
}

std::string OutputChecks::firstLinkOnTheWay(const std::string& root, const std::string& resolvedRoot,
                                            const std::string& path) const {
  return firstOnTheWay(root, path, [&](const std::string& prefix) {
    return target_.resolved(prefix) != resolvedBelow(root, resolvedRoot, prefix);
  });
}

}  // namespace zarvane::openapi_generator
