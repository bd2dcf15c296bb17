/*
 * Answers questions about a set of characters: whether it accepts one, which one to put into a
 * test string, and what sort of text it describes. The answers come from the item list and the
 * complement flag. Picking a character builds on the membership test, while the classifying
 * queries look at how the set is written, so two sets that accept the same characters can be
 * classified differently.
 */
#include "regex_test_strings/src/char_set.h"

#include <algorithm>
#include <string_view>

#include "regex_test_strings/src/alerts.h"
#include "regex_test_strings/src/egret_exception.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isWordCharacter(char c) { return isDigit(c) || isLower(c) || isUpper(c) || c == '_'; }
bool isWhiteSpace(char c) { return (c >= 9 && c <= 13) || c == ' '; }

// Being marked as not returning lets the switches below end in this call without a value to
// return.
[[noreturn]] void invalidClass(char letter) {
  throw EgretException(std::string("ERROR (internal): Invalid character class in character set: ") + letter);
}

bool classMatches(char letter, char c) {
  switch (letter) {
    case '.': return true;
    case 'd': return isDigit(c);
    case 'D': return !isDigit(c);
    case 'w': return isWordCharacter(c);
    case 'W': return !isWordCharacter(c);
    case 's': return c == ' ';
    case 'S': return c != ' ';
    default: invalidClass(letter);
  }
}

bool itemMatches(const CharSetItem& item, char c) {
  switch (item.type) {
    case CharSetItemType::CHARACTER_ITEM: return item.character == c;
    case CharSetItemType::RANGE_ITEM: return item.range_start <= c && c <= item.range_end;
    case CharSetItemType::CLASS_ITEM: return classMatches(item.character, c);
  }
  // Reached only if the type holds a value outside the enumeration; such an item matches nothing.
  return false;
}

std::string codeRange(int from, int to) {
  std::string text;
  for (int code = from; code <= to; ++code) text += static_cast<char>(code);
  return text;
}

// The order is a preference, since the first accepted character wins: letters, then digits, then
// punctuation, with the space last. For [5-9_] this gives '5'.
const std::string& checkModeCandidates() {
  static const std::string candidates = codeRange('a', 'z') + codeRange('A', 'Z') + codeRange('0', '9') +
                                        "!\"#$%&'*+/:;<=>?@\\^_`~-.{[(}]),| ";
  return candidates;
}

// Order matters here as well: [^a-z] yields 'A', and punctuation is reached only after letters,
// digits and the space are refused.
const std::string& negatedSetCandidates() {
  static const std::string candidates = codeRange('a', 'z') + codeRange('A', 'Z') + codeRange('0', '9') + " " +
                                        codeRange(33, 47) + codeRange(58, 64) + codeRange(91, 96) +
                                        codeRange(123, 126);
  return candidates;
}

// A class item's character when the set has no single characters to offer.
char classCharacter(char letter, char avoid) {
  switch (letter) {
    case '.': case 'D': case 'S': case 'w': return avoid == 'a' ? 'b' : 'a';
    case 'W': return avoid == ';' ? '&' : ';';
    case 'd': return avoid == '0' ? '1' : '0';
    case 's': return avoid == ' ' ? '\t' : ' ';
    default: invalidClass(letter);
  }
}

}  // namespace

// Comparing codes keeps the result independent of the locale, and characters outside ASCII fail
// whether char is signed or not.
bool is_punctuation(char c) { return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126); }

bool CharSet::is_valid_character(char c) const {
  const bool matched = std::any_of(items.begin(), items.end(), [c](const CharSetItem& item) { return itemMatches(item, c); });
  // The complement flips the answer: for [^a], 'b' matches no item, and false != true accepts it.
  // An empty set accepts nothing, or everything when complemented.
  return matched != complement;
}

