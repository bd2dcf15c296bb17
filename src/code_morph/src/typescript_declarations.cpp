/*
 * Prints TypeScript declarations by appending to a string the caller passes, so one buffer
 * collects a whole file. Adding a member stores it and returns a pointer for filling in the rest;
 * the text is laid out when emit runs, except that blocks are re-indented on entry. Members sit
 * behind unique_ptr, so those pointers survive later additions but not the removal of the member
 * or the end of its owner.
 */
#include "code_morph/src/typescript_declarations.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/src/literals.h"
#include "foundation/src/strings.h"

namespace zarvane::code_morph::typescript {
namespace {

// Checks the index first, because vector::erase past the end is undefined behavior; the removals
// thus raise the same exception as parameter().
template <typename Item>
void eraseAt(std::vector<Item>& items, std::size_t index) {
  if (index >= items.size()) throw std::out_of_range("index past the end");
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
}

// Returns the object rather than the slot: growth of the vector moves the unique_ptr, not the
// member it points to.
template <typename Member>
Member* appendNamed(std::vector<std::unique_ptr<Member>>& members, base::Node* parent, std::string name) {
  auto& member = members.emplace_back(std::make_unique<Member>(parent));
  member->setName(std::move(name));
  return member.get();
}

// Prints one " * " line for each line of the text, and nothing at all for an empty text.
void emitDocComment(std::string_view text, std::string& out) {
  if (text.empty()) return;
  // A "*/" of a description would end the comment early and leave the rest as code.
  std::string body(text);
  replace(body, "*/", "*\\/");
  out += "/**\n";
  // The bound includes body.size(), so the piece after a final line break counts as a line: "a\n"
  // prints " * a" and " *". Without a further break, find gives npos, min cuts it to the size, and
  // start moves past the end to stop the loop.
  for (std::size_t start = 0; start <= body.size();) {
    const auto end = std::min(body.find('\n', start), body.size());
    const auto line = trimRight(std::string_view(body).substr(start, end - start));
    out += line.empty() ? " *\n" : " * " + line + '\n';
    start = end + 1;
  }
  out += " */\n";
}

// The text form wins when both kinds of type are set; with neither, the parameter prints bare, as
// in "a" or "a?".
void emitParameter(const Parameter& parameter, std::string& out) {
  out += parameter.name;
  if (parameter.optional) out += '?';
  if (!parameter.typeText.empty()) {
    out += ": ";
    out += parameter.typeText;
  } else if (parameter.type != nullptr) {
    out += ": ";
    parameter.type->emit(out);
  }
}

}  // namespace

Function::~Function() = default;

void Function::emit(std::string& out) const {
  emitDocComment(docComment, out);
  if (exported) out += "export ";
  if (async) out += "async ";
  out += "function ";
  out += name;
  out += '(';
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (i > 0) out += ", ";
    emitParameter(*parameters_[i], out);
  }
  out += ')';
  if (returnType != nullptr) {
    out += ": ";
    returnType->emit(out);
  }
  out += " {\n";
  // Blocks were stored without their outer indentation, so two spaces suit each of them; a
  // function without blocks prints as "{\n}".
  for (const auto& block : blocks_) {
    out += indentLines(block, 2);
    out += '\n';
  }
  out += "}\n";
}

// The other two overloads build on this one, so ownership and parent are set here only.
Parameter* Function::addParameter(std::string name) {
  auto& parameter = parameters_.emplace_back(std::make_unique<Parameter>(this));
  parameter->name = std::move(name);
  return parameter.get();
}

Parameter* Function::addParameter(std::string name, const Type* type) {
  auto* parameter = addParameter(std::move(name));
  parameter->type = type;
  return parameter;
}

Parameter* Function::addParameter(std::string name, std::string typeText) {
  auto* parameter = addParameter(std::move(name));
  parameter->typeText = std::move(typeText);
  return parameter;
}

Parameter* Function::parameter(std::size_t index) { return parameters_.at(index).get(); }

const Parameter* Function::parameter(std::size_t index) const { return parameters_.at(index).get(); }

void Function::removeParameter(std::size_t index) { eraseAt(parameters_, index); }

void Function::addBlock(std::string_view text) { blocks_.push_back(trimLines(text)); }

void ModuleDeclaration::emit(std::string& out) const {
  out += keyword_;
  // A star anywhere in the list replaces the names in the output, though they stay in
  // identifiers().
  if (std::find(identifiers_.begin(), identifiers_.end(), "*") != identifiers_.end()) {
    out += " * from ";
  } else {
    out += " { ";
    for (std::size_t i = 0; i < identifiers_.size(); ++i) {
      if (i > 0) out += ", ";
      out += identifiers_[i];
    }
    out += " } from ";
  }
  // Quoted as JSON, whose literals are JavaScript's too, so a name from the document
  // cannot end the string.
  out += toJsonLiteral(moduleSpecifier_);
  out += ";\n";
}

// A linear search instead of a set keeps the order of first addition, which is the order printed.
void ModuleDeclaration::addId(std::string identifier) {
  if (std::find(identifiers_.begin(), identifiers_.end(), identifier) == identifiers_.end()) {
    identifiers_.push_back(std::move(identifier));
  }
}

// Indentation and the closing ";" come from Class::emit.
void PropertyDecl::emit(std::string& out) const {
  out += name_;
  if (!typeText_.empty()) {
    out += ": ";
    out += typeText_;
  }
}

// The parameter list and body are fixed, so "speak" prints as "speak() {}".
void MethodDecl::emit(std::string& out) const {
  out += name_;
  out += "() {}";
}

Class::~Class() = default;

void Class::emit(std::string& out) const {
  out += "class ";
  out += name_;
  for (std::size_t i = 0; i < bases_.size(); ++i) {
    out += i == 0 ? " extends " : ", ";
    out += bases_[i];
  }
  out += " {\n";
  for (const auto& property : properties_) {
    out += "  ";
    property->emit(out);
    out += ";\n";
  }
  for (const auto& method : methods_) {
    out += "  ";
    method->emit(out);
    out += '\n';
  }
  out += "}\n";
}

void Class::removeBase(std::size_t index) { eraseAt(bases_, index); }

PropertyDecl* Class::addProperty(std::string name) { return appendNamed(properties_, this, std::move(name)); }

void Class::removeProperty(std::size_t index) { eraseAt(properties_, index); }

MethodDecl* Class::addMethod(std::string name) { return appendNamed(methods_, this, std::move(name)); }

void Class::removeMethod(std::size_t index) { eraseAt(methods_, index); }

}  // namespace zarvane::code_morph::typescript
