#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zarvane {
class FileSystem;
}

// The in-memory project a code generator builds before anything is written: a tree of
// source files under a root directory, saved in one go at the end of a run, so that a
// run failing earlier writes nothing.
namespace zarvane::code_morph::base {

class Node {
 public:
  explicit Node(Node* parent) : parent_(parent) {}
  virtual ~Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Appends the node's text.
  virtual void emit(std::string& out) const;

  Node* parent() const { return parent_; }

 private:
  Node* parent_;
};

class SourceFile;

class Project : public Node {
 public:
  explicit Project(FileSystem* fileSystem);
  ~Project() override;

  // The directory that relative file names are joined to.
  void setPath(std::string path) { rootPath_ = std::move(path); }
  const std::string& path() const { return rootPath_; }
  FileSystem* fileSystem() const { return fileSystem_; }
  // A project made before its run saves through the file system the run writes through.
  void setFileSystem(FileSystem* fileSystem) { fileSystem_ = fileSystem; }

  // Stores a new file under the root-joined name (an absolute name as it is). A name that
  // is empty, holds a NUL byte or a ".." segment raises "Invalid source file name: {}", so
  // that no name taken from a document can place a file outside the output folder; a taken
  // path raises "Source file already exists: {}".
  virtual SourceFile* addSourceFile(const std::string& name);
  // The file of this name (joined like addSourceFile), added when there is none.
  SourceFile* getOrCreateSourceFile(const char* name);
  // Whether a file of this name (joined like addSourceFile) is stored.
  bool hasSourceFile(const std::string& name) const { return files_.contains(fullPath(name)); }
  // "Source file not found: {}" for a full path that is not stored.
  SourceFile* sourceFile(const std::string& fullPath);
  const SourceFile* sourceFile(const std::string& fullPath) const;
  // Number of files removed, 0 or 1.
  std::size_t removeSourceFile(const std::string& fullPath);
  void clear();
  const std::map<std::string, std::unique_ptr<SourceFile>>& files() const { return files_; }

  // Renders and writes every file in the byte order of the full paths; a file-system error
  // stops the walk.
  void save() const;

 protected:
  virtual std::unique_ptr<SourceFile> createSourceFile(const std::string& fullPath);

 private:
  std::string fullPath(const std::string& name) const;

  FileSystem* fileSystem_;
  std::string rootPath_;
  std::map<std::string, std::unique_ptr<SourceFile>> files_;
};

class SourceFile : public Node {
 public:
  SourceFile(Node* parent, std::string path) : Node(parent), path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  // Appends the whole content: the text, then whatever a derived model renders after it.
  void emit(std::string& out) const override;
  // The content emit gives.
  std::string content() const;
  // Writes the content through the owning project's file system, its directory made first.
  virtual void save() const;
  // Writes text as the whole content right away, the same way, for a file made in one piece
  // that need not be kept: the run then holds no copy of it.
  void write(std::string_view text) const;

 private:
  std::string path_;
  std::string text_;
};

// A project whose files are all of one derived kind, handed out as that kind.
template <typename File>
class ProjectOf : public Project {
 public:
  using Project::Project;

  File* addSourceFile(const std::string& name) override {
    return static_cast<File*>(Project::addSourceFile(name));
  }
  File* getOrCreateSourceFile(const char* name) {
    return static_cast<File*>(Project::getOrCreateSourceFile(name));
  }
  File* sourceFile(const std::string& fullPath) { return static_cast<File*>(Project::sourceFile(fullPath)); }
  const File* sourceFile(const std::string& fullPath) const {
    return static_cast<const File*>(Project::sourceFile(fullPath));
  }

 protected:
  std::unique_ptr<SourceFile> createSourceFile(const std::string& fullPath) override {
    return std::make_unique<File>(this, fullPath);
  }
};

}  // namespace zarvane::code_morph::base
