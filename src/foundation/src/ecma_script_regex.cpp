#include "foundation/src/ecma_script_regex.h"

#include <boost/regex.hpp>

namespace zarvane {

struct EcmaScriptRegex::Compiled {
  boost::regex expression;
};

EcmaScriptRegex::EcmaScriptRegex(std::string_view pattern) {
  try {
    // Without the "m" flag, "^" and "$" anchor at the ends of the whole text. The parser
    // bounds its own nesting depth, so a deeply nested pattern is refused, not a crash.
    compiled = std::make_unique<Compiled>(Compiled{
        boost::regex(pattern.begin(), pattern.end(), boost::regex::ECMAScript | boost::regex::no_mod_m)});
  } catch (const boost::regex_error& error) {
    throw InvalidPatternError("Invalid regular expression '" + std::string(pattern) + "': " + error.what());
  }
}

EcmaScriptRegex::~EcmaScriptRegex() = default;
EcmaScriptRegex::EcmaScriptRegex(EcmaScriptRegex&&) noexcept = default;
EcmaScriptRegex& EcmaScriptRegex::operator=(EcmaScriptRegex&&) noexcept = default;

namespace {

// As in ECMAScript, "." does not match a line break.
constexpr auto matchFlags = boost::match_not_dot_newline;

// Runs a match, turning the engine's refusal to go on into our error.
template <typename Match>
bool unlessTooComplex(Match match) {
  try {
    return match();
  } catch (const std::runtime_error& error) {
    throw PatternTooComplexError(error.what());
  }
}

}  // namespace

bool EcmaScriptRegex::search(std::string_view text) const {
  return unlessTooComplex(
      [&] { return boost::regex_search(text.begin(), text.end(), compiled->expression, matchFlags); });
}

bool EcmaScriptRegex::matchesWholeText(std::string_view text) const {
  return unlessTooComplex(
      [&] { return boost::regex_match(text.begin(), text.end(), compiled->expression, matchFlags); });
}

}  // namespace zarvane
