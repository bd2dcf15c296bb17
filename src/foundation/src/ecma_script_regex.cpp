#include "foundation/src/ecma_script_regex.h"

#include <boost/regex.hpp>

#include "foundation/src/ecma_script_pattern.h"

namespace zarvane {

// The matcher works on code points, so that a class or "." takes a whole character of
// UTF-8 text, and Unicode property classes can be written as code point ranges.
struct EcmaScriptRegex::Compiled {
  boost::wregex expression;
  // Most patterns of schemas start "^x-" or the like: a text without the prefix is
  // refused before any conversion or matching.
  AnchoredPrefix prefix;
};

EcmaScriptRegex::EcmaScriptRegex(std::string_view pattern) {
  const std::wstring written = matcherPattern(pattern);
  try {
    // The parser bounds its own nesting depth, so a deeply nested pattern is refused,
    // not a crash.
    compiled = std::make_unique<Compiled>(
        Compiled{boost::wregex(written, boost::regex::ECMAScript), anchoredPrefix(pattern)});
  } catch (const boost::regex_error& error) {
    throw InvalidPatternError("Invalid regular expression '" + std::string(pattern) + "': " + error.what());
  }
}

EcmaScriptRegex::~EcmaScriptRegex() = default;
EcmaScriptRegex::EcmaScriptRegex(EcmaScriptRegex&&) noexcept = default;
EcmaScriptRegex& EcmaScriptRegex::operator=(EcmaScriptRegex&&) noexcept = default;

namespace {

// Runs a match on the code points of the text, turning the engine's refusal to go on into
// our error. The text's code points go to one buffer per thread, reused from call to call.
template <typename Match>
bool matchCodePoints(std::string_view text, Match match) {
  thread_local std::wstring codePoints;
  widenText(text, codePoints);
  try {
    return match(codePoints);
  } catch (const std::runtime_error& error) {
    throw PatternTooComplexError(error.what());
  }
}

}  // namespace

bool EcmaScriptRegex::search(std::string_view text) const {
  const AnchoredPrefix& prefix = compiled->prefix;
  if (!text.starts_with(prefix.text)) return false;
  if (prefix.whole) return true;
  return matchCodePoints(
      text, [&](const std::wstring& codePoints) { return boost::regex_search(codePoints, compiled->expression); });
}

bool EcmaScriptRegex::matchesWholeText(std::string_view text) const {
  if (!text.starts_with(compiled->prefix.text)) return false;
  return matchCodePoints(
      text, [&](const std::wstring& codePoints) { return boost::regex_match(codePoints, compiled->expression); });
}

}  // namespace zarvane
