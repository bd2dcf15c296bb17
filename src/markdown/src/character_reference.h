#pragma once

#include <string>
#include <string_view>

namespace zarvane::markdown {

// Appends one code point as UTF-8. Values that are no character (0, surrogates, beyond
// U+10FFFF) become U+FFFD, as HTML reads them: a description must never end a run.
void appendCodePoint(std::string& out, char32_t codePoint);

// Appends what a character reference ("&" to ";", named, decimal or hexadecimal) stands
// for, as UTF-8 and unescaped; an unknown name is appended as it is written.
void appendDecodedReference(std::string& out, std::string_view reference);

}  // namespace zarvane::markdown