char CharSet::get_valid_character(char avoid) const {
  // Returns a pointer so that "none" differs from any character. It points into the static
  // candidate strings and so stays valid after the call.
  const auto firstAccepted = [&](const std::string& candidates) -> const char* {
    for (const char& c : candidates) {
      if (c != avoid && is_valid_character(c)) return &c;
    }
    return nullptr;
  };
  // Check mode prefers a character from the fixed list, but falls through to the ordinary choice
  // when the set accepts none of them.
  if (Util::get().check_mode) {
    if (const char* found = firstAccepted(checkModeCandidates())) return *found;
  }
  // The items of a complemented set are what it excludes, so they cannot be offered and the search
  // has to go through the candidates.
  if (complement) {
    if (const char* found = firstAccepted(negatedSetCandidates())) return *found;
    throw EgretException("ERROR (internal): Could not valid character in char set");
  }
  // Single characters win over ranges and classes wherever they stand: [a-z_] gives '_', not 'a'.
  for (const auto& item : items) {
    if (item.type == CharSetItemType::CHARACTER_ITEM && item.character != avoid) return item.character;
  }
  for (const auto& item : items) {
    if (item.type == CharSetItemType::RANGE_ITEM) {
      // Stepping past the start avoids the unwanted character: [a-z] gives 'a', or 'b' when 'a' is
      // to be avoided.
      return avoid == item.range_start ? static_cast<char>(item.range_start + 1) : item.range_start;
    }
    if (item.type == CharSetItemType::CLASS_ITEM) return classCharacter(item.character, avoid);
  }
  // What is left is an empty set or one whose single characters all equal avoid. [a] has no
  // alternative, so 'a' is returned all the same; the empty set throws.
  if (is_valid_character(avoid)) return avoid;
  throw EgretException("ERROR (internal): Could not find good char in regular char set");
}

bool CharSet::is_single_char() const {
  // The complement is not consulted, so [^a] counts as well.
  return items.size() == 1 && items[0].type == CharSetItemType::CHARACTER_ITEM;
}

bool CharSet::is_wildcard() const {
  return items.size() == 1 && items[0].type == CharSetItemType::CLASS_ITEM && items[0].character == '.';
}

// True for sets that look like the letters of a word. Ranges have to be complete: [a-z0-9]
// qualifies, [a-f] is refused whatever else the set holds, and [0-9] fails for want of letters.
// Single characters have no say.
bool CharSet::is_string_candidate() const {
  if (complement) return true;
  bool hasLetters = false;
  for (const auto& item : items) {
    if (item.type == CharSetItemType::RANGE_ITEM) {
      const bool digits = item.range_start == '0' && item.range_end == '9';
      const bool letters = (item.range_start == 'A' && item.range_end == 'Z') ||
                           (item.range_start == 'a' && item.range_end == 'z');
      if (!digits && !letters) return false;
      hasLetters = hasLetters || letters;
    } else if (item.type == CharSetItemType::CLASS_ITEM) {
      hasLetters = hasLetters || std::string_view("Sw.D").find(item.character) != std::string_view::npos;
    }
  }
  return hasLetters;
}

bool CharSet::allows_punctuation() const {
  if (complement) return true;
  return has_class(".DSW") || std::any_of(items.begin(), items.end(), [](const CharSetItem& item) {
           return item.type == CharSetItemType::CHARACTER_ITEM && is_punctuation(item.character);
         });
}

// Needs at least one item that is itself punctuation, so a set of nothing but spaces is refused
// even when spaces are allowed. The classes let through here, 'W' and 's', do not count as having
// seen any.
bool CharSet::only_has_punc(bool allow_spaces) const {
  if (complement || items.empty()) return false;
  const auto allowed = [allow_spaces](char c) { return is_punctuation(c) || (allow_spaces && isWhiteSpace(c)); };
  bool sawPunctuation = false;
  for (const auto& item : items) {
    switch (item.type) {
      case CharSetItemType::CHARACTER_ITEM:
        if (!allowed(item.character)) return false;
        sawPunctuation = sawPunctuation || is_punctuation(item.character);
        break;
      case CharSetItemType::RANGE_ITEM:
        // An int counter can pass the largest char value, so the loop ends even for a range that
        // reaches it.
        for (int c = item.range_start; c <= item.range_end; ++c) {
          if (!allowed(static_cast<char>(c))) return false;
          sawPunctuation = sawPunctuation || is_punctuation(static_cast<char>(c));
        }
        break;
      case CharSetItemType::CLASS_ITEM:
        if (std::string_view(".DSdw").find(item.character) != std::string_view::npos) return false;
        if (item.character == 's' && !allow_spaces) return false;
        break;
    }
  }
  return sawPunctuation;
}

