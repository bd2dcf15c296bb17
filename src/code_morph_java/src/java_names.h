#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Java identifiers, packages and classes: the checks every name from a document passes
// before it reaches generated source, and the conversions that make one valid.
namespace zarvane::code_morph::java {

struct ReservedWord {
  std::string_view word;
  std::string_view replacement;
};
// The keywords and literals of Java, each with the variable name that stands in for it.
extern const ReservedWord reservedWordsMapping[59];

// The letters and digits of the name joined in camel case, "_" before a leading digit, a
// reserved word replaced by its stand-in: first-name gives firstName, Boolean isBoolean,
// "2fa" _2fa. Empty when the name holds no letter or digit, which no check accepts.
std::string toVariableName(std::string_view name);
// The same in Pascal case, for classes named after tags and titles.
std::string toClassName(std::string_view name);
// The class name, fitted (fitName) when its file names would not fit the file system with
// suffixBytes more bytes after it (a suffix a generated class adds, a number) and ".java",
// or ".class" once compiled.
std::string fitClassName(std::string_view className, std::size_t suffixBytes);
// toVariableName for a record component, whose accessor is a method: a name of
// java.lang.Object's methods that javac refuses for a component (notify, hashCode,
// getClass, toString, clone, finalize, notifyAll, wait) gets "1" after it.
std::string toComponentName(std::string_view name);
// toComponentName for a method of an interface or class, where equals gets "1" too: no
// type may declare one of these again with another result.
std::string toMethodName(std::string_view name);

// An ASCII identifier that is not a reserved word.
bool isValidVariableName(std::string_view name);
// Dot-separated segments, each a lower-case letter or "_" and then letters, digits and
// "_", none a reserved word.
bool isValidPackageName(std::string_view name);
// An upper-case letter or "_" and then letters, digits and "_", not "_" alone.
bool isValidClassName(std::string_view name);
// std::invalid_argument "Invalid package name: '{}'" when not valid.
void validatePackageName(std::string_view name);
// std::invalid_argument "Invalid class name: '{}'" when not valid.
void validateClassName(std::string_view name);

// The text before the last ".", empty when there is none.
std::string packageNameFromQName(std::string_view qualifiedName);
// The text after the last ".", the whole name when there is none.
std::string classNameFromQName(std::string_view qualifiedName);

}  // namespace zarvane::code_morph::java
