// What a generator trusts in its output folder and beside it: only the staging folders its
// own user's runs could have left for that output, only a record it can read whole, never a
// link to write through; and a run that fails, for a folder it may not write, leaves the
// output as it was. Runs drop to an unprivileged user where the tests run as root, so that
// permissions hold for them.
#include <gmock/gmock.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <pwd.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "foundation/src/run_leftovers.h"
#include "foundation/src/staged_moves.h"
#include "project_trees.h"
#include "zarvane_run.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

namespace fs = std::filesystem;

// Whether a staging folder in folder holds the journal of its moves.
bool journalWritten(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().filename().string().starts_with(".zarvane-staging-") && fs::exists(entry->path() / "moves", error)) {
      return true;
    }
  }
  return false;
}

// The staging folders and temporary files in folder, and below it.
std::vector<std::string> leftoversBelow(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (zarvane::leftoverOwner(entry.path().filename().string())) names.push_back(entry.path().string());
  }
  return names;
}

// Two releases whose operations share no name, each a page and components of its own on the
// site: a regeneration from one to the other takes away and adds hundreds of files.
std::string manyOperations(int release) {
  std::string paths;
  for (int index = 0; index < 60; ++index) {
    const std::string name = "V" + std::to_string(release) + "Op" + std::to_string(index);
    paths += std::string(index > 0 ? ", " : "") + "\"/" + name + R"(": {"get": {"operationId": "get)" + name +
             R"(", "responses": {"200": {"description": "ok"}}}})";
  }
  return R"({"openapi": "3.0.3", "info": {"title": "Many", "version": "1"}, "paths": {)" + paths + "}}";
}

const std::vector<std::vector<std::string>> projectTargets{
    {"client", "fetch"}, {"server", "express"}, {"server", "nestjs"}, {"server", "spring"}, {"doc", "html"}};

class OutputFolderTrustRun : public ZarvaneRun {
 protected:
  void SetUp() override {
    ZarvaneRun::SetUp();
    shareWithUnprivilegedRuns();
    writeOwned("v1.json", petsRelease(1));
    writeOwned("v2.json", petsRelease(2));
  }

  // A file of the user the runs run as.
  void writeOwned(const std::string& name, const std::string& text) const {
    writeFile(name, text);
    giveToUnprivilegedRuns(workDir / name);
  }

  RunResult generate(const std::vector<std::string>& target, const std::string& document, const std::string& output,
                     const std::vector<std::string>& options = {}) const {
    std::vector<std::string> arguments{"generate", target.front(), target.back(), document, "-o", output};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return runUnprivileged(arguments);
  }

  // The project a first run of target makes of document, by its paths below the output.
  std::map<std::string, std::string> freshProject(const std::vector<std::string>& target,
                                                  const std::string& document) const {
    fs::remove_all(workDir / "fresh");
    EXPECT_EQ(generate(target, document, "fresh").status, 0);
    return textsBelow(workDir / "fresh");
  }

  static void setMode(const fs::path& path, fs::perms mode) { fs::permissions(path, mode); }
};

const fs::perms readOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
const fs::perms writableFolder = readOnlyFolder | fs::perms::owner_write;

// A staging folder named as a killed run's, with a journal, that this user's run could not have
// staged for this output is left where it is and named once; the output holds what the run
// makes, nothing planted, and nothing outside it is touched. In a folder all may write to (as
// /tmp), made by another user (run as root only: another user cannot be made otherwise), or
// by this one but open to others, or leading outside the output from beside it or from
// inside it; and in a cloned repository, leading to a hook of its own, from beside the output
// or, copied as a clone copies it, from inside the output that the repository is.
TEST_F(OutputFolderTrustRun, FinishesNoStagingFolderItsUserCouldNotHaveStagedForTheOutput) {
  const std::vector<std::string> target{"client", "fetch"};
  fs::create_directories(workDir / "shared");
  setMode(workDir / "shared", fs::perms::all | fs::perms::sticky_bit);
  writeOwned("shared/victim.txt", "the victim's\n");
  fs::create_directories(workDir / "repo/.git/hooks");
  giveToUnprivilegedRuns(workDir / "repo");
  const fs::path shared = fs::canonical(workDir / "shared");
  const fs::path repo = fs::canonical(workDir / "repo");
  const std::map<std::string, std::string> fresh = freshProject(target, "v1.json");

  struct Case {
    std::string what;
    std::string output;
    // Where the staging folder lies, below the working directory.
    std::string folder;
    bool ownedByTheRun;
    fs::perms mode;
    // The moves of its journal: a planted file to each place, and the removals.
    std::vector<fs::path> places;
    std::vector<fs::path> removals;
    std::string why;
    // Made elsewhere and copied into place, as a clone or an unpacked archive brings it.
    bool copied = false;
  };
  std::vector<Case> cases{
      {"open to others", "shared/proj", "shared", true, fs::perms::all,
       {shared / "proj/src/planted.ts"}, {}, "others may write to it"},
      {"leading outside the output from beside it", "shared/proj", "shared", true, fs::perms::owner_all,
       {shared / "proj/src/planted.ts"}, {shared / "victim.txt"},
       "its journal leads outside the output folder, to " + (shared / "victim.txt").string()},
      {"leading outside the output from inside it", "shared/proj", "shared/proj", true, fs::perms::owner_all,
       {shared / "victim.txt"}, {}, "its journal leads outside the output folder, to " + (shared / "victim.txt").string()},
      {"a cloned repository's, leading to its hooks", "repo/gen", "repo", true, writableFolder,
       {repo / ".git/hooks/pre-commit"}, {},
       "its journal leads outside the output folder, to " + (repo / ".git/hooks/pre-commit").string()},
      {"a cloned repository's that is the output, leading to its hooks", "repo", "repo", true, writableFolder,
       {repo / ".git/hooks/pre-commit"}, {}, "its journal was written in another folder", true},
  };
  if (geteuid() == 0) {
    cases.insert(cases.begin(), {"another user's", "shared/proj", "shared", false, fs::perms::all,
                                 {shared / "proj/src/planted.ts"}, {shared / "victim.txt"},
                                 "it belongs to another user"});
  }
  for (const Case& planted : cases) {
    SCOPED_TRACE(planted.what);
    fs::remove_all(workDir / planted.output);
    ASSERT_EQ(generate(target, "v1.json", planted.output).status, 0);
    fs::create_directories(repo / ".git/hooks");
    const fs::path staging = workDir / planted.folder / zarvane::stagingFolderName(endedProcess(), 0);
    fs::create_directory(staging);
    std::vector<zarvane::StagedMove> moves;
    for (const fs::path& place : planted.places) {
      const fs::path file = staging / ("planted" + std::to_string(moves.size()));
      std::ofstream(file) << "planted\n";
      moves.push_back({file.string(), place.string()});
    }
    for (const fs::path& removed : planted.removals) {
      moves.push_back({"", removed.string(), zarvane::StagedMove::Kind::RemoveFile});
    }
    zarvane::recordStagedMoves(staging, moves);
    if (planted.copied) {
      const fs::path copy = staging.string() + ".copy";
      fs::copy(staging, copy, fs::copy_options::recursive);
      fs::remove_all(staging);
      fs::rename(copy, staging);
    }
    if (planted.ownedByTheRun) giveToUnprivilegedRuns(staging);
    setMode(staging, planted.mode);

    const RunResult result = generate(target, "v1.json", planted.output);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "Left " + (fs::path(planted.folder) / staging.filename()).string() + " as it is: " +
                              planted.why + "\n");
    std::map<std::string, std::string> left = textsBelow(workDir / planted.output);
    // The planted folder, when it lies in the output, stays there, and so does the repository's.
    std::erase_if(left, [&staging](const auto& entry) {
      return entry.first.starts_with(staging.filename().string()) || entry.first.starts_with(".git");
    });
    EXPECT_EQ(left, fresh) << testing::PrintToString(differingPaths(left, fresh));
    EXPECT_EQ(readFile("shared/victim.txt"), "the victim's\n");
    EXPECT_FALSE(fs::exists(workDir / "repo/.git/hooks/pre-commit"));
    EXPECT_TRUE(fs::exists(staging / "planted0"));
    fs::remove_all(staging);
  }
}

