/*
 * Checks the two implementations of the file system calls: one on the real disk, used through the
 * FileSystem interface inside a temporary directory, and one that keeps names and contents in
 * memory. The disk tests set up and inspect files with std::filesystem and the fixture's helpers
 * as well, so a result is not judged by the tested calls alone. In both, mkdirp takes the path of
 * a file and prepares the folder above it, which on disk has to happen before a write into a new
 * folder.
 */
#include "foundation/src/local_file_system.h"
#include "foundation/src/memory_file_system.h"
#include "foundation/tests/temporary_directory.h"

namespace zarvane {
namespace {

namespace fs = std::filesystem;

class LocalFileSystemTest : public TemporaryDirectoryTest {
 protected:
  std::string at(const std::string& name) const { return path(name).string(); }
  std::unique_ptr<FileSystem> files = localFileSystem();
};

// Turns a thrown runtime_error into its text, so that one comparison checks both that the action
// failed and how. An exception of another type passes through and fails the test.
template <typename Action>
std::string errorOf(Action action) {
  try {
    action();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "no error";
}

TEST_F(LocalFileSystemTest, ReadsOnlyRegularFiles) {
  store(path("empty.txt"), "");
  store(path("data.bin"), std::string("a\0\r\nb", 5));
  EXPECT_EQ(files->read(at("empty.txt")), "");
  EXPECT_EQ(files->read(at("data.bin")), std::string("a\0\r\nb", 5));
  // A folder is reported just like a path that does not exist.
  EXPECT_EQ(errorOf([&] { files->read(directory_.string()); }), "File does not exist: " + directory_.string());
  EXPECT_EQ(errorOf([&] { files->read(at("missing")); }), "File does not exist: " + at("missing"));
}

// Each call names the folders it made, so that a run may take away exactly those, and only
// while they hold nothing.
TEST_F(LocalFileSystemTest, MakesTheParentDirectoriesOfAFileAndRemovesThemOnlyEmpty) {
  using Made = std::vector<std::string>;
  // The parent is the temporary directory itself, which already exists, so nothing is made or
  // named.
  EXPECT_EQ(files->mkdirp(at("x.txt")), Made{});
  EXPECT_EQ(std::distance(fs::directory_iterator(directory_), fs::directory_iterator()), 0);
  // Folders are listed from the outermost inwards, and the last part of the path, the file, is not
  // created.
  EXPECT_EQ(files->mkdirp(at("a/b/c/x.txt")), (Made{at("a"), at("a/b"), at("a/b/c")}));
  EXPECT_EQ(files->mkdirp(at("a/b/c/x.txt")), Made{});
  EXPECT_EQ(files->mkdirp(at("a/d/x.txt")), Made{at("a/d")});
  EXPECT_TRUE(fs::is_directory(path("a/b/c")));
  EXPECT_FALSE(files->exists(at("a/b/c/x.txt")));
  EXPECT_TRUE(files->exists(at("a/b")));
  store(path("a/d/x.txt"), "x");
  // The order matters: "a/b" can go only once "a/b/c" has gone. "a/d" holds a file, so it and "a"
  // stay, and the missing folder raises nothing.
  for (const char* folder : {"a/b/c", "a/b", "a/d", "a", "missing"}) files->removeEmptyFolder(at(folder));
  EXPECT_FALSE(files->exists(at("a/b")));
  EXPECT_EQ(files->read(at("a/d/x.txt")), "x");
  store(path("file"), "");
  // A folder that cannot be made is named as a file that cannot be written is.
  EXPECT_EQ(errorOf([&] { files->mkdirp(at("file/x.txt")); }), "Failed to create folder: " + at("file") + " (File exists)");
}

TEST_F(LocalFileSystemTest, WritesIntoExistingDirectoriesOnly) {
  // A fresh file is written in place, without a temporary file beside it.
  for (const auto write : {&FileSystem::write, &FileSystem::writeFresh}) {
    // Each way of writing gets its own tree, so that both first meet a missing folder.
    const auto file = at(write == &FileSystem::write ? "out/src/app.ts" : "fresh/src/app.ts");
    SCOPED_TRACE(file);
    EXPECT_EQ(errorOf([&] { (files.get()->*write)(file, "x"); }),
              "Failed to open file for writing: " + file + " (No such file or directory)");
    files->mkdirp(file);
    (files.get()->*write)(file, "first");
    (files.get()->*write)(file, "second");
    EXPECT_EQ(files->read(file), "second");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(path("fresh/src")), fs::directory_iterator()), 1);
}

TEST_F(LocalFileSystemTest, MovesAndRemovesFilesAndTrees) {
  files->mkdirp(at("a/b/c.txt"));
  files->write(at("a/b/c.txt"), "c");
  files->write(at("old.txt"), "old");
  // The target already exists, and its old contents are replaced.
  files->rename(at("a/b/c.txt"), at("old.txt"));
  EXPECT_EQ(files->read(at("old.txt")), "c");
  // The source was moved away above, so this fails. The error names the target, and rfind at
  // position 0 compares only the beginning, leaving the rest of the message open.
  EXPECT_EQ(errorOf([&] { files->rename(at("a/b/c.txt"), at("d.txt")); }).rfind("Failed to write file: " + at("d.txt"), 0),
            0u);
  files->removeAll(at("a"));
  files->removeAll(at("missing"));
  EXPECT_FALSE(files->exists(at("a")));
  EXPECT_TRUE(files->exists(at("old.txt")));
}

TEST(MemoryFileSystemTest, RecordsOnlyWhatWasMadeOrWritten) {
  MemoryFileSystem files;
  files.mkdirp("a/b/c.txt");
  files.mkdirp("top.txt");
  // Only the direct parent "a/b" is recorded, not "a" above it; "top.txt" has no parent and
  // records nothing.
  EXPECT_FALSE(files.exists("a"));
  EXPECT_TRUE(files.exists("a/b"));
  EXPECT_FALSE(files.exists("a/b/c.txt"));
  // A file not yet written reads as empty here, whereas the disk version raises an error for a
  // missing file.
  EXPECT_EQ(files.read("a/b/c.txt"), "");
  files.write("a/b/c.txt", "one");
  files.write("a/b/c.txt", "two");
  // The path is kept as given, with its "./", and so sorts before "a/b/c.txt".
  files.write("./z", "");
  EXPECT_TRUE(files.exists("a/b/c.txt"));
  EXPECT_EQ(files.read("a/b/c.txt"), "two");
  EXPECT_EQ(files.directories(), std::set<std::string>{"a/b"});
  EXPECT_EQ(files.files(), (std::set<std::string>{"./z", "a/b/c.txt"}));

  testing::internal::CaptureStdout();
  files.dump();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "MemoryFileSystem:\nDirectories:\n  a/b\nFiles:\n  ./z\n  a/b/c.txt\n");
}

TEST(MemoryFileSystemTest, MovesFilesAndRemovesWholeTrees) {
  MemoryFileSystem files;
  files.mkdirp("a/b/c.txt");
  files.write("a/b/c.txt", "c");
  files.write("ab.txt", "ab");
  files.rename("a/b/c.txt", "moved.txt");
  EXPECT_EQ(files.read("moved.txt"), "c");
  // Here the error names the source, unlike on disk, where it names the target.
  EXPECT_EQ(errorOf([&] { files.rename("a/b/c.txt", "x"); }), "File does not exist: a/b/c.txt");
  files.write("a/b/d.txt", "d");
  files.rename("a", "e");  // a folder, with all below it, and not "ab.txt"
  EXPECT_EQ(files.directories(), std::set<std::string>{"e/b"});
  EXPECT_EQ(files.files(), (std::set<std::string>{"ab.txt", "e/b/d.txt", "moved.txt"}));
  files.rename("e", "a");
  files.removeEmptyFolder("a/b");  // it holds d.txt
  EXPECT_EQ(files.directories(), std::set<std::string>{"a/b"});
  files.removeAll("a");  // not "ab.txt", which only starts alike
  EXPECT_EQ(files.directories(), std::set<std::string>{});
  EXPECT_EQ(files.files(), (std::set<std::string>{"ab.txt", "moved.txt"}));
  // removeAll took "a/b" away, so the first call makes and names it again, and the second finds it
  // there.
  EXPECT_EQ(files.mkdirp("a/b/c.txt"), std::vector<std::string>{"a/b"});
  EXPECT_EQ(files.mkdirp("a/b/d.txt"), std::vector<std::string>{});
  // Unlike before, the folder goes: "c.txt" and "d.txt" were only passed to mkdirp this time, not
  // written, so it holds nothing.
  files.removeEmptyFolder("a/b");
  EXPECT_EQ(files.directories(), std::set<std::string>{});
}

}  // namespace
}  // namespace zarvane
