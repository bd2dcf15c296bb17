/*
 * Looks for likely mistakes in a bracket expression and builds the corrected text offered with
 * each report. The check reads the parsed items to decide what is wrong, but the fixes are made
 * from the set's text in the pattern, which is held by the shared Util object and must be set
 * before. A quantifier after the closing bracket is split off first and put back at the end.
 * Alerts go to Util, which drops repeats of a kind at the same place.
 */
#include <array>
#include <optional>
#include <set>
#include <string_view>

#include "regex_test_strings/src/char_set.h"
#include "regex_test_strings/src/nfa.h"

namespace {

// The separator is at index 1 of each entry, where the fix puts a hyphen instead.
constexpr std::array<std::string_view, 6> kSeparatedRanges = {"0|9", "0,9", "A|Z", "A,Z", "a|z", "a,z"};

// A set's text in the pattern: the bracket expression up to its closing bracket, and what
// follows it within the location (the quantifier of a repeated run).
struct SetText {
  std::string brackets;
  std::string quantifier;
};

SetText setText(Location loc) {
  // The end of a location is inclusive, hence the + 1.
  const std::string text = Util::get().regex.substr(loc.first, loc.second - loc.first + 1);
  // Searching from the back skips an escaped bracket inside the set: "[a|b]+" splits into "[a|b]"
  // and "+". Text without a bracket is returned whole.
  const std::size_t close = text.rfind(']');
  if (close == std::string::npos) return {text, ""};
  return {text.substr(0, close + 1), text.substr(close + 1)};
}

// Whether the hyphen at `index` of `text` is escaped by a backslash that is not itself escaped.
bool isEscapedHyphen(const std::string& text, std::size_t index) {
  return index >= 1 && text[index - 1] == '\\' && !(index >= 2 && text[index - 2] == '\\');
}

struct Separator {
  char mark;
  std::string message;
};

const Separator& separator(char mark) {
  static const Separator bar{'|', "Likely use of | in character set for alternation"};
  static const Separator comma{',', "Likely use of , in character set to separate cases"};
  return mark == '|' ? bar : comma;
}

// The replacement for a range hyphen between `a` and `b` whose ends lie in different classes
// (capitals, small letters, digits): the text to append, the character that replaces the
// range's start first (0 for none), and whether `b` is then skipped.
struct RangeRewrite {
  std::string appended;
  char rewritten_start = 0;
  bool skips_end = false;
};

// The caller has already copied a and goes on to copy b unless told to skip it. For A-z with
// neither class present, "-Za-" is appended and the 'z' follows, giving A-Za-z. An empty result
// means that no row fits, and the hyphen is then left out.
std::optional<RangeRewrite> rewriteRange(char a, char b, bool upper, bool lower, bool digit) {
  // When the set already has the start's class, the range becomes the end's class alone;
  // when it has the end's class, the start's class alone; else both classes.
  struct Mix {
    std::string_view starts;
    char end;
    bool has_start_class, has_end_class;
    char start_class_last, end_class_first;
  };
  const std::array<Mix, 6> mixes{{
      {"A", 'z', upper, lower, 'Z', 'a'},
      {"A", '9', upper, digit, 'Z', '0'},
      {"a", 'Z', lower, upper, 'z', 'A'},
      {"a", '9', lower, digit, 'z', '0'},
      {"01", 'Z', digit, upper, '9', 'A'},
      {"01", 'z', digit, lower, '9', 'a'},
  }};
  for (const auto& mix : mixes) {
    if (mix.starts.find(a) == std::string_view::npos || b != mix.end) continue;
    if (mix.has_start_class) return RangeRewrite{"-", mix.end_class_first, false};
    const std::string start_class_end = std::string("-") + mix.start_class_last;
    if (mix.has_end_class) return RangeRewrite{start_class_end, 0, true};
    return RangeRewrite{start_class_end + mix.end_class_first + "-", 0, false};
  }
  return std::nullopt;
}

}  // namespace