// A run killed by SIGKILL while it moves its files leaves its staging folder and journal; the
// next run of the same user into that output finishes the moves before anything else, even
// when it then fails on its own document: the output holds the new version whole.
TEST_F(OutputFolderTrustRun, AKilledRunIsFinishedByTheNextRunOfTheSameUser) {
  const std::vector<std::string> site{"doc", "html"};
  writeOwned("many1.json", manyOperations(1));
  writeOwned("many2.json", manyOperations(2));
  writeOwned("broken.json", "{\"openapi\": ");
  const std::map<std::string, std::string> whole = freshProject(site, "many2.json");
  ASSERT_EQ(generate(site, "many1.json", "earlier").status, 0);
  // The moves last milliseconds: a run may end before this poll sees its journal. Such a run
  // is whole and is tried again.
  for (int attempt = 0;; ++attempt) {
    ASSERT_LT(attempt, 20) << "no run was killed while it moved its files";
    fs::remove_all(workDir / "out");
    fs::copy(workDir / "earlier", workDir / "out", fs::copy_options::recursive);
    giveToUnprivilegedRuns(workDir / "out");
    const pid_t child = start({"generate", "doc", "html", "many2.json", "-o", "out"}, true);
    ASSERT_GT(child, 0);
    bool moving = false;
    while (!hasExited(child) && !(moving = journalWritten(workDir / "out"))) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (moving) kill(child, SIGKILL);
    // Killed as it ended, it may have left nothing to finish.
    if (finish(child).signal != SIGKILL || leftoversBelow(workDir / "out").empty()) continue;
    const RunResult next = generate(site, "broken.json", "out");
    EXPECT_EQ(next.status, 1);
    EXPECT_THAT(next.err, Not(HasSubstr("Left ")));
    EXPECT_EQ(leftoversBelow(workDir / "out"), std::vector<std::string>{});
    const std::map<std::string, std::string> left = textsBelow(workDir / "out");
    EXPECT_TRUE(left == whole) << testing::PrintToString(differingPaths(left, whole));
    break;
  }
}

// A first run into a folder that did not exist, killed once it moved the new folder into place
// but before it removed its staging folder, leaves that staging folder beside the nearest
// folder that existed then, above the output: the next run of the same user into that output
// removes it, however far above the output it lies.
TEST_F(OutputFolderTrustRun, AKilledFirstRunsStagingFolderAboveTheOutputIsRemovedByTheNext) {
  const std::vector<std::string> server{"server", "express"};
  ASSERT_EQ(generate(server, "v1.json", "made").status, 0);
  const fs::path staging = workDir / zarvane::stagingFolderName(endedProcess(), 0);
  fs::create_directories(staging / "new");
  setMode(staging, fs::perms::owner_all);
  struct stat folder {};
  ASSERT_EQ(stat(staging.c_str(), &folder), 0);
  writeFile(fs::relative(staging / "moves", workDir).string(),
            "zarvane moves " + std::to_string(folder.st_ino) + "\n" + std::string("new/a\0a\0", 8));
  setMode(staging / "moves", fs::perms::owner_read | fs::perms::owner_write);
  giveToUnprivilegedRuns(staging);
  fs::create_directories(workDir / "a/b");
  fs::rename(workDir / "made", workDir / "a/b/out");
  giveToUnprivilegedRuns(workDir / "a");

  const RunResult next = generate(server, "v2.json", "a/b/out");
  EXPECT_EQ(next.status, 0);
  EXPECT_EQ(next.err, "");
  EXPECT_FALSE(fs::exists(staging));
  EXPECT_EQ(textsBelow(workDir / "a/b/out"), freshProject(server, "v2.json"));
}

// Run by a user who may not write one folder of an existing project, a regeneration that must
// put a file there (a new one or a replacement), or the record in the output itself, stops
// before it moves anything: exit status 1, the file named with the reason, the output as it
// was byte for byte and folder for folder. Once the folder may be written, the next run
// leaves what a fresh run leaves.
TEST_F(OutputFolderTrustRun, ARunThatCannotWriteAFolderLeavesTheOutputAsItWas) {
  const std::vector<std::string> site{"doc", "html"};
  const std::map<std::string, std::string> fresh = freshProject(site, "v2.json");
  ASSERT_EQ(generate(site, "v1.json", "site").status, 0);
  const std::map<std::string, std::string> before = textsBelow(workDir / "site");
  // Folders that take new files and replacements, new files only, replacements only, and the
  // output itself, which takes the record.
  for (const std::string folder : {"site/src/components/operation_usage", "site/src/components/schema_usage",
                                   "site/src/components", "site"}) {
    SCOPED_TRACE(folder);
    setMode(workDir / folder, readOnlyFolder);
    const RunResult refused = generate(site, "v2.json", "site");
    setMode(workDir / folder, writableFolder);
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("Failed to write file: " + folder + "/"));
    EXPECT_THAT(refused.err, HasSubstr("(Permission denied)"));
    EXPECT_THAT(refused.err, Not(HasSubstr("incomplete")));
    const std::map<std::string, std::string> left = textsBelow(workDir / "site");
    EXPECT_EQ(left, before) << testing::PrintToString(differingPaths(left, before));
    EXPECT_EQ(leftoversBelow(workDir), std::vector<std::string>{});
  }
  const RunResult regenerated = generate(site, "v2.json", "site");
  EXPECT_EQ(regenerated.status, 0) << regenerated.err;
  EXPECT_EQ(textsBelow(workDir / "site"), fresh);
}

