#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/src/file_system.h"
#include "foundation/src/interrupt_cleanup.h"
#include "openapi_generator/src/generated_files.h"

namespace zarvane::openapi_generator {

// Stages what the plugins write during a run and moves it into place only when every plugin
// has finished, so that a failed run leaves the output as it was. Each file goes to disk as
// soon as it is written, into a hidden staging folder in the nearest folder that already
// exists on the way to its output root (the root itself when it exists), so that the run
// holds no output in memory and the final moves are renames within one file system, recorded
// in a journal first (staged_moves.h); a file that holds its text already is left as it is,
// staged and moved not at all. Every path must lie under one of the output roots: a
// document's names can never place a file elsewhere, and a root reached through another user's
// link in a shared folder is refused before anything is done there, and again at the commit, when
// the target finds every place anew through folders it holds open (shared_folder_links.h), so
// that such a link put there meanwhile is refused as well. While a staging folder exists, SIGINT,
// SIGTERM and SIGHUP stop the run at its next write or at the next step of the long work
// between writes (Interrupted) and end the process only once the staging is removed (after
// the moves, once they began). So that this takes moments, the moves free no disk space: the
// files they replace or remove are set aside in the staging folder, whose removal frees them
// all at once (tree_removal.h). A staging folder is the run's own, made anew, no one else
// allowed in. What runs of this user for these roots that were killed outright left at the
// roots or in a folder on the way to them (their moves finished, then their staging folders
// and temporary files removed) is cleared when the staging is constructed; a staging folder
// no such run could have left is left as it is and named on standard error (run_leftovers.h). Errors name the output paths,
// never the staging folder.
// In each output folder on the disk the commit keeps a record of the files the run wrote
// there (generated_files.h), read whole or not at all; a file the previous record lists and
// this run does not write is removed with the moves when it still holds the text recorded,
// kept, named among keptFiles, when it was changed since, and kept and recorded again, also
// named, when its folder may not be changed. Files no record lists are never touched. A file
// the previous record lists that was changed since holds the user's work: when this run
// writes the text recorded for it, the run has nothing new for it and leaves it as it is
// (kept and recorded again); when it writes another, the commit refuses to replace it, and so
// moves nothing, unless told to (overwriteChangedFiles), which replaces both kinds. A file left
// as it is keeps the files it imports (imported_files.h) that the run would remove, recorded
// again when it is.
class StagedOutput : public FileSystem {
 public:
  // A file the run reads, which it must never write over by any name.
  struct ReadFile {
    std::string path;
    // What it is to the run ("input", "configuration", "translation").
    std::string_view kind;
  };

  StagedOutput(std::unique_ptr<FileSystem> target, std::vector<std::string> roots,
               const std::vector<ReadFile>& readFiles = {});
  ~StagedOutput() override;
  StagedOutput(const StagedOutput&) = delete;
  StagedOutput& operator=(const StagedOutput&) = delete;

  bool exists(const std::string& path) const override;
  // A staged file reads as written; anything else is read from the target.
  std::string read(const std::string& path) const override;
  std::vector<std::string> mkdirp(const std::string& path) override;
  // The run's folders are made at commit only, and taken away by it alone.
  void removeEmptyFolder(const std::string& /*path*/) noexcept override {}
  void write(const std::string& path, std::string_view content) override;
  // The pieces go to the staged file through the target's writer.
  std::unique_ptr<FileWriter> openWriter(const std::string& path) override;
  // Staged files only; the run never moves the target's own.
  void rename(const std::string& from, const std::string& to) override;
  void removeAll(const std::string& path) noexcept override;

  // Lets the commit replace the files an earlier run wrote that were changed since.
  void overwriteChangedFiles() { overwritesChangedFiles_ = true; }

  // Refuses a run that would write over one of its read files (naming the file written and
  // the file read), or over files an earlier run wrote that were changed since (naming each),
  // or into a folder it may not change, before anything is moved. Then moves every staged
  // folder whose place does not exist as one; then creates the other directories and moves
  // the other files into place in path order (a file that exists is replaced keeping its
  // permissions and owner; a link is replaced itself, but for a root the user named, which is
  // followed). A move that fails has the moves before it undone; one it cannot undo stays,
  // and the error says how many files were written. The directories it made are removed
  // again when it fails, the deepest first and only while they hold nothing.
  void commit();
  // Removes whatever is still staged (all of it unless committed), then hands the target back.
  std::unique_ptr<FileSystem> releaseTarget();
  // A file the commit leaves as it is although the run would replace or remove it.
  struct KeptFile {
    enum class Reason {
      // An earlier run wrote it, this one does not, and it was changed since.
      NotWritten,
      // An earlier run wrote it, this one does not, and its folder may not be changed: it stays
      // recorded, so that a run that may removes it.
      Unremovable,
      // Changed since an earlier run wrote it, and this run writes the text that one did.
      NothingNew,
      // An earlier run wrote it and this one does not, but a kept file imports it: it stays
      // recorded when that file does.
      Imported,
    };
    std::string path;
    Reason reason;
    // The kept file that imports it, for Imported.
    std::string importer;
    // Why its folder may not be changed (an errno), for Unremovable.
    int error = 0;
  };
  // After the commit: the files kept, those of each output folder in the order found.
  const std::vector<KeptFile>& keptFiles() const { return keptFiles_; }

