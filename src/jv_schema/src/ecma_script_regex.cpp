#include "jv_schema/src/ecma_script_regex.h"

#include <boost/regex.hpp>

namespace zarvane::jv::schema {

struct EcmaScriptRegex::Compiled {
  boost::regex expression;
};

EcmaScriptRegex::EcmaScriptRegex(const std::string& pattern) {
  try {
    // Without the "m" flag, "^" and "$" anchor at the ends of the whole text.
    compiled = std::make_unique<Compiled>(
        Compiled{boost::regex(pattern, boost::regex::ECMAScript | boost::regex::no_mod_m)});
  } catch (const boost::regex_error& error) {
    throw InvalidPatternError("Invalid regular expression '" + pattern + "': " + error.what());
  }
}

EcmaScriptRegex::~EcmaScriptRegex() = default;
EcmaScriptRegex::EcmaScriptRegex(EcmaScriptRegex&&) noexcept = default;
EcmaScriptRegex& EcmaScriptRegex::operator=(EcmaScriptRegex&&) noexcept = default;

bool EcmaScriptRegex::search(std::string_view text) const {
  try {
    // As in ECMAScript, "." does not match a line break.
    return boost::regex_search(text.begin(), text.end(), compiled->expression, boost::match_not_dot_newline);
  } catch (const std::runtime_error& error) {
    throw PatternTooComplexError(error.what());
  }
}

}  // namespace zarvane::jv::schema