// A file a command cannot write, in a folder the user may not write to or itself read-only, is
// named as the user gave it, with what failed (writing it) and why, by every command that
// writes one; the file stays as it was.
TEST_F(OutputFolderTrustRun, AFileThatCannotBeWrittenIsNamedAsGivenByEveryWriter) {
  writeFile("lint.yaml", "version: '1.0'\ncommands:\n  lint:\n    rules: {paths-sorted: error}\n");
  writeOwned("v1.yaml", readFile(std::string(ZARVANE_SOURCE_DIR) + "/examples/petstore.yaml"));
  struct Case {
    std::vector<std::string> arguments;
    // The file written, below the folder; its text before the run, if it is there.
    std::string file, text;
    int status;
    std::string failed = "Failed to open file for writing: ";
  };
  for (const bool folderReadOnly : {true, false}) {
    for (const auto& [arguments, file, text, status, failed] : std::vector<Case>{
             {{"lint", "--fix", "--config", "lint.yaml"}, "a.json", petsRelease(2), 2},
             {{"diff", "--update-version", "v1.yaml"}, "n.yaml",
              readFile(std::string(ZARVANE_SOURCE_DIR) + "/examples/petstore-v2.yaml"), 2},
             {{"format", "v1.json", "--output"}, "f.yaml", "", 1},
             {{"i18n", "v1.json", "--output"}, "t.json", "", 1},
             {{"format", "v1.json", "--output"}, "g.yaml", "old: true\n", 1},
             {{"i18n", "v1.json", "--output"}, "u.json", "{}\n", 1},
             {{"generate", "data", "v1.json", "-p", "/components/schemas/Pet", "-o"}, "d.json", "", 1,
              "Failed to write file: "}}) {
      if (!folderReadOnly && text.empty()) continue;
      SCOPED_TRACE(arguments.front() + " " + file + (folderReadOnly ? " in a read-only folder" : " read-only"));
      fs::remove_all(workDir / "rwdir");
      fs::create_directory(workDir / "rwdir");
      if (!text.empty()) writeFile("rwdir/" + file, text);
      giveToUnprivilegedRuns(workDir / "rwdir");
      setMode(folderReadOnly ? workDir / "rwdir" : workDir / "rwdir" / file,
              folderReadOnly ? readOnlyFolder : fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      std::vector<std::string> given = arguments;
      given.push_back("rwdir/" + file);
      const RunResult result = runUnprivileged(given);
      setMode(workDir / "rwdir", writableFolder);
      EXPECT_EQ(result.status, status);
      EXPECT_EQ(result.err, failed + "rwdir/" + file + " (Permission denied)\n");
      std::map<std::string, std::string> kept;
      if (!text.empty()) kept.emplace(file, text);
      EXPECT_EQ(textsBelow(workDir / "rwdir"), kept);
    }
  }
}

// The files a regeneration no longer writes that lie in a folder the user may not write stay,
// each named on standard error, and stay in the record, with the files they import that the
// run would remove (a Spring controller's record of a schema that went away): the next run
// that may, removes them all.
TEST_F(OutputFolderTrustRun, AFileItCannotRemoveIsNamedAndStaysRecorded) {
  struct Case {
    std::vector<std::string> target;
    std::string folder;
    // What the kept files import, named after them.
    std::string importsNamed;
  };
  for (const auto& [target, folder, importsNamed] : std::vector<Case>{
           {{"server", "express"}, "src/modules/agents", ""},
           {{"server", "spring"}, "src/main/java/com/zarvane/agents",
            "Kept out/src/main/java/com/zarvane/shared/dto/Owner.java: an earlier run wrote it and this one does not, "
            "but the kept out/src/main/java/com/zarvane/agents/AgentsController.java imports it\n"}}) {
    SCOPED_TRACE(target.back());
    fs::remove_all(workDir / "out");
    std::map<std::string, std::string> expected = freshProject(target, "v1.json");
    ASSERT_EQ(generate(target, "v2.json", "out").status, 0);
    const std::map<std::string, std::string> earlier = textsBelow(workDir / "out");
    const fs::path kept = workDir / "out" / folder;
    std::string named;
    for (const auto& [path, text] : textsBelow(kept)) {
      expected[folder + "/" + path] = text;
      if (text == "(a folder)") continue;
      named += "Kept out/" + folder + "/" + path +
               ": an earlier run wrote it and this one does not, but it cannot be removed (Permission denied)\n";
    }
    ASSERT_FALSE(named.empty());
    expected[folder] = "(a folder)";
    if (!importsNamed.empty()) expected["src/main/java/com/zarvane/shared/dto/Owner.java"] =
        earlier.at("src/main/java/com/zarvane/shared/dto/Owner.java");
    setMode(kept, readOnlyFolder);
    const RunResult keeping = generate(target, "v1.json", "out");
    setMode(kept, writableFolder);
    EXPECT_EQ(keeping.status, 0);
    EXPECT_EQ(keeping.err, named + importsNamed);
    std::map<std::string, std::string> left = textsBelow(workDir / "out");
    EXPECT_THAT(left[".zarvane-generated"], HasSubstr(" " + folder + "/"));
    left.erase(".zarvane-generated");
    expected.erase(".zarvane-generated");
    EXPECT_EQ(left, expected) << testing::PrintToString(differingPaths(left, expected));

    const RunResult removed = generate(target, "v1.json", "out");
    EXPECT_EQ(removed.status, 0);
    EXPECT_EQ(removed.err, "");
    EXPECT_EQ(textsBelow(workDir / "out"), freshProject(target, "v1.json"));
  }
}

// A generated file made a link to another generated file is not written through: a run that
// replaces it puts a file in the link's place, every file then holding its own text and the
// record its hash; one that does not leaves the other file as it is. A link to a file outside
// the output is refused as writing outside it. Every project generator.
TEST_F(OutputFolderTrustRun, ALinkBetweenGeneratedFilesIsReplacedNotWrittenThrough) {
  writeOwned("notes.txt", "the user's notes\n");
  for (const std::vector<std::string>& target : projectTargets) {
    SCOPED_TRACE(target.back());
    const std::map<std::string, std::string> fresh = freshProject(target, "v2.json");
    fs::remove_all(workDir / "out");
    ASSERT_EQ(generate(target, "v1.json", "out").status, 0);
    const std::map<std::string, std::string> earlier = textsBelow(workDir / "out");
    // Two files of one folder that both releases write.
    std::map<fs::path, std::string> firstOfFolder;
    std::string linked, other;
    for (const auto& [path, text] : fresh) {
      if (text == "(a folder)" || path == ".zarvane-generated" || !earlier.contains(path)) continue;
      const auto [first, added] = firstOfFolder.try_emplace(fs::path(path).parent_path(), path);
      if (!added) {
        linked = first->second;
        other = path;
        break;
      }
    }
    ASSERT_NE(other, "");
    const fs::path link = workDir / "out" / linked;
    const auto makeLink = [&](const fs::path& leadsTo) {
      fs::remove(link);
      fs::create_symlink(leadsTo, link);
      giveToUnprivilegedRuns(link);
    };
    makeLink(fs::path(other).filename());
    const std::string otherBefore = readFile("out/" + other);
    const std::map<std::string, std::string> before = textsBelow(workDir / "out");

    // The other cases once: they take the same way whatever the generator.
    const bool first = target == projectTargets.front();
    if (first) {
      const RunResult unasked = generate(target, "v2.json", "out");
      if (unasked.status != 0) {
        EXPECT_EQ(textsBelow(workDir / "out"), before);
      }
      if (fs::is_symlink(link)) {
        EXPECT_THAT(readFile("out/" + other), testing::AnyOf(otherBefore, fresh.at(other)));
      }
      makeLink(fs::path(other).filename());
    }
    const RunResult replaced = generate(target, "v2.json", "out", {"--overwrite-changed"});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_FALSE(fs::is_symlink(link));
    const std::map<std::string, std::string> left = textsBelow(workDir / "out");
    EXPECT_EQ(left, fresh) << testing::PrintToString(differingPaths(left, fresh));

    if (!first) continue;
    makeLink(workDir / "notes.txt");
    const RunResult outside = generate(target, "v1.json", "out", {"--overwrite-changed"});
    EXPECT_EQ(outside.status, 1);
    EXPECT_THAT(outside.err, HasSubstr("out/" + linked + " is a link that leads outside the output folder out"));
    EXPECT_EQ(readFile("notes.txt"), "the user's notes\n");
  }
}

// A generated folder made a link to another makes two of the run's paths one file: the run is
// refused, naming the link, and writes nothing.
TEST_F(OutputFolderTrustRun, ALinkThatMakesTwoGeneratedFilesOneIsRefused) {
  const std::vector<std::string> server{"server", "express"};
  ASSERT_EQ(generate(server, "v2.json", "out").status, 0);
  fs::remove_all(workDir / "out/src/modules/owners");
  fs::create_directory_symlink("agents", workDir / "out/src/modules/owners");
  giveToUnprivilegedRuns(workDir / "out/src/modules/owners");
  const std::map<std::string, std::string> before = textsBelow(workDir / "out");
  const RunResult refused = generate(server, "v2.json", "out", {"--overwrite-changed"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.err, HasSubstr("they are one file, through the link out/src/modules/owners\n"));
  EXPECT_EQ(textsBelow(workDir / "out"), before);
}

// The record is neither read nor written through a link, whatever it leads to (a generated
// file, the user's own, nothing), with or without --overwrite-changed: the run stops, naming
// it, and writes nothing.
TEST_F(OutputFolderTrustRun, ARecordThatIsALinkStopsTheRun) {
  const std::vector<std::string> client{"client", "fetch"};
  writeOwned("notes.txt", "the user's notes\n");
  ASSERT_EQ(generate(client, "v2.json", "out").status, 0);
  for (const fs::path& leadsTo : {fs::path("src/index.ts"), workDir / "notes.txt", fs::path("gone")}) {
    for (const bool overwriting : {false, true}) {
      SCOPED_TRACE(leadsTo.string() + (overwriting ? " overwriting" : ""));
      fs::remove(workDir / "out/.zarvane-generated");
      fs::create_symlink(leadsTo, workDir / "out/.zarvane-generated");
      giveToUnprivilegedRuns(workDir / "out/.zarvane-generated");
      const std::map<std::string, std::string> before = textsBelow(workDir / "out");
      const RunResult result =
          generate(client, "v1.json", "out", overwriting ? std::vector<std::string>{"--overwrite-changed"}
                                                        : std::vector<std::string>{});
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err,
                "Cannot read the record of generated files out/.zarvane-generated: it is a link\n"
                "Nothing was written. Put the record back as an earlier run wrote it, or delete it: a run without "
                "one replaces every file it writes and removes none.\n");
      EXPECT_EQ(textsBelow(workDir / "out"), before);
      EXPECT_EQ(readFile("notes.txt"), "the user's notes\n");
    }
  }
}

// A record checked out with CR LF line ends lists what it listed: a handler the user changed
// is not replaced unasked. The files checked out with CR LF as well (Git with core.autocrlf
// does so for every file) are the user's only for what the user changed: those the user did
// not touch are replaced or kept as a run finds them with their own line ends. A record that
// cannot be read whole stops the run, named, and nothing is written; with no record at all (a
// first run, an earlier version) the run replaces what it writes, as before.
TEST_F(OutputFolderTrustRun, TheRecordIsReadWhateverItsLineEndsAndOnlyWhole) {
  const std::vector<std::string> server{"server", "express"};
  const auto withCrLf = [](const std::string& text) {
    std::string crlf;
    for (const char character : text) crlf += character == '\n' ? std::string("\r\n") : std::string(1, character);
    return crlf;
  };
  const std::string notOverwritingHandler =
      "Not overwriting out/src/modules/pets/routes.ts: an earlier run wrote it and it was changed since\n";
  ASSERT_EQ(generate(server, "v1.json", "out").status, 0);
  const std::string record = readFile("out/.zarvane-generated");
  writeOwned("out/src/modules/pets/routes.ts", "the user's handler\n");
  writeOwned("out/.zarvane-generated", withCrLf(record));
  const std::map<std::string, std::string> before = textsBelow(workDir / "out");
  const RunResult refused = generate(server, "v2.json", "out");
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.err, HasSubstr(notOverwritingHandler));
  EXPECT_EQ(textsBelow(workDir / "out"), before);


  const std::string secondLine = record.substr(record.find('\n') + 1);
  struct Case {
    std::string what;
    std::function<void()> spoil;
    std::string why;
  };
  for (const Case& spoilt : std::vector<Case>{
           {"empty", [&] { writeOwned("out/.zarvane-generated", ""); }, "it is empty"},
           {"not a record", [&] { writeOwned("out/.zarvane-generated", "src/index.ts\n"); },
            "it does not begin \"zarvane generated files\""},
           {"a line of no hash", [&] { writeOwned("out/.zarvane-generated", record + "src/index.ts\n"); },
            "line " + std::to_string(std::count(record.begin(), record.end(), '\n') + 1) + " is not a hash and a path"},
           {"a line longer than any path", [&] {
              writeOwned("out/.zarvane-generated", record + "0000000000000000 " + std::string(5 << 19, 'a') + "\n");
            }, "line " + std::to_string(std::count(record.begin(), record.end(), '\n') + 1) +
                   " is longer than any path a file system takes (over 4112 bytes)"},
           {"cut", [&] { writeOwned("out/.zarvane-generated", record.substr(0, record.size() - 3)); },
            "line " + std::to_string(std::count(record.begin(), record.end(), '\n')) + " has no line end"},
           {"a folder", [&] {
              fs::remove(workDir / "out/.zarvane-generated");
              fs::create_directory(workDir / "out/.zarvane-generated");
              giveToUnprivilegedRuns(workDir / "out/.zarvane-generated");
            }, "it is not a file that can be read"},
           {"unreadable", [&] {
              writeOwned("out/.zarvane-generated", record);
              setMode(workDir / "out/.zarvane-generated", fs::perms::none);
            }, "it is not a file that can be read"}}) {
    SCOPED_TRACE(spoilt.what);
    fs::remove_all(workDir / "out/.zarvane-generated");
    spoilt.spoil();
    const std::map<std::string, std::string> spoiltBefore = textsBelow(workDir / "out");
    const RunResult result = generate(server, "v2.json", "out", {"--overwrite-changed"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Cannot read the record of generated files out/.zarvane-generated: " + spoilt.why +
                              "\nNothing was written. Put the record back as an earlier run wrote it, or delete it: a "
                              "run without one replaces every file it writes and removes none.\n");
    EXPECT_EQ(textsBelow(workDir / "out"), spoiltBefore);
  }

  // A run that ends quietly with what a fresh run of document leaves.
  const auto expectAsFresh = [&](const std::string& document) {
    const RunResult result = generate(server, document, "out");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(textsBelow(workDir / "out"), freshProject(server, document));
  };
  fs::remove_all(workDir / "out/.zarvane-generated");
  expectAsFresh("v1.json");

  fs::remove_all(workDir / "out");
  ASSERT_EQ(generate(server, "v1.json", "out").status, 0);
  for (const auto& [path, text] : textsBelow(workDir / "out")) {
    if (fs::is_regular_file(workDir / "out" / path)) writeOwned("out/" + path, withCrLf(text));
  }
  writeOwned("out/src/modules/pets/routes.ts", withCrLf(readFile("out/src/modules/pets/routes.ts") + "// mine\n"));
  const RunResult same = generate(server, "v1.json", "out");
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.err, "Kept out/src/modules/pets/routes.ts: it was changed since an earlier run wrote it, and this "
                      "run has nothing new for it\n");
  const std::map<std::string, std::string> checkedOut = textsBelow(workDir / "out");
  const RunResult handlerOnly = generate(server, "v2.json", "out");
  EXPECT_EQ(handlerOnly.status, 1);
  EXPECT_THAT(handlerOnly.err, testing::StartsWith(notOverwritingHandler + "Nothing was written."));
  EXPECT_EQ(textsBelow(workDir / "out"), checkedOut);
  fs::remove(workDir / "out/src/modules/pets/routes.ts");
  expectAsFresh("v2.json");
}

