#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zarvane {

// The store through which generated files are written. Paths are plain strings
// with "/" as separator, absolute or relative to the working directory.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool exists(const std::string& path) const = 0;
  virtual std::string read(const std::string& path) const = 0;
  // Makes sure the directory that will hold the file at path exists.
  virtual void mkdirp(const std::string& path) = 0;
  // Stores content as the file at path, replacing an existing one.
  virtual void write(const std::string& path, std::string_view content) = 0;
};

std::unique_ptr<FileSystem> localFileSystem();
std::unique_ptr<FileSystem> memoryFileSystem();

}  // namespace zarvane