void CharSet::check(Path& path, Location loc) {
  // Marks the set before any work, so that further calls for it return at once.
  if (checked) return;
  checked = true;
  if (is_single_char()) return;
  Util& util = Util::get();

  // Reports from here share one kind and the set's start, so Util keeps the first for a set and
  // ignores later ones.
  const auto reportSeparator = [&](char mark, const std::string& fix) {
    const Separator& sep = separator(mark);
    Alert alert("charset sep", sep.message, fix, loc);
    alert.has_example = true;
    alert.example = path.gen_example_string(loc, mark);
    util.add_alert(std::move(alert));
  };

  bool bar_alert = false;
  bool comma_alert = false;
  // Three items with the mark in the middle, as in [a|b] or [a-z|A-Z]. Storing items in reverse
  // does not move the middle one.
  if (items.size() == 3 && !complement && items[1].type == CharSetItemType::CHARACTER_ITEM &&
      (items[1].character == '|' || items[1].character == ',')) {
    const char mark = items[1].character;
    reportSeparator(mark, fix_comma_bar_charset(loc, mark));
    (mark == '|' ? bar_alert : comma_alert) = true;
  }

  // Characters are compared by their signed codes, the order in which duplicates are listed.
  std::set<signed char> seen;
  std::set<signed char> duplicates;
  const auto note = [&](char c) {
    if (!seen.insert(static_cast<signed char>(c)).second) duplicates.insert(static_cast<signed char>(c));
  };
  bool bar_inside = false;
  bool comma_inside = false;
  bool comma_or_other = false;
  bool bar_or_other = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CharSetItem& item = items[i];
    if (item.type == CharSetItemType::CHARACTER_ITEM) {
      const char c = item.character;
      // Noted before the punctuation test below, so that repeated letters are counted too.
      note(c);
      if (!is_punctuation(c)) continue;
      // Neither first nor last in the set. This holds in either storage order, as it treats both
      // ends alike.
      const bool inside = i != 0 && i + 1 != items.size();
      bar_inside = bar_inside || (c == '|' && inside);
      comma_inside = comma_inside || (c == ',' && inside);
      // True once a punctuation character other than '|' is listed; the next flag does the same
      // for ','. A mark standing inside the set is taken for a separator only if it is the sole
      // kind of punctuation there, as in [ab|cd].
      comma_or_other = comma_or_other || c != '|';
      bar_or_other = bar_or_other || c != ',';
    } else if (item.type == CharSetItemType::RANGE_ITEM) {
      const char a = item.range_start;
      const char b = item.range_end;
      if (is_good_range(a, b) || (a == b && (a == ',' || a == '|'))) {
        // Members of a range are noted one by one, so [a-cb] lists 'b' as a duplicate. Those of a
        // bad range are not, which keeps one mistake from causing a second report.
        for (int c = a; c <= b; ++c) note(static_cast<char>(c));
      } else {
        util.add_alert(Alert("bad range", std::string("The fragment ") + a + "-" + b + " is interpreted as a range",
                             fix_bad_range(loc), loc));
      }
    }
  }

  const bool dup_bar = duplicates.count('|') > 0;
  const bool dup_comma = duplicates.count(',') > 0;
  // Subtracts the two marks from the count: with ',' and 'a' repeated, 2 > 1 shows that another
  // character is involved.
  const bool dup_other = duplicates.size() > static_cast<std::size_t>(dup_bar) + static_cast<std::size_t>(dup_comma);
  // One repeated mark suggests a separator; if both are repeated, neither stands out and the plain
  // duplicate report is used.
  if ((dup_bar && !dup_comma) || (bar_inside && !comma_or_other && !complement)) {
    // Without ranges the set was probably meant as a group: [a|b|c] becomes (a|b|c). With a range
    // the brackets stay and the bars go: [a-z|0-9|_] becomes [a-z0-9_].
    if (!bar_alert) reportSeparator('|', has_range(loc) ? fix_comma_bar_charset(loc, '|') : replace_charset_with_parens(loc));
  } else if ((dup_comma && !dup_bar) || (comma_inside && !bar_or_other && !complement)) {
    if (!comma_alert) reportSeparator(',', fix_comma_bar_charset(loc, ','));
  } else if (dup_other || (dup_bar && dup_comma)) {
    std::string message = "Duplicate characters in character set:";
    for (const signed char c : duplicates) message += std::string(" ") + static_cast<char>(c);
    util.add_alert(Alert("duplicate char", message, loc));
  }

  static constexpr std::array<std::pair<char, char>, 6> kBracketPairs{
      {{'(', ')'}, {'{', '}'}, {'[', ']'}, {')', '('}, {'}', '{'}, {']', '['}}};
  for (const auto& [mark, other] : kBracketPairs) {
    // Asks what the set accepts rather than what it lists, so a negated set such as [^)x] is
    // reported for taking '(' but not ')'.
    if (!is_valid_character(mark) || is_valid_character(other)) continue;
    const bool opens = mark == '(' || mark == '{' || mark == '[';
    const std::string pair = opens ? std::string(1, mark) + other : std::string(1, other) + mark;
    Alert alert("charset brace",
                std::string("Found ") + mark + " in charset but not " + other + ", could lead to unbalanced " + pair,
                loc);
    alert.has_example = true;
    alert.example = path.gen_example_string(loc, mark, other);
    util.add_alert(std::move(alert));
    break;
  }
}

