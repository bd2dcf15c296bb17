#include "foundation/src/local_file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "foundation/src/atomic_file.h"
#include "foundation/src/followed_link.h"
#include "foundation/src/run_leftovers.h"
#include "foundation/src/shared_folder_links.h"
#include "foundation/src/tree_removal.h"

namespace zarvane {

std::unique_ptr<FileSystem> localFileSystem() { return std::make_unique<LocalFileSystem>(); }

bool LocalFileSystem::exists(const std::string& path) const { return std::filesystem::exists(path); }

std::string LocalFileSystem::read(const std::string& path) const {
  std::string content;
  std::error_code unknownSize;
  if (const auto size = std::filesystem::file_size(path, unknownSize); !unknownSize) content.reserve(size);
  readInPieces(path, [&content](std::string_view piece) { content.append(piece); });
  return content;
}

void LocalFileSystem::readInPieces(const std::string& path,
                                   const std::function<void(std::string_view)>& piece) const {
  if (!std::filesystem::is_regular_file(path)) throw std::runtime_error("File does not exist: " + path);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Failed to open file for reading: " + path);
  char buffer[1 << 14];
  while (in.read(buffer, sizeof buffer), in.gcount() > 0) {
    piece(std::string_view(buffer, static_cast<std::size_t>(in.gcount())));
  }
  // A read error must not pass for a shorter file.
  if (in.bad()) throw std::runtime_error("Failed to read file: " + path);
}

namespace {

bool isFolder(const std::filesystem::path& path) {
  std::error_code unknown;
  return std::filesystem::is_directory(path, unknown);
}

// Whether the folder was made: false when one is there already, made meanwhile by someone else.
// A folder that cannot be made is named as a file that cannot be written is; a link in its
// place, which leads to no folder, with where it leads.
bool makeFolder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), 0777) == 0) return true;
  const int error = errno;
  if (error == EEXIST && isFolder(folder)) return false;
  throw std::runtime_error("Failed to create folder: " + pathAndWhereItLeads(folder, followedLink(folder)) + " (" +
                           std::strerror(error) + ")");
}

}  // namespace

// Made one by one from the outermost missing, so that a folder made meanwhile by someone else
// is not counted among this call's. One whose state cannot be read counts as missing: making
// it tells why.
std::vector<std::string> LocalFileSystem::mkdirp(const std::string& path) {
  std::vector<std::filesystem::path> missing;
  for (auto folder = std::filesystem::path(path).parent_path();
       !folder.empty() && !isFolder(folder) && (missing.empty() || folder != missing.back());
       folder = folder.parent_path()) {
    missing.push_back(folder);
  }
  std::vector<std::string> made;
  try {
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
      if (makeFolder(*folder)) made.push_back(folder->string());
    }
  } catch (...) {
    // The caller takes away only the folders it is told of: those made here go again now.
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) removeEmptyFolder(*folder);
    throw;
  }
  return made;
}

void LocalFileSystem::removeEmptyFolder(const std::string& path) noexcept { (void)::rmdir(path.c_str()); }

void LocalFileSystem::write(const std::string& path, std::string_view content) { replaceFileContents(path, content); }

void LocalFileSystem::writeFresh(const std::string& path, std::string_view content) { writeNewFile(path, content); }

namespace {

class ReplacingWriter : public FileWriter {
 public:
  explicit ReplacingWriter(const std::string& path) : replacement_(path) {}
  void write(std::string_view piece) override { replacement_.write(piece); }
  void commit() override { replacement_.commit(); }

 private:
  FileReplacement replacement_;
};

}  // namespace

std::unique_ptr<FileWriter> LocalFileSystem::openWriter(const std::string& path) {
  return std::make_unique<ReplacingWriter>(path);
}

void LocalFileSystem::rename(const std::string& from, const std::string& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  if (error) throw std::runtime_error("Failed to write file: " + to + " (" + error.message() + ")");
}

// The walk may run out of memory (a run that ends for want of it clears up too): what stays is
// cleared by the next run that writes there.
void LocalFileSystem::removeAll(const std::string& path) noexcept { removeTree(path); }

std::string LocalFileSystem::resolved(const std::string& path) const {
  std::error_code error;
  const std::filesystem::path followed = std::filesystem::weakly_canonical(path.empty() ? "." : path, error);
  return error ? path : followed.string();
}

void LocalFileSystem::refuseOthersLinksInSharedFolders(const std::string& path) const {
  zarvane::refuseOthersLinksInSharedFolders(path);
}

bool LocalFileSystem::isLink(const std::string& path) const {
  std::error_code ignored;
  return std::filesystem::is_symlink(path, ignored);
}

std::optional<FileIdentity> LocalFileSystem::identity(const std::string& path) const { return fileIdentity(path); }

bool LocalFileSystem::holds(const std::string& path, std::string_view text) const { return holdsText(path, text); }

std::vector<std::string> LocalFileSystem::removeLeftoversOfEndedRuns(const std::string& folder,
                                                                     const std::vector<std::string>& outputs) noexcept {
  return removeLeftoversOfEndedRunsOnce(folder, outputs);
}

bool LocalFileSystem::makePrivateFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) == 0) return true;
  if (errno == EEXIST) return false;
  throw std::runtime_error("Failed to write file: " + path + " (" + std::strerror(errno) + ")");
}

int LocalFileSystem::placeError(const std::string& path) const { return zarvane::placeError(path); }

void LocalFileSystem::prepareMoves(std::vector<StagedMove>& moves) { prepareStagedMoves(moves); }

void LocalFileSystem::recordMoves(const std::string& staging, const std::vector<StagedMove>& moves) {
  recordStagedMoves(staging, moves);
}

void LocalFileSystem::syncMoves(const std::vector<StagedMove>& moves) noexcept { syncMoveDestinations(moves); }

bool LocalFileSystem::setAside(const StagedMove& move) noexcept { return setAsideTakenFile(move); }

}  // namespace zarvane
