#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/same_file.h"
#include "foundation/src/staged_moves.h"

namespace zarvane {

// A file's text handed over piece by piece as it is made, so that it is never held whole.
// Nothing reads the file before commit; a writer destroyed uncommitted (an error while
// the text was made) leaves the path as it was.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  virtual void write(std::string_view piece) = 0;
  virtual void commit() = 0;
};

// The store through which generated files are written. Paths are plain strings
// with "/" as separator, absolute or relative to the working directory.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool exists(const std::string& path) const = 0;
  virtual std::string read(const std::string& path) const = 0;
  // Hands the text of the file at path to piece a block at a time, so that a large file is
  // never held whole; raises as read does. This default reads it whole.
  virtual void readInPieces(const std::string& path, const std::function<void(std::string_view)>& piece) const {
    piece(read(path));
  }
  // Makes sure the directory that will hold the file at path exists. Returns the folders it
  // made, the outermost first, so that a caller may take them away again.
  virtual std::vector<std::string> mkdirp(const std::string& path) = 0;
  // Removes the folder at path if it holds nothing. It never raises, as removeAll.
  virtual void removeEmptyFolder(const std::string& path) noexcept = 0;
  // Stores content as the file at path, replacing an existing one.
  virtual void write(const std::string& path, std::string_view content) = 0;
  // Stores content as a new file that nothing reads before it is complete, such as one in a
  // folder of the run's own: without the temporary file and rename that write makes.
  virtual void writeFresh(const std::string& path, std::string_view content) { write(path, content); }
  // A writer for the file at path, replacing an existing one at commit. This default
  // gathers the pieces and writes them whole at commit.
  virtual std::unique_ptr<FileWriter> openWriter(const std::string& path);
  // Moves the file at from to the path to, replacing a file there; the directory that will
  // hold it must exist.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // Removes the file or the directory tree at path, if any. It never raises: it clears
  // away what an unfinished run left, and a failure then must not hide the run's own.
  virtual void removeAll(const std::string& path) noexcept = 0;
  // The path with every symbolic link on it followed, as far as it exists; the path itself
  // where there are no links.
  virtual std::string resolved(const std::string& path) const { return path; }
  // Refuses an output path that reaching would follow another user's link in a shared folder
  // (see shared_folder_links.h); a store off the disk holds no links.
  virtual void refuseOthersLinksInSharedFolders(const std::string& /*path*/) const {}
  // Whether path is itself a symbolic link (not one on the way to it).
  virtual bool isLink(const std::string& /*path*/) const { return false; }
  // The identity of the file on the disk that path leads to, links followed, so that a run
  // can tell the files it reads among those it writes; none where path leads nowhere, and
  // always none for a store off the disk, which holds none of the files a run reads.
  virtual std::optional<FileIdentity> identity(const std::string& /*path*/) const { return std::nullopt; }
  // Whether path is a file (not a link, a device or a folder) that may be written and holds
  // text already, so that a writer has nothing to put there. A store may always say no.
  virtual bool holds(const std::string& /*path*/, std::string_view /*text*/) const { return false; }
  // Removes from the folder what runs of this user that were killed left there (temporary
  // files, and the staging folders of runs that wrote outputs, their moves finished; see
  // run_leftovers.h), before a run for outputs stages there itself. Returns a line naming each
  // staging folder left as it is, and why. Never raises, as removeAll.
  virtual std::vector<std::string> removeLeftoversOfEndedRuns(const std::string& /*folder*/,
                                                              const std::vector<std::string>& /*outputs*/) noexcept {
    return {};
  }
  // Makes the folder at path for the run alone, no one else allowed in, and returns true; or
  // returns false when something is there already (it is not the run's to use).
  virtual bool makePrivateFolder(const std::string& path);
  // 0 when the run may put a file at path or take away the one there, as far as the store can
  // tell; else the errno that doing so would fail with (see placeError in staged_moves.h).
  virtual int placeError(const std::string& /*path*/) const { return 0; }
  // The three steps around moving staged files into place with rename (see staged_moves.h):
  // readying them, recording the moves out of one staging folder in its journal, and putting
  // the renames on disk. A store without a disk has nothing to do in any of them.
  virtual void prepareMoves(std::vector<StagedMove>& /*moves*/) {}
  virtual void recordMoves(const std::string& /*staging*/, const std::vector<StagedMove>& /*moves*/) {}
  virtual void syncMoves(const std::vector<StagedMove>& /*moves*/) noexcept {}
  // Sets aside the file a move takes away (see setAsideTakenFile), returning whether it did;
  // a store without a disk frees nothing slowly and never does.
  virtual bool setAside(const StagedMove& /*move*/) noexcept { return false; }
};

std::unique_ptr<FileSystem> localFileSystem();
std::unique_ptr<FileSystem> memoryFileSystem();

}  // namespace zarvane
