#include "foundation/src/run_leftovers.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <iterator>
#include <utility>

#include "foundation/src/staged_moves.h"
#include "foundation/src/strings.h"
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

class RemoveLeftovers : public TemporaryDirectoryTest {
 protected:
  // A staging folder as a run makes it: no one else may enter.
  fs::path makeStaging(const fs::path& folder, pid_t pid) const {
    const fs::path staging = folder / stagingFolderName(pid, 0);
    fs::create_directories(staging);
    fs::permissions(staging, fs::perms::owner_all);
    return staging;
  }
  // A journal written by hand, as a run writes it: bound to its folder, no one else may write
  // to it.
  void storeJournal(const fs::path& staging, const std::string& entries) const {
    struct stat folder {};
    ASSERT_EQ(::stat(staging.c_str(), &folder), 0);
    storeJournalText(staging, "zarvane moves " + std::to_string(folder.st_ino) + "\n" + entries);
  }
  void storeJournalText(const fs::path& staging, const std::string& text) const {
    store(staging / "moves", text);
    fs::permissions(staging / "moves", fs::perms::owner_read | fs::perms::owner_write);
  }
};

// Only what a run of this program on this machine made, and only once its maker has ended;
// staging folders only for a run that writes outputs.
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
  for (const bool writesOutputs : {false, true}) {
    SCOPED_TRACE(writesOutputs);
    for (const Case& entry : cases) {
      if (entry.name.starts_with(".zarvane-staging-")) {
        fs::create_directories(path(entry.name) / "src");
        fs::permissions(path(entry.name), fs::perms::owner_all);
      } else {
        store(path(entry.name), "text");
      }
    }
    const std::vector<std::string> outputs{writesOutputs ? path("out").string() : ""};
    EXPECT_EQ(removeLeftoversOfEndedRuns(directory_, writesOutputs ? outputs : std::vector<std::string>{}),
              std::vector<std::string>{});
    for (const Case& entry : cases) {
      const bool staging = entry.name.starts_with(".zarvane-staging-");
      EXPECT_EQ(!fs::exists(path(entry.name)), entry.removed && (writesOutputs || !staging)) << entry.name;
    }
  }
}

