/*
 * Holds files and folders in two sorted containers keyed by the path exactly as spelled, without
 * normalising it. A tree is the entry itself plus the run of keys that start with its path and a
 * slash, which lower_bound finds; renaming and removing rest on that order. Writing a file neither
 * needs nor records its folder.
 */
#include "foundation/src/memory_file_system.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace zarvane {

std::unique_ptr<FileSystem> memoryFileSystem() { return std::make_unique<MemoryFileSystem>(); }

bool MemoryFileSystem::exists(const std::string& path) const {
  return directories_.contains(path) || files_.contains(path);
}

// A missing file reads as empty text; only exists tells it from an empty file.
std::string MemoryFileSystem::read(const std::string& path) const {
  const auto found = files_.find(path);
  return found == files_.end() ? std::string() : found->second;
}

// Records the immediate parent alone: "a/b/c.txt" adds "a/b" but not "a". The result is empty when
// there is no parent or it was already recorded.
std::vector<std::string> MemoryFileSystem::mkdirp(const std::string& path) {
  auto directory = std::filesystem::path(path).parent_path().string();
  if (directory.empty() || !directories_.insert(directory).second) return {};
  return {std::move(directory)};
}

void MemoryFileSystem::write(const std::string& path, std::string_view content) {
  files_.insert_or_assign(path, std::string(content));
}

void MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  if (const auto found = files_.find(from); found != files_.end()) {
    // Taken out before the erase destroys it; renaming a file to its own name therefore keeps its
    // contents.
    std::string content = std::move(found->second);
    files_.erase(found);
    files_.insert_or_assign(to, std::move(content));
    return;
  }
  // A folder moves with everything below it.
  const std::string below = from + '/';
  // From "out" to "dist", "out/a.txt" becomes "dist/a.txt", while "output" stays because the
  // prefix ends in a slash.
  const auto moved = [&](const std::string& path) {
    return path == from || path.starts_with(below) ? to + path.substr(from.size()) : path;
  };
  const auto firstFile = files_.lower_bound(below);
  const bool hasFiles = firstFile != files_.end() && firstFile->first.starts_with(below);
  // Thrown before any content is moved out, so a failed rename changes nothing.
  if (!hasFiles && !directories_.contains(from)) throw std::runtime_error("File does not exist: " + from);
  std::map<std::string, std::string, std::less<>> files;
  for (auto& [path, content] : files_) files.emplace(moved(path), std::move(content));
  std::set<std::string, std::less<>> directories;
  for (const std::string& path : directories_) directories.insert(moved(path));
  files_ = std::move(files);
  directories_ = std::move(directories);
}

namespace {

const std::string& keyOf(const std::string& entry) { return entry; }
const std::string& keyOf(const std::pair<const std::string, std::string>& entry) { return entry.first; }

// Erases the entry path and every entry below it.
template <typename Sorted>
void eraseTree(Sorted& entries, const std::string& path) {
  // Erased apart from the range below, since names such as "out.txt" sort between "out" and
  // "out/".
  entries.erase(path);
  const std::string below = path + '/';
  auto first = entries.lower_bound(below);
  auto last = first;
  while (last != entries.end() && keyOf(*last).starts_with(below)) ++last;
  entries.erase(first, last);
}

}  // namespace

void MemoryFileSystem::removeAll(const std::string& path) noexcept {
  eraseTree(directories_, path);
  eraseTree(files_, path);
}

void MemoryFileSystem::removeEmptyFolder(const std::string& path) noexcept {
  const std::string below = path + '/';
  const auto holds = [&below](const auto& entries) {
    const auto next = entries.lower_bound(below);
    return next != entries.end() && keyOf(*next).starts_with(below);
  };
  // A folder with anything below it stays, and an unknown path is ignored.
  if (!holds(directories_) && !holds(files_)) directories_.erase(path);
}

std::set<std::string> MemoryFileSystem::directories() const { return {directories_.begin(), directories_.end()}; }

std::set<std::string> MemoryFileSystem::files() const {
  std::set<std::string> paths;
  // Keys arrive in ascending order, so the end is the right hint for each insertion.
  for (const auto& entry : files_) paths.insert(paths.end(), entry.first);
  return paths;
}

void MemoryFileSystem::dump() const {
  std::cout << "MemoryFileSystem:\nDirectories:\n";
  for (const auto& directory : directories_) std::cout << "  " << directory << "\n";
  std::cout << "Files:\n";
  for (const auto& file : files()) std::cout << "  " << file << "\n";
}

}  // namespace zarvane
