/*
 * Turns a reference such as "&#x41;" or a named one into UTF-8 at the end of a string: digits are
 * parsed, names are searched in a table, and decoded values go through appendCodePoint, which
 * replaces what is no character.
 */
#include "markdown/src/character_reference.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>

#include <utf8.h>

#include "markdown/src/named_entities.h"

namespace zarvane::markdown {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

char32_t numericReferenceValue(std::string_view reference) {
  bool hexadecimal = reference[2] == 'x' || reference[2] == 'X';
  std::string_view digits = reference.substr(hexadecimal ? 3 : 2);
  if (digits.ends_with(';')) digits.remove_suffix(1);
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hexadecimal ? 16 : 10);
  // "41" in base 16 gives 65; no digits, a stray character or a value beyond 32 bits gives U+FFFD.
  if (error != std::errc{} || end != digits.data() + digits.size()) return replacementCharacter;
  return value;
}

}  // namespace

void appendCodePoint(std::string& out, char32_t codePoint) {
  bool isCharacter = codePoint != 0 && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
  utf8::append(isCharacter ? codePoint : replacementCharacter, std::back_inserter(out));
}

void appendDecodedReference(std::string& out, std::string_view reference) {
  // The length check sends "&#;" to the name lookup and keeps reference[2] in range for
  // numericReferenceValue.
  if (reference.size() > 3 && reference[1] == '#') {
    appendCodePoint(out, numericReferenceValue(reference));
    return;
  }
  std::string_view name = reference.substr(1);
  if (name.ends_with(';')) name.remove_suffix(1);
  auto table = namedEntities();
  // The binary search needs the table sorted by name in this same order.
  auto found = std::lower_bound(table.begin(), table.end(), name,
                                [](const NamedEntity& entity, std::string_view key) { return entity.name < key; });
  if (found == table.end() || found->name != name) {
    out += reference;
    return;
  }
  appendCodePoint(out, found->first);
  if (found->second != 0) appendCodePoint(out, found->second);
}

}  // namespace zarvane::markdown
