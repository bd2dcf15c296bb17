#pragma once
#include <string>
#include <string_view>

namespace zarvane {

// An ECMAScript pattern (UTF-8, read as with the "u" flag) written for the matcher, which
// works on code points: Unicode property escapes (\p{...}, \P{...}) become the classes
// of their code points; \d, \w, \s and "." get their ECMAScript meaning, not the
// matcher's; \u escapes (surrogate pairs joined), \x and \c escapes become code points.
// An escape of a letter that ECMAScript does not define (\a, \e, \z, ...) and an
// unknown property are refused with InvalidPatternError, as is a pattern that is not
// UTF-8.
std::wstring matcherPattern(std::string_view pattern);

// What every match of the pattern starts with, when the pattern is anchored at the start
// ("^" and then literal characters) and has no alternative: a text without that prefix
// cannot match, and needs no matcher. `whole` tells whether the prefix is all there is
// to the pattern.
struct AnchoredPrefix {
  std::string text;
  bool whole = false;
};
AnchoredPrefix anchoredPrefix(std::string_view pattern);

// The code points of UTF-8 text as the matcher reads them; a byte that starts no valid
// sequence stands for itself. `out` is reused, so repeated calls need not allocate.
void widenText(std::string_view text, std::wstring& out);

}  // namespace zarvane