// A staging folder that someone else could have made or changed is left as it is and named:
// one others may write to, a link in a folder's place, one whose journal others may write to
// or that is no journal. Run as root, the test also leaves one of another user's.
TEST_F(RemoveLeftovers, LeavesAndNamesAStagingFolderSomeoneElseCouldHaveMade) {
  fs::create_directories(path("out"));
  store(path("out/a.txt"), "old");
  const std::vector<std::string> outputs{path("out").string()};
  struct Case {
    std::string what;
    std::function<void(const fs::path&)> make;
    std::string why;
  };
  const auto journal = [this](const fs::path& staging) {
    store(staging / "a.txt", "planted");
    std::vector<StagedMove> moves{{(staging / "a.txt").string(), path("out/a.txt").string()}};
    recordStagedMoves(staging, moves);
  };
  std::vector<Case> cases{
      {"writable by others", [&](const fs::path& staging) {
         journal(staging);
         fs::permissions(staging, fs::perms::all);
       }, "others may write to it"},
      {"writable by its group", [&](const fs::path& staging) {
         journal(staging);
         fs::permissions(staging, fs::perms::owner_all | fs::perms::group_all);
       }, "others may write to it"},
      {"a journal others may write to", [&](const fs::path& staging) {
         journal(staging);
         fs::permissions(staging / "moves", fs::perms::all);
       }, "others may write to its journal"},
      {"a journal that is a link", [&](const fs::path& staging) {
         journal(staging);
         fs::rename(staging / "moves", path("moves"));
         fs::create_symlink(path("moves"), staging / "moves");
       }, "its journal cannot be read (Too many levels of symbolic links)"},
      {"a journal that is not one", [&](const fs::path& staging) { storeJournalText(staging, "a.txt"); },
       "its journal is not one"},
      {"a journal cut within an entry", [&](const fs::path& staging) {
         store(staging / "a.txt", "planted");
         storeJournal(staging, std::string("a.txt\0out", 9));
       }, "its journal is not one"},
      {"a journal bound to no folder", [&](const fs::path& staging) {
         store(staging / "a.txt", "planted");
         storeJournalText(staging, std::string("zarvane moves\na.txt\0") + path("out/a.txt").string() + '\0');
       }, "its journal is not one"},
      // As a cloned repository or an unpacked archive carries it: the copy is another folder.
      {"a journal written in another folder", [&](const fs::path& staging) {
         const fs::path original = path("original");
         fs::create_directory(original);
         journal(original);
         fs::copy(original, staging, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
         fs::remove_all(original);
       }, "its journal was written in another folder"},
  };
  if (::geteuid() == 0) {
    cases.push_back({"another user's", [&](const fs::path& staging) {
                       journal(staging);
                       ASSERT_EQ(::chown(staging.c_str(), 65534, 65534), 0);
                     }, "it belongs to another user"});
  }
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.what);
    const fs::path staging = makeStaging(path("out"), endedProcess());
    entry.make(staging);
    EXPECT_EQ(removeLeftoversOfEndedRuns(path("out"), outputs),
              std::vector<std::string>{"Left " + staging.string() + " as it is: " + entry.why});
    EXPECT_EQ(contents(path("out/a.txt")), "old");
    EXPECT_TRUE(fs::exists(fs::symlink_status(staging)));
    fs::remove_all(staging);
  }
  // A link in a staging folder's place, to a folder of this user's with a journal.
  const fs::path elsewhere = makeStaging(path("elsewhere"), endedProcess());
  journal(elsewhere);
  const fs::path link = path("out") / stagingFolderName(endedProcess(), 0);
  fs::create_directory_symlink(elsewhere, link);
  EXPECT_EQ(removeLeftoversOfEndedRuns(path("out"), outputs),
            std::vector<std::string>{"Left " + link.string() + " as it is: it is not a folder"});
  EXPECT_EQ(contents(path("out/a.txt")), "old");
  EXPECT_TRUE(fs::exists(elsewhere / "a.txt"));
}

// A kill among the moves leaves the journal and some files moved: the moves are finished (a
// file an earlier run wrote and this one does not taken away with its emptied folder), the
// staging folder goes; without a journal the moves never began and the old files stay.
TEST_F(RemoveLeftovers, FinishesTheRecordedMovesOfAnEndedRun) {
  const std::vector<std::string> files{"a.txt", "b.txt", "sub/c.txt", "new/deeper/d.txt"};
  for (const int movedBeforeTheKill : {-1, 0, 2, 4}) {
    SCOPED_TRACE(movedBeforeTheKill);
    fs::remove_all(path("out"));
    const fs::path staging = makeStaging(path("out"), endedProcess());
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

    EXPECT_EQ(removeLeftoversOfEndedRuns(path("out"), {path("out").string()}), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(staging));
    for (const std::string& file : files) {
      const std::string expected = movedBeforeTheKill >= 0 ? "new" : file.starts_with("new/") ? "" : "old";
      EXPECT_EQ(contents(path("out") / file), expected) << file;
    }
    EXPECT_EQ(fs::exists(path("out/stale")), movedBeforeTheKill < 0);
  }
}

