#pragma once

#include <set>
#include <string>
#include <string_view>

#include "code_morph/src/base_model.h"

// The Java flavour of the code model: files placed by qualified class name under the Maven
// source roots, each knowing its package and collecting its imports. The generator renders
// each file's text; the model decides where it goes and what it imports.
namespace zarvane::code_morph::java {

class SourceFile : public base::SourceFile {
 public:
  using base::SourceFile::SourceFile;

  const std::string& packageName() const { return packageName_; }
  // std::invalid_argument "Invalid package name: '{}'" for a name that is not valid.
  void setPackageName(std::string name);

  // Keeps a qualified class name for the import list unless it needs no import: no
  // package, the file's own package, or java.lang. An empty name is ignored; an invalid
  // package or class part raises std::invalid_argument and adds nothing.
  void addImport(std::string_view qualifiedName);
  bool hasImport(const std::string& qualifiedName) const { return imports_.contains(qualifiedName); }
  void removeImport(const std::string& qualifiedName) { imports_.erase(qualifiedName); }
  void clearImports() { imports_.clear(); }
  // In byte order, for the templates to list.
  const std::set<std::string>& imports() const { return imports_; }

 private:
  std::string packageName_;
  std::set<std::string> imports_;
};

class Project : public base::ProjectOf<SourceFile> {
 public:
  using ProjectOf::ProjectOf;

  // src/main/java/com/example/Pets.java for com.example.Pets, with its package set. The
  // package and class names are checked first ("Invalid package name: '{}'", "Invalid
  // class name: '{}'"), so that an invalid name adds no file.
  SourceFile* addSourceFileFromQName(std::string_view qualifiedName);
  // The same under src/test/java.
  SourceFile* addTestFileFromQName(std::string_view qualifiedName);
  // Whether src/main/java holds the class's file already.
  bool hasSourceClass(std::string_view qualifiedName) const;

 private:
  static std::string classFilePath(std::string_view sourceRoot, std::string_view qualifiedName);
  SourceFile* addClassFile(std::string_view sourceRoot, std::string_view qualifiedName);
};

}  // namespace zarvane::code_morph::java
