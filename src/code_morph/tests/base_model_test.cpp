/*
 * Pins down the rules of the base project: how names join the root, which names it refuses, and in
 * what order a save touches the file system. Files are added by a name relative to the root but
 * looked up with sourceFile by their full path, and several tests turn on that difference.
 * RecordingFileSystem lists the calls and errorOf turns an exception into its message for
 * comparison.
 */
#include "code_morph/src/base_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "code_morph/tests/recording_file_system.h"

namespace zarvane::code_morph::base {
namespace {

using testing::ElementsAre;

TEST(BaseProject, JoinsNamesToTheRootPath) {
  struct Case {
    const char* root;
    const char* name;
    const char* fullPath;
  };
  // A root with a final slash gets no second one, an empty root adds nothing, and an absolute name
  // ignores the root. In the last case "a..b" and "..." contain dots but are ordinary names, not
  // steps to the parent.
  for (const auto& [root, name, fullPath] : std::initializer_list<Case>{
           {"out", "src/index.ts", "out/src/index.ts"},
           {"out/", "src/index.ts", "out/src/index.ts"},
           {"", "src/index.ts", "src/index.ts"},
           {"out", "/abs/index.ts", "/abs/index.ts"},
           {"out", "./a..b/.../index.ts", "out/./a..b/.../index.ts"},
       }) {
    SCOPED_TRACE(std::string(root) + " + " + name);
    RecordingFileSystem files;
    Project project(&files);
    project.setPath(root);
    auto* file = project.addSourceFile(name);
    EXPECT_EQ(file->path(), fullPath);
    EXPECT_EQ(project.sourceFile(fullPath), file);
    EXPECT_EQ(file->parent(), &project);
  }
}

TEST(BaseProject, RefusesNamesThatLeaveTheRootOrAreTakenOrUnknown) {
  RecordingFileSystem files;
  Project project(&files);
  project.setPath("out");
  project.addSourceFile("a.ts");
  struct Case {
    std::string name;
    std::string error;
  };
  // Every refusal is tried on a project that already holds a.ts. The name "src/.." is refused
  // although it leads only back to the root, and "src/modules/../../../x.ts" because three steps
  // up from two folders leave it.
  for (const Case& refused : std::initializer_list<Case>{
           {"a.ts", "Source file already exists: a.ts"},
           {"", "Invalid source file name: "},
           {"..", "Invalid source file name: .."},
           {"../etc/passwd", "Invalid source file name: ../etc/passwd"},
           {"src/modules/../../../x.ts", "Invalid source file name: src/modules/../../../x.ts"},
           {"src/..", "Invalid source file name: src/.."},
           {std::string("a\0/b.ts", 7), "Invalid source file name: a"},  // the message ends at the NUL
       }) {
    SCOPED_TRACE(refused.name);
    EXPECT_EQ(errorOf([&] { project.addSourceFile(refused.name); }), refused.error);
  }
  // The file exists as out/a.ts, so the lookup by its relative name fails.
  EXPECT_EQ(errorOf([&] { project.sourceFile("a.ts"); }), "Source file not found: a.ts");
  // Only the first file is there: the refused names left nothing behind.
  EXPECT_EQ(project.files().size(), 1u);
}

TEST(BaseProject, GetOrCreateFindsAFileByItsRelativeName) {
  RecordingFileSystem files;
  Project project(&files);
  project.setPath("out");
  auto* first = project.getOrCreateSourceFile("package.json");
  // The same relative name must be joined to the root before the search, or a second file would be
  // made.
  EXPECT_EQ(project.getOrCreateSourceFile("package.json"), first);
  EXPECT_EQ(first->path(), "out/package.json");
  EXPECT_EQ(project.files().size(), 1u);
}

TEST(BaseProject, SavesInByteOrderOfPathsMakingDirectoriesFirst) {
  RecordingFileSystem files;
  Project project(&files);
  project.setPath("out");
  // Added in another order than they are saved: "B" sorts before "e" and "e" before "s" in bytes.
  // The file without a text is written too.
  project.addSourceFile("src/a.ts")->setText("a");
  project.addSourceFile("B.ts")->setText("b");
  project.addSourceFile("empty.txt");
  project.save();
  EXPECT_THAT(files.calls, ElementsAre("mkdirp out/B.ts", "write out/B.ts = b", "mkdirp out/empty.txt",
                                       "write out/empty.txt = ", "mkdirp out/src/a.ts", "write out/src/a.ts = a"));
}

TEST(BaseProject, RemovedFilesAreNotSaved) {
  RecordingFileSystem files;
  Project project(&files);
  project.addSourceFile("a.ts");
  project.addSourceFile("b.ts");
  // The result is the number of files removed, so a second removal gives 0 instead of raising.
  EXPECT_EQ(project.removeSourceFile("a.ts"), 1u);
  EXPECT_EQ(project.removeSourceFile("a.ts"), 0u);
  project.save();
  EXPECT_THAT(files.calls, ElementsAre("mkdirp b.ts", "write b.ts = "));
  project.clear();
  // Drops the calls of the first save, so that the last check sees only what the save after
  // clear() does.
  files.calls.clear();
  project.save();
  EXPECT_THAT(files.calls, ElementsAre());
}

TEST(BaseProject, AFileSystemErrorStopsTheSaveAfterTheFilesBefore) {
  RecordingFileSystem files;
  // The directory of b.ts is made before its write raises, so "mkdirp b.ts" is the last call
  // recorded. The file a.ts stays written and c.ts is never reached.
  files.failingPath = "b.ts";
  Project project(&files);
  for (const char* name : {"a.ts", "b.ts", "c.ts"}) project.addSourceFile(name)->setText(name);
  EXPECT_EQ(errorOf([&] { project.save(); }), "Failed to open file for writing: b.ts");
  EXPECT_THAT(files.calls, ElementsAre("mkdirp a.ts", "write a.ts = a.ts", "mkdirp b.ts"));
}

}  // namespace
}  // namespace zarvane::code_morph::base
