#pragma once

#include <memory>
#include <string>
#include <vector>

#include "code_morph/src/base_model.h"
#include "code_morph/src/typescript_declarations.h"

namespace zarvane::code_morph::typescript {

// A TypeScript file: its text (a rendered template or fixed text) followed by its imports,
// functions and exports.
class SourceFile : public base::SourceFile {
 public:
  SourceFile(base::Node* parent, std::string path);
  ~SourceFile() override;

  void emit(std::string& out) const override;

  // One declaration per module specifier, which collects the identifiers.
  void addImport(const std::string& moduleSpecifier, std::string identifier);
  // Printed like any import.
  void addTypeImport(const std::string& moduleSpecifier, std::string identifier);
  void addExport(const std::string& moduleSpecifier, std::string identifier);
  // Printed as "export type { … }", apart from the module's other exports.
  void addTypeExport(const std::string& moduleSpecifier, std::string identifier);
  // Printed as "export * from", whatever else the module's export names.
  void addStarExport(const std::string& moduleSpecifier);
  // "Function already exists {name}" when the file holds a function of that name.
  Function* addFunction(std::string name);

 private:
  std::vector<std::unique_ptr<ImportDecl>> imports_;
  std::vector<std::unique_ptr<ExportDecl>> exports_;
  std::vector<std::unique_ptr<Function>> functions_;
};

class Project : public base::ProjectOf<SourceFile> {
 public:
  using ProjectOf::ProjectOf;

  // src/{name}.ts; the name may hold slashes (modules/pets/index).
  SourceFile* addModuleFile(const std::string& name);
  SourceFile* tsConfigFile() { return getOrCreateSourceFile("tsconfig.json"); }
  SourceFile* packageJsonFile() { return getOrCreateSourceFile("package.json"); }
};

}  // namespace zarvane::code_morph::typescript