// Another user's link in a shared folder (sticky and writable by all, as /tmp) may have been put
// there to have a run of someone else write where it leads: an output reached through one, the
// file itself or a folder on the way to it, is refused for every command that writes one, the
// link and its owner named, and nothing is written where it leads, also where it leads to no
// file yet. A link of the user running,
// or of the folder's owner, is followed as any other. Runs as root, the link another user's:
// only root can make one, so the test command runs as root.
TEST_F(OutputFolderTrustRun, AnOutputThroughAnotherUsersLinkInASharedFolderIsRefused) {
  const passwd* other = getpwnam("nobody");
  ASSERT_EQ(geteuid(), 0U) << "another user's link can be made only by root: run the tests as root";
  ASSERT_NE(other, nullptr) << "the test gives its link to the user nobody, whom this machine lacks";
  writeFile("v1.yaml", readFile(std::string(ZARVANE_SOURCE_DIR) + "/examples/petstore.yaml"));
  writeFile("lint.yaml", "version: '1.0'\ncommands:\n  lint:\n    rules: {paths-sorted: error}\n");
  struct Case {
    std::string what;
    std::vector<std::string> arguments;
    // The link, below the shared folder, and where it leads, below the victim's folder.
    std::string link, leadsTo;
    // The output as given, below the shared folder, and the exit status of its refusal.
    std::string output;
    int refusedStatus = 1;
    // What the refusal says of it: an output the run reads first (lint --fix, diff
    // --update-version) is refused as it is read.
    std::string refused = "write";
  };
  for (const Case& command : std::vector<Case>{
           {"generate data", {"generate", "data", "v1.json", "-p", "/components/schemas/Pet", "-o"},
            "d.json", "secret.json", "d.json"},
           {"format", {"format", "v1.json", "--output"}, "f.yaml", "secret.yaml", "f.yaml"},
           {"format to a file not made yet", {"format", "v1.json", "--output"}, "n.json", "none.json", "n.json"},
           {"generate data to a file not made yet",
            {"generate", "data", "v1.json", "-p", "/components/schemas/Pet", "-o"}, "m.json", "none.json", "m.json"},
           {"i18n", {"i18n", "v1.json", "--output"}, "t.json", "secret.json", "t.json"},
           {"lint --fix", {"lint", "--fix", "--config", "lint.yaml"}, "l.json", "unsorted.json", "l.json", 2, "read"},
           {"diff --update-version", {"diff", "--update-version", "v1.yaml"}, "n.yaml", "new.yaml", "n.yaml", 2,
            "read"},
           {"a project folder", {"generate", "client", "fetch", "v1.json", "-o"}, "proj", "proj", "proj"},
           {"a folder on the way", {"generate", "client", "fetch", "v1.json", "-o"}, "way", "", "way/sub/proj"},
           {"a folder on the way to a file", {"format", "v1.json", "--output"}, "way", "", "way/f.json"}}) {
    SCOPED_TRACE(command.what);
    // Whose the link is, and whose the shared folder; whether the run follows it.
    for (const auto& [linkOwner, folderOwner, followed] :
         std::vector<std::tuple<uid_t, uid_t, bool>>{{other->pw_uid, 0, false}, {0, 0, true},
                                                     {other->pw_uid, other->pw_uid, true}}) {
      SCOPED_TRACE(std::to_string(linkOwner) + " in the folder of " + std::to_string(folderOwner));
      fs::remove_all(workDir / "shared");
      fs::remove_all(workDir / "victim");
      fs::create_directories(workDir / "shared");
      setMode(workDir / "shared", fs::perms::all | fs::perms::sticky_bit);
      ASSERT_EQ(chown((workDir / "shared").c_str(), folderOwner, folderOwner == 0 ? 0 : other->pw_gid), 0);
      fs::create_directories(workDir / "victim/proj");
      writeFile("victim/secret.json", "{\"secret\": true}\n");
      writeFile("victim/secret.yaml", "secret: true\n");
      writeFile("victim/unsorted.json", petsRelease(2));
      writeFile("victim/new.yaml", readFile(std::string(ZARVANE_SOURCE_DIR) + "/examples/petstore-v2.yaml"));
      const fs::path link = workDir / "shared" / command.link;
      fs::create_symlink(workDir / "victim" / command.leadsTo, link);
      ASSERT_EQ(lchown(link.c_str(), linkOwner, linkOwner == 0 ? 0 : other->pw_gid), 0);
      const std::map<std::string, std::string> before = textsBelow(workDir / "victim");

      std::vector<std::string> arguments = command.arguments;
      arguments.push_back("shared/" + command.output);
      const RunResult result = run(arguments);
      if (followed) {
        EXPECT_NE(result.status, command.refusedStatus) << result.err;
        EXPECT_NE(textsBelow(workDir / "victim"), before);
        continue;
      }
      EXPECT_EQ(result.status, command.refusedStatus);
      EXPECT_THAT(result.err, HasSubstr("Refusing to " + command.refused + " shared/" + command.output + ": shared/" +
                                        command.link +
                                        " is a link of user nobody in the shared folder shared (sticky and writable "
                                        "by all), where only your own links and the folder owner's are followed"));
      EXPECT_EQ(textsBelow(workDir / "victim"), before);
      EXPECT_THAT(leftoversBelow(workDir), testing::IsEmpty());
    }
  }
}

