#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/src/file_system.h"

namespace zarvane::openapi_generator {

// Holds what the plugins write during a run and hands it to the real file system only when
// every plugin has finished, so that a failed run writes nothing at all. Every path must
// lie under one of the output roots: a document's names can never place a file elsewhere.
class StagedOutput : public FileSystem {
 public:
  StagedOutput(std::unique_ptr<FileSystem> target, std::vector<std::string> roots);

  bool exists(const std::string& path) const override;
  // A staged file reads as written; anything else is read from the target.
  std::string read(const std::string& path) const override;
  void mkdirp(const std::string& path) override;
  void write(const std::string& path, std::string_view content) override;

  // Creates every directory first, then writes the files in path order. A write that fails
  // after others succeeded says how many were written.
  void commit();
  std::unique_ptr<FileSystem> releaseTarget() { return std::move(target_); }

 private:
  void checkUnderRoot(const std::string& path) const;

  std::unique_ptr<FileSystem> target_;
  std::vector<std::string> roots_;
  std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace zarvane::openapi_generator