std::string CharSet::fix_comma_bar_charset(Location loc, char sep) const {
  auto [text, quantifier] = setText(loc);
  // Must come before the separators are removed, because they are what reveals the intended range:
  // [a|z] becomes [a-z], not [az].
  for (const auto& from : kSeparatedRanges) {
    std::string to(from);
    to[1] = '-';
    replace(text, std::string(from), to);
  }
  std::string t;
  for (const char c : text) {
    if (c != sep) t += c;
  }
  // Nothing is left between the brackets, so there is no first or last member for the code below
  // to copy.
  if (t.size() < 3) return t + quantifier;
  std::string result = "[";
  // The first member, like the last one further down, is copied untested: a hyphen there is
  // literal. It also gives every index in the loop a neighbour on both sides.
  result += t[1];
  std::size_t start = 2;
  if (t[1] == '^') {
    result += t[2];
    start = 3;
  }
  const std::size_t last_member = t.size() - 2;
  bool dropped_hyphen = false;
  for (std::size_t i = start; i < last_member; ++i) {
    const char c = t[i];
    // A hyphen stays if it is escaped or forms a sensible range. Next to punctuation it was
    // probably meant literally, so it moves to the end: [+-a|b] becomes [+ab-].
    if (c != '-' || isEscapedHyphen(t, i) || is_good_range(t[i - 1], t[i + 1])) {
      result += c;
    } else if (is_punctuation(t[i - 1]) || is_punctuation(t[i + 1])) {
      dropped_hyphen = true;
    }
  }
  // A lone member was already copied above and must not be added twice.
  if (start <= last_member) result += t[last_member];
  if (dropped_hyphen && t[last_member] != '-') result += '-';
  return result + "]" + quantifier;
}

std::string CharSet::fix_bad_range(Location loc) const {
  const auto [text, quantifier] = setText(loc);
  // Positions are taken within the bracket expression: 0 is its "[", q its "]".
  const std::size_t q = text.size() - 1;
  // Leaves text with no room for a member between brackets as it is.
  if (q < 2) return text + quantifier;
  std::string result = "[";
  result += text[1];
  std::size_t i = 1;
  if (text[1] == '^') {
    result += text[2];
    i = 2;
  }
  // Taken from the parsed items, so a class written anywhere in the set counts, even after the
  // range being repaired.
  const bool upper = has_upper_range();
  const bool lower = has_lower_range();
  const bool digit = has_digit_range();
  bool dropped_hyphen = false;
  // Here i is the last position dealt with, and the closing bracket at q is added after the loop.
  while (i + 1 < q) {
    const std::size_t j = i + 1;
    const char c = text[j];
    i = j;
    if (j + 1 == q || c != '-' || isEscapedHyphen(text, j)) {
      result += c;
      continue;
    }
    const char a = text[j - 1];
    const char b = text[j + 1];
    if (is_good_range(a, b)) {
      result += '-';
    } else if (is_punctuation(a) || is_punctuation(b)) {
      dropped_hyphen = true;
    } else if (const auto rewrite = rewriteRange(a, b, upper, lower, digit)) {
      // The last character written is the range's start, so it can be replaced in place: in
      // [A-ZA-z] the second 'A' becomes 'a', which gives [A-Za-z].
      if (rewrite->rewritten_start) result.back() = rewrite->rewritten_start;
      result += rewrite->appended;
      // Steps over the end that is no longer wanted: [a-zA-z] becomes [a-zA-Z] without a stray
      // 'z'.
      if (rewrite->skips_end) i = j + 1;
    }
  }
  if (dropped_hyphen && text[q - 1] != '-') result += '-';
  return result + "]" + quantifier;
}

bool CharSet::has_range(Location loc) const {
  for (const auto& item : items) {
    if (item.type == CharSetItemType::RANGE_ITEM) return true;
  }
  // The text is searched too, since [a|z] has no range item although a range was probably meant.
  const std::string text = setText(loc).brackets;
  for (const auto& separated : kSeparatedRanges) {
    if (text.find(separated) != std::string::npos) return true;
  }
  return false;
}

std::string CharSet::replace_charset_with_parens(Location loc) const {
  auto [text, quantifier] = setText(loc);
  text.front() = '(';
  text.back() = ')';
  return text + quantifier;
}
