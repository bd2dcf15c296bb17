/*
 * Keeps generated files in memory, keyed by full path, until save renders each one and writes it
 * through the project's file system. Adding a file or finding one by name goes through fullPath,
 * which checks the name and joins it to the root; sourceFile and removeSourceFile take the joined
 * path. The root has to be set before files are added, since stored paths are not joined again.
 */
#include "code_morph/src/base_model.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "foundation/src/file_system.h"

namespace zarvane::code_morph::base {
namespace {

bool hasParentSegment(std::string_view name) {
  // Only whole segments count: "a/../b" is caught at its second segment, while "a..b" passes.
  for (std::size_t start = 0; start <= name.size();) {
    const auto end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

void Node::emit(std::string&) const {}

Project::Project(FileSystem* fileSystem) : Node(nullptr), fileSystem_(fileSystem) {}

Project::~Project() = default;

std::string Project::fullPath(const std::string& name) const {
  if (name.empty() || name.find('\0') != std::string::npos || hasParentSegment(name)) {
    throw std::runtime_error(fmt::format("Invalid source file name: {}", name));
  }
  // With the root "out" or "out/", "src/a" becomes "out/src/a".
  if (name.front() == '/' || rootPath_.empty()) return name;
  return rootPath_.back() == '/' ? rootPath_ + name : rootPath_ + '/' + name;
}

SourceFile* Project::addSourceFile(const std::string& name) {
  auto path = fullPath(name);
  if (files_.contains(path)) throw std::runtime_error(fmt::format("Source file already exists: {}", name));
  auto file = createSourceFile(path);
  // Taken before the move below, which leaves file empty; the map owns the object.
  auto* added = file.get();
  files_.emplace(std::move(path), std::move(file));
  return added;
}

SourceFile* Project::getOrCreateSourceFile(const char* name) {
  const auto found = files_.find(fullPath(name));
  return found != files_.end() ? found->second.get() : addSourceFile(name);
}

SourceFile* Project::sourceFile(const std::string& fullPath) {
  return const_cast<SourceFile*>(std::as_const(*this).sourceFile(fullPath));
}

const SourceFile* Project::sourceFile(const std::string& fullPath) const {
  const auto found = files_.find(fullPath);
  if (found == files_.end()) throw std::runtime_error(fmt::format("Source file not found: {}", fullPath));
  return found->second.get();
}

std::size_t Project::removeSourceFile(const std::string& fullPath) { return files_.erase(fullPath); }

void Project::clear() { files_.clear(); }

void Project::save() const {
  for (const auto& [path, file] : files_) file->save();
}

std::unique_ptr<SourceFile> Project::createSourceFile(const std::string& fullPath) {
  return std::make_unique<SourceFile>(this, fullPath);
}

void SourceFile::emit(std::string& out) const { out += text_; }

std::string SourceFile::content() const {
  std::string result;
  emit(result);
  return result;
}

void SourceFile::save() const { write(content()); }

void SourceFile::write(std::string_view text) const {
  // The cast is unchecked, so a file's parent must be a Project, as createSourceFile ensures by
  // passing this.
  auto* fileSystem = static_cast<const Project*>(parent())->fileSystem();
  fileSystem->mkdirp(path_);
  fileSystem->write(path_, text);
}

}  // namespace zarvane::code_morph::base
