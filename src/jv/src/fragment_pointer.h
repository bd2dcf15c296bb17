#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zarvane::jv {

class JV;

// A reference of a document to one of its own values: the string that names the place (a
// "$ref", say) and the value it led to when the document was read.
struct FragmentReference {
  const JV* text = nullptr;
  const JV* target = nullptr;
};

// The JSON Pointer text of a URI fragment ("#/paths/~1pets~1%7Bid%7D" gives
// "/paths/~1pets~1{id}"), percent-escapes decoded; none for a text that is no fragment.
std::optional<std::string> fragmentPointer(std::string_view text);

// The array index a pointer token names, written exactly as pointer texts write one: "0", or
// digits without a leading zero; none for any other token.
std::optional<std::uint64_t> canonicalIndex(std::string_view token);
// The member of an object under the token, or the element of an array it names (as
// canonicalIndex reads it), as references are followed; null for none.
const JV* pointerChild(const JV& holder, std::string_view token);

// A fragment that leads to the pointer tokens, spelled as fragment was: a token that stays
// the same keeps its text, a changed one is escaped as pointers are, with each character the
// old token percent-escaped escaped alike, in the same case ("%" is always escaped, so that
// it cannot read as an escape).
std::string respelledFragment(std::string_view fragment, std::span<const std::string> tokens);

}  // namespace zarvane::jv
