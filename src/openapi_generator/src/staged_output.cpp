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
#include "openapi_generator/src/output_path.h"

namespace zarvane::openapi_generator {
namespace {

// The folders of a staging folder: the staged files, as they will lie below its base, and the
// files the moves take away. The journal lies beside them, so that no name of the output can
// fall on it.
constexpr std::string_view stagedFilesFolder = "new";
constexpr std::string_view setAsideFolder = "old";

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
    : target_(std::move(target)), checks_(*target_, readFiles), records_(*target_, checks_) {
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
  const std::vector<StagedMove> removals =
      records_.record(rootPaths(), {files_, inPlace_, hashes_},
                      [this](const std::string& record, std::string_view text) { write(record, text); });
  refuseWritingReadFiles();
  refuseLinksLeavingTheRoots();
  records_.refuseOverwritingChangedFiles();
  const std::size_t total = files_.size();
  std::vector<StagedMove> moves;
  // How many files each move takes into place.
  std::vector<std::size_t> filesMoved;
  addNewFolderMoves(moves, filesMoved);
  // The records last, so that a failure among the files' moves counts only the files.
  for (const bool records : {false, true}) {
    for (const auto& [path, staged] : files_) {
      if (records != records_.isRecord(path)) continue;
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

void StagedOutput::refuseWritingReadFiles() const {
  for (const auto& file : files_) checks_.refuseWritingOver(file.first);
  // So is one that holds its text already: whether a run is refused never hangs on a text.
  for (const std::string& path : inPlace_) checks_.refuseWritingOver(path);
}

// A file left in place is part of the output as well, through its folder.
std::vector<std::string> StagedOutput::rootPaths() const {
  std::vector<std::string> paths;
  for (const Root& root : roots_) paths.push_back(root.path);
  return paths;
}

void StagedOutput::refuseLinksLeavingTheRoots() const {
  checks_.refuseLinksLeavingTheRoots(rootPaths(), [this](const std::function<void(const std::string&)>& each) {
    for (const auto& file : files_) each(file.first);
    for (const std::string& path : inPlace_) each(path);
  });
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
    checks_.refuseWritingOver(root.path);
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
  for (const std::string& line : target_->removeLeftoversOfEndedRuns(folder.empty() ? "." : folder, rootPaths())) {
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