// The pointer leads into items and is valid until the list changes.
const CharSetItem* CharSet::find_single_char(char c) const {
  for (const auto& item : items) {
    if (item.type == CharSetItemType::CHARACTER_ITEM && item.character == c) return &item;
  }
  return nullptr;
}

bool CharSet::has_class(std::string_view letters) const {
  return std::any_of(items.begin(), items.end(), [letters](const CharSetItem& item) {
    return item.type == CharSetItemType::CLASS_ITEM && letters.find(item.character) != std::string_view::npos;
  });
}

// Both ends must be equal to those asked for: [a-f] does not have the range a to z.
bool CharSet::has_range(char start, char end) const {
  return std::any_of(items.begin(), items.end(), [start, end](const CharSetItem& item) {
    return item.type == CharSetItemType::RANGE_ITEM && item.range_start == start && item.range_end == end;
  });
}

bool CharSet::has_character_item(char c) const { return !complement && find_single_char(c) != nullptr; }

bool CharSet::is_repeat_punc_candidate() const {
  if (only_has_punc(false)) return true;
  if (complement || items.empty()) return false;
  return find_single_char('.') != nullptr || find_single_char(',') != nullptr;
}

// The tests run in the same order as in is_repeat_punc_candidate, so 'X' comes back exactly when
// that returns false. In [a-z.,] both marks are present and '.' wins because it is looked for
// first.
char CharSet::get_repeat_punc_char() const {
  if (only_has_punc(false)) return get_valid_character(0);
  if (complement || items.empty()) return 'X';
  if (find_single_char('.')) return '.';
  if (find_single_char(',')) return ',';
  return 'X';
}

bool CharSet::is_digit_too_optional_candidate() const {
  if (items.size() != 1) return false;
  return has_range('0', '9') || has_range('1', '9') || has_class("d");
}

// These three report a whole class as present, by range or by a class letter that covers it.
// fix_bad_range relies on them to avoid writing a class twice.
bool CharSet::has_upper_range() const { return has_range('A', 'Z') || has_class("DSw."); }
bool CharSet::has_lower_range() const { return has_range('a', 'z') || has_class("DSw."); }
bool CharSet::has_digit_range() const { return has_range('0', '9') || has_range('1', '9') || has_class("Sdw."); }

// Both ends must belong to the same class, the start not being its last member nor the end its
// first. A-z therefore fails, though it is a valid range by code. Complemented sets may also use
// ranges that end below the space.
bool CharSet::is_good_range(char start, char end) const {
  if (start >= 'a' && start <= 'y' && end >= 'b' && end <= 'z') return true;
  if (start >= 'A' && start <= 'Y' && end >= 'B' && end <= 'Z') return true;
  if (start >= '0' && start <= '8' && end >= '1' && end <= '9') return true;
  return complement && end < 32;
}

void CharSet::replace(std::string& text, const std::string& from, const std::string& to) {
  // Replaces the first occurrence only, and leaves the text alone when there is none.
  const auto position = text.find(from);
  if (position != std::string::npos) text.replace(position, from.size(), to);
}

std::string CharSet::get_charset_as_string() const {
  std::string text;
  // A range adds a zero character and a class its letter, so the result has one character per
  // item. Sorting makes it independent of writing order: [ab] and [ba] both give "ba".
  for (const auto& item : items) text += item.type == CharSetItemType::RANGE_ITEM ? '\0' : item.character;
  std::sort(text.begin(), text.end(), [](char a, char b) { return a > b; });
  return text;
}