// An output that did not exist is staged in the nearest folder that did, and moved there as a
// whole, with the folders on the way to it that did not exist either: such a move is finished
// when the folder moved holds nothing but that way, and only by a run for that output.
TEST_F(RemoveLeftovers, FinishesTheMoveOfANewOutputFolderOnlyForThatOutput) {
  const std::string output = path("a/b/proj").string();
  for (const bool extra : {false, true}) {
    SCOPED_TRACE(extra);
    fs::remove_all(path("a"));
    const fs::path staging = makeStaging(directory_, endedProcess());
    fs::create_directories(staging / "new/a/b/proj/src");
    store(staging / "new/a/b/proj/src/x.ts", "new");
    if (extra) store(staging / "new/a/b/hook", "planted");
    recordStagedMoves(staging, {{(staging / "new/a").string(), path("a").string()}});
    // Another output in the same folder: not this run's to finish.
    EXPECT_EQ(removeLeftoversOfEndedRuns(directory_, {path("a/b/other").string()}),
              std::vector<std::string>{"Left " + staging.string() +
                                       " as it is: its journal leads outside the output folder, to " +
                                       path("a").string()});
    const std::vector<std::string> left = removeLeftoversOfEndedRuns(directory_, {output});
    EXPECT_EQ(left.size(), extra ? 1u : 0u);
    EXPECT_EQ(fs::exists(path("a/b/proj/src/x.ts")), !extra);
    EXPECT_EQ(fs::exists(staging), extra);
    fs::remove_all(staging);
  }
}

// The journal is read from disk: one that moves anything from outside the staging folder, a
// link from inside it, or anything to a place outside the output (outside the folder that
// holds the staging folder, or beside the output in it), or removes anything there, is
// followed in no part; the staging folder is left and named.
TEST_F(RemoveLeftovers, MovesNothingAJournalLeadsOutsideTheOutput) {
  fs::create_directories(path("outside"));
  fs::create_directories(path("parent/out"));
  store(path("outside/victim.txt"), "keep");
  store(path("parent/beside.txt"), "keep");
  fs::create_directory_symlink(path("outside"), path("parent/out/escape"));
  const std::string victim = path("outside/victim.txt").string();
  const std::string out = path("parent/out").string();
  struct Case {
    std::string from, to, why;
  };
  for (const auto& [from, to, why] : std::vector<Case>{
           {"../../outside/victim.txt", "out/a.txt", "its journal moves " + victim + ", which is not in it"},
           {victim, "out/c.txt", "its journal moves " + victim + ", which is not in it"},
           {"link/victim.txt", "out/d.txt", "its journal moves " + victim + ", which is not in it"},
           {"hop", "out/e.txt", "its journal moves a link, STAGING/hop"},
           {"a.txt", "../outside/victim.txt", "its journal leads outside the output folder, to " + victim},
           {"a.txt", victim, "its journal leads outside the output folder, to " + victim},
           {"a.txt", "out/escape/victim.txt", "its journal leads outside the output folder, to " + victim},
           {"a.txt", "beside.txt", "its journal leads outside the output folder, to " + path("parent/beside.txt").string()},
           {"a.txt", "", "its journal leads outside the output folder, to "},
           {"", "../outside/victim.txt", "its journal leads outside the output folder, to " + victim},
           {"", "beside.txt", "its journal leads outside the output folder, to " + path("parent/beside.txt").string()},
           {"", "out", "its journal leads outside the output folder, to " + out},
           {"", "out/escape/victim.txt", "its journal leads outside the output folder, to " + victim}}) {
    SCOPED_TRACE(from + " -> " + to);
    const fs::path staging = makeStaging(path("parent"), endedProcess());
    store(staging / "a.txt", "new");
    store(staging / "b.txt", "new");
    fs::create_directory_symlink(path("outside"), staging / "link");
    fs::create_symlink(path("outside/victim.txt"), staging / "hop");
    std::string journal;
    // A move the run could have recorded, which is not done either.
    journal += std::string("b.txt") + '\0' + "out/b.txt" + '\0';
    journal += from + '\0' + to + '\0';
    storeJournal(staging, journal);

    std::string expected = "Left " + staging.string() + " as it is: " + why;
    replace(expected, "STAGING", fs::canonical(staging).string());
    EXPECT_EQ(removeLeftoversOfEndedRuns(path("parent"), {out}), std::vector<std::string>{expected});
    EXPECT_EQ(contents(path("outside/victim.txt")), "keep");
    EXPECT_EQ(contents(path("parent/beside.txt")), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(path("outside")), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1) << "only the link escape";
    fs::remove_all(staging);
  }
}

}  // namespace
}  // namespace zarvane
