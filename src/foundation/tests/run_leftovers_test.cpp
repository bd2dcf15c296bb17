#include "foundation/src/run_leftovers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <iterator>
#include <set>
#include <utility>

#include "foundation/src/staged_moves.h"
#include "foundation/tests/temporary_directory.h"

namespace zarvane {
namespace {

namespace fs = std::filesystem;

// The number of a process that has ended: nothing runs under it now.
pid_t endedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST(RunLeftoverNames, FitTheFileNameLimitAndTellTheirMaker) {
  const std::string longName = std::string(250, 'n');
  // 'é' is two bytes: a cut never splits it.
  const std::string accented = std::string(211, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9" + std::string(40, 'z');
  for (const std::string& target : {std::string("doc.yaml"), longName, accented}) {
    SCOPED_TRACE(target.size());
    for (const std::size_t nameMax : {std::size_t{255}, std::size_t{143}}) {
      const std::string name = temporaryFileName(target, 4194303, 4294967295u, nameMax);
      EXPECT_LE(name.size(), nameMax);
      EXPECT_EQ(name.substr(1, std::min<std::size_t>(target.size(), 8)), target.substr(0, 8));
      EXPECT_EQ(name.find("\xC3."), std::string::npos) << "a character was cut";
      EXPECT_EQ(leftoverOwner(name), 4194303);
    }
  }
  EXPECT_EQ(temporaryFileName("doc.yaml", 12, 3).substr(0, 18), ".doc.yaml.zarvane-");
  EXPECT_EQ(leftoverOwner(stagingFolderName(77, 0)), 77);
  EXPECT_EQ(leftoverOwner(stagingFolderName(77, 2)), 77);
}

class RemoveLeftovers : public TemporaryDirectoryTest {};

// Only what a run of this program on this machine made, and only once its maker has ended.
TEST_F(RemoveLeftovers, RemovesOnlyWhatEndedRunsOfThisMachineMade) {
  const pid_t ended = endedProcess();
  const pid_t running = ::getpid();
  std::string otherHost = stagingFolderName(ended, 0);
  const std::size_t hostAt = std::string(".zarvane-staging-").size();
  otherHost[hostAt] = otherHost[hostAt] == '0' ? '1' : '0';
  struct Case {
    std::string name;
    bool removed;
  };
  const std::vector<Case> cases{
      {temporaryFileName("doc.yaml", ended, 0), true},
      {stagingFolderName(ended, 0), true},
      {stagingFolderName(ended, 2), true},
      {temporaryFileName("doc.yaml", running, 1), false},
      {stagingFolderName(running, 0), false},
      {otherHost, false},
      // Other programs' files, whatever number they carry.
      {".x.tmp-999999-0", false},
      {".notes.tmp-" + std::to_string(ended) + "-0", false},
      {".zarvane-staging-" + std::to_string(ended), false},
      {"doc.yaml.zarvane-tmp", false},
  };
  for (const Case& entry : cases) {
    if (entry.name.starts_with(".zarvane-staging-")) {
      fs::create_directories(path(entry.name) / "src");
    } else {
      store(path(entry.name), "text");
    }
  }
  removeLeftoversOfEndedRuns(directory_);
  for (const Case& entry : cases) EXPECT_EQ(!fs::exists(path(entry.name)), entry.removed) << entry.name;
}

// A kill among the moves leaves the journal and some files moved: the moves are finished (a
// file an earlier run wrote and this one does not taken away with its emptied folder), the
// staging folder goes; without a journal the moves never began and the old files stay.
TEST_F(RemoveLeftovers, FinishesTheRecordedMovesOfAnEndedRun) {
  const std::vector<std::string> files{"a.txt", "b.txt", "sub/c.txt", "new/deeper/d.txt"};
  for (const int movedBeforeTheKill : {-1, 0, 2, 4}) {
    SCOPED_TRACE(movedBeforeTheKill);
    fs::remove_all(path("out"));
    const fs::path staging = path("out") / stagingFolderName(endedProcess(), 0);
    std::vector<StagedMove> moves;
    for (const std::string& file : files) {
      fs::create_directories((path("out") / file).parent_path());
      fs::create_directories((staging / file).parent_path());
      if (!file.starts_with("new/")) store(path("out") / file, "old");
      store(staging / file, "new");
      moves.push_back({(staging / file).string(), (path("out") / file).string()});
    }
    fs::remove_all(path("out/new"));
    fs::create_directories(path("out/stale"));
    store(path("out/stale/e.txt"), "old");
    moves.push_back({"", path("out/stale/e.txt").string(), StagedMove::Kind::RemoveFile});
    moves.push_back({"", path("out/stale").string(), StagedMove::Kind::RemoveEmptyFolder});
    if (movedBeforeTheKill >= 0) recordStagedMoves(staging, moves);
    for (int index = 0; index < movedBeforeTheKill; ++index) {
      fs::create_directories(fs::path(moves[index].to).parent_path());
      fs::rename(moves[index].from, moves[index].to);
    }

    removeLeftoversOfEndedRuns(path("out"));
    EXPECT_FALSE(fs::exists(staging));
    for (const std::string& file : files) {
      const std::string expected = movedBeforeTheKill >= 0 ? "new" : file.starts_with("new/") ? "" : "old";
      EXPECT_EQ(contents(path("out") / file), expected) << file;
    }
    EXPECT_EQ(fs::exists(path("out/stale")), movedBeforeTheKill < 0);
  }
}

// The journal is read from disk: an entry that names something outside the staging folder to
// move, or a place outside the folder that holds it, is skipped; the others are still done.
TEST_F(RemoveLeftovers, MovesNothingAJournalNamesOutsideItsFolder) {
  const fs::path staging = path("out") / stagingFolderName(endedProcess(), 0);
  fs::create_directories(staging);
  fs::create_directories(path("outside"));
  store(path("outside/victim.txt"), "keep");
  store(staging / "a.txt", "new");
  store(staging / "b.txt", "new");
  fs::create_directory_symlink(path("outside"), staging / "link");
  fs::create_directory_symlink(path("outside"), path("out/escape"));
  const std::string victim = path("outside/victim.txt").string();
  const std::vector<std::pair<std::string, std::string>> entries{
      {"../../outside/victim.txt", "a.txt"}, {victim, "c.txt"},         {"link/victim.txt", "d.txt"},
      {"a.txt", "../outside/victim.txt"},    {"a.txt", victim},         {"a.txt", "escape/victim.txt"},
      {"", "gone"},                          {"a.txt", ""},             {"b.txt", "b.txt"},
      {"", "../outside/victim.txt"},         {"", victim},              {"", "escape/victim.txt"},
  };
  std::string journal = "zarvane moves\n";
  for (const auto& [from, to] : entries) journal += from + '\0' + to + '\0';
  store(staging / "moves", journal);

  removeLeftoversOfEndedRuns(path("out"));
  EXPECT_EQ(contents(path("outside/victim.txt")), "keep");
  EXPECT_EQ(std::distance(fs::directory_iterator(path("outside")), fs::directory_iterator()), 1);
  for (const char* name : {"a.txt", "c.txt", "d.txt", "gone"}) EXPECT_FALSE(fs::exists(path("out") / name)) << name;
  EXPECT_EQ(contents(path("out/b.txt")), "new");
  EXPECT_FALSE(fs::exists(staging));
}

}  // namespace
}  // namespace zarvane
