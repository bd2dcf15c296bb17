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
#include "openapi_generator/src/output_checks.h"
#include "openapi_generator/src/output_records.h"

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
// there, which decides what the moves remove and what they leave as it is (output_records.h);
// what the output must not write over or through is output_checks.h's. The staging folder is
// reached, and removed, through what the target holds, whatever is renamed on the way to it.
class StagedOutput : public FileSystem {
 public:
  using ReadFile = OutputChecks::ReadFile;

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
  void overwriteChangedFiles() { records_.overwriteChangedFiles(); }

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
  // After the commit: the files kept, those of each output folder in the order found.
  using KeptFile = OutputRecords::KeptFile;
  const std::vector<KeptFile>& keptFiles() const { return records_.keptFiles(); }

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
  std::string stagedPath(Root& root, const std::string& path);
  // Makes folder, the staging folder or one inside it, no one else allowed in, and returns
  // true; false when something is there already. Its failure names output, which it was made for.
  bool makeOwnFolder(const std::string& folder, const std::string& staging, const std::string& output);
  void refuseStagingPaths(const std::string& path) const;
  void discardStaging() noexcept;
  void throwIfInterrupted() const;
  std::vector<std::string> rootPaths() const;
  void refuseLinksLeavingTheRoots() const;
  void refuseWritingReadFiles() const;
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
  OutputChecks checks_;
  OutputRecords records_;
  std::vector<Root> roots_;
  // Final path to staged path.
  std::map<std::string, std::string, std::less<>> files_;
  // Final paths whose file held the text written for it already: nothing is staged or moved.
  std::set<std::string, std::less<>> inPlace_;
  // Final path to the hash of the text written there, for every file of the run.
  GeneratedFiles hashes_;
  std::set<std::string, std::less<>> stagingFolders_;
  std::set<std::string, std::less<>> madeDirectories_;
  // The folders the commit made at the roots for the files to move there, each after the
  // folder holding it.
  std::vector<std::string> madeOutputFolders_;
  // Made with the first staging folder, ended when the last is removed.
  std::optional<InterruptsDeferred> interrupts_;
};

}  // namespace zarvane::openapi_generator
