#include "openapi_generator/src/staged_output.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/src/local_file_system.h"
#include "foundation/src/memory_file_system.h"
#include "foundation/tests/temporary_directory.h"
#include "openapi_generator/src/generated_files.h"

namespace zarvane::openapi_generator {
namespace {

// Refuses to put a file at one path, as a full disk or a directory in a file's place would,
// and to take another back once moved, as a folder that became read-only would.
class RefusingFileSystem : public MemoryFileSystem {
 public:
  RefusingFileSystem(std::string refused, std::string kept) : refused_(std::move(refused)), kept_(std::move(kept)) {}
  void write(const std::string& path, std::string_view content) override {
    refuse(path);
    MemoryFileSystem::write(path, content);
  }
  void rename(const std::string& from, const std::string& to) override {
    refuse(to);
    if (from == kept_) throw std::runtime_error("Failed to write file: " + to);
    MemoryFileSystem::rename(from, to);
  }

 private:
  void refuse(const std::string& path) const {
    if (path == refused_) throw std::runtime_error("Failed to open file for writing: " + path);
  }

  std::string refused_;
  std::string kept_;
};

// A commit whose move fails puts back the moves made before it, the output left as it was;
// what it cannot put back it counts. Into a folder that exists: a new one would be moved as a
// whole.
TEST(StagedOutput, AFailedCommitPutsBackWhatItMovedOrSaysTheOutputIsIncomplete) {
  const std::vector<std::string> files{"out/a.ts", "out/b.ts", "out/c.ts"};
  struct Case {
    std::string refused, kept, error;
    std::vector<std::string> left;
  };
  for (const auto& [refused, kept, error, left] : std::vector<Case>{
           {"out/a.ts", "", "Failed to open file for writing: out/a.ts", {}},
           {"out/c.ts", "", "Failed to open file for writing: out/c.ts", {}},
           {"out/c.ts", "out/a.ts",
            "Failed to open file for writing: out/c.ts (the output is incomplete: 1 of 3 files were written)",
            {"out/a.ts"}},
           {"none", "", "", files}}) {
    SCOPED_TRACE(refused + " " + kept);
    auto target = std::make_unique<RefusingFileSystem>(refused, kept);
    target->mkdirp("out/");
    StagedOutput staged(std::move(target), {"out"});
    for (const std::string& path : files) staged.write(path, "x");
    std::string message;
    try {
      staged.commit();
    } catch (const std::runtime_error& failure) {
      message = failure.what();
    }
    EXPECT_EQ(message, error);
    const std::unique_ptr<FileSystem> output = staged.releaseTarget();
    std::vector<std::string> there;
    for (const std::string& path : files) {
      if (output->exists(path)) there.push_back(path);
    }
    EXPECT_EQ(there, left);
  }
}

TEST(StagedOutput, ReadsWhatItHoldsBeforeTheTarget) {
  auto target = std::make_unique<MemoryFileSystem>();
  target->write("pets.yaml", "source");
  StagedOutput staged(std::move(target), {"out"});
  staged.write("out/pets.yaml", "copy");
  EXPECT_EQ(staged.read("out/pets.yaml"), "copy");
  EXPECT_EQ(staged.read("pets.yaml"), "source");
  EXPECT_TRUE(staged.exists("out/pets.yaml"));
  EXPECT_FALSE(staged.releaseTarget()->exists("out/pets.yaml"));
}

// A plugin that drops a file or a folder takes it back from the staging, with what lies
// below it and nothing else, however the path is spelt.
TEST(StagedOutput, RemovesAPathWithWhatLiesBelowItOnly) {
  const std::vector<std::string> files{"out/a", "out/a.b", "out/a/b", "out/a/c/d", "out/ab", "out/a0", "out/b/a"};
  struct Case {
    std::string removed;
    std::set<std::string> left;
  };
  for (const auto& [removed, left] : std::initializer_list<Case>{
           {"out/a", {"out/a.b", "out/ab", "out/a0", "out/b/a"}},
           {"out/a/", {"out/a.b", "out/ab", "out/a0", "out/b/a"}},
           {"out/a/c", {"out/a", "out/a.b", "out/a/b", "out/ab", "out/a0", "out/b/a"}},
           {"out/a.b", {"out/a", "out/a/b", "out/a/c/d", "out/ab", "out/a0", "out/b/a"}},
           {"out/b", {"out/a", "out/a.b", "out/a/b", "out/a/c/d", "out/ab", "out/a0"}},
           {"out/", {}},
           {"out/none", {files.begin(), files.end()}},
       }) {
    SCOPED_TRACE(removed);
    StagedOutput staged(std::make_unique<MemoryFileSystem>(), {"out"});
    for (const std::string& file : files) staged.write(file, file);
    staged.removeAll(removed);
    std::set<std::string> kept;
    for (const std::string& file : files) {
      if (staged.exists(file)) kept.insert(file);
    }
    EXPECT_EQ(kept, left);
  }
}

class StagedOutputOnDisk : public TemporaryDirectoryTest {
 protected:
  std::string at(const std::string& name) const { return path(name).string(); }

