/*
 * Rewrites names into one of six spellings, in passes over the bytes that keep no state between
 * calls. Pascal case adjusts the first character of the camel-case result, while kebab, snake and
 * header case share one word splitter. Constant case has its own loop, because it needs the
 * preceding character to decide where a capital opens a word.
 */
#include "foundation/src/naming_convention.h"

#include "foundation/src/ascii.h"
#include "foundation/src/assertions.h"

namespace zarvane {
namespace {

constexpr bool isSeparator(char c) {
  return c == ' ' || c == '-' || c == '/' || c == '_' || c == '{' || c == '}';
}

// Lower-case words of letters and digits joined by the separator; a word runs
// from any letter or digit through the lower-case letters and digits after it.
std::string joinLowerWords(std::string_view text, char separator) {
  std::string result;
  result.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (!ascii::isLetterOrDigit(text[i])) {
      ++i;
      continue;
    }
    // The separator is added only before a later word, so punctuation at the ends or repeated
    // leaves no trace: "--Foo.Bar-" joined with '-' gives "foo-bar".
    if (!result.empty()) result += separator;
    result += ascii::toLower(text[i++]);
    while (i < text.size() && (ascii::isLower(text[i]) || ascii::isDigit(text[i]))) result += text[i++];
  }
  return result;
}

}  // namespace

const char* conventionName(NamingConvention convention) {
  switch (convention) {
    case NamingConvention::CamelCase: return "camelCase";
    case NamingConvention::ConstCase: return "CONST_CASE";
    case NamingConvention::KebabCase: return "kebab-case";
    case NamingConvention::PascalCase: return "PascalCase";
    case NamingConvention::HeaderCase: return "Header-Case";
    case NamingConvention::SnakeCase: return "snake_case";
  }
  // Reached only by a value outside the enumerators, such as 0, since each case returns.
  ZARVANE_UNREACHABLE();
}

std::string toConvention(std::string_view text, NamingConvention convention) {
  switch (convention) {
    case NamingConvention::CamelCase: return toCamelCase(text);
    case NamingConvention::ConstCase: return toConstCase(text);
    case NamingConvention::KebabCase: return toKebabCase(text);
    case NamingConvention::PascalCase: return toPascalCase(text);
    case NamingConvention::HeaderCase: return toHeaderCase(text);
    case NamingConvention::SnakeCase: return toSnakeCase(text);
  }
  ZARVANE_UNREACHABLE();
}

std::string toCamelCase(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  bool wordStart = true;
  for (const char c : text) {
    if (isSeparator(c)) {
      wordStart = true;
    } else if (wordStart) {
      // An empty result marks the first word, so leading separators do not cause a capital:
      // "/users/{id}" gives "usersId".
      result += result.empty() ? ascii::toLower(c) : ascii::toUpper(c);
      wordStart = false;
    } else {
      result += c;
    }
  }
  return result;
}

std::string toPascalCase(std::string_view text) {
  auto result = toCamelCase(text);
  // Text made only of separators gives an empty result, on which front() would be undefined.
  if (!result.empty()) result.front() = ascii::toUpper(result.front());
  return result;
}

std::string toKebabCase(std::string_view text) { return joinLowerWords(text, '-'); }

std::string toSnakeCase(std::string_view text) { return joinLowerWords(text, '_'); }

std::string toHeaderCase(std::string_view text) {
  auto result = joinLowerWords(text, '-');
  for (std::size_t i = 0; i < result.size(); ++i) {
    // joinLowerWords puts '-' only between words, so the character after one always begins a word.
    if (i == 0 || result[i - 1] == '-') result[i] = ascii::toUpper(result[i]);
  }
  return result;
}

std::string toConstCase(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  bool inWord = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!inWord) {
      // Outside a word every letter or digit starts one, also after punctuation
      // such as the "." of ".abc", so no letter of a name is lost.
      if (!ascii::isLetterOrDigit(c)) continue;
      if (!result.empty()) result += '_';
      inWord = true;
    } else if (isSeparator(c)) {
      // The "_" waits for the next word to start, so "a--b-" gives "A_B" with nothing trailing.
      inWord = false;
      continue;
    } else if (ascii::isUpper(c) && (ascii::isLower(text[i - 1]) || ascii::isDigit(text[i - 1]))) {
      // A word is already open, so i is at least 1 and text[i - 1] exists. In "v2Api" the A
      // follows a digit, giving "V2_API".
      result += '_';
    }
    result += ascii::toUpper(c);
  }
  return result;
}

}  // namespace zarvane
