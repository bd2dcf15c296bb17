#pragma once

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "foundation/src/naming_convention.h"
#include "number/src/number.h"

namespace zarvane::jv {
class JV;
}

namespace zarvane::openapi_lint {

// The options of a rule that takes one positive number (a maximum); RuleConfigurationError
// for null, another kind, or a number not above 0.
number::Number positiveNumberOption(const jv::JV* options, const char* ruleId);
// The options of a description rule: a positive number, the least length of a description
// in bytes; RuleConfigurationError for null, another kind, or a number not above 0.
number::Number descriptionLengthOption(const jv::JV* options, const char* ruleId);

// "camel", "const", "kebab", "pascal", "header" or "snake", compared byte for byte;
// RuleConfigurationError "Unknown naming convention: {text}" for any other text.
NamingConvention namingConventionFromString(std::string_view text, const char* ruleId);

// Rejects an options object holding a key that is not one of the known ones: a jv::JVError
// at the member's value, naming the key and the options there are.
void rejectUnknownOptions(const jv::JV& options, std::initializer_list<std::string_view> known);

// The options of a rule that takes one string; RuleConfigurationError for null or another kind.
const std::string& stringOption(const jv::JV* options, const char* ruleId);

// The options of a rule that takes a convention word (stringOption, then the word).
NamingConvention namingConventionOption(const jv::JV* options, const char* ruleId);
// Whether the name is written in the convention: converting it changes nothing.
bool followsConvention(std::string_view name, NamingConvention convention);

// Whether a description says something: present, at least minLength bytes, not only white
// space (as ECMAScript's \s counts it) and not a placeholder such as "TODO", "FIXME" or "TBD".
bool isValidDescription(const std::optional<std::string>& text, const number::Number& minLength);

// A path template with a leading "/", without doubled or trailing slashes, and every
// parameter ("{" up to the next "}") written as "{}": templates that differ only in those
// respects give the same text. The root path gives the empty text.
std::string normalizeUrl(const std::string& path);
// The well-formed spelling of a template: as normalizeUrl, except that parameters keep
// their names, the root stays "/", the empty template stays empty, and letters outside
// parameters are lower case (a parameter's name must go on matching its declaration).
std::string wellFormedPath(std::string_view path);
// Adds the parameter names of a path template to names: the text between each "{" and the
// next "}" (an empty name for "{}"; a "{" without a later "}" names nothing).
void pathParameterNames(std::string_view path, std::set<std::string>& names);

// A random version-4 UUID in lower case (xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx).
std::string generateUuidV4();

}  // namespace zarvane::openapi_lint