  // Every file under the test's folder with its text; every folder with "/".
  std::map<std::string, std::string> tree() const {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory_)) {
      const std::string name = std::filesystem::relative(entry.path(), directory_).string();
      entries[name] = entry.is_directory() ? "/" : contents(entry.path());
    }
    return entries;
  }
};

TEST_F(StagedOutputOnDisk, PutsNothingInPlaceBeforeTheCommitAndLeavesNoStagingBehind) {
  std::filesystem::create_directories(path("site"));
  store(path("site/old.txt"), "old");
  const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  std::filesystem::permissions(path("site/old.txt"), ownerOnly);
  struct Case {
    std::string root;
    std::vector<std::string> files;
  };
  for (const auto& [root, files] : std::vector<Case>{
           {"site", {"site/a.ts", "site/src/b.ts", "site/old.txt"}},  // an existing folder
           {"new/site", {"new/site/a.ts", "new/site/src/b.ts"}},      // made only at commit
           // Named as what the staging folder holds beside the staged files.
           {"moves", {"moves/a.ts", "moves/new/b.ts", "moves/old/c.ts", "moves/moves.part"}},
           {"site/old.txt", {"site/old.txt"}},                        // a root that is one file
           {"lone.json", {"lone.json"}},                              // one file, new
       }) {
    SCOPED_TRACE(root);
    const auto before = tree();
    auto expected = before;
    for (const bool commit : {false, true}) {
      StagedOutput staged(localFileSystem(), {at(root)});
      for (const std::string& file : files) staged.write(at(file), "new " + file);
      for (const std::string& file : files) {
        EXPECT_EQ(staged.read(at(file)), "new " + file);
        EXPECT_EQ(tree().contains(file) ? contents(path(file)) : "none", before.contains(file) ? before.at(file) : "none");
        if (!commit) continue;
        expected[file] = "new " + file;
        for (auto folder = std::filesystem::path(file).parent_path(); !folder.empty(); folder = folder.parent_path()) {
          expected[folder.string()] = "/";
        }
      }
      if (commit) staged.commit();
      staged.releaseTarget();
      // A folder's record of the files written is what the test below judges.
      if (const std::string record = root + "/.zarvane-generated"; commit && files.front() != root) {
        expected[record] = contents(path(record));
      }
      EXPECT_EQ(tree(), expected);
    }
  }
  // Replaced in place as a write replaces it.
  EXPECT_EQ(std::filesystem::status(path("site/old.txt")).permissions(), ownerOnly);
}

