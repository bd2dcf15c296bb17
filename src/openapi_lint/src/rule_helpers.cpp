/*
 * Helpers shared by rules: they check option values, bring path templates to a chosen form, judge
 * names and descriptions, and make UUIDs. The option readers test presence first, then kind, then
 * range, and raise RuleConfigurationError with the rule's id, so a caller gets only a value that
 * passed. An unknown key is treated differently: rejectUnknownOptions raises jv::JVError at the
 * offending value. The path helpers leave template parsing to functions of openapi.
 */
#include "openapi_lint/src/rule_helpers.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string_view>
#include <utility>

#include "foundation/src/strings.h"
#include "foundation/src/utf8.h"
#include "jv/src/jv.h"
#include "openapi/src/path_template.h"
#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

namespace {

// White space and line terminators of ECMAScript's \s.
bool isEcmaSpace(char32_t codePoint) {
  return (codePoint >= 0x9 && codePoint <= 0xD) || codePoint == 0x20 || codePoint == 0xA0 || codePoint == 0x1680 ||
         (codePoint >= 0x2000 && codePoint <= 0x200A) || codePoint == 0x2028 || codePoint == 0x2029 ||
         codePoint == 0x202F || codePoint == 0x205F || codePoint == 0x3000 || codePoint == 0xFEFF;
}

bool isWhiteSpaceOnly(std::string_view text) {
  for (std::size_t index = 0; index < text.size();) {
    // Advances by whole code points, since spaces such as U+00A0 take several bytes in UTF-8;
    // empty text counts as white space only.
    const DecodedCodePoint point = decodeCodePointAt(text, index);
    if (!isEcmaSpace(point.value)) return false;
    index += point.length;
  }
  return true;
}

}  // namespace

std::string normalizeUrl(const std::string& path) {
  return openapi::pathTemplateInForm(path, {.shortenParameters = true, .lowerCase = false, .keepRoot = false});
}

std::string wellFormedPath(std::string_view path) {
  if (path.empty()) return "";
  return openapi::pathTemplateInForm(path, {.shortenParameters = false, .lowerCase = true, .keepRoot = true});
}

void rejectUnknownOptions(const jv::JV& options, std::initializer_list<std::string_view> known) {
  for (const auto& [key, value] : options.object()) {
    if (std::find(known.begin(), known.end(), key) != known.end()) continue;
    std::string message = "Unknown option '" + key + "'; the options are";
    for (const std::string_view name : known) {
      // The first name follows a space and the others a comma, as in "the options are attribute,
      // pattern".
      message += name == *known.begin() ? " " : ", ";
      message += name;
    }
    throw jv::JVError(message, value.get());
  }
}

number::Number positiveNumberOption(const jv::JV* options, const char* ruleId) {
  // A missing options pointer and an explicit null are refused alike, before the value's type is
  // relied on.
  if (options == nullptr || options->type() == jv::JV::Type::Null) {
    throw RuleConfigurationError("Options must not be null", ruleId);
  }
  if (options->type() != jv::JV::Type::Number) throw RuleConfigurationError("Options must be a number", ruleId);
  if (options->number().compare(0LL) <= 0) {
    throw RuleConfigurationError("Max path count must be a positive number", ruleId);
  }
  // A count of paths or segments is whole: "8.5" is a mistake, not a bound between two.
  if (!options->number().isInteger()) throw RuleConfigurationError("Max path count must be a whole number", ruleId);
  return options->number();
}

number::Number descriptionLengthOption(const jv::JV* options, const char* ruleId) {
  if (options == nullptr || options->type() == jv::JV::Type::Null) {
    throw RuleConfigurationError("Options must not be null", ruleId);
  }
  if (options->type() == jv::JV::Type::String) {
    throw RuleConfigurationError("Minimal description length must be a number", ruleId);
  }
  if (options->type() != jv::JV::Type::Number) {
    throw RuleConfigurationError("Options must be a string or an object", ruleId);
  }
  // Unlike in positiveNumberOption, fractions are accepted: a minimum of 2.5 bytes is met from 3
  // bytes on.
  if (options->number().compare(0LL) <= 0) {
    throw RuleConfigurationError("Minimal description length must be a positive number", ruleId);
  }
  return options->number();
}

const std::string& stringOption(const jv::JV* options, const char* ruleId) {
  if (options == nullptr || options->type() == jv::JV::Type::Null) {
    throw RuleConfigurationError("Options must not be null", ruleId);
  }
  if (options->type() != jv::JV::Type::String) throw RuleConfigurationError("Options must be a string", ruleId);
  // The caller gets a reference, not a copy, and must copy the text to keep it beyond the options.
  return options->string();
}

NamingConvention namingConventionFromString(std::string_view text, const char* ruleId) {
  static constexpr std::pair<std::string_view, NamingConvention> words[] = {
      {"camel", NamingConvention::CamelCase},   {"const", NamingConvention::ConstCase},
      {"kebab", NamingConvention::KebabCase},   {"pascal", NamingConvention::PascalCase},
      {"header", NamingConvention::HeaderCase}, {"snake", NamingConvention::SnakeCase},
  };
  for (const auto& [word, convention] : words) {
    if (word == text) return convention;
  }
  throw RuleConfigurationError("Unknown naming convention: " + std::string(text), ruleId);
}

NamingConvention namingConventionOption(const jv::JV* options, const char* ruleId) {
  return namingConventionFromString(stringOption(options, ruleId), ruleId);
}

bool followsConvention(std::string_view name, NamingConvention convention) {
  return toConvention(name, convention) == name;
}

bool isValidDescription(const std::optional<std::string>& text, const number::Number& minLength) {
  if (!text || text->empty()) return false;
  // The length is in bytes: with a minimum of 5, "Café" in UTF-8 passes, as its é takes two.
  if (minLength.compare(static_cast<unsigned long long>(text->size())) > 0) return false;
  if (isWhiteSpaceOnly(*text)) return false;
  for (const char* placeholder : {"TODO", "FIXME", "TBD"}) {
    if (asciiCompareNoCase(*text, placeholder) == 0) return false;
  }
  return true;
}

void pathParameterNames(std::string_view path, std::set<std::string>& names) {
  // Names already in the set stay, so one set can gather the parameters of several paths.
  for (const std::string_view name : openapi::pathTemplateParameterNames(path)) names.emplace(name);
}

std::string generateUuidV4() {
  // Seeded once, on the first call; later calls draw on from the same engine state.
  static std::mt19937 engine{std::random_device{}()};
  static std::uniform_int_distribution<int> anyDigit(0, 15);
  // The y digit is one of 8, 9, a and b, which mark the RFC variant of a UUID.
  static std::uniform_int_distribution<int> variantDigit(8, 11);
  constexpr std::string_view digits = "0123456789abcdef";
  constexpr std::string_view form = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
  std::string uuid(form);
  for (char& character : uuid) {
    // The drawn hex digits never include x or y, so the second test cannot hit a character just
    // replaced; the 4 and the hyphens stay as they are.
    if (character == 'x') character = digits[anyDigit(engine)];
    if (character == 'y') character = digits[variantDigit(engine)];
  }
  return uuid;
}

}  // namespace zarvane::openapi_lint