// Holds the run child still, then has the user other put a link at place in its stead, leading
// to leadsTo (moving aside what other had there first), as another user may do in a shared
// folder at any moment, and lets the run go on. Returns whether the run was held, not ended
// already, and the link put there: not where the run has put its own output already, which
// other may not take away. With onTime, only a run held where onTime holds gets the link.
bool plantWhileHeld(pid_t child, const passwd& other, const std::filesystem::path& place,
                    const std::filesystem::path& leadsTo, const std::function<bool()>& onTime = {}) {
  kill(child, SIGSTOP);
  siginfo_t held{};
  const bool stopped = waitid(P_PID, static_cast<id_t>(child), &held, WSTOPPED | WEXITED | WNOWAIT) == 0 &&
                       held.si_code == CLD_STOPPED;
  if (!stopped || (onTime && !onTime())) {
    kill(child, SIGCONT);
    return false;
  }
  const std::string name = place.string();
  const std::string aside = name + ".moved";
  const std::string made = name + ".link";
  const std::string target = leadsTo.string();
  const pid_t planter = fork();
  if (planter == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(other.pw_gid) != 0 || setuid(other.pw_uid) != 0) _exit(2);
    struct stat there {};
    if (lstat(name.c_str(), &there) == 0 && S_ISDIR(there.st_mode) && rename(name.c_str(), aside.c_str()) != 0) {
      _exit(3);
    }
    _exit(symlink(target.c_str(), made.c_str()) == 0 && rename(made.c_str(), name.c_str()) == 0 ? 0 : 4);
  }
  int status = -1;
  waitpid(planter, &status, 0);
  kill(child, SIGCONT);
  return status == 0;
}