// A regeneration changes few files: one that holds its text already is neither staged nor
// replaced (it keeps its inode), whichever of its writes came last.
TEST_F(StagedOutputOnDisk, LeavesAFileThatHoldsItsTextAsItIs) {
  std::filesystem::create_directories(path("site/src"));
  for (const char* name : {"site/same.txt", "site/src/changed.txt", "site/back.txt", "site/flip.txt"}) {
    store(path(name), name);
  }
  const auto inode = [this](const char* name) {
    struct stat status {};
    return ::stat(path(name).c_str(), &status) == 0 ? status.st_ino : 0;
  };
  const auto sameInode = inode("site/same.txt");
  const auto backInode = inode("site/back.txt");
  StagedOutput staged(localFileSystem(), {at("site")});
  staged.write(at("site/same.txt"), "site/same.txt");
  staged.write(at("site/src/changed.txt"), "new");
  staged.write(at("site/back.txt"), "other");
  staged.write(at("site/back.txt"), "site/back.txt");
  staged.write(at("site/flip.txt"), "site/flip.txt");
  staged.write(at("site/flip.txt"), "flipped");
  EXPECT_EQ(staged.read(at("site/back.txt")), "site/back.txt");
  EXPECT_EQ(staged.read(at("site/flip.txt")), "flipped");
  std::set<std::string> stagedFiles;
  for (const auto& [name, text] : tree()) {
    if (name.starts_with("site/.zarvane-staging-") && text != "/") stagedFiles.insert(name.substr(name.rfind('/') + 1));
  }
  EXPECT_EQ(stagedFiles, (std::set<std::string>{"changed.txt", "flip.txt"}));

  staged.commit();
  staged.releaseTarget();
  EXPECT_EQ(tree(), (std::map<std::string, std::string>{{"site", "/"},
                                                         {"site/.zarvane-generated", contents(path("site/.zarvane-generated"))},
                                                         {"site/back.txt", "site/back.txt"},
                                                         {"site/flip.txt", "flipped"},
                                                         {"site/same.txt", "site/same.txt"},
                                                         {"site/src", "/"},
                                                         {"site/src/changed.txt", "new"}}));
  EXPECT_EQ(inode("site/same.txt"), sameInode);
  EXPECT_EQ(inode("site/back.txt"), backInode);
}

// A regeneration takes away the files the run before wrote and this one does not, and the
// folders that leaves empty; it keeps, and names, one changed since, and never touches a file
// no record lists (the user's), a link, or a path a hand-edited record places outside.
TEST_F(StagedOutputOnDisk, RemovesOnlyTheUnchangedFilesAnEarlierRunWroteAndThisOneDoesNot) {
  const auto generate = [this](const std::vector<std::string>& files) {
    StagedOutput staged(localFileSystem(), {at("site")});
    for (const std::string& file : files) staged.write(at(file), "text of " + file);
    staged.commit();
    std::vector<std::string> kept;
    for (const StagedOutput::KeptFile& file : staged.keptFiles()) kept.push_back(file.path);
    staged.releaseTarget();
    return kept;
  };
  EXPECT_EQ(generate({"site/a.ts", "site/gone.ts", "site/beta/b.ts", "site/gamma/deep/g.ts", "site/changed.ts",
                      "site/linked.ts"}),
            std::vector<std::string>{});
  store(path("site/changed.ts"), "the user's change");
  store(path("site/mine.txt"), "the user's");
  store(path("site/beta/notes.txt"), "the user's");
  store(path("elsewhere.ts"), "text of site/linked.ts");
  std::filesystem::remove(path("site/linked.ts"));
  std::filesystem::create_symlink(path("elsewhere.ts"), path("site/linked.ts"));
  std::ofstream(path("site/.zarvane-generated"), std::ios::app)
      << fmt::format("{:016x} ../elsewhere.ts\n", textHash("text of site/linked.ts"));

  EXPECT_EQ(generate({"site/a.ts"}), std::vector<std::string>{at("site/changed.ts")});
  EXPECT_TRUE(std::filesystem::is_symlink(path("site/linked.ts")));
  auto entries = tree();
  entries.erase("site/.zarvane-generated");
  EXPECT_EQ(entries, (std::map<std::string, std::string>{{"elsewhere.ts", "text of site/linked.ts"},
                                                         {"site", "/"},
                                                         {"site/a.ts", "text of site/a.ts"},
                                                         {"site/beta", "/"},
                                                         {"site/beta/notes.txt", "the user's"},
                                                         {"site/changed.ts", "the user's change"},
                                                         {"site/mine.txt", "the user's"}}));
  // Named once: from then on the changed file is the user's.
  EXPECT_EQ(generate({"site/a.ts"}), std::vector<std::string>{});
  EXPECT_TRUE(std::filesystem::exists(path("site/changed.ts")));
}

