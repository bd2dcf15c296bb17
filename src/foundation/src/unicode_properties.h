#pragma once
#include <optional>
#include <span>
#include <string_view>

namespace zarvane::unicode {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

// The code points of a property as an ECMAScript pattern names it between the braces of
// \p{...}: a general category or Any, ASCII, Assigned alone; "General_Category=" or
// "gc=", "Script=" or "sc=", "Script_Extensions=" or "scx=" before a value. Names are
// matched exactly, as ECMAScript does. Nothing for a name it does not know.
std::optional<std::span<const CodePointRange>> findProperty(std::string_view expression);

// Whether the code point lies in one of the sorted ranges.
bool contains(std::span<const CodePointRange> ranges, char32_t codePoint);

// Whether the code point's canonical combining class is Virama (9).
bool isVirama(char32_t codePoint);

// Whether NFKC and case folding change the code point (ignorable ones vanish), and whether
// it never stands in text normalized to NFC.
bool changesWhenNfkcCasefolded(char32_t codePoint);
bool neverInNfc(char32_t codePoint);

// The short name of the code point's bidirectional class ("L", "R", "AL", "EN", ...);
// "L" for one the data lists in no class, as its default says.
std::string_view bidiClass(char32_t codePoint);

}  // namespace zarvane::unicode
