#pragma once

#include <map>
#include <set>

#include "foundation/src/file_system.h"

namespace zarvane {

// Keeps generated files in memory, for checking generator output without
// touching the disk. Paths are compared as exact strings, never normalised.
class MemoryFileSystem : public FileSystem {
 public:
  bool exists(const std::string& path) const override;
  // A path never written reads as the empty text.
  std::string read(const std::string& path) const override;
  // Records only the parent directory of path, not its ancestors.
  std::vector<std::string> mkdirp(const std::string& path) override;
  void removeEmptyFolder(const std::string& path) noexcept override;
  void write(const std::string& path, std::string_view content) override;
  void rename(const std::string& from, const std::string& to) override;
  void removeAll(const std::string& path) noexcept override;

  std::set<std::string> directories() const;
  std::set<std::string> files() const;
  // Lists the directories and files on standard output.
  void dump() const;

 private:
  std::set<std::string, std::less<>> directories_;
  std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace zarvane