 private:
  struct Root {
    std::string path;
    // The staging folder, chosen by the first file written; its files lie in stagedFiles as
    // they will below stagingBase, beside the journal and the files the moves set aside.
    std::string staging;
    std::string stagedFiles;
    std::string stagingBase;
  };

  std::string placeOf(const Root& root) const;
  // The root path lies under, or none.
  const Root* findRoot(const std::string& path) const;
  // The same, raising the error of a path outside the output when there is none.
  Root& rootOf(const std::string& path);
  // Stages the record of each output folder's files and returns the removals it calls for.
  std::vector<StagedMove> recordGeneratedFiles();
  // The files of root that previous lists and written does not, that still hold the text
  // recorded (paths below root); those changed since go to keptFiles_, and so do those in a
  // folder the run may not change, which are added to written instead.
  std::vector<std::string> staleFiles(const std::string& root, const GeneratedFiles& previous,
                                      GeneratedFiles& written);
  // Adds to changedFiles_ the files of root this run replaces that previous lists and that
  // were changed since; those it writes the recorded text for are left in place and kept.
  void findChangedFiles(const std::string& root, const GeneratedFiles& previous);
  // Takes from stale, into keptFiles_, the files that the kept files of root from keptFiles_'s
  // entry firstKept on import, and those these import in turn; those that a file written
  // (recorded again) imports are added to written, with the hashes previous gives them.
  void keepImportedFiles(const std::string& root, std::size_t firstKept, const GeneratedFiles& previous,
                         GeneratedFiles& written, std::vector<std::string>& stale);
  // The removals the stale files of root call for, files first, then the folders they leave
  // empty, the deepest first.
  static void addRemovals(const std::string& root, const std::vector<std::string>& stale,
                          std::vector<StagedMove>& removals);
  void refuseOverwritingChangedFiles() const;

  std::string stagedPath(Root& root, const std::string& path);
  // Makes folder, the staging folder or one inside it, no one else allowed in, and returns
  // true; false when something is there already. Its failure names output, which it was made for.
  bool makeOwnFolder(const std::string& folder, const std::string& staging, const std::string& output);
  void refuseStagingPaths(const std::string& path) const;
  void discardStaging() noexcept;
  void throwIfInterrupted() const;
  void refuseLinksLeavingTheRoots() const;
  // Raises the error that names path and the read file it is, if it is one.
  void refuseWritingOver(const std::string& path) const;
  // The read file that path is, by any name, or none.
  const ReadFile* readFileAt(const std::string& path) const;
  void refuseWritingReadFiles() const;
  std::string leavingLinkMessage(const std::string& root, const std::string& resolvedRoot,
                                 const std::string& path) const;
  static std::string resolvedBelow(const std::string& root, const std::string& resolvedRoot, const std::string& path);
  // The first folder or file on the way from root to path that is a link, or "".
  std::string firstLinkOnTheWay(const std::string& root, const std::string& resolvedRoot,
                                const std::string& path) const;
  // The moves of the staged folders whose place does not exist yet, with how many files each takes.
  void addNewFolderMoves(std::vector<StagedMove>& moves, std::vector<std::size_t>& filesMoved);
  // Undoes the first done of moves, those setAside marks having set aside what they took away;
  // returns how many of their files (filesMoved) stay, as they could not be put back.
  std::size_t undoMoves(const std::vector<StagedMove>& moves, std::size_t done, const std::vector<char>& setAside,
                        const std::vector<std::size_t>& filesMoved) noexcept;
  // Gives each move that may take a file away a path in its staging folder to set it aside at.
  void addSetAsidePaths(std::vector<StagedMove>& moves);
  // Finishes and removes what runs of this user for these roots left in folder when they were
  // killed, and names on standard error what it leaves as it is (someone else's).
  void settleLeftovers(const std::string& folder);
  // path, or the nearest folder above it that exists ("" for the working folder).
  std::string nearestExistingFolder(std::string path) const;
  // Turns the staged paths in an error's message into the output paths they stand for.
  std::function<std::string(std::string_view)> outputPaths() const;

  std::unique_ptr<FileSystem> target_;
  std::vector<Root> roots_;
  // The read files that exist, with their identities on the target.
  std::vector<std::pair<FileIdentity, ReadFile>> readFiles_;
  // Final path to staged path.
  std::map<std::string, std::string, std::less<>> files_;
  // Final paths whose file held the text written for it already: nothing is staged or moved.
  std::set<std::string, std::less<>> inPlace_;
  // Final path to the hash of the text written there, for every file of the run.
  GeneratedFiles hashes_;
  // The final paths of the records of the files written.
  std::set<std::string, std::less<>> records_;
  std::vector<KeptFile> keptFiles_;
  // The files this run would replace although they were changed since an earlier run wrote them.
  std::vector<std::string> changedFiles_;
  bool overwritesChangedFiles_ = false;
  std::set<std::string, std::less<>> stagingFolders_;
  std::set<std::string, std::less<>> madeDirectories_;
  // The folders the commit made at the roots for the files to move there, each after the
  // folder holding it.
  std::vector<std::string> madeOutputFolders_;
  // Made with the first staging folder, ended when the last is removed.
  std::optional<InterruptsDeferred> interrupts_;
};

}  // namespace zarvane::openapi_generator