// A file left as the user left it keeps the files it imports that the run would otherwise
// remove, and those these import in turn, so that the project still builds: each is named with
// the file that imports it and, as that file, is recorded again or not. What no kept file
// imports goes, and so does, at the next run, a recorded one that nothing imports any more.
TEST_F(StagedOutputOnDisk, AKeptFileKeepsWhatItImports) {
  using Reason = StagedOutput::KeptFile::Reason;
  const auto generate = [this](const std::map<std::string, std::string>& files) {
    StagedOutput staged(localFileSystem(), {at("site")});
    for (const auto& [file, text] : files) staged.write(at(file), text);
    staged.commit();
    std::vector<std::tuple<std::string, Reason, std::string>> kept;
    for (const auto& [file, reason, importer, error] : staged.keptFiles()) kept.emplace_back(file, reason, importer);
    staged.releaseTarget();
    return kept;
  };
  const std::string app = "export {};\n";
  const std::map<std::string, std::string> earlier{
      {"site/src/app.ts", app},
      {"site/src/helpers/format.ts", "export const format = 1;\n"},
      {"site/src/pages/pet.astro", "---\nimport Pet from '@components/schemas/Pet.astro';\n---\n<Pet />\n"},
      {"site/src/components/schemas/Pet.astro", "---\nimport usage from '@components/schema_usage/Pet.ts';\n---\n"},
      {"site/src/components/schema_usage/Pet.ts", "export default [];\n"},
      {"site/src/components/schemas/Owner.astro", "---\nimport usage from '@components/schema_usage/Owner.ts';\n---\n"},
      {"site/src/components/schema_usage/Owner.ts", "export default [];\n"}};
  generate(earlier);
  // A page of a schema that goes away, edited; a file the next run has nothing new for, made to
  // import one of the files that go.
  store(path("site/src/pages/pet.astro"), earlier.at("site/src/pages/pet.astro") + "<p>Our pets</p>\n");
  store(path("site/src/app.ts"), "import { format } from './helpers/format';\n");

  EXPECT_EQ(generate({{"site/src/app.ts", app}}),
            (std::vector<std::tuple<std::string, Reason, std::string>>{
                {at("site/src/pages/pet.astro"), Reason::NotWritten, ""},
                {at("site/src/app.ts"), Reason::NothingNew, ""},
                {at("site/src/components/schemas/Pet.astro"), Reason::Imported, at("site/src/pages/pet.astro")},
                {at("site/src/helpers/format.ts"), Reason::Imported, at("site/src/app.ts")},
                {at("site/src/components/schema_usage/Pet.ts"), Reason::Imported,
                 at("site/src/components/schemas/Pet.astro")}}));
  auto expected = tree();
  for (const char* gone : {"site/src/components/schemas/Owner.astro", "site/src/components/schema_usage/Owner.ts"}) {
    EXPECT_FALSE(expected.contains(gone)) << gone;
  }
  for (const char* kept : {"site/src/components/schemas/Pet.astro", "site/src/components/schema_usage/Pet.ts",
                           "site/src/helpers/format.ts"}) {
    EXPECT_EQ(expected[kept], earlier.at(kept)) << kept;
  }
  EXPECT_EQ(parseGeneratedFiles(contents(path("site/.zarvane-generated"))),
            (GeneratedFiles{{"src/app.ts", textHash(app)},
                            {"src/helpers/format.ts", textHash(earlier.at("site/src/helpers/format.ts"))}}));
  // The next run names again the file it has nothing new for and what it keeps for that one;
  // the others are the user's.
  EXPECT_EQ(generate({{"site/src/app.ts", app}}),
            (std::vector<std::tuple<std::string, Reason, std::string>>{
                {at("site/src/app.ts"), Reason::NothingNew, ""},
                {at("site/src/helpers/format.ts"), Reason::Imported, at("site/src/app.ts")}}));
  EXPECT_EQ(tree(), expected);
  store(path("site/src/app.ts"), "export const app = 1;\n");
  EXPECT_EQ(generate({{"site/src/app.ts", app}}), (std::vector<std::tuple<std::string, Reason, std::string>>{
                                                     {at("site/src/app.ts"), Reason::NothingNew, ""}}));
  EXPECT_FALSE(std::filesystem::exists(path("site/src/helpers/format.ts")));
}

