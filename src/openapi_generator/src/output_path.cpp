/*
 * Works out, joins and compares output paths as text, so that names taken from a document cannot
 * climb out of the output root. isSafeRelativePath holds the rule for the part below a root, and
 * both joinOutputPath and isUnderOutputRoot rest on it. Only reachedOutputRoot looks at the disk;
 * the others don't see links, which a caller has to resolve first.
 */
#include "openapi_generator/src/output_path.h"

#include <filesystem>

#include <sys/stat.h>

#include <stdexcept>
#include <vector>

#include "foundation/src/literals.h"

namespace zarvane::openapi_generator {
namespace {

std::string_view withoutTrailingSlash(std::string_view root) {
  while (root.size() > 1 && root.back() == '/') root.remove_suffix(1);
  return root;
}

}  // namespace

// Goes segment by segment; a trailing slash leaves an empty last segment, so "a/" is refused as
// "a//b" is.
bool isSafeRelativePath(std::string_view relative) {
  if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = relative.find('/', start);
    const std::string_view segment = relative.substr(start, end == std::string_view::npos ? end : end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::string outsideOutputMessage(std::string_view path) {
  return "Refusing to write outside the output folder: " + toJsonLiteral(path);
}

std::string outputRoot(std::string_view given) {
  std::string root;
  root.reserve(given.size());
  for (const char character : given) {
    if (character != '/' || root.empty() || root.back() != '/') root += character;
  }
  // Returned before a slash is added, which would turn the empty root into "/".
  if (root.empty()) return root;
  // A "." segment after the first names the folder it stands in: "out/./src/." is "out/src".
  if (root.back() != '/') root += '/';
  // The slash added above lets a final "." match as well. Each erase keeps the first slash and
  // searches again from it, so "/././" shrinks fully: "out/./src/./" becomes "out/src/./", then
  // "out/src/".
  for (std::size_t at = root.find("/./"); at != std::string::npos; at = root.find("/./", at)) root.erase(at + 1, 2);
  if (root.size() > 1) root.pop_back();
  return root;
}

// firstMissing is the index in kept of the first segment not found on disk. For "new/../out"
// without "new" it is 0; the ".." pops "new", and "out" is left.
std::string reachedOutputRoot(const std::string& root) {
  if (root.empty()) return root;
  std::vector<std::string_view> kept;
  std::size_t firstMissing = std::string::npos;
  const auto spelt = [&kept] {
    std::string path;
    for (std::size_t index = 0; index < kept.size(); ++index) {
      if (index > 0) path += '/';
      path += kept[index];
    }
    return path;
  };
  for (std::string_view rest = root;;) {
    const std::size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    // A ".." after an existing folder stays as spelt: that folder may be a link, whose parent is
    // elsewhere.
    if (segment == ".." && firstMissing != std::string::npos && kept.size() > firstMissing) {
      kept.pop_back();
      // The last missing folder is gone again, so later segments are looked up on disk once more.
      if (kept.size() == firstMissing) firstMissing = std::string::npos;
    } else {
      kept.push_back(segment);
      struct stat entry {};
      // lstat counts a dangling link as present. The empty segment before a leading slash is not
      // looked up, as an empty path would fail and pass for missing.
      if (firstMissing == std::string::npos && !segment.empty() && ::lstat(spelt().c_str(), &entry) != 0) {
        firstMissing = kept.size() - 1;
      }
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  const std::string reached = spelt();
  return reached.empty() ? "." : reached;
}

std::string joinOutputPath(std::string_view root, std::string_view relative) {
  if (!isSafeRelativePath(relative)) throw std::runtime_error(outsideOutputMessage(relative));
  root = withoutTrailingSlash(root);
  if (root.empty()) return std::string(relative);
  std::string path(root);
  if (path.back() != '/') path += '/';
  path += relative;
  return path;
}

bool isUnderOutputRoot(std::string_view root, std::string_view path) {
  root = withoutTrailingSlash(root);
  if (root.empty()) return isSafeRelativePath(path);
  if (path == root) return true;
  if (!path.starts_with(root)) return false;
  path.remove_prefix(root.size());
  // Needs a slash right after the root, so "output/x" is not under "out"; the root "/" has already
  // consumed its own.
  if (root.back() != '/') {
    if (path.empty() || path.front() != '/') return false;
    path.remove_prefix(1);
  }
  return isSafeRelativePath(path);
}

// The parent of "/" is "/" itself, so a loop climbing with this needs its own stop.
std::string parentOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

std::string joined(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  return folder.back() == '/' ? folder + std::string(name) : folder + '/' + std::string(name);
}

// The caller must make sure base begins path, as nothing here checks it. The result views path's
// own characters and must not outlive them.
std::string_view below(const std::string& base, std::string_view path) {
  path.remove_prefix(base.size());
  while (path.starts_with('/')) path.remove_prefix(1);
  return path;
}

}  // namespace zarvane::openapi_generator
