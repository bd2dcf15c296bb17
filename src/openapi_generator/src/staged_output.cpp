#include "openapi_generator/src/staged_output.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "openapi_generator/src/output_path.h"

namespace zarvane::openapi_generator {

StagedOutput::StagedOutput(std::unique_ptr<FileSystem> target, std::vector<std::string> roots)
    : target_(std::move(target)), roots_(std::move(roots)) {}

bool StagedOutput::exists(const std::string& path) const { return files_.contains(path) || target_->exists(path); }

std::string StagedOutput::read(const std::string& path) const {
  const auto found = files_.find(path);
  return found == files_.end() ? target_->read(path) : found->second;
}

// Directories are made at commit, from the files' own paths.
void StagedOutput::mkdirp(const std::string& path) { checkUnderRoot(path); }

void StagedOutput::write(const std::string& path, std::string_view content) {
  checkUnderRoot(path);
  files_.insert_or_assign(path, std::string(content));
}

void StagedOutput::commit() {
  // A directory that cannot be made fails the commit before any file is written.
  for (const auto& file : files_) target_->mkdirp(file.first);
  std::size_t written = 0;
  for (const auto& [path, content] : files_) {
    try {
      target_->write(path, content);
    } catch (const std::exception& error) {
      if (written == 0) throw;
      // The file system can only add files, so what was written stays; say so.
      throw std::runtime_error(
          fmt::format("{} (the output is incomplete: {} of {} files were written)", error.what(), written, files_.size()));
    }
    ++written;
  }
  files_.clear();
}

void StagedOutput::checkUnderRoot(const std::string& path) const {
  const bool underRoot = std::any_of(roots_.begin(), roots_.end(),
                                     [&path](const std::string& root) { return isUnderOutputRoot(root, path); });
  if (!underRoot) throw std::runtime_error(outsideOutputMessage(path));
}

}  // namespace zarvane::openapi_generator
