#include "foundation/src/ecma_script_regex.h"

#include <algorithm>
#include <boost/regex.hpp>
#include <cstddef>
#include <iterator>

#include "foundation/src/ecma_script_pattern.h"

namespace zarvane {

// The engine's traits under a name of ours, so that the step budget below applies to this
// matcher alone.
struct BoundedTraits : boost::regex_traits<wchar_t> {};
using Expression = boost::basic_regex<wchar_t, BoundedTraits>;

namespace {

// The engine's own budget of steps grows with the square of the pattern's length times the
// text's, which lets a near miss backtrack for minutes. Ours grows with the length of the
// pattern as written for the engine times the text's (or the text's square, as a search may
// start at every character) and stops at a ceiling of a few tenths of a second of matching;
// past it the text is "too complex" for the pattern.
constexpr std::ptrdiff_t stepsForAnyText = 100'000;
constexpr std::ptrdiff_t stepsPerPatternAndTextCharacter = 4;
constexpr std::ptrdiff_t mostSteps = 2'000'000;

std::ptrdiff_t stepBudget(std::ptrdiff_t patternLength, std::ptrdiff_t textLength) {
  const std::ptrdiff_t perTextCharacter =
      std::max(stepsPerPatternAndTextCharacter * std::max<std::ptrdiff_t>(patternLength, 1), textLength);
  if (textLength >= mostSteps / perTextCharacter) return mostSteps;
  return std::min(mostSteps, stepsForAnyText + perTextCharacter * textLength);
}

}  // namespace
}  // namespace zarvane

using CodePointIterator = std::wstring::const_iterator;

template <>
void boost::BOOST_REGEX_DETAIL_NS::perl_matcher<CodePointIterator, std::allocator<boost::sub_match<CodePointIterator>>,
                                                zarvane::BoundedTraits>::
    estimate_max_state_count(std::random_access_iterator_tag*) {
  max_state_count = zarvane::stepBudget(static_cast<std::ptrdiff_t>(re.size()), std::distance(base, last));
}

namespace zarvane {

// The matcher works on code points, so that a class or "." takes a whole character of
// UTF-8 text, and Unicode property classes can be written as code point ranges.
struct EcmaScriptRegex::Compiled {
  Expression expression;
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
        Compiled{Expression(written, boost::regex::ECMAScript), anchoredPrefix(pattern)});
  } catch (const boost::regex_error& error) {
    throw InvalidPatternError("Invalid regular expression '" + std::string(pattern) + "': " + error.what());
  }
}

EcmaScriptRegex::~EcmaScriptRegex() = default;
EcmaScriptRegex::EcmaScriptRegex(EcmaScriptRegex&&) noexcept = default;
EcmaScriptRegex& EcmaScriptRegex::operator=(EcmaScriptRegex&&) noexcept = default;

namespace {

// Runs a match on the code points of the text, turning the engine's refusal to go on into
// our error. The text's code points and the engine's results go to buffers per thread,
// reused from call to call. Asking for the results matters: without them the engine tries
// the shortest repetitions first, and a text that the greedy way matches at once can take
// it the whole budget.
template <typename Match>
bool matchCodePoints(std::string_view text, Match match) {
  thread_local std::wstring codePoints;
  thread_local boost::match_results<CodePointIterator> results;
  widenText(text, codePoints);
  try {
    return match(codePoints, results);
  } catch (const std::runtime_error& error) {
    throw PatternTooComplexError(error.what());
  }
}

}  // namespace

bool EcmaScriptRegex::search(std::string_view text) const {
  const AnchoredPrefix& prefix = compiled->prefix;
  if (!text.starts_with(prefix.text)) return false;
  if (prefix.whole) return true;
  return matchCodePoints(text, [&](const std::wstring& codePoints, auto& results) {
    return boost::regex_search(codePoints, results, compiled->expression);
  });
}

bool EcmaScriptRegex::matchesWholeText(std::string_view text) const {
  if (!text.starts_with(compiled->prefix.text)) return false;
  return matchCodePoints(text, [&](const std::wstring& codePoints, auto& results) {
    return boost::regex_match(codePoints, results, compiled->expression);
  });
}

}  // namespace zarvane
