/*
 * Places Java files in a project by qualified class name and collects the imports of each. Names
 * are checked before anything is stored, so a refused name changes neither the project nor the
 * file.
 */
#include "code_morph_java/src/java_project.h"

#include <fmt/format.h>

#include "code_morph_java/src/java_names.h"
#include "foundation/src/strings.h"

namespace zarvane::code_morph::java {

void SourceFile::setPackageName(std::string name) {
  validatePackageName(name);
  packageName_ = std::move(name);
}

void SourceFile::addImport(std::string_view qualifiedName) {
  if (qualifiedName.empty()) return;
  const auto packageName = packageNameFromQName(qualifiedName);
  // A class without a package passes this point but is not stored below, as Java cannot import it.
  if (!packageName.empty()) validatePackageName(packageName);
  validateClassName(classNameFromQName(qualifiedName));
  // Compares with the package set so far, so setPackageName should come first. The match is exact:
  // java.lang.reflect.Method is still imported.
  if (!packageName.empty() && packageName != packageName_ && packageName != "java.lang") {
    imports_.emplace(qualifiedName);
  }
}

SourceFile* Project::addSourceFileFromQName(std::string_view qualifiedName) {
  return addClassFile("src/main/java", qualifiedName);
}

SourceFile* Project::addTestFileFromQName(std::string_view qualifiedName) {
  return addClassFile("src/test/java", qualifiedName);
}

bool Project::hasSourceClass(std::string_view qualifiedName) const {
  return hasSourceFile(classFilePath("src/main/java", qualifiedName));
}

std::string Project::classFilePath(std::string_view sourceRoot, std::string_view qualifiedName) {
  std::string relativePath(qualifiedName);
  replace(relativePath, ".", "/");
  return fmt::format("{}/{}.java", sourceRoot, relativePath);
}

SourceFile* Project::addClassFile(std::string_view sourceRoot, std::string_view qualifiedName) {
  auto packageName = packageNameFromQName(qualifiedName);
  // An empty package is refused too, so each class file added here has one.
  validatePackageName(packageName);
  validateClassName(classNameFromQName(qualifiedName));
  auto* file = addSourceFile(classFilePath(sourceRoot, qualifiedName));
  file->setPackageName(std::move(packageName));
  return file;
}

}  // namespace zarvane::code_morph::java
