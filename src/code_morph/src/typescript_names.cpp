/*
 * Decides whether a name can stand in generated TypeScript as it is, and makes an identifier of it
 * when not. toIdentifier first asks isIdentifier, so good names pass unchanged, and only the
 * others lose their separators and case. Different names can meet in one result, which callers
 * keep apart with firstFreeName.
 */
#include "code_morph/src/typescript_names.h"

#include <algorithm>
#include <iterator>

#include "code_morph/src/identifier_words.h"
#include "foundation/src/ascii.h"
#include "foundation/src/literals.h"

namespace zarvane::code_morph::typescript {
namespace {

// The words strict-mode module code cannot bind, sorted for binary search.
constexpr std::string_view reservedWords[] = {
    "arguments", "await", "break", "case", "catch", "class", "const", "continue", "debugger",
    "default", "delete", "do", "else", "enum", "eval", "export", "extends", "false", "finally",
    "for", "function", "if", "implements", "import", "in", "instanceof", "interface", "let", "new",
    "null", "package", "private", "protected", "public", "return", "static", "super", "switch",
    "this", "throw", "true", "try", "typeof", "var", "void", "while", "with", "yield",
};
// binary_search needs sorted input; a word added out of order stops the build here instead of
// being missed at run time.
static_assert(std::is_sorted(std::begin(reservedWords), std::end(reservedWords)));

bool isReserved(std::string_view name) {
  return std::binary_search(std::begin(reservedWords), std::end(reservedWords), name);
}

bool isIdentifierByte(char c) { return ascii::isLetterOrDigit(c) || c == '_' || c == '$'; }

}  // namespace

bool isIdentifier(std::string_view name) {
  return !name.empty() && !ascii::isDigit(name.front()) && std::all_of(name.begin(), name.end(), isIdentifierByte) &&
         !isReserved(name);
}

std::string toIdentifier(std::string_view name) {
  if (isIdentifier(name)) return std::string(name);
  auto identifier = base::identifierFromWords(name, base::WordCase::Camel);
  // "class" comes back from the joining as it was and becomes "class_"; "+" comes back empty and
  // becomes "_".
  if (identifier.empty() || isReserved(identifier)) identifier += '_';
  return identifier;
}

std::string propertyAccess(std::string_view object, std::string_view key) {
  std::string result(object);
  result += '[';
  // Written as a literal, so a quote within the key cannot end the string.
  result += toJavaScriptLiteral(key);
  result += ']';
  return result;
}

}  // namespace zarvane::code_morph::typescript
