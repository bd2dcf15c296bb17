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
  EXPECT_EQ(errorOf([&] { files->read(directory_.string()); }), "File does not exist: " + directory_.string());
  EXPECT_EQ(errorOf([&] { files->read(at("missing")); }), "File does not exist: " + at("missing"));
}

TEST_F(LocalFileSystemTest, MakesTheParentDirectoriesOfAFile) {
  files->mkdirp(at("x.txt"));
  EXPECT_EQ(std::distance(fs::directory_iterator(directory_), fs::directory_iterator()), 0);
  files->mkdirp(at("a/b/c/x.txt"));
  files->mkdirp(at("a/b/c/x.txt"));
  EXPECT_TRUE(fs::is_directory(path("a/b/c")));
  EXPECT_FALSE(files->exists(at("a/b/c/x.txt")));
  EXPECT_TRUE(files->exists(at("a/b")));
}

TEST_F(LocalFileSystemTest, WritesIntoExistingDirectoriesOnly) {
  const auto file = at("out/src/app.ts");
  EXPECT_EQ(errorOf([&] { files->write(file, "x"); }), "Failed to open file for writing: " + file);
  files->mkdirp(file);
  files->write(file, "first");
  files->write(file, "second");
  EXPECT_EQ(files->read(file), "second");
}

TEST(MemoryFileSystemTest, RecordsOnlyWhatWasMadeOrWritten) {
  MemoryFileSystem files;
  files.mkdirp("a/b/c.txt");
  files.mkdirp("top.txt");
  EXPECT_FALSE(files.exists("a"));
  EXPECT_TRUE(files.exists("a/b"));
  EXPECT_FALSE(files.exists("a/b/c.txt"));
  EXPECT_EQ(files.read("a/b/c.txt"), "");
  files.write("a/b/c.txt", "one");
  files.write("a/b/c.txt", "two");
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

}  // namespace
}  // namespace zarvane
