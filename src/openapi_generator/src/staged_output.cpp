#include "openapi_generator/src/staged_output.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <stdexcept>

#include "foundation/src/followed_link.h"
#include "foundation/src/run_leftovers.h"
#include "foundation/src/same_file.h"
#include "foundation/src/strings.h"
#include "openapi_generator/src/imported_files.h"
#include "openapi_generator/src/output_path.h"

namespace zarvane::openapi_generator {
namespace {

std::string parentOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

// The folders of a staging folder: the staged files, as they will lie below its base, and the
// files the moves take away. The journal lies beside them, so that no name of the output can
// fall on it.
constexpr std::string_view stagedFilesFolder = "new";
constexpr std::string_view setAsideFolder = "old";

// The part of path below base, without leading slashes.
std::string_view below(const std::string& base, std::string_view path) {
  path.remove_prefix(base.size());
  while (path.starts_with('/')) path.remove_prefix(1);
  return path;
}

std::string joined(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  return folder.back() == '/' ? folder + std::string(name) : folder + '/' + std::string(name);
}

// Runs step; an error it raises names what rewrite makes of its message (the output paths the
// user gave rather than the staging folder's). An interrupt stays what it is.
template <class Step, class Rewrite>
decltype(auto) reportedAs(const Rewrite& rewrite, Step&& step) {
  try {
    return step();
  } catch (const Interrupted&) {
    throw;
  } catch (const std::exception& error) {
    throw std::runtime_error(rewrite(error.what()));
  }
}

std::string_view pathOf(const std::string& path) { return path; }
template <class Second>
std::string_view pathOf(const std::pair<const std::string, Second>& entry) {
  return entry.first;
}

// The first folder or file on the way from root down to path, root left out and path
// included, for which found holds; "" when there is none.
template <class Found>
std::string firstOnTheWay(const std::string& root, const std::string& path, const Found& found) {
  for (std::size_t slash = root.size(); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    if (prefix.size() > root.size() && found(prefix)) return prefix;
  }
  return "";
}

// Erases from sorted (a set or a map keyed by path) the path and what lies under it, calling
// erased on each entry first. What lies under a folder sorts right after its name and "/", so
// only those entries are visited: a run removes a path for each file it finds in place.
template <class Sorted, class Erased>
void eraseUnder(Sorted& sorted, const std::string& path, const Erased& erased) {
  std::string_view folder(path);
  while (folder.size() > 1 && folder.ends_with('/')) folder.remove_suffix(1);
  const auto takes = [&path](std::string_view file) { return file == path || isUnderOutputRoot(path, file); };
  auto entry = sorted.begin();
  std::string prefix;
  if (!folder.empty()) {
    prefix = std::string(folder);
    if (!prefix.ends_with('/')) prefix += '/';
    if (const auto same = sorted.find(std::string(folder)); same != sorted.end() && takes(pathOf(*same))) {
      erased(*same);
      sorted.erase(same);
    }
    entry = sorted.lower_bound(prefix);
  }
  while (entry != sorted.end() && pathOf(*entry).starts_with(prefix)) {
    if (!takes(pathOf(*entry))) {
      ++entry;
      continue;
    }
    erased(*entry);
    entry = sorted.erase(entry);
  }
}

// Rewrites a message that names staging, or a path inside it, to name output instead: what the
// run keeps there is its own, and the user knows only the output it was for.
std::function<std::string(std::string_view)> namingInstead(std::string staging, std::string output) {
  return [staging = std::move(staging), output = std::move(output)](std::string_view message) {
    std::string text(message);
    for (std::size_t at = text.find(staging); at != std::string::npos; at = text.find(staging, at + output.size())) {
      std::size_t end = at + staging.size();
      // The names inside it hold no space.
      if (end < text.size() && text[end] == '/') end = std::min(text.find(' ', end), text.size());
      text.replace(at, end - at, output);
    }
    return text;
  };
}

}  // namespace

// What runs that were killed left at the roots is cleared first, before the run reads anything,
// so that even a run that then fails leaves each root holding one version. A killed run staged
// in the nearest folder on the way to its root that existed then; the moves it recorded may
// have made the folders below that since, so every folder on the way is looked in.
StagedOutput::StagedOutput(std::unique_ptr<FileSystem> target, std::vector<std::string> roots,
                           const std::vector<ReadFile>& readFiles)
    : target_(std::move(target)) {
  for (const ReadFile& file : readFiles) {
    if (std::optional<FileIdentity> identity = target_->identity(file.path)) readFiles_.emplace_back(*identity, file);
  }
  for (auto& root : roots) roots_.push_back(Root{std::move(root), {}, {}, {}});
  // Before anything is settled or staged there, through the link.
  for (const Root& root : roots_) target_->refuseOthersLinksInSharedFolders(root.path);
  for (const Root& root : roots_) {
    if (target_->exists(root.path)) settleLeftovers(root.path);
    for (std::string folder = parentOf(root.path);; folder = parentOf(folder)) {
      if (folder.empty() || target_->exists(folder)) settleLeftovers(folder);
      if (folder.empty() || parentOf(folder) == folder) break;
    }
  }
}

StagedOutput::~StagedOutput() {
  if (target_) discardStaging();
}

bool StagedOutput::exists(const std::string& path) const { return files_.contains(path) || target_->exists(path); }

std::string StagedOutput::read(const std::string& path) const {
  const auto found = files_.find(path);
  if (found == files_.end()) return target_->read(path);
  return reportedAs(outputPaths(), [&] { return target_->read(found->second); });
}

// Directories are made at commit, from the files' own paths.
std::vector<std::string> StagedOutput::mkdirp(const std::string& path) {
  throwIfInterrupted();
  rootOf(path);
  return {};
}

// A file that holds the text already is left as it is: a regeneration changes few files, and
// staging the others only to compare and remove them again would cost most of its time.
void StagedOutput::write(const std::string& path, std::string_view content) {
  throwIfInterrupted();
  Root& root = rootOf(path);
  refuseStagingPaths(path);
  if (target_->holds(path, content)) {
    removeAll(path);
    inPlace_.insert(path);
    hashes_.insert_or_assign(path, textHash(content));
    return;
  }
  std::string staged = stagedPath(root, path);
  reportedAs(outputPaths(), [&] { target_->writeFresh(staged, content); });
  files_.insert_or_assign(path, std::move(staged));
  inPlace_.erase(path);
  hashes_.insert_or_assign(path, textHash(content));
}

namespace {

// Records the staged file once its text is complete, as write does; a long stream of pieces
// notices an interrupt at its next piece, as the run's other writes do.
class StagedWriter : public FileWriter {
 public:
  StagedWriter(std::unique_ptr<FileWriter> staged, std::function<void()> checkInterrupt,
               std::function<void(std::uint64_t)> record,
               std::function<std::string(std::string_view)> outputPaths)
      : staged_(std::move(staged)),
        checkInterrupt_(std::move(checkInterrupt)),
        record_(std::move(record)),
        outputPaths_(std::move(outputPaths)) {}
  void write(std::string_view piece) override {
    checkInterrupt_();
    reportedAs(outputPaths_, [&] { staged_->write(piece); });
    hash_.add(piece);
  }
  void commit() override {
    checkInterrupt_();
    reportedAs(outputPaths_, [&] { staged_->commit(); });
    record_(hash_.value());
  }

