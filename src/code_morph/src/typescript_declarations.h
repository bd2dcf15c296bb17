#pragma once

#include <memory>
#include <string>
#include <vector>

#include "code_morph/src/base_model.h"

// Declarations of a generated TypeScript file; each prints itself as TypeScript text.
// Names and type texts are printed as given: callers pass identifiers made by
// typescript_names.h and literals made by toJavaScriptLiteral.
namespace zarvane::code_morph::typescript {

// A type expression; generators give types as text, so no concrete kind exists yet.
class Type : public base::Node {
 public:
  using base::Node::Node;
};

// Printed by its function.
class Parameter : public base::Node {
 public:
  using base::Node::Node;

  std::string name;
  bool optional = false;
  std::string typeText;        // printed when not empty, else type
  const Type* type = nullptr;  // not owned
};

class Function : public base::Node {
 public:
  Function(base::Node* parent, std::string name) : base::Node(parent), name(std::move(name)) {}
  ~Function() override;

  void emit(std::string& out) const override;

  // The new parameter is required; the caller marks it optional.
  Parameter* addParameter(std::string name);
  Parameter* addParameter(std::string name, const Type* type);
  Parameter* addParameter(std::string name, std::string typeText);
  // std::out_of_range for an index at or past the end, as for the removals.
  Parameter* parameter(std::size_t index);
  const Parameter* parameter(std::size_t index) const;
  std::size_t parameterCount() const { return parameters_.size(); }
  void removeParameter(std::size_t index);
  void clearParameters() { parameters_.clear(); }

  // Stores the block re-indented from its first line, so that generators may write it
  // indented like their own code.
  void addBlock(std::string_view text);

  std::string name;
  bool async = false;
  bool exported = false;
  const Type* returnType = nullptr;  // not owned
  // Printed as a /** */ comment before the function.
  std::string docComment;

 private:
  std::vector<std::unique_ptr<Parameter>> parameters_;
  std::vector<std::string> blocks_;
};

// The common form of import and export declarations: named identifiers, or "*" alone.
class ModuleDeclaration : public base::Node {
 public:
  ModuleDeclaration(base::Node* parent, const char* keyword, std::string moduleSpecifier)
      : base::Node(parent), keyword_(keyword), moduleSpecifier_(std::move(moduleSpecifier)) {}

  void emit(std::string& out) const override;
  // Each identifier is kept once, in the order of its first addition.
  void addId(std::string identifier);

  std::string_view keyword() const { return keyword_; }
  const std::string& moduleSpecifier() const { return moduleSpecifier_; }
  const std::vector<std::string>& identifiers() const { return identifiers_; }

 private:
  const char* keyword_;
  std::string moduleSpecifier_;
  std::vector<std::string> identifiers_;
};

class ImportDecl : public ModuleDeclaration {
 public:
  ImportDecl(base::Node* parent, std::string moduleSpecifier)
      : ModuleDeclaration(parent, "import", std::move(moduleSpecifier)) {}
};

// "export type { … }" when it re-exports types only, which per-file transpilers need told.
class ExportDecl : public ModuleDeclaration {
 public:
  ExportDecl(base::Node* parent, std::string moduleSpecifier, bool typesOnly = false)
      : ModuleDeclaration(parent, typesOnly ? "export type" : "export", std::move(moduleSpecifier)) {}
};

class PropertyDecl : public base::Node {
 public:
  using base::Node::Node;
  void emit(std::string& out) const override;
  void setName(std::string name) { name_ = std::move(name); }
  void setType(std::string typeText) { typeText_ = std::move(typeText); }

 private:
  std::string name_;
  std::string typeText_;
};

class MethodDecl : public base::Node {
 public:
  using base::Node::Node;
  void emit(std::string& out) const override;
  void setName(std::string name) { name_ = std::move(name); }

 private:
  std::string name_;
};

class Class : public base::Node {
 public:
  explicit Class(base::Node* parent, std::string name = {}) : base::Node(parent), name_(std::move(name)) {}
  ~Class() override;

  void emit(std::string& out) const override;

  void setName(std::string name) { name_ = std::move(name); }
  void addBase(std::string name) { bases_.push_back(std::move(name)); }
  // The removals raise std::out_of_range for an index at or past the end.
  void removeBase(std::size_t index);
  void clearBases() { bases_.clear(); }
  PropertyDecl* addProperty(std::string name);
  void removeProperty(std::size_t index);
  void clearProperties() { properties_.clear(); }
  MethodDecl* addMethod(std::string name);
  void removeMethod(std::size_t index);
  void clearMethods() { methods_.clear(); }

 private:
  std::string name_;
  std::vector<std::string> bases_;
  std::vector<std::unique_ptr<PropertyDecl>> properties_;
  std::vector<std::unique_ptr<MethodDecl>> methods_;
};

// Prints nothing yet; kept so that generators can group declarations by name.
class Namespace : public base::Node {
 public:
  using base::Node::Node;
  std::string name;
};

}  // namespace zarvane::code_morph::typescript