// A link another user puts in a shared folder (sticky and writable by all) while a run is under
// way is judged where and when the run writes, as one there before the run is, never followed:
// planted at the output's name, or at a folder on the way to it, as the run reads its document
// (after it looked at the output when it began), it is refused by every command that writes one
// file and every generator, in one line naming the link and its owner, and nothing is written;
// planted as the run shows itself in the folder (its staging folder or its temporary file
// appears), or a set time after, it is refused or replaced by the file written, or the run
// writes into the folder it found, whichever step the run has reached. Whatever the moment, the
// victim's file or folder the link leads to stays as it was, byte for byte. The run is held
// still while the link is planted, so that each moment is the one chosen. Runs as root, the link
// nobody's.
TEST_F(OutputFolderTrustRun, ALinkPlantedWhileARunIsUnderWayIsNeverWrittenThrough) {
  const passwd* nobody = getpwnam("nobody");
  ASSERT_EQ(geteuid(), 0U) << "another user's link can be made only by root: run the tests as root";
  ASSERT_NE(nobody, nullptr) << "the test gives its link to the user nobody, whom this machine lacks";
  const passwd other = *nobody;
  writeFile("v1.yaml", readFile(std::string(ZARVANE_SOURCE_DIR) + "/examples/petstore.yaml"));
  writeFile("lint.yaml", "version: '1.0'\ncommands:\n  lint:\n    rules: {paths-sorted: error}\n");
  // Enough values and files that the run is still writing them when it shows itself.
  writeFile("many.json", manyOperations(1));
  const std::vector<std::string> data{"generate", "data", "v1.json", "-p",
                                      "/components/schemas/Pet", "-n", "20000", "-o"};
  struct Case {
    std::string what;
    std::vector<std::string> arguments;
    // The output as given and the name planted, below the shared folder; where the link leads,
    // below the victim's folder.
    std::string output, link, leadsTo;
    // The document the run reads, below the working folder, and the exit status of a refusal.
    std::string document = "v1.json";
    int refusedStatus = 1;
    // What the other user had at the link's place before the run: a file's text, "/" for a
    // folder (in which the run then shows itself), or nothing.
    std::string before = "";
  };
  std::vector<Case> cases{
      {"generate data", data, "d.json", "d.json", "secret.json"},
      {"format", {"format", "v1.json", "--output"}, "f.yaml", "f.yaml", "secret.yaml"},
      {"i18n", {"i18n", "v1.json", "--output"}, "t.json", "t.json", "secret.json"},
      {"lint --fix", {"lint", "--fix", "--config", "lint.yaml"}, "l.json", "l.json", "unsorted.json", "shared/l.json",
       2, petsRelease(2)},
      {"diff --update-version", {"diff", "--update-version", "v1.yaml"}, "n.yaml", "n.yaml", "new.yaml",
       "shared/n.yaml", 2, readFile(std::string(ZARVANE_SOURCE_DIR) + "/examples/petstore-v2.yaml")},
      {"a folder on the way", {"generate", "doc", "html", "many.json", "-o"}, "way/sub/proj", "way", "", "many.json"},
      {"the other user's folder", {"generate", "doc", "html", "many.json", "-o"}, "own", "own", "proj", "many.json",
       1, "/"}};
  for (const std::vector<std::string>& target : projectTargets) {
    cases.push_back({"generate " + target.front() + " " + target.back(),
                     {"generate", target.front(), target.back(), "many.json", "-o"}, "proj", "proj", "proj",
                     "many.json"});
  }
  enum class Moment { ReadsItsDocument, ShowsItself, ShowedItselfAWhileAgo };
  for (const Case& command : cases) {
    SCOPED_TRACE(command.what);
    for (const Moment moment : {Moment::ReadsItsDocument, Moment::ShowsItself, Moment::ShowedItselfAWhileAgo}) {
      SCOPED_TRACE(moment == Moment::ReadsItsDocument ? "as the run reads its document"
                   : moment == Moment::ShowsItself    ? "as the run shows itself"
                                                      : "25 ms after the run showed itself");
      for (int attempt = 1;; ++attempt) {
        for (const char* folder : {"shared", "victim"}) fs::remove_all(workDir / folder);
        fs::create_directories(workDir / "shared");
        setMode(workDir / "shared", fs::perms::all | fs::perms::sticky_bit);
        fs::create_directories(workDir / "victim/proj");
        ASSERT_EQ(chown((workDir / "shared").c_str(), 0, 0), 0);
        ASSERT_EQ(chown((workDir / "victim").c_str(), 0, 0), 0);
        writeFile("victim/secret.json", "{\"secret\": true}\n");
        writeFile("victim/secret.yaml", "secret: true\n");
        writeFile("victim/unsorted.json", petsRelease(2));
        writeFile("victim/new.yaml", readFile(std::string(ZARVANE_SOURCE_DIR) + "/examples/petstore-v2.yaml"));
        writeFile("victim/proj/keep.txt", "the victim's\n");
        const fs::path place = workDir / "shared" / command.link;
        fs::path shows = workDir / "shared";
        if (command.before == "/") {
          fs::create_directory(place);
          shows = place;
        } else if (!command.before.empty()) {
          writeFile("shared/" + command.link, command.before);
        }
        if (!command.before.empty()) {
          ASSERT_EQ(lchown(place.c_str(), other.pw_uid, other.pw_gid), 0);
        }
        const std::map<std::string, std::string> before = textsBelow(workDir / "victim");

        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        if (moment == Moment::ReadsItsDocument) {
          ASSERT_GE(inotify_add_watch(watch, (workDir / command.document).c_str(), IN_OPEN), 0);
        } else {
          ASSERT_GE(inotify_add_watch(watch, shows.c_str(), IN_CREATE | IN_MOVED_TO), 0);
        }
        std::vector<std::string> arguments = command.arguments;
        arguments.push_back("shared/" + command.output);
        const pid_t child = start(arguments);
        ASSERT_GT(child, 0);
        bool seen = false;
        alignas(inotify_event) char events[4096];
        while (!seen && !hasExited(child)) {
          pollfd ready{watch, POLLIN, 0};
          if (poll(&ready, 1, 5) <= 0) continue;
          const ssize_t got = read(watch, events, sizeof events);
          for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            seen = seen || moment == Moment::ReadsItsDocument ||
                   (event->len > 0 && zarvane::leftoverOwner(event->name) == child);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
          }
        }
        close(watch);
        if (moment == Moment::ShowedItselfAWhileAgo) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        // Reading its document, the run has not shown itself yet.
        const auto notShown = [&] {
          for (const fs::directory_entry& entry : fs::directory_iterator(shows)) {
            if (zarvane::leftoverOwner(entry.path().filename().string()) == child) return false;
          }
          return true;
        };
        const bool planted =
            plantWhileHeld(child, other, place, workDir / "victim" / command.leadsTo,
                           moment == Moment::ReadsItsDocument ? std::function<bool()>(notShown) : nullptr);
        const RunResult result = finish(child);

        const std::map<std::string, std::string> left = textsBelow(workDir / "victim");
        EXPECT_TRUE(left == before) << testing::PrintToString(differingPaths(left, before)) << "\n" << result.err;
        EXPECT_THAT(leftoversBelow(workDir / "victim"), testing::IsEmpty());
        // A run that went past the moment before the test could hold it there (which takes a few
        // milliseconds, more on a loaded machine) is run again.
        if ((!seen || (moment == Moment::ReadsItsDocument && !planted)) && attempt < 5) continue;
        EXPECT_TRUE(seen) << "the run ended before the moment came";
        if (moment != Moment::ReadsItsDocument) break;
        // Named as the output, the folder on the way to it or the file of it that the run was
        // writing when it met the link; after the warnings the run gave before (operations
        // without a tag, for Express).
        EXPECT_TRUE(planted);
        EXPECT_EQ(result.status, command.refusedStatus);
        const std::string refusal = result.err.substr(result.err.rfind('\n', result.err.size() - 2) + 1);
        EXPECT_TRUE(fs::is_symlink(place));
        // A fix made before the run was held finds its file changed when it would replace it.
        if (refusal == "shared/" + command.link + " changed while it was being fixed\n") break;
        EXPECT_THAT(refusal, testing::StartsWith("Refusing to write shared/" + command.link));
        EXPECT_THAT(refusal, testing::EndsWith(": shared/" + command.link +
                                               " is a link of user nobody in the shared folder shared (sticky and "
                                               "writable by all), where only your own links and the folder owner's "
                                               "are followed\n"));
        EXPECT_THAT(result.err, Not(HasSubstr("Failed")));
        break;
      }
    }
  }
}