// A file an earlier run wrote and the user changed since is the user's work: a run that would
// replace it with new text moves nothing and names it, unless told to overwrite it; one that
// has nothing new for it (the text recorded) leaves it as it is, names it as kept and records
// it again, so that a later run with new text for it still refuses. A file that holds the new
// text already, one the user deleted and one no record lists are no such file.
TEST_F(StagedOutputOnDisk, ReplacesAFileChangedSinceAnEarlierRunWroteItOnlyWhenTold) {
  struct Case {
    std::string name;
    std::string userText;  // empty: deleted
    std::string newText;
    bool overwrite;
    bool refused;
    bool kept;
  };
  for (const auto& [name, userText, newText, overwrite, refused, kept] : std::initializer_list<Case>{
           {"unchanged", "generated", "new", false, false, false},
           {"changed, written as before", "mine", "generated", false, false, true},
           {"changed, written anew", "mine", "new", false, true, false},
           {"changed to the new text", "new", "new", false, false, false},
           {"deleted", "", "new", false, false, false},
           {"changed, overwritten", "mine", "new", true, false, false},
           {"changed, written as before, overwritten", "mine", "generated", true, false, false},
       }) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(path("site"));
    {
      StagedOutput earlier(localFileSystem(), {at("site")});
      earlier.write(at("site/src/x.ts"), "generated");
      earlier.commit();
    }
    // Not in the record: written by the user where the next run writes as well.
    store(path("site/src/y.ts"), "mine");
    if (userText.empty()) {
      std::filesystem::remove(path("site/src/x.ts"));
    } else {
      store(path("site/src/x.ts"), userText);
    }
    const auto before = tree();
    StagedOutput staged(localFileSystem(), {at("site")});
    if (overwrite) staged.overwriteChangedFiles();
    staged.write(at("site/src/x.ts"), newText);
    staged.write(at("site/src/y.ts"), "new");
    staged.write(at("site/z.ts"), "new");
    if (refused) {
      try {
        staged.commit();
        ADD_FAILURE() << "committed";
      } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Not overwriting " + at("site/src/x.ts") +
                      ": an earlier run wrote it and it was changed since\n"
                      "Nothing was written. Keep the changes elsewhere and delete these files to have them written "
                      "anew, or run again with --overwrite-changed to replace them.");
      }
      staged.releaseTarget();
      EXPECT_EQ(tree(), before);
      continue;
    }
    staged.commit();
    std::vector<std::string> keptFiles;
    for (const auto& file : staged.keptFiles()) {
      EXPECT_EQ(file.reason, StagedOutput::KeptFile::Reason::NothingNew);
      keptFiles.push_back(file.path);
    }
    staged.releaseTarget();
    EXPECT_EQ(keptFiles, kept ? std::vector<std::string>{at("site/src/x.ts")} : std::vector<std::string>{});
    EXPECT_EQ(contents(path("site/src/x.ts")), kept ? userText : newText);
    EXPECT_EQ(contents(path("site/src/y.ts")), "new");
    EXPECT_EQ(contents(path("site/z.ts")), "new");
    if (!kept) continue;
    EXPECT_EQ(parseGeneratedFiles(contents(path("site/.zarvane-generated"))).at("src/x.ts"), textHash(newText));
    StagedOutput later(localFileSystem(), {at("site")});
    later.write(at("site/src/x.ts"), "newer");
    EXPECT_THROW(later.commit(), std::runtime_error);
    later.releaseTarget();
    EXPECT_EQ(contents(path("site/src/x.ts")), userText);
  }
}

