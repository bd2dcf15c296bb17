#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/file_system.h"
#include "jv/src/pos.h"

namespace zarvane::openapi {
class Node;
class SchemaFormatRegistry;
}  // namespace zarvane::openapi

namespace zarvane::openapi_i18n {
class Translator;
}

namespace zarvane::openapi_generator {

// The state of one generation run that plugins share: where files go, what is read, the
// translations, and lookups over the read document that are valid only while it runs.
class Context {
 public:
  // A translation file as the run was given it, with the keys it holds (in its order).
  struct TranslationFile {
    std::string locale;
    std::string path;
    std::vector<std::string> keys;
  };

  using TranslationKeyFunc = std::function<std::string(const openapi::Node*, const std::string&)>;
  using NodeFindFunc = std::function<const openapi::Node*(const std::string&)>;
  // The JSON Pointer of the node's value in the document; empty for a node not read from it.
  using NodePointerFunc = std::function<std::string(const openapi::Node*)>;
  // The place of the node's value, or of the value of its member of that name where given.
  using NodePosFunc = std::function<Pos(const openapi::Node*, std::string_view member)>;
  // The keys of the node's map of that name (its "content", its "properties") in the order
  // the document gives them, which the model's maps do not keep; none for a node that was
  // not read from the document.
  using MemberOrderFunc = std::function<std::vector<std::string>(const openapi::Node*, std::string_view member)>;

  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  FileSystem& fs() { return *fileSystem_; }
  const FileSystem& fs() const { return *fileSystem_; }
  void setFS(std::unique_ptr<FileSystem> fileSystem) { fileSystem_ = std::move(fileSystem); }

  const std::string& inputPath() const { return inputPath_; }
  void setInputPath(std::string path) { inputPath_ = std::move(path); }
  // The input document's text as the run read it: a pipe cannot be read again. Empty until
  // the document is read.
  std::string_view inputText() const { return inputText_; }
  void setInputText(std::string_view text) { inputText_ = text; }
  const std::optional<std::string>& configPath() const { return configPath_; }
  void setConfigPath(std::string path) { configPath_ = std::move(path); }

  openapi::SchemaFormatRegistry& formats() { return *formats_; }
  const openapi_i18n::Translator& translator() const { return *translator_; }
  // Reads a flat object of texts by JSON Pointer (JSON or YAML by extension) for locale.
  void addTranslationFile(const std::string& locale, const std::string& path);
  const std::vector<TranslationFile>& translationFiles() const { return translationFiles_; }

  void setTranslationKeyFunc(TranslationKeyFunc func) { translationKey = std::move(func); }
  void setNodeFindFunc(NodeFindFunc func) { nodeFind = std::move(func); }
  void setNodePointerFunc(NodePointerFunc func) { nodePointer = std::move(func); }
  void setNodePosFunc(NodePosFunc func) { nodePos = std::move(func); }
  void setMemberOrderFunc(MemberOrderFunc func) { memberOrder = std::move(func); }
  // std::bad_function_call outside a run.
  const openapi::Node* findNode(const std::string& pointer) const { return nodeFind(pointer); }

  TranslationKeyFunc translationKey;
  NodeFindFunc nodeFind;
  NodePointerFunc nodePointer;
  NodePosFunc nodePos;
  MemberOrderFunc memberOrder;

 protected:
  std::unique_ptr<FileSystem> fileSystem_;

 private:
  std::string inputPath_;
  std::string_view inputText_;
  std::optional<std::string> configPath_;
  std::unique_ptr<openapi::SchemaFormatRegistry> formats_;
  std::unique_ptr<openapi_i18n::Translator> translator_;
  std::vector<TranslationFile> translationFiles_;
};

}  // namespace zarvane::openapi_generator
