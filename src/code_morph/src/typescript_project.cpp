/*
 * Collects the imports, functions and exports of a TypeScript file and prints them after the
 * file's own text. Each add call for a module goes through declarationOf, which finds the module's
 * declaration or makes it, so repeated calls extend one line of output. Declarations print in the
 * order in which their first identifier was added. Project places such files under its root path.
 */
#include "code_morph/src/typescript_project.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace zarvane::code_morph::typescript {
namespace {

// The declaration of the module of this kind (export or export type), made when missing.
template <typename Declaration, typename... Kind>
Declaration& declarationOf(std::vector<std::unique_ptr<Declaration>>& declarations, base::Node* parent,
                           const std::string& moduleSpecifier, Kind... kind) {
  // Made before the search because the constructor picks the keyword to compare with; it is
  // dropped when a match exists.
  auto made = std::make_unique<Declaration>(parent, moduleSpecifier, kind...);
  const auto found = std::find_if(declarations.begin(), declarations.end(), [&](const auto& declaration) {
    return declaration->moduleSpecifier() == moduleSpecifier && declaration->keyword() == made->keyword();
  });
  if (found != declarations.end()) return **found;
  return *declarations.emplace_back(std::move(made));
}

}  // namespace

SourceFile::SourceFile(base::Node* parent, std::string path) : base::SourceFile(parent, std::move(path)) {}

SourceFile::~SourceFile() = default;

void SourceFile::emit(std::string& out) const {
  base::SourceFile::emit(out);
  for (const auto& declaration : imports_) declaration->emit(out);
  // A blank line parts imports from functions and one function from the next; exports follow
  // without one.
  if (!imports_.empty() && !functions_.empty()) out += '\n';
  for (std::size_t i = 0; i < functions_.size(); ++i) {
    if (i > 0) out += '\n';
    functions_[i]->emit(out);
  }
  for (const auto& declaration : exports_) declaration->emit(out);
}

void SourceFile::addImport(const std::string& moduleSpecifier, std::string identifier) {
  declarationOf(imports_, this, moduleSpecifier).addId(std::move(identifier));
}

// Shares the declaration of the value imports, so both kinds of name end up in one pair of braces.
void SourceFile::addTypeImport(const std::string& moduleSpecifier, std::string identifier) {
  addImport(moduleSpecifier, std::move(identifier));
}

void SourceFile::addExport(const std::string& moduleSpecifier, std::string identifier) {
  declarationOf(exports_, this, moduleSpecifier).addId(std::move(identifier));
}

void SourceFile::addTypeExport(const std::string& moduleSpecifier, std::string identifier) {
  // The flag gives the keyword "export type", which never matches a plain "export", so the module
  // can have two declarations.
  declarationOf(exports_, this, moduleSpecifier, true).addId(std::move(identifier));
}

// The star is stored as an identifier of the plain export, where emit lets it replace the names.
void SourceFile::addStarExport(const std::string& moduleSpecifier) { addExport(moduleSpecifier, "*"); }

Function* SourceFile::addFunction(std::string name) {
  // Checked before anything is added, so a refused name leaves the file as it was.
  if (std::any_of(functions_.begin(), functions_.end(), [&](const auto& function) { return function->name == name; })) {
    throw std::runtime_error("Function already exists " + name);
  }
  return functions_.emplace_back(std::make_unique<Function>(this, std::move(name))).get();
}

// "modules/pets/index" becomes src/modules/pets/index.ts, to which addSourceFile adds the root; a
// name already taken raises there.
SourceFile* Project::addModuleFile(const std::string& name) { return addSourceFile(fmt::format("src/{}.ts", name)); }

}  // namespace zarvane::code_morph::typescript