 private:
  std::unique_ptr<FileWriter> staged_;
  std::function<void()> checkInterrupt_;
  std::function<void(std::uint64_t)> record_;
  std::function<std::string(std::string_view)> outputPaths_;
  Fnv1a64 hash_;
};

}  // namespace

std::unique_ptr<FileWriter> StagedOutput::openWriter(const std::string& path) {
  throwIfInterrupted();
  std::string staged = stagedPath(rootOf(path), path);
  auto writer = reportedAs(outputPaths(), [&] { return target_->openWriter(staged); });
  return std::make_unique<StagedWriter>(
      std::move(writer), [this] { throwIfInterrupted(); },
      [this, path, staged = std::move(staged)](std::uint64_t hash) {
        files_.insert_or_assign(path, staged);
        inPlace_.erase(path);
        hashes_.insert_or_assign(path, hash);
      },
      outputPaths());
}

void StagedOutput::rename(const std::string& from, const std::string& to) {
  throwIfInterrupted();
  if (inPlace_.contains(from)) {
    write(to, target_->read(from));
    inPlace_.erase(from);
    hashes_.erase(from);
    return;
  }
  const auto found = files_.find(from);
  if (found == files_.end()) throw std::runtime_error("File does not exist: " + from);
  std::string staged = stagedPath(rootOf(to), to);
  reportedAs(outputPaths(), [&] { target_->rename(found->second, staged); });
  files_.erase(found);
  files_.insert_or_assign(to, std::move(staged));
  inPlace_.erase(to);
  if (const auto hash = hashes_.find(from); hash != hashes_.end()) {
    const std::uint64_t value = hash->second;
    hashes_.erase(hash);
    hashes_.insert_or_assign(to, value);
  }
}

void StagedOutput::removeAll(const std::string& path) noexcept {
  eraseUnder(files_, path, [this](const auto& file) { target_->removeAll(file.second); });
  eraseUnder(inPlace_, path, [](const std::string&) {});
  eraseUnder(hashes_, path, [](const auto&) {});
}

// Once the journal is written the moves are the new version: they all run, a signal then
// ending the process only after them, and a run killed among them has them finished by the
// next run that writes there.
void StagedOutput::commit() {
  throwIfInterrupted();
  // Where the files go is decided now, not only when the run began: a link put at a root or on
  // the way to it meanwhile is judged as one found then (and the moves find every place anew,
  // each link on the way judged as they meet it).
  for (const Root& root : roots_) target_->refuseOthersLinksInSharedFolders(root.path);
  const std::vector<StagedMove> removals = recordGeneratedFiles();
  refuseWritingReadFiles();
  refuseLinksLeavingTheRoots();
  refuseOverwritingChangedFiles();
  const std::size_t total = files_.size();
  std::vector<StagedMove> moves;
  // How many files each move takes into place.
  std::vector<std::size_t> filesMoved;
  addNewFolderMoves(moves, filesMoved);
  // The records last, so that a failure among the files' moves counts only the files.
  for (const bool records : {false, true}) {
    for (const auto& [path, staged] : files_) {
      if (records != records_.contains(path)) continue;
      // A link the user named as the output is followed; one inside it is replaced.
      const bool named = std::any_of(roots_.begin(), roots_.end(), [&path](const Root& root) { return root.path == path; });
      moves.push_back({staged, path, StagedMove::Kind::Place, named});
      filesMoved.push_back(1);
    }
  }
  moves.insert(moves.end(), removals.begin(), removals.end());
  filesMoved.resize(moves.size(), 0);
  addSetAsidePaths(moves);
  target_->prepareMoves(moves);
  // The last moment at which a signal leaves the output as it was.
  throwIfInterrupted();
  // A directory that cannot be made fails the commit before any file is moved. Made only now,
  // after the long readying, so that a run killed outright (which cannot take them away) is
  // seldom caught having made them.
  for (const auto& file : files_) {
    for (std::string& folder : target_->mkdirp(file.first)) madeOutputFolders_.push_back(std::move(folder));
  }
  // A journal that cannot be written names the output it was for. Roots may share a staging folder.
  std::set<std::string, std::less<>> recorded;
  for (const Root& root : roots_) {
    if (root.staging.empty() || !recorded.insert(root.staging).second) continue;
    reportedAs(namingInstead(root.staging, root.path), [&] { target_->recordMoves(root.staging, moves); });
  }
  // Which moves set aside the file they take away, and so can be undone.
  std::vector<char> setAside(moves.size(), 0);
  for (std::size_t index = 0; index < moves.size(); ++index) {
    const StagedMove& move = moves[index];
    try {
      // A device or a pipe in a file's place is written into, not replaced by a file.
      if (move.kind == StagedMove::Kind::RemoveFile) {
        setAside[index] = target_->setAside(move);
        if (!setAside[index]) target_->removeAll(move.to);
      } else if (move.kind == StagedMove::Kind::RemoveEmptyFolder) {
        target_->removeEmptyFolder(move.to);
      } else if (move.unchanged) {
        // Already in place.
      } else if (move.inPlace) {
        target_->write(move.to, target_->read(move.from));
      } else {
        setAside[index] = target_->setAside(move);
        target_->rename(move.from, move.to);
      }
    } catch (const std::exception& error) {
      // A failed run leaves the output as it was: what the moves so far changed is put back,
      // and the file this one set aside too, if it left its place (on a file system without
      // links).
      std::size_t stay = 0;
      if (setAside[index] && move.kind == StagedMove::Kind::Place && !target_->exists(move.to)) {
        try {
          target_->rename(move.setAside, move.to);
        } catch (const std::exception&) {
          stay += filesMoved[index];
        }
      }
      stay += undoMoves(moves, index, setAside, filesMoved);
      if (stay == 0) throw;
      // What could not be put back stays; say so.
      throw std::runtime_error(
          fmt::format("{} (the output is incomplete: {} of {} files were written)", error.what(), stay, total));
    }
  }
  target_->syncMoves(moves);
  madeOutputFolders_.clear();
  // The output is whole. What is left of the staging is small (the journal, the folders the
  // files left; the files already in place were never staged): it is removed before a signal
  // that came meanwhile ends the process.
  files_.clear();
  discardStaging();
}

// The last first. A file set aside goes back to its place; a new file or folder goes back into
// the staging folder, which is then removed. The removals come after every move that can fail,
// and so are never undone.
std::size_t StagedOutput::undoMoves(const std::vector<StagedMove>& moves, std::size_t done,
                                    const std::vector<char>& setAside,
                                    const std::vector<std::size_t>& filesMoved) noexcept {
  std::size_t stay = 0;
  for (std::size_t index = done; index-- > 0;) {
    const StagedMove& move = moves[index];
    try {
      if (setAside[index]) {
        target_->rename(move.setAside, move.to);
      } else if (move.kind == StagedMove::Kind::Place && !move.unchanged && !move.inPlace) {
        // A file it replaced, not set aside, is gone: the new one stays rather than none.
        if (!move.setAside.empty()) {
          stay += filesMoved[index];
        } else {
          target_->rename(move.to, move.from);
        }
      }
    } catch (const std::exception&) {
      stay += filesMoved[index];
    }
  }
  try {
    target_->syncMoves(std::vector<StagedMove>(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(done)));
  } catch (const std::exception&) {
    // Out of memory: the renames reach the disk with the file system's next commit.
  }
  return stay;
}

// A link inside an output folder (out/src -> /elsewhere) would carry the files written
// through it out of the folder. The root itself may be a link: the user named it. A link that
// stays inside is followed, unless it makes two of the run's paths one file (out/src/a ->
// b): the run would write one over the other.
void StagedOutput::refuseLinksLeavingTheRoots() const {
  std::map<std::string, std::string, std::less<>> resolvedRoots;
  // Each folder written into, resolved.
  std::map<std::string, std::string, std::less<>> resolvedFolders;
  bool throughLinks = false;
  const auto check = [&](const std::string& path) {
    const Root* root = findRoot(path);
    if (!root || root->path == path) return;
    auto [resolvedRoot, added] = resolvedRoots.try_emplace(root->path);
    if (added) resolvedRoot->second = target_->resolved(root->path);
    // Every file of a folder leads where the folder does; only the file itself may be a link,
    // resolved only then (resolving every file would read each folder's links again).
    const std::string folder = parentOf(path);
    if (auto [resolved, first] = resolvedFolders.try_emplace(folder); first) {
      resolved->second = target_->resolved(folder);
      if (!isUnderOutputRoot(resolvedRoot->second, resolved->second)) {
        throw std::runtime_error(leavingLinkMessage(root->path, resolvedRoot->second, path));
      }
      throughLinks = throughLinks || resolved->second != resolvedBelow(root->path, resolvedRoot->second, folder);
    }
    if (target_->isLink(path) && target_->exists(path) &&
        !isUnderOutputRoot(resolvedRoot->second, target_->resolved(path))) {
      throw std::runtime_error(leavingLinkMessage(root->path, resolvedRoot->second, path));
    }
  };
  for (const auto& file : files_) check(file.first);
  // A file left in place is part of the output as well, through its folder.
  for (const std::string& path : inPlace_) check(path);
  if (!throughLinks) return;
  // The file each path is, by its folder resolved: two paths that are one file are refused.
  std::map<std::string, const std::string*, std::less<>> files;
  const auto refuseOneFile = [&](const std::string& path) {
    const auto folder = resolvedFolders.find(parentOf(path));
    if (folder == resolvedFolders.end()) return;
    auto [file, added] = files.try_emplace(joined(folder->second, std::filesystem::path(path).filename().string()), &path);
    if (added) return;
    const Root& root = *findRoot(path);
    const std::string& resolvedRoot = resolvedRoots.at(root.path);
    std::string link;
    for (const std::string* named : {&path, file->second}) {
      if (link.empty()) link = firstLinkOnTheWay(root.path, resolvedRoot, *named);
    }
    throw std::runtime_error(fmt::format("Refusing to write {} and {}: they are one file, through the link {}",
                                         *file->second, path, link));
  };
  for (const auto& file : files_) refuseOneFile(file.first);
  for (const std::string& path : inPlace_) refuseOneFile(path);
}

// Where path below root would be found, root resolved, if no link were on the way below it.
std::string StagedOutput::resolvedBelow(const std::string& root, const std::string& resolvedRoot,
                                        const std::string& path) {
  return path == root ? resolvedRoot : joined(resolvedRoot, below(root, path));
}

std::string StagedOutput::firstLinkOnTheWay(const std::string& root, const std::string& resolvedRoot,
                                            const std::string& path) const {
  return firstOnTheWay(root, path, [&](const std::string& prefix) {
    return target_->resolved(prefix) != resolvedBelow(root, resolvedRoot, prefix);
  });
}

// Writing over a file the run reads would destroy what it was given, whichever name of the
// file the output reaches it by.
void StagedOutput::refuseWritingOver(const std::string& path) const {
  if (const ReadFile* file = readFileAt(path)) {
    throw std::runtime_error(outputIsReadFileMessage(path, file->kind, file->path));
  }
}

const StagedOutput::ReadFile* StagedOutput::readFileAt(const std::string& path) const {
  if (readFiles_.empty()) return nullptr;
  const std::optional<FileIdentity> identity = target_->identity(path);
  if (!identity) return nullptr;
  for (const auto& [readIdentity, file] : readFiles_) {
    if (readIdentity == *identity) return &file;
  }
  return nullptr;
}

void StagedOutput::refuseWritingReadFiles() const {
  for (const auto& file : files_) refuseWritingOver(file.first);
  // So is one that holds its text already: whether a run is refused never hangs on a text.
  for (const std::string& path : inPlace_) refuseWritingOver(path);
}

// Each folder the run wrote files into gets its record; the file a run writes at the root
// itself (sample data) leaves no other behind and gets none.
std::vector<StagedMove> StagedOutput::recordGeneratedFiles() {
  keptFiles_.clear();
  changedFiles_.clear();
  records_.clear();
  std::vector<StagedMove> removals;
  // A store off the disk, which gives no file an identity, ends with its run: a record of what
  // it holds would serve nobody.
  if (!target_->identity(".")) return removals;
  for (const Root& root : roots_) {
    GeneratedFiles written;
    for (const auto& [path, hash] : hashes_) {
      if (path != root.path && isUnderOutputRoot(root.path, path)) written.emplace(below(root.path, path), hash);
    }
    if (written.empty()) continue;
    const std::string record = joinOutputPath(root.path, generatedFilesRecordName);
    if (const auto own = written.find(generatedFilesRecordName); own != written.end()) written.erase(own);
    // A record that is a file the run reads is not read as one: the run is refused for it.
    refuseWritingOver(record);
    const GeneratedFiles previous = readGeneratedFilesRecord(*target_, record);
    const std::size_t firstKept = keptFiles_.size();
    std::vector<std::string> stale = staleFiles(root.path, previous, written);
    findChangedFiles(root.path, previous);
    keepImportedFiles(root.path, firstKept, previous, written, stale);
    addRemovals(root.path, stale, removals);
    write(record, formatGeneratedFiles(written));
    records_.insert(record);
  }
  return removals;
}

// Only a file the record names, found under the root by no link, not read by the run and
// still holding the recorded text, is removed.
std::vector<std::string> StagedOutput::staleFiles(const std::string& root, const GeneratedFiles& previous,
                                                  GeneratedFiles& written) {
  const std::string resolvedRoot = target_->resolved(root);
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
    if (target_->isLink(path) || !isUnderOutputRoot(resolvedRoot, target_->resolved(parentOf(path))) ||
        readFileAt(path) != nullptr) {
      continue;
    }
    bool holdsRecorded = false;
    // Gone already, or no longer a file.
    try {
      holdsRecorded = holdsRecordedFile(*target_, path, hash);
    } catch (const std::runtime_error&) {
      continue;
    }
    if (!holdsRecorded) {
      keptFiles_.push_back({std::move(path), KeptFile::Reason::NotWritten, {}});
      continue;
    }
    // One in a folder the run may not change stays, and stays recorded: a run that may removes it.
    if (const int error = target_->placeError(path)) {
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
void StagedOutput::findChangedFiles(const std::string& root, const GeneratedFiles& previous) {
  if (previous.empty()) return;
  for (auto file = files_.begin(); file != files_.end();) {
    const std::string& path = file->first;
    const auto recorded = path == root || !isUnderOutputRoot(root, path) ? previous.end()
                                                                          : previous.find(below(root, path));
    bool changed = false;
    if (recorded != previous.end() && recorded->first != generatedFilesRecordName) {
      try {
        changed = !holdsRecordedFile(*target_, path, recorded->second);
      } catch (const std::runtime_error&) {
      }
    }
    if (!changed) {
      ++file;
      continue;
    }
    const auto written = hashes_.find(path);
    if (overwritesChangedFiles_ || written == hashes_.end() || written->second != recorded->second) {
      changedFiles_.push_back(path);
      ++file;
      continue;
    }
    keptFiles_.push_back({path, KeptFile::Reason::NothingNew, {}});
    target_->removeAll(file->second);
    inPlace_.insert(path);
    file = files_.erase(file);
  }
}

// keptFiles_ grows as files are kept: each is read once, and what it imports is kept in turn.
// What a file that stays recorded imports stays recorded with it, so that the run that removes
// that file (once its folder may be changed, or once it no longer imports it) removes it too.
void StagedOutput::keepImportedFiles(const std::string& root, std::size_t firstKept, const GeneratedFiles& previous,
                                     GeneratedFiles& written, std::vector<std::string>& stale) {
  for (std::size_t next = firstKept; next < keptFiles_.size() && !stale.empty(); ++next) {
    const std::string importer = keptFiles_[next].path;
    const bool recorded = written.contains(below(root, importer));
    std::string text;
    try {
      text = target_->read(importer);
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

void StagedOutput::addRemovals(const std::string& root, const std::vector<std::string>& stale,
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
void StagedOutput::refuseOverwritingChangedFiles() const {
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

// Names the first link on the way from the root to path that leads out of it; or, when that is
// another user's link in a shared folder put there since the commit began, raises the refusal
// that such a link meets wherever it is found.
std::string StagedOutput::leavingLinkMessage(const std::string& root, const std::string& resolvedRoot,
                                             const std::string& path) const {
  target_->refuseOthersLinksInSharedFolders(path);
  std::string link = firstOnTheWay(root, path, [&](const std::string& prefix) {
    return !isUnderOutputRoot(resolvedRoot, target_->resolved(prefix));
  });
  if (link.empty()) link = path;
  return fmt::format("Refusing to write {}: {} is a link that leads outside the output folder {}", path, link, root);
}

// A folder on the way to a root that did not exist when staging began holds nothing but
// staged files: moved as one, it takes a single rename instead of one per file (a root
// that is a new file moves the same way).
void StagedOutput::addNewFolderMoves(std::vector<StagedMove>& moves, std::vector<std::size_t>& filesMoved) {
  for (const Root& root : roots_) {
    // A link at the root is the user's: the file is placed where it leads, by its own move.
    if (root.staging.empty() || root.stagingBase == root.path || target_->isLink(root.path)) continue;
    const std::string_view relative = below(root.stagingBase, root.path);
    const std::string first(relative.substr(0, relative.find('/')));
    std::string destination = joined(root.stagingBase, first);
    // A link there, even one that leads to nothing yet, is the user's: not a place to fill.
    if (first.empty() || target_->exists(destination) || target_->isLink(destination)) continue;
    std::string folder = joined(root.stagedFiles, first);
    // Told by the staged paths, which are made from the staging folder as written; the final
    // ones may spell the same folder otherwise ("a//b", "./a").
    filesMoved.push_back(std::erase_if(files_, [&folder](const auto& file) {
      return file.second == folder || (file.second.starts_with(folder) && file.second[folder.size()] == '/');
    }));
    moves.push_back({std::move(folder), std::move(destination)});
  }
}

// Numbered within the run: the names need only be free, and the folder is made once, before
// the moves, so that none of them fails for want of it. A store off the disk frees nothing
// slowly and gets none. A folder's move to a place that does not exist takes nothing away.
void StagedOutput::addSetAsidePaths(std::vector<StagedMove>& moves) {
  if (!target_->identity(".")) return;
  std::size_t count = 0;
  std::set<std::string, std::less<>> madeFolders;
  for (StagedMove& move : moves) {
    if (move.kind == StagedMove::Kind::RemoveEmptyFolder) continue;
    const Root* root = findRoot(move.to);
    if (!root || root->staging.empty()) continue;
    const std::string folder = joined(root->staging, setAsideFolder);
    move.setAside = joined(folder, std::to_string(++count));
    if (madeFolders.insert(folder).second) makeOwnFolder(folder, root->staging, root->path);
  }
}

std::unique_ptr<FileSystem> StagedOutput::releaseTarget() {
  discardStaging();
  return std::move(target_);
}

const StagedOutput::Root* StagedOutput::findRoot(const std::string& path) const {
  const auto found = std::find_if(roots_.begin(), roots_.end(),
                                  [&path](const Root& root) { return isUnderOutputRoot(root.path, path); });
  return found == roots_.end() ? nullptr : &*found;
}

StagedOutput::Root& StagedOutput::rootOf(const std::string& path) {
  const Root* found = findRoot(path);
  if (!found) throw std::runtime_error(outsideOutputMessage(path));
  return roots_[static_cast<std::size_t>(found - roots_.data())];
}

std::string StagedOutput::stagedPath(Root& root, const std::string& path) {
  if (root.staging.empty()) {
    // A root that is a read file, the folder of a project or the file of data, is refused
    // before a staging folder is sought inside it.
    refuseWritingOver(root.path);
    // A root that is the file itself is staged beside it, or beside the file a link there
    // leads to: the move must stay on the file system the file will be on.
    std::string base = nearestExistingFolder(path == root.path ? parentOf(placeOf(root)) : root.path);
    settleLeftovers(base);
    // Another root may share the folder. One that is there already, left by a run that was
    // killed or made by someone else, is not used: the run makes its own, which no one else
    // may enter, so that what it moves into place is what it staged.
    // From the moment it exists, a signal ends the run only once it is removed.
    if (!interrupts_) interrupts_.emplace();
    std::string staging;
    for (int attempt = 0;; ++attempt) {
      staging = joined(base, stagingFolderName(::getpid(), attempt));
      if (stagingFolders_.contains(staging)) break;
      if (makeOwnFolder(staging, staging, path)) {
        stagingFolders_.insert(staging);
        makeOwnFolder(joined(staging, stagedFilesFolder), staging, path);
        break;
      }
    }
    root.stagedFiles = joined(staging, stagedFilesFolder);
    root.staging = std::move(staging);
    root.stagingBase = std::move(base);
  }
  refuseStagingPaths(path);
  std::string staged = joined(root.stagedFiles, below(root.stagingBase, path == root.path ? placeOf(root) : path));
  if (madeDirectories_.insert(parentOf(staged)).second) {
    reportedAs(outputPaths(), [&] { target_->mkdirp(staged); });
  }
  return staged;
}

// Where a root's own file is made: where the user's link at it leads, if there is one.
std::string StagedOutput::placeOf(const Root& root) const {
  return target_->isLink(root.path) ? followedLink(root.path).string() : root.path;
}

// The staging folder and those it keeps its files in: one that cannot be made fails the file
// that was to be staged there, or the output whose files were to be set aside there.
bool StagedOutput::makeOwnFolder(const std::string& folder, const std::string& staging, const std::string& output) {
  return reportedAs(namingInstead(staging, output), [&] { return target_->makePrivateFolder(folder); });
}

// A document's name that falls into a staging folder would vanish with it.
void StagedOutput::refuseStagingPaths(const std::string& path) const {
  for (const std::string& folder : stagingFolders_) {
    if (isUnderOutputRoot(folder, path)) throw std::runtime_error(outsideOutputMessage(path));
  }
}

// Only runs for these outputs could have staged what is finished; what is left is named.
void StagedOutput::settleLeftovers(const std::string& folder) {
  std::vector<std::string> outputs;
  for (const Root& root : roots_) outputs.push_back(root.path);
  for (const std::string& line : target_->removeLeftoversOfEndedRuns(folder.empty() ? "." : folder, outputs)) {
    std::cerr << line << '\n';
  }
}

std::string StagedOutput::nearestExistingFolder(std::string path) const {
  while (!path.empty() && !target_->exists(path)) {
    std::string parent = parentOf(path);
    if (parent == path) break;
    path = std::move(parent);
  }
  return path;
}

std::function<std::string(std::string_view)> StagedOutput::outputPaths() const {
  return [this](std::string_view message) {
    std::string text(message);
    // The longer name first: a staging folder's name may begin another's ("...-7", "...-7-1").
    std::vector<const Root*> staged;
    for (const Root& root : roots_) {
      if (!root.staging.empty()) staged.push_back(&root);
    }
    std::sort(staged.begin(), staged.end(),
              [](const Root* one, const Root* other) { return one->staging.size() > other->staging.size(); });
    for (const Root* root : staged) {
      // A root's own file, staged where the user's link at it leads, is named as the user gave it.
      if (target_->isLink(root->path)) {
        replace(text, joined(root->stagedFiles, below(root->stagingBase, placeOf(*root))), root->path);
      }
      replace(text, root->stagedFiles + '/', joined(root->stagingBase, ""));
      replace(text, root->stagedFiles, root->stagingBase.empty() ? "." : root->stagingBase);
      replace(text, root->staging + '/', joined(root->stagingBase, ""));
      replace(text, root->staging, root->stagingBase.empty() ? "." : root->stagingBase);
    }
    return text;
  };
}

// A folder made for the moves holds nothing of the run's before them: it is taken away once the
// folders made inside it are, and kept if someone else put something there meanwhile.
void StagedOutput::discardStaging() noexcept {
  for (const std::string& folder : stagingFolders_) target_->removeAll(folder);
  for (auto folder = madeOutputFolders_.rbegin(); folder != madeOutputFolders_.rend(); ++folder) {
    target_->removeEmptyFolder(*folder);
  }
  madeOutputFolders_.clear();
  files_.clear();
  inPlace_.clear();
  hashes_.clear();
  stagingFolders_.clear();
  madeDirectories_.clear();
  for (Root& root : roots_) {
    root.staging.clear();
    root.stagedFiles.clear();
    root.stagingBase.clear();
  }
  // With nothing left to remove, a signal that came meanwhile ends the process now.
  interrupts_.reset();
}

void StagedOutput::throwIfInterrupted() const {
  if (interrupts_) interrupts_->throwIfInterrupted();
}

}  // namespace zarvane::openapi_generator
