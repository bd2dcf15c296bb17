#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/shared_folder_links.h"

namespace zarvane {

// A run stages its files in a folder of its own and then moves them into place. So that a
// kill during the moves cannot leave a mix of two versions, the moves are recorded in a
// journal in the staging folder before the first: from then on the new version counts, and
// whoever finds the staging folder of a run that has ended finishes the moves (a rename done
// twice is not done again). A kill before the journal leaves the old version; removing the
// staging folder is then all there is to do.
struct StagedMove {
  // What the move does: most put a staged file or folder in its place; the others take away a
  // file that an earlier run wrote and this one does not, or a folder that this left empty.
  enum class Kind : char { Place, RemoveFile, RemoveEmptyFolder };

  std::string from;  // a staged file or a new folder, inside the staging folder; empty for a removal
  std::string to;    // its place
  Kind kind = Kind::Place;
  // Set by the caller for a place the user named (an output that is one file): a link there
  // is followed, and the file it leads to replaced, or made where it leads when there is none
  // yet. Any other link is replaced itself, so that a run never writes through one (onto
  // another file of its own, or the user's).
  bool followsLink = false;
  // Set by prepareStagedMoves for a device or a pipe: it is written into, not replaced.
  bool inPlace = false;
  // Set by prepareStagedMoves for a file that already holds the staged text: it stays as it
  // is, which also spares its modification time (a regeneration changes few files).
  bool unchanged = false;
  // A free path in the staging folder where the file that the move replaces or removes is set
  // aside first (setAsideTakenFile), or empty. prepareStagedMoves empties it where the move
  // takes no file away.
  std::string setAside = {};
};

// Whether path is a file (not a link, a device or a folder) that may be written and holds
// text already: staging a copy of it would only have it compared and removed again.
bool holdsText(const std::string& path, std::string_view text);

// 0 when this process may put an entry at path, or take away the one there: the folder that
// holds it (or, where that does not exist yet, the nearest folder on the way to it, in which
// the others would be made) may be written, its sticky bit allowing; else the errno that
// doing so would fail with.
int placeError(const std::string& path);

// Readies the moves before the journal, so that they cannot fail halfway for a reason known
// now: each place is found anew through folders (shared_folder_links.h), so that another
// user's link in a shared folder met on the way, or at the place itself, is refused now as
// at the start of a run; it must be one its folder lets the process put a file at (placeError); a
// final path that is a link followed (followsLink) becomes the file it leads to, whose folder
// must exist when the file does not yet; a file to be
// replaced must be writable and not a folder, and gives its permission bits and owner to the
// staged file unless it holds the same text already.
// When any file is replaced, the staged files are put on disk, all together with one sync of
// their file system, so that a crash after the moves cannot leave an empty file where a
// complete older one stood. Raises
// std::runtime_error naming the final path, as a write to it would, and Interrupted for a
// signal that came meanwhile (throwIfInterrupted), between one file and the next.
void prepareStagedMoves(std::vector<StagedMove>& moves, FolderHandles& folders);
void prepareStagedMoves(std::vector<StagedMove>& moves);

// Sets aside the file that move takes away, as move.setAside: a file to be removed is moved
// there, one to be replaced is given that second name (or, on a file system without links,
// moved there as well: the journal puts the staged file in its place all the same), and the
// move then frees nothing, and can be undone by moving it back. So
// the space is freed when the staging folder is removed, for all its files at once
// (removeTree), and not by each move in turn: on a disk that discards what a file frees before
// the call returns, a thousand moves would take seconds, which a run stopped by a signal
// spends before it ends. Returns whether the file was set aside (a file on another file
// system, or on one without links, is not). The file is reached through folders.
bool setAsideTakenFile(const StagedMove& move, FolderHandles& folders) noexcept;
bool setAsideTakenFile(const StagedMove& move) noexcept;

// Writes the journal of the moves out of staging (those whose from lies in it) and of the
// removals, bound to that folder, and puts it on disk before it takes the name that makes it
// count.
void recordStagedMoves(const std::filesystem::path& staging, const std::vector<StagedMove>& moves);
// The same through folders.
void recordStagedMoves(const std::filesystem::path& staging, const std::vector<StagedMove>& moves,
                       FolderHandles& folders);

// Puts the renames on disk: the one folder that received moves is synced, or, when several
// did, the file system that holds them (once, rather than once a folder).
void syncMoveDestinations(const std::vector<StagedMove>& moves) noexcept;

// Finishes the moves that the journal in staging records, if it holds one, when a run of this
// user could have recorded them for outputs (the paths a run writes, as given): the journal
// belongs to this user, was written in staging itself (a copy of the folder, as a cloned
// repository carries, is not), no one else may write to it, and each of its moves goes from inside
// staging to one of outputs, to a place inside one, or to a folder on the way to one that
// holds nothing but that way, or takes away something inside one. Otherwise it moves nothing
// and returns why, naming the first move that is not such (or empty, when it could not tell:
// out of memory). Failures of the moves themselves
// are ignored: what cannot be moved stays where it is. A removal takes away only a file, or
// a folder that holds nothing.
std::optional<std::string> finishRecordedMoves(const std::filesystem::path& staging,
                                               const std::vector<std::string>& outputs) noexcept;

}  // namespace zarvane