// An input reached through another user's link in a shared folder (sticky and writable by all)
// is refused by every command that reads one, as an output is, naming the link and its owner:
// the document, a configuration, a document given to diff and a generator's; nothing is read
// or written. The link of the user running is read as any other. Runs as root, the link
// nobody's, leading to a file only root may read.
TEST_F(OutputFolderTrustRun, AnInputThroughAnotherUsersLinkInASharedFolderIsRefused) {
  const passwd* other = getpwnam("nobody");
  ASSERT_EQ(geteuid(), 0U) << "another user's link can be made only by root: run the tests as root";
  ASSERT_NE(other, nullptr) << "the test gives its link to the user nobody, whom this machine lacks";
  fs::create_directories(workDir / "shared");
  setMode(workDir / "shared", fs::perms::all | fs::perms::sticky_bit);
  fs::create_directories(workDir / "victim");
  setMode(workDir / "victim", fs::perms::owner_all);
  writeFile("victim/api.json", petsRelease(1));
  writeFile("victim/lint.yaml", "version: '1.0'\ncommands:\n  lint:\n    rules: {paths-sorted: error}\n");
  for (const char* file : {"victim/api.json", "victim/lint.yaml"}) setMode(workDir / file, fs::perms::owner_read);
  struct Case {
    std::vector<std::string> arguments;
    // The input as given and the link the run reads it through, below the shared folder; where
    // the link leads, below the victim's.
    std::string input, link, leadsTo;
  };
  for (const Case& command : std::vector<Case>{
           {{"lint", "shared/api.json"}, "api.json", "api.json", "api.json"},
           {{"format", "shared/api.json", "--output", "out.json"}, "api.json", "api.json", "api.json"},
           {{"diff", "shared/api.json", "v1.json"}, "api.json", "api.json", "api.json"},
           {{"lint", "--config", "shared/lint.yaml", "v1.json"}, "lint.yaml", "lint.yaml", "lint.yaml"},
           {{"generate", "client", "fetch", "shared/api.json", "-o", "out"}, "api.json", "api.json", "api.json"},
           {{"lint", "shared/way/api.json"}, "way/api.json", "way", ""}}) {
    SCOPED_TRACE(command.arguments.front() + " " + command.arguments[1]);
    for (const uid_t owner : {other->pw_uid, uid_t{0}}) {
      SCOPED_TRACE(owner == 0 ? "the user's own link" : "another user's link");
      for (const char* output : {"out.json", "out"}) fs::remove_all(workDir / output);
      const fs::path link = workDir / "shared" / command.link;
      fs::remove(link);
      fs::create_symlink(workDir / "victim" / command.leadsTo, link);
      ASSERT_EQ(lchown(link.c_str(), owner, owner == 0 ? 0 : other->pw_gid), 0);
      const RunResult result = run(command.arguments);
      if (owner == 0) {
        EXPECT_THAT(result.err, Not(HasSubstr("Refusing"))) << result.err;
        EXPECT_NE(result.status, 2) << result.err;
        continue;
      }
      EXPECT_NE(result.status, 0);
      EXPECT_THAT(result.err, HasSubstr("Refusing to read shared/" + command.input + ": shared/" + command.link +
                                        " is a link of user nobody in the shared folder shared (sticky and writable "
                                        "by all), where only your own links and the folder owner's are followed\n"));
      EXPECT_TRUE(result.out.empty()) << result.out;
      EXPECT_FALSE(fs::exists(workDir / "out.json"));
      EXPECT_FALSE(fs::exists(workDir / "out"));
    }
  }
}

// The trace is never written into a file another user owns in a shared working folder (sticky
// and writable by all), which anyone may have put there for the run to fill: the run goes on,
// the trace left out with one line on standard error, the file as it was. A trace file of the
// user's own there is written as anywhere. Runs as root, the file nobody's.
TEST_F(OutputFolderTrustRun, AnotherUsersTraceFileInASharedWorkingFolderIsLeftAsItWas) {
  const passwd* other = getpwnam("nobody");
  ASSERT_EQ(geteuid(), 0U) << "another user's file can be made only by root: run the tests as root";
  ASSERT_NE(other, nullptr) << "the test gives its file to the user nobody, whom this machine lacks";
  // The working folder root's (a folder's owner may have its files written), as /tmp is.
  struct stat before {};
  ASSERT_EQ(stat(workDir.c_str(), &before), 0);
  ASSERT_EQ(chown(workDir.c_str(), 0, 0), 0);
  setMode(workDir, fs::perms::all | fs::perms::sticky_bit);
  const fs::path trace = workDir / ".zarvane.telemetry";
  RunResult own;
  for (const uid_t owner : {uid_t{0}, other->pw_uid}) {
    SCOPED_TRACE(owner == 0 ? "the user's own file" : "another user's file");
    writeFile(".zarvane.telemetry", "theirs\n");
    setMode(trace, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write |
                       fs::perms::others_read | fs::perms::others_write);
    ASSERT_EQ(chown(trace.c_str(), owner, owner == 0 ? 0 : other->pw_gid), 0);
    const RunResult result = run({"lint", "v1.json"});
    if (owner == 0) {
      own = result;
      EXPECT_NE(result.status, 2) << result.err;
      EXPECT_THAT(readFile(".zarvane.telemetry"), HasSubstr("trace_id"));
      continue;
    }
    EXPECT_EQ(result.status, own.status);
    EXPECT_EQ(result.out, own.out);
    EXPECT_EQ(result.err,
              "Not writing the trace to .zarvane.telemetry: it is a file of user nobody in the shared folder . (sticky "
              "and writable by all)\n" +
                  own.err);
    EXPECT_EQ(readFile(".zarvane.telemetry"), "theirs\n");
  }
  ASSERT_EQ(chown(workDir.c_str(), before.st_uid, before.st_gid), 0);
  setMode(workDir, static_cast<fs::perms>(before.st_mode & 07777));
}

// Holds this process, and what it starts from now on, to one processor while it lives, so that
// a run and the user racing it take turns there, and a moment inotify shows is met.
class OneProcessor {
 public:
  OneProcessor() {
    CPU_ZERO(&before_);
    if (sched_getaffinity(0, sizeof before_, &before_) != 0) return;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
      if (!CPU_ISSET(processor, &before_)) continue;
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(processor, &one);
      pinned_ = sched_setaffinity(0, sizeof one, &one) == 0;
      return;
    }
  }
  OneProcessor(const OneProcessor&) = delete;
  OneProcessor& operator=(const OneProcessor&) = delete;
  ~OneProcessor() {
    if (pinned_) sched_setaffinity(0, sizeof before_, &before_);
  }

 private:
  cpu_set_t before_;
  bool pinned_ = false;
};

// Starts a run and waits, for at most the run's life, until inotify shows in folder a new
// entry that seen takes, by the run's process, the entry's name and whether it is a folder;
// met tells whether one came.
pid_t startAndWatch(const std::function<pid_t()>& start, const fs::path& folder,
                    const std::function<bool(pid_t, const std::string&, bool)>& seen, bool& met) {
  met = false;
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0) return -1;
  if (inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
    close(watch);
    return -1;
  }
  const pid_t child = start();
  alignas(inotify_event) char events[4096];
  while (child > 0 && !met && !hasExited(child)) {
    pollfd ready{watch, POLLIN, 0};
    if (poll(&ready, 1, 5) <= 0) continue;
    const ssize_t got = read(watch, events, sizeof events);
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      met = met || (event->len > 0 && seen(child, event->name, (event->mask & IN_ISDIR) != 0));
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  close(watch);
  return child;
}

