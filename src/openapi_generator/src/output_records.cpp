#include "openapi_generator/src/output_records.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "openapi_generator/src/imported_files.h"
#include "openapi_generator/src/output_path.h"

namespace zarvane::openapi_generator {

// Each folder the run wrote files into gets its record.
std::vector<StagedMove> OutputRecords::record(
    const std::vector<std::string>& roots, const Staged& staged,
    const std::function<void(const std::string&, std::string_view)>& writeRecord) {
  keptFiles_.clear();
  changedFiles_.clear();
  records_.clear();
  std::vector<StagedMove> removals;
  // A store off the disk, which gives no file an identity, ends with its run: a record of what
  // it holds would serve nobody.
  if (!target_.identity(".")) return removals;
  for (const std::string& root : roots) {
    GeneratedFiles written;
    for (const auto& [path, hash] : staged.hashes) {
      if (path != root && isUnderOutputRoot(root, path)) written.emplace(below(root, path), hash);
    }
    if (written.empty()) continue;
    const std::string record = joinOutputPath(root, generatedFilesRecordName);
    if (const auto own = written.find(generatedFilesRecordName); own != written.end()) written.erase(own);
    // A record that is a file the run reads is not read as one: the run is refused for it.
    checks_.refuseWritingOver(record);
    const GeneratedFiles previous = readGeneratedFilesRecord(target_, record);
    const std::size_t firstKept = keptFiles_.size();
    std::vector<std::string> stale = staleFiles(root, previous, written);
    findChangedFiles(root, previous, staged);
    keepImportedFiles(root, firstKept, previous, written, stale);
    addRemovals(root, stale, removals);
    writeRecord(record, formatGeneratedFiles(written));
    records_.insert(record);
  }
  return removals;
}

// Only a file the record names, found under the root by no link, not read by the run and
// still holding the recorded text, is removed.
std::vector<std::string> OutputRecords::staleFiles(const std::string& root, const GeneratedFiles& previous,
                                                  GeneratedFiles& written) {
  const std::string resolvedRoot = target_.resolved(root);
  std::vector<std::string> stale;
  for (const auto& [relative, hash] : previous) {
    if (written.contains(relative) || relative == generatedFilesRecordName) continue;
    std::string path;
    // A record changed by hand may name a path outside the root: that is not the run's.
    try {
      path = joinOutputPath(root, relative);
    } catch (const std::runtime_error&) {
      continue;
    }
    if (target_.isLink(path) || !isUnderOutputRoot(resolvedRoot, target_.resolved(parentOf(path))) ||
        checks_.readFileAt(path) != nullptr) {
      continue;
    }
    bool holdsRecorded = false;
    // Gone already, or no longer a file.
    try {
      holdsRecorded = holdsRecordedFile(target_, path, hash);
    } catch (const std::runtime_error&) {
      continue;
    }
    if (!holdsRecorded) {
      keptFiles_.push_back({std::move(path), KeptFile::Reason::NotWritten, {}});
      continue;
    }
    // One in a folder the run may not change stays, and stays recorded: a run that may removes it.
    if (const int error = target_.placeError(path)) {
      keptFiles_.push_back({std::move(path), KeptFile::Reason::Unremovable, {}, error});
      written.emplace(relative, hash);
      continue;
    }
    stale.push_back(relative);
  }
  return stale;
}

// Only the files staged are compared: one left in place holds its new text already, and a
// new one replaces nothing. A file that cannot be read is not known to be changed, nor is one
// that differs from the text recorded only by a checkout's CR LF line ends. One the run
// has nothing new for is left in place, as one holding its text is: the user's text loses
// nothing to the run's, and the record keeps the run's hash, so that a later run with new text
// for it still refuses to replace it.
void OutputRecords::findChangedFiles(const std::string& root, const GeneratedFiles& previous, const Staged& staged) {
  if (previous.empty()) return;
  for (auto file = staged.files.begin(); file != staged.files.end();) {
    const std::string& path = file->first;
    const auto recorded = path == root || !isUnderOutputRoot(root, path) ? previous.end()
                                                                          : previous.find(below(root, path));
    bool changed = false;
    if (recorded != previous.end() && recorded->first != generatedFilesRecordName) {
      try {
        changed = !holdsRecordedFile(target_, path, recorded->second);
      } catch (const std::runtime_error&) {
      }
    }
    if (!changed) {
      ++file;
      continue;
    }
    const auto written = staged.hashes.find(path);
    if (overwritesChangedFiles_ || written == staged.hashes.end() || written->second != recorded->second) {
      changedFiles_.push_back(path);
      ++file;
      continue;
    }
    keptFiles_.push_back({path, KeptFile::Reason::NothingNew, {}});
    target_.removeAll(file->second);
    staged.inPlace.insert(path);
    file = staged.files.erase(file);
  }
}

// keptFiles_ grows as files are kept: each is read once, and what it imports is kept in turn.
// What a file that stays recorded imports stays recorded with it, so that the run that removes
// that file (once its folder may be changed, or once it no longer imports it) removes it too.
void OutputRecords::keepImportedFiles(const std::string& root, std::size_t firstKept, const GeneratedFiles& previous,
                                     GeneratedFiles& written, std::vector<std::string>& stale) {
  for (std::size_t next = firstKept; next < keptFiles_.size() && !stale.empty(); ++next) {
    const std::string importer = keptFiles_[next].path;
    const bool recorded = written.contains(below(root, importer));
    std::string text;
    try {
      text = target_.read(importer);
    } catch (const std::runtime_error&) {
      continue;
    }
    for (const std::string& file : importedFiles(below(root, importer), text, stale)) {
      stale.erase(std::find(stale.begin(), stale.end(), file));
      if (recorded) written.emplace(file, previous.at(file));
      keptFiles_.push_back({joinOutputPath(root, file), KeptFile::Reason::Imported, importer});
    }
  }
}

void OutputRecords::addRemovals(const std::string& root, const std::vector<std::string>& stale,
                               std::vector<StagedMove>& removals) {
  // The deepest first: a folder sorts before the folders holding it.
  std::set<std::string, std::greater<>> folders;
  for (const std::string& relative : stale) {
    std::string path = joinOutputPath(root, relative);
    for (std::string folder = parentOf(path); folder.size() > root.size() && isUnderOutputRoot(root, folder);
         folder = parentOf(folder)) {
      folders.insert(folder);
    }
    removals.push_back({"", std::move(path), StagedMove::Kind::RemoveFile});
  }
  for (const std::string& folder : folders) removals.push_back({"", folder, StagedMove::Kind::RemoveEmptyFolder});
}

// Every such file is named, so that one run tells the user all there is to do.
void OutputRecords::refuseOverwritingChangedFiles() const {
  if (changedFiles_.empty() || overwritesChangedFiles_) return;
  std::string message;
  for (const std::string& path : changedFiles_) {
    message += fmt::format("Not overwriting {}: an earlier run wrote it and it was changed since\n", path);
  }
  message +=
      "Nothing was written. Keep the changes elsewhere and delete these files to have them written anew, or run "
      "again with --overwrite-changed to replace them.";
  throw std::runtime_error(message);
}

}  // namespace zarvane::openapi_generator
