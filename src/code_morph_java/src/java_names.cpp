/*
 * Converts names from a document into Java identifiers and checks names that are to be used as
 * they stand. The conversions build on each other: toMethodName extends toComponentName, which
 * extends toVariableName, and each step renames a few more words that Java refuses. The checks
 * work on ASCII bytes and share the reserved word table with the conversions; the validate
 * functions turn a failed check into an exception. Different names can convert to the same
 * identifier, so callers have to keep them apart.
 */
#include "code_morph_java/src/java_names.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>

#include "code_morph/src/identifier_words.h"
#include "foundation/src/ascii.h"
#include "foundation/src/file_names.h"
#include "foundation/src/strings.h"

namespace zarvane::code_morph::java {

// The header declares the same size, so a new row changes both numbers. A replacement must not be
// a reserved word itself, because toVariableName returns it without another lookup.
const ReservedWord reservedWordsMapping[59] = {
    {"abstract", "isAbstract"}, {"assert", "assert1"},     {"boolean", "isBoolean"},
    {"break", "break1"},        {"byte", "isByte"},        {"case", "case1"},
    {"catch", "catch1"},        {"char", "isChar"},        {"class", "class1"},
    {"continue", "continue1"},  {"default", "default1"},   {"do", "do1"},
    {"double", "double1"},      {"else", "else1"},         {"enum", "enum1"},
    {"extends", "extends1"},    {"final", "final1"},       {"finally", "finally1"},
    {"float", "float1"},        {"for", "for1"},           {"if", "if1"},
    {"implements", "implements1"}, {"import", "import1"},  {"instanceof", "instanceof1"},
    {"int", "int1"},            {"interface", "interface1"}, {"long", "long1"},
    {"native", "native1"},      {"new", "new1"},           {"package", "package1"},
    {"private", "private1"},    {"protected", "protected1"}, {"public", "public1"},
    {"return", "return1"},      {"short", "short1"},       {"static", "static1"},
    {"strictfp", "strictfp1"},  {"super", "super1"},       {"switch", "switch1"},
    {"synchronized", "synchronized1"}, {"this", "this1"},  {"throw", "throw1"},
    {"throws", "throws1"},      {"transient", "transient1"}, {"try", "try1"},
    {"void", "void1"},          {"volatile", "volatile1"}, {"while", "while1"},
    {"true", "true1"},          {"false", "false1"},       {"null", "null1"},
    {"yield", "yield1"},        {"record", "record1"},     {"sealed", "sealed1"},
    {"non-sealed", "nonSealed"}, {"permits", "permits1"},
    // Keywords with no meaning that javac still refuses as names.
    {"const", "const1"},        {"goto", "goto1"},         {"_", "_1"},
};

namespace {

// Matches the exact case and returns a pointer into the static table, or null when the name is not
// reserved.
const ReservedWord* reservedWord(std::string_view name) {
  const auto found = std::find_if(std::begin(reservedWordsMapping), std::end(reservedWordsMapping),
                                  [&](const ReservedWord& row) { return row.word == name; });
  return found != std::end(reservedWordsMapping) ? found : nullptr;
}

bool isWordByte(char c) { return ascii::isLetterOrDigit(c) || c == '_'; }

// The first byte has its own test because isWordByte also accepts digits and upper case. An empty
// segment fails, and so does "_" alone, being in the table.
bool isPackageSegment(std::string_view segment) {
  return !segment.empty() && (ascii::isLower(segment.front()) || segment.front() == '_') &&
         std::all_of(segment.begin(), segment.end(), isWordByte) && reservedWord(segment) == nullptr;
}

}  // namespace

std::string toVariableName(std::string_view name) {
  auto variable = base::identifierFromWords(name, base::WordCase::Camel);
  // The lookup follows the conversion because the change of case can produce a keyword: Class is
  // not reserved, but it becomes class and then class1.
  if (const auto* row = reservedWord(variable)) return std::string(row->replacement);
  return variable;
}

std::string toComponentName(std::string_view name) {
  // The methods of java.lang.Object that javac refuses as record component names.
  static constexpr std::array<std::string_view, 8> objectMethods = {
      "clone", "finalize", "getClass", "hashCode", "notify", "notifyAll", "toString", "wait"};
  auto component = toVariableName(name);
  // Tested on the converted name, so get-class becomes getClass and then getClass1.
  if (std::find(objectMethods.begin(), objectMethods.end(), component) != objectMethods.end()) component += '1';
  return component;
}

std::string toMethodName(std::string_view name) {
  auto method = toComponentName(name);
  if (method == "equals") method += '1';
  return method;
}

std::string toClassName(std::string_view name) { return base::identifierFromWords(name, base::WordCase::Pascal); }

// The suffix and the 6 bytes of ".class" are taken off the limit. The subtraction is unsigned, so
// suffixBytes must stay below what remains.
std::string fitClassName(std::string_view className, std::size_t suffixBytes) {
  // The compiled class's file name, ".class" after the name, is the longer.
  return fitName(className, maxFileNameBytes - std::string_view(".class").size() - suffixBytes);
}

bool isValidVariableName(std::string_view name) { return isIdentifier(name) && reservedWord(name) == nullptr; }

bool isValidPackageName(std::string_view name) {
  for (std::size_t start = 0;;) {
    const auto end = name.find('.', start);
    // For com.example the first round checks com, up to the dot at 3, and the second starts at 4.
    // With no further dot the count is huge and substr cuts it to the rest. An empty name, a
    // double dot or a dot at the end yields an empty segment and fails.
    if (!isPackageSegment(name.substr(start, end - start))) return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

// Needs no table lookup: the reserved words start in lower case, apart from "_", which is refused
// here by name.
bool isValidClassName(std::string_view name) {
  return !name.empty() && (ascii::isUpper(name.front()) || name.front() == '_') &&
         std::all_of(name.begin(), name.end(), isWordByte) && name != "_";
}

void validatePackageName(std::string_view name) {
  if (!isValidPackageName(name)) throw std::invalid_argument(fmt::format("Invalid package name: '{}'", name));
}

void validateClassName(std::string_view name) {
  if (!isValidClassName(name)) throw std::invalid_argument(fmt::format("Invalid class name: '{}'", name));
}

std::string packageNameFromQName(std::string_view qualifiedName) {
  const auto dot = qualifiedName.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(qualifiedName.substr(0, dot));
}

std::string classNameFromQName(std::string_view qualifiedName) {
  // Without a dot rfind gives npos, and npos + 1 wraps to 0, which takes the whole name.
  return std::string(qualifiedName.substr(qualifiedName.rfind('.') + 1));
}

}  // namespace zarvane::code_morph::java
