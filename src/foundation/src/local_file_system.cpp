#include "foundation/src/local_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "foundation/src/atomic_file.h"
#include "foundation/src/followed_link.h"
#include "foundation/src/made_folders.h"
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

// Made one by one from the outermost missing, each through the folder found to hold it, so that
// a link met on the way is judged when the folder is made; a folder made meanwhile by someone
// else is not counted among this call's. A folder that cannot be made is named as a file that
// cannot be written is; a link in its place, which leads to no folder, with where it leads.
std::vector<std::string> LocalFileSystem::mkdirp(const std::string& path) {
  folders_.letGoIfMany();
  FolderHandles::MadeFolders folders = folders_.makeFolders(std::filesystem::path(path).parent_path().string(), path);
  if (folders.error == 0) return std::move(folders.made);
  // The caller takes away only the folders it is told of: those made here go again now.
  for (auto folder = folders.made.rbegin(); folder != folders.made.rend(); ++folder) removeEmptyFolder(*folder);
  throw std::runtime_error("Failed to create folder: " +
                           pathAndWhereItLeads(folders.failed, followedLink(folders.failed)) + " (" +
                           std::strerror(folders.error) + ")");
}

void LocalFileSystem::removeEmptyFolder(const std::string& path) noexcept {
  try {
    const FolderHandles::Place place = folders_.place(path);
    folders_.forget(path);
    struct stat holder {};
    if (place.folder >= 0 && ::unlinkat(place.folder, place.name.c_str(), AT_REMOVEDIR) == 0 &&
        ::fstat(place.folder, &holder) == 0) {
      made_folders::forget(holder, place.name);
    }
  } catch (...) {
    // Another user's link on the way, or no memory: the folder stays.
  }
}

// Through the folder found, as the moves are (a run writes here into a device or a pipe its move
// found in a file's place): a link put at the file's name since is replaced, not followed.
void LocalFileSystem::write(const std::string& path, std::string_view content) {
  folders_.letGoIfMany();
  replaceFileContents(folders_, path, content);
}

void LocalFileSystem::writeFresh(const std::string& path, std::string_view content) {
  folders_.letGoIfMany();
  writeNewFile(folders_, path, content);
}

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

// Through the folders found for both paths: a name on the way swapped for a link since they
// were found leads nowhere. What was moved, a folder perhaps, is found anew when asked again.
void LocalFileSystem::rename(const std::string& from, const std::string& to) {
  folders_.letGoIfMany();
  const FolderHandles::Place source = folders_.place(from);
  const FolderHandles::Place target = folders_.place(to);
  int error = source.folder < 0 ? source.error : target.folder < 0 ? target.error : 0;
  if (error == 0 && ::renameat(source.folder, source.name.c_str(), target.folder, target.name.c_str()) != 0) {
    error = errno;
  }
  folders_.forget(from);
  folders_.forget(to);
  if (error == 0) return;
  // A folder moved onto a link put in its place since the moves were readied fails: when the
  // link is another user's in a shared folder, the failure is the refusal it meets.
  (void)FolderHandles().place(to, true);
  throw writeFailure(to, error);
}

// The walk may run out of memory (a run that ends for want of it clears up too): what stays is
// cleared by the next run that writes there. A file is taken away through the folder found.
void LocalFileSystem::removeAll(const std::string& path) noexcept {
  // The run's own staging folder, through what it holds: whatever was renamed on the way.
  if (folders_.removePinned(path)) return;
  try {
    folders_.forget(path);
    const FolderHandles::Place place = folders_.place(path);
    struct stat status {};
    if (place.folder >= 0 && ::fstatat(place.folder, place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISDIR(status.st_mode)) {
      (void)::unlinkat(place.folder, place.name.c_str(), 0);
      return;
    }
  } catch (...) {
    // Another user's link on the way: the tree is not reached through it either.
    return;
  }
  removeTree(path);
}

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

// Held until it is removed (removeAll), so that the run reaches its own staging, and removes
// it, whatever is renamed on the way to it meanwhile.
bool LocalFileSystem::makePrivateFolder(const std::string& path) {
  folders_.letGoIfMany();
  const int error = folders_.makeFolder(path, 0700, path, true);
  if (error == 0) return true;
  if (error == EEXIST) return false;
  throw writeFailure(path, error);
}

int LocalFileSystem::placeError(const std::string& path) const { return zarvane::placeError(path); }

// The moves find their places anew, from here until they are on disk.
void LocalFileSystem::prepareMoves(std::vector<StagedMove>& moves) {
  folders_.clear();
  prepareStagedMoves(moves, folders_);
}

void LocalFileSystem::recordMoves(const std::string& staging, const std::vector<StagedMove>& moves) {
  recordStagedMoves(staging, moves, folders_);
}

void LocalFileSystem::syncMoves(const std::vector<StagedMove>& moves) noexcept {
  syncMoveDestinations(moves);
  folders_.clear();
}

bool LocalFileSystem::setAside(const StagedMove& move) noexcept { return setAsideTakenFile(move, folders_); }

}  // namespace zarvane