// Another user's folder, open to all, in a shared folder: workDir/shared/own.
void makeOthersFolderInASharedOne(const fs::path& workDir, const passwd& other) {
  for (const char* folder : {"shared", "victim", "renamed"}) fs::remove_all(workDir / folder);
  fs::create_directories(workDir / "shared/own");
  fs::permissions(workDir / "shared", fs::perms::all | fs::perms::sticky_bit);
  fs::permissions(workDir / "shared/own", fs::perms::all);
  ASSERT_EQ(chown((workDir / "shared/own").c_str(), other.pw_uid, other.pw_gid), 0);
}

// A folder a generator makes in an output another user may write to (their own folder, open
// to all, in a shared folder) is opened as it is made and checked to be the one made: swapped
// for a link of that user's to a victim's folder the moment it appears (the run and the swap
// on one processor), nothing is written where the link leads, for
// the site and every project generator. The run either writes into the folder it holds, now
// under the name the user moved it to, or fails in one line naming the folder; it leaves no
// staging behind. Runs as root, the folder and the link nobody's.
TEST_F(OutputFolderTrustRun, AFolderARunMakesSwappedForALinkAsItAppearsIsNeverWrittenThrough) {
  const passwd* nobody = getpwnam("nobody");
  ASSERT_EQ(geteuid(), 0U) << "another user's link can be made only by root: run the tests as root";
  ASSERT_NE(nobody, nullptr) << "the test gives its link to the user nobody, whom this machine lacks";
  const passwd other = *nobody;
  const OneProcessor oneProcessor;
  for (const std::vector<std::string>& target : projectTargets) {
    SCOPED_TRACE(target.back());
    for (int attempt = 1;; ++attempt) {
      makeOthersFolderInASharedOne(workDir, other);
      fs::create_directories(workDir / "victim/proj");
      writeFile("victim/proj/keep.txt", "the victim's\n");
      const std::map<std::string, std::string> before = textsBelow(workDir / "victim");
      std::string made;
      bool planted = false;
      bool met = false;
      // Swapped by this process at once, as the event comes, the run going on: the owner of a
      // folder open to all may rename in it, and the link is given to that user.
      const pid_t child = startAndWatch(
          [&] { return start({"generate", target.front(), target.back(), "v1.json", "-o", "shared/own"}); },
          workDir / "shared/own",
          [&](pid_t, const std::string& name, bool folder) {
            if (!folder || zarvane::leftoverOwner(name)) return false;
            made = name;
            const fs::path place = workDir / "shared/own" / name;
            const std::string link = place.string() + ".link";
            planted = rename(place.c_str(), (place.string() + ".moved").c_str()) == 0 &&
                      symlink((workDir / "victim/proj").c_str(), link.c_str()) == 0 &&
                      lchown(link.c_str(), other.pw_uid, other.pw_gid) == 0 &&
                      rename(link.c_str(), place.c_str()) == 0;
            return true;
          },
          met);
      ASSERT_GT(child, 0);
      const RunResult result = finish(child);
      const std::map<std::string, std::string> left = textsBelow(workDir / "victim");
      EXPECT_TRUE(left == before) << testing::PrintToString(differingPaths(left, before)) << "\n" << result.err;
      EXPECT_THAT(leftoversBelow(workDir), testing::IsEmpty());
      if (!planted && attempt < 5) continue;
      EXPECT_TRUE(planted) << "the run made no folder in the output, or ended before the link was planted";
      if (result.status != 0) {
        EXPECT_EQ(result.status, 1);
        const std::string refusal = result.err.substr(result.err.rfind('\n', result.err.size() - 2) + 1);
        EXPECT_THAT(refusal, HasSubstr("shared/own/" + made + ", a folder this run made, was replaced by a link of "
                                       "user nobody while the run was under way"));
      }
      break;
    }
  }
}

// A run whose folder on the way to its output is renamed by its owner while the run is under
// way (the run held still as its staging folder appears) removes its own staging folder
// through what it holds, wherever the rename took it: on a regeneration, which stages inside
// the output, and on a first run, which stages beside it. Runs as root, the folder nobody's.
TEST_F(OutputFolderTrustRun, ARunLeavesNoStagingWhenAFolderOnTheWayIsRenamed) {
  const passwd* nobody = getpwnam("nobody");
  ASSERT_EQ(geteuid(), 0U) << "another user's folder can be made only by root: run the tests as root";
  ASSERT_NE(nobody, nullptr) << "the test gives its folder to the user nobody, whom this machine lacks";
  const passwd other = *nobody;
  writeFile("many.json", manyOperations(1));
  writeFile("more.json", manyOperations(2));
  const OneProcessor oneProcessor;
  for (const bool regenerates : {true, false}) {
    SCOPED_TRACE(regenerates ? "a regeneration" : "a first run");
    for (int attempt = 1;; ++attempt) {
      makeOthersFolderInASharedOne(workDir, other);
      if (regenerates) {
        ASSERT_EQ(run({"generate", "doc", "html", "many.json", "-o", "shared/own/proj"}).status, 0);
      }
      bool met = false;
      const pid_t child = startAndWatch(
          [&] { return start({"generate", "doc", "html", "more.json", "-o", "shared/own/proj"}); },
          workDir / (regenerates ? "shared/own/proj" : "shared/own"),
          [](pid_t run, const std::string& name, bool) { return zarvane::leftoverOwner(name) == run; }, met);
      ASSERT_GT(child, 0);
      bool renamed = false;
      if (met) {
        kill(child, SIGSTOP);
        const pid_t mover = fork();
        if (mover == 0) {
          if (setgroups(0, nullptr) != 0 || setgid(other.pw_gid) != 0 || setuid(other.pw_uid) != 0) _exit(2);
          _exit(rename((workDir / "shared/own").c_str(), (workDir / "shared/renamed").c_str()) == 0 ? 0 : 3);
        }
        int status = -1;
        waitpid(mover, &status, 0);
        renamed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        kill(child, SIGCONT);
      }
      const RunResult result = finish(child);
      EXPECT_THAT(leftoversBelow(workDir), testing::IsEmpty()) << result.err;
      if (!renamed && attempt < 5) continue;
      EXPECT_TRUE(renamed) << "the run ended before its staging folder appeared";
      break;
    }
  }
}

// An output given with trailing or doubled slashes, or a final ".", is the folder it names, for every project
// generator: the run writes there what it writes for the plain name, and the next is quiet. So is one
// that steps back out of a folder not made yet, as the folder the run would make is left.
// The other spellings and the next run once: they take the same way whatever the generator.
TEST_F(OutputFolderTrustRun, AnOutputSpeltWithSlashesIsTheFolderItNames) {
  for (const std::vector<std::string>& target : projectTargets) {
    SCOPED_TRACE(target.back());
    const std::map<std::string, std::string> fresh = freshProject(target, "v2.json");
    const bool first = target == projectTargets.front();
    for (const std::string output : {"out//", ".//out/", "out/.", "missing/../out", "missing/deeper/../../out/"}) {
      if (!first && output != "out//") continue;
      SCOPED_TRACE(output);
      fs::remove_all(workDir / "out");
      const RunResult first = generate(target, "v2.json", output);
      EXPECT_EQ(first.status, 0) << first.err;
      EXPECT_EQ(textsBelow(workDir / "out"), fresh);
    }
    if (!first) continue;
    const RunResult again = generate(target, "v2.json", "out//");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, "");
  }
}

}  // namespace
