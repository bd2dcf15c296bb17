#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/file_system.h"
#include "openapi_generator/src/generated_files.h"
#include "openapi_generator/src/output_checks.h"

namespace zarvane::openapi_generator {

// The record of the files a run wrote in each output folder (generated_files.h), read whole or
// not at all, and what it decides: a file the previous record lists and this run does not
// write is removed with the moves when it still holds the text recorded, kept, named among
// keptFiles, when it was changed since, and kept and recorded again, also named, when its
// folder may not be changed. Files no record lists are never touched. A file the previous
// record lists that was changed since holds the user's work: when this run writes the text
// recorded for it, the run has nothing new for it and leaves it as it is (kept and recorded
// again); when it writes another, the commit refuses to replace it, unless told to
// (overwriteChangedFiles), which replaces both kinds. A file left as it is keeps the files it
// imports (imported_files.h) that the run would remove, recorded again when it is.
class OutputRecords {
 public:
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

  // What the run staged, by final path: a file it leaves as it is goes from files (whose staged
  // copy is removed) to inPlace.
  struct Staged {
    std::map<std::string, std::string, std::less<>>& files;
    std::set<std::string, std::less<>>& inPlace;
    // The hash of the text written at each final path.
    const GeneratedFiles& hashes;
  };

  // target and checks must outlive the records.
  OutputRecords(FileSystem& target, const OutputChecks& checks) : target_(target), checks_(checks) {}

  void overwriteChangedFiles() { overwritesChangedFiles_ = true; }
  // Reads the record of each of roots that the run wrote files into (the file a run writes at
  // a root itself, sample data, leaves no other behind and gets none), decides as above, has
  // writeRecord stage each new record, and returns the removals the records call for.
  std::vector<StagedMove> record(const std::vector<std::string>& roots, const Staged& staged,
                                 const std::function<void(const std::string&, std::string_view)>& writeRecord);
  // Refuses a run that would write over files an earlier run wrote that were changed since,
  // naming each.
  void refuseOverwritingChangedFiles() const;
  bool isRecord(const std::string& path) const { return records_.contains(path); }
  // After record: the files kept, those of each output folder in the order found.
  const std::vector<KeptFile>& keptFiles() const { return keptFiles_; }

 private:
  // The files of root that previous lists and written does not, that still hold the text
  // recorded (paths below root); those changed since go to keptFiles_, and so do those in a
  // folder the run may not change, which are added to written instead.
  std::vector<std::string> staleFiles(const std::string& root, const GeneratedFiles& previous,
                                      GeneratedFiles& written);
  // Adds to changedFiles_ the files of root this run replaces that previous lists and that
  // were changed since; those it writes the recorded text for are left in place and kept.
  void findChangedFiles(const std::string& root, const GeneratedFiles& previous, const Staged& staged);
  // Takes from stale, into keptFiles_, the files that the kept files of root from keptFiles_'s
  // entry firstKept on import, and those these import in turn; those that a file written
  // (recorded again) imports are added to written, with the hashes previous gives them.
  void keepImportedFiles(const std::string& root, std::size_t firstKept, const GeneratedFiles& previous,
                         GeneratedFiles& written, std::vector<std::string>& stale);
  // The removals the stale files of root call for, files first, then the folders they leave
  // empty, the deepest first.
  static void addRemovals(const std::string& root, const std::vector<std::string>& stale,
                          std::vector<StagedMove>& removals);

  FileSystem& target_;
  const OutputChecks& checks_;
  // The final paths of the records of the files written.
  std::set<std::string, std::less<>> records_;
  std::vector<KeptFile> keptFiles_;
  // The files this run would replace although they were changed since an earlier run wrote them.
  std::vector<std::string> changedFiles_;
  bool overwritesChangedFiles_ = false;
};

}  // namespace zarvane::openapi_generator