// Fails to write the journal, as a full disk would, after the commit made the folders for its
// moves; before failing it may put a file of someone else's into one of them.
class JournalRefusingFileSystem : public LocalFileSystem {
 public:
  explicit JournalRefusingFileSystem(std::filesystem::path foreignFile) : foreignFile_(std::move(foreignFile)) {}
  void recordMoves(const std::string& /*staging*/, const std::vector<StagedMove>& /*moves*/) override {
    if (!foreignFile_.empty()) std::ofstream(foreignFile_) << "not the run's";
    throw std::runtime_error("Failed to write file: moves (No space left on device)");
  }

 private:
  std::filesystem::path foreignFile_;
};

// A commit that fails before its moves leaves the output as it was, folder for folder: the
// folders it made for the new files are taken away, the deepest first, all but one that
// something else was put in meanwhile (and the folders holding it).
TEST_F(StagedOutputOnDisk, AFailedCommitTakesAwayTheFoldersItMade) {
  std::filesystem::create_directories(path("site"));
  store(path("site/old.txt"), "old");
  const auto before = tree();
  for (const std::string foreign : {"", "site/src/modules/agents/theirs.txt"}) {
    SCOPED_TRACE(foreign);
    auto expected = before;
    if (!foreign.empty()) {
      for (const char* folder : {"site/src", "site/src/modules", "site/src/modules/agents"}) expected[folder] = "/";
      expected[foreign] = "not the run's";
    }
    StagedOutput staged(std::make_unique<JournalRefusingFileSystem>(foreign.empty() ? "" : path(foreign)),
                        {at("site")});
    for (const char* file : {"site/old.txt", "site/src/modules/agents/a.ts", "site/src/modules/pets/p.ts"}) {
      staged.write(at(file), "new");
    }
    EXPECT_THROW(staged.commit(), std::runtime_error);
    staged.releaseTarget();
    EXPECT_EQ(tree(), expected);
    std::filesystem::remove_all(path("site/src"));
  }
}

// Fails to put a file at one place, as a disk that filled meanwhile or a folder that became
// read-only would, after the moves before it were made.
class MoveRefusingFileSystem : public LocalFileSystem {
 public:
  explicit MoveRefusingFileSystem(std::string refused) : refused_(std::move(refused)) {}
  void rename(const std::string& from, const std::string& to) override {
    if (to == refused_) throw std::runtime_error("Failed to write file: " + to + " (No space left on device)");
    LocalFileSystem::rename(from, to);
  }

 private:
  std::string refused_;
};

// A move that fails after others were made has them undone, the last first: the files they
// replaced are back (the same files, by their inodes), the new files and the folders made for
// them gone, the files left in place untouched. The run fails as if it had moved nothing.
TEST_F(StagedOutputOnDisk, AMoveThatFailsHasTheMovesBeforeItUndone) {
  std::filesystem::create_directories(path("site/src"));
  for (const char* name : {"site/a.ts", "site/src/b.ts", "site/same.ts", "site/z.ts"}) store(path(name), name);
  const auto inode = [this](const char* name) {
    struct stat status {};
    return ::stat(path(name).c_str(), &status) == 0 ? status.st_ino : 0;
  };
  for (const std::string refused : {"site/z.ts", "site/.zarvane-generated"}) {
    SCOPED_TRACE(refused);
    const auto before = tree();
    const auto replacedInode = inode("site/src/b.ts");
    StagedOutput staged(std::make_unique<MoveRefusingFileSystem>(at(refused)), {at("site")});
    for (const char* name : {"site/a.ts", "site/src/b.ts", "site/new/deeper/c.ts", "site/z.ts"}) {
      staged.write(at(name), std::string("new ") + name);
    }
    staged.write(at("site/same.ts"), "site/same.ts");
    try {
      staged.commit();
      ADD_FAILURE() << "committed";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), "Failed to write file: " + at(refused) + " (No space left on device)");
    }
    staged.releaseTarget();
    EXPECT_EQ(tree(), before);
    EXPECT_EQ(inode("site/src/b.ts"), replacedInode);
  }
}

}  // namespace
}  // namespace zarvane::openapi_generator
