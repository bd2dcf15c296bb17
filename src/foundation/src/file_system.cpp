/*
 * Gives stores a default writer, which gathers its pieces in memory until commit, and a default
 * way to make a folder.
 */
#include "foundation/src/file_system.h"

#include <string>

namespace zarvane {
namespace {

class GatheringWriter : public FileWriter {
 public:
  GatheringWriter(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}
  void write(std::string_view piece) override { text_.append(piece); }
  void commit() override { files_.write(path_, text_); }

 private:
  // Not owned: the store must outlive its writer.
  FileSystem& files_;
  std::string path_;
  std::string text_;
};

}  // namespace

std::unique_ptr<FileWriter> FileSystem::openWriter(const std::string& path) {
  return std::make_unique<GatheringWriter>(*this, path);
}

// The slash added to path makes mkdirp create path itself, not only its parent.
bool FileSystem::makePrivateFolder(const std::string& path) {
  if (exists(path)) return false;
  (void)mkdirp(path + "/");
  return true;
}

}  // namespace zarvane
