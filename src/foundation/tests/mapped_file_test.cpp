#include "foundation/src/mapped_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "foundation/tests/temporary_directory.h"

namespace zarvane {
namespace {

class MappedFiles : public TemporaryDirectoryTest {};

// The file at path mapped as a reader maps it: opened without waiting for a pipe's writer.
std::optional<MappedFile> mapped(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<MappedFile> file = MappedFile::map(fd);
  ::close(fd);
  return file;
}

TEST_F(MappedFiles, TextStaysReadableAfterItsMemoryIsLetGo) {
  std::string text;
  for (int line = 0; text.size() < 3 * 65536; ++line) text += "line " + std::to_string(line) + "\n";
  store(path("big.txt"), text);
  std::optional<MappedFile> file = mapped(path("big.txt"));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->text(), text);
  // Offsets inside a page, on a page end, backwards and past the end.
  for (std::size_t offset : {std::size_t{100}, std::size_t{65536}, std::size_t{4096}, text.size() - 1, text.size() + 9}) {
    SCOPED_TRACE(offset);
    file->release(offset);
    EXPECT_EQ(file->text(), text);
  }
  MappedFile moved(std::move(*file));
  EXPECT_EQ(moved.text(), text);
}

// Another process cutting the file short while it is read: the pages past the new end read
// as zeros, and the file says it was cut, instead of the process ending with a bus error.
TEST_F(MappedFiles, AFileCutShortWhileMappedReadsAsZerosAndSaysSo) {
  const std::string text(3 * 65536, 'a');
  store(path("cut.json"), text);
  std::optional<MappedFile> cut = mapped(path("cut.json"));
  std::optional<MappedFile> whole = mapped(path("cut.json"));
  ASSERT_TRUE(cut.has_value() && whole.has_value());
  EXPECT_EQ(cut->text()[0], 'a');
  std::filesystem::resize_file(path("cut.json"), 10);
  EXPECT_EQ(cut->text().substr(0, 10), std::string(10, 'a'));
  EXPECT_FALSE(cut->cutShort());
  EXPECT_EQ(cut->text()[2 * 65536 + 5], '\0');
  EXPECT_TRUE(cut->cutShort());
  EXPECT_FALSE(whole->cutShort());
  MappedFile moved(std::move(*cut));
  EXPECT_TRUE(moved.cutShort());
}

TEST_F(MappedFiles, WhatHasNoBytesToMapIsLeftToTheCaller) {
  store(path("empty.json"), "");
  std::filesystem::create_directory(path("folder.json"));
  // A named pipe without a writer: asked about at once, not waited on.
  ASSERT_EQ(::mkfifo(path("pipe.json").c_str(), 0600), 0);
  for (const char* name : {"missing.json", "empty.json", "folder.json", "pipe.json"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(mapped(path(name)).has_value());
  }
}

}  // namespace
}  // namespace zarvane
