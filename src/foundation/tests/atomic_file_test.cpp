#include "foundation/src/atomic_file.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <thread>

#include "foundation/tests/temporary_directory.h"

namespace zarvane {
namespace {

namespace fs = std::filesystem;

class ReplaceFileContents : public TemporaryDirectoryTest {
 protected:
  std::size_t entryCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(directory_), fs::directory_iterator()));
  }
};

TEST_F(ReplaceFileContents, CreatesAndReplacesWithoutLeavingTemporaries) {
  const auto file = path("doc.yaml");
  replaceFileContents(file, "first\n");
  EXPECT_EQ(contents(file), "first\n");
  replaceFileContents(file, std::string("a\0b", 3));
  EXPECT_EQ(contents(file), std::string("a\0b", 3));
  replaceFileContents(file, "");
  EXPECT_EQ(contents(file), "");
  EXPECT_EQ(entryCount(), 1u);
}

TEST_F(ReplaceFileContents, MissingDirectoryRaisesTheOpenMessage) {
  const auto file = path("missing/doc.json");
  try {
    replaceFileContents(file, "{}");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(error.what(), "Failed to open file for writing: " + file.string() + " (No such file or directory)");
  }
}

TEST_F(ReplaceFileContents, RewritesTheTargetOfASymbolicLink) {
  const auto target = path("real.json");
  const auto link = path("link.json");
  store(target, "old");
  fs::create_symlink(target, link);
  replaceFileContents(link, "new");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(contents(target), "new");
}

// Links that lead round in a ring lead to no file: the write fails as opening them would, and
// replaces none of them.
TEST_F(ReplaceFileContents, LinksInARingAreRefusedAndKept) {
  const auto link = path("a.json");
  fs::create_symlink("b.json", link);
  fs::create_symlink("a.json", path("b.json"));
  try {
    replaceFileContents(link, "new");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_THAT(error.what(), testing::EndsWith("(Too many levels of symbolic links)"));
  }
  EXPECT_EQ(fs::read_symlink(link), "b.json");
  EXPECT_EQ(fs::read_symlink(path("b.json")), "a.json");
  EXPECT_EQ(entryCount(), 2u);
}

TEST_F(ReplaceFileContents, KeepsThePermissionsOfTheReplacedFile) {
  const auto file = path("script.sh");
  store(file, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
  replaceFileContents(file, "new");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
}

// A private document stays private and its owner's: as root (which may give a file away)
// the replaced file belongs to someone else, and must still be theirs afterwards.
TEST_F(ReplaceFileContents, KeepsTheOwnerAndModeOfAPrivateFile) {
  const auto file = path("secret.yaml");
  store(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  }
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  replaceFileContents(file, "new");
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(contents(file), "new");
  EXPECT_EQ(after.st_mode & 07777, 0600u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not written in place";
}

TEST_F(ReplaceFileContents, DirectoryIsRefusedAndLeftAlone) {
  const auto directory = path("folder");
  fs::create_directory(directory);
  EXPECT_THROW(replaceFileContents(directory, "text"), std::runtime_error);
  EXPECT_TRUE(fs::is_directory(directory));
  EXPECT_EQ(entryCount(), 1u);
}

// Renaming over a named pipe (or /dev/null) would replace it by a plain file.
TEST_F(ReplaceFileContents, WritesIntoANamedPipeInPlace) {
  const auto pipe = path("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = contents(pipe); });
  replaceFileContents(pipe, "streamed");
  reader.join();
  EXPECT_EQ(received, "streamed");
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(entryCount(), 1u);
}

TEST_F(ReplaceFileContents, RefusesAFileThatMayNotBeWritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  const auto file = path("locked.json");
  store(file, "old");
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_THROW(replaceFileContents(file, "new"), std::runtime_error);
  EXPECT_EQ(contents(file), "old");
}

// A write that hits the file-size limit fails half-way: the old contents must
// survive and the error must be raised, not swallowed.
TEST_F(ReplaceFileContents, FailedWriteKeepsTheOldContents) {
  const auto file = path("doc.json");
  store(file, "old");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  EXPECT_THROW(replaceFileContents(file, std::string(4096, 'x')), std::runtime_error);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedHandler);
  EXPECT_EQ(contents(file), "old");
  EXPECT_EQ(entryCount(), 1u);
}

// Text written in pieces appears only at commit; a replacement abandoned halfway, as when
// making the rest of the text throws, takes its temporary file with it.
TEST_F(ReplaceFileContents, PiecewiseTextReplacesOnlyOnCommit) {
  const auto file = path("doc.yaml");
  store(file, "old");
  try {
    FileReplacement replacement(file);
    replacement.write("half ");
    // On disk, but still no more than the temporary file.
    replacement.sync();
    EXPECT_EQ(entryCount(), 2u);
    throw std::runtime_error("refused halfway");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(contents(file), "old");
  EXPECT_EQ(entryCount(), 1u);

  FileReplacement replacement(file);
  for (const std::string_view piece : {"a: ", "", "1\n", "b: 2\n"}) replacement.write(piece);
  replacement.sync();
  EXPECT_EQ(contents(file), "old");
  replacement.commit();
  EXPECT_EQ(contents(file), "a: 1\nb: 2\n");
  EXPECT_EQ(entryCount(), 1u);
}

// A replacement of some MiB sends its bytes towards the disk while it is written; every
// piece still arrives, in order, and the target changes only at commit.
TEST_F(ReplaceFileContents, LargePiecewiseReplacementArrivesWhole) {
  const auto file = path("big.yaml");
  store(file, "old");
  std::string expected;
  FileReplacement replacement(file);
  for (int piece = 0; expected.size() < (std::size_t{9} << 20); ++piece) {
    // Uneven sizes, so that no piece ends where a write-back step does.
    const std::size_t size = 16381 + static_cast<std::size_t>(piece % 7) * 4099;
    const std::string text(size, static_cast<char>('a' + piece % 26));
    replacement.write(text);
    expected += text;
  }
  EXPECT_EQ(contents(file), "old");
  replacement.commit();
  EXPECT_EQ(contents(file), expected);
  EXPECT_EQ(entryCount(), 1u);
}

}  // namespace
}  // namespace zarvane
