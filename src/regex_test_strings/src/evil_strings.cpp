// Evil strings: copies of a path string with one construct pushed to or just past the edge
// of what the pattern accepts.
#include <algorithm>
#include <array>
#include <span>

#include "regex_test_strings/src/egret_exception.h"
#include "regex_test_strings/src/nfa.h"

namespace {

// substr throws when the start lies beyond the end, so the start is clamped and such a tail is
// empty.
std::string tail(const std::string& text, std::size_t from) { return text.substr(std::min(from, text.size())); }

// Adds the first character of the range not marked used yet, then marks the whole range, which
// the caller keeps within [first, first + used.size()). (Written over the array's size as a
// template, it had GCC 12 at -O3 warn of a read past the ten digits that cannot happen.)
void markUsed(std::span<bool> used, char first, char start, char end, std::set<char>& chars) {
  // With b already used, the range b to d adds only c, yet all three end up marked. One sample per
  // range is enough, and the marks let addFirstUnused step outside it.
  bool added = false;
  for (int c = start; c <= end; ++c) {
    const std::size_t index = static_cast<std::size_t>(c - first);
    if (!added && !used[index]) {
      chars.insert(static_cast<char>(c));
      added = true;
    }
    used[index] = true;
  }
}

// Adds nothing when the whole alphabet is taken, as after a-z.
void addFirstUnused(std::span<const bool> used, char first, std::set<char>& chars) {
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (!used[i]) {
      chars.insert(static_cast<char>(first + i));
      return;
    }
  }
}

}  // namespace

// Collects sample characters on both sides of the set's edge: members, plus the first letter or
// digit of each kind in play that no item names. Literals are handled before ranges so that a
// range prefers a member not yet present. For [a-c5] the literal gives 5, the range gives a, and
// the final step adds d and 0.
std::set<char> CharSet::create_test_chars(const std::set<char>& punct) const {
  std::array<bool, 26> usedLower{};
  std::array<bool, 26> usedUpper{};
  std::array<bool, 10> usedDigits{};
  bool lower = false;
  bool upper = false;
  bool digit = false;
  bool punctuation = false;
  std::set<char> chars;
  for (const auto& item : items) {
    if (item.type != CharSetItemType::CHARACTER_ITEM) continue;
    const char c = item.character;
    chars.insert(c);
    // The chained assignment marks the letter as used and records that its kind is in play.
    if (c >= 'a' && c <= 'z') lower = usedLower[c - 'a'] = true;
    if (c >= 'A' && c <= 'Z') upper = usedUpper[c - 'A'] = true;
    if (c >= '0' && c <= '9') digit = usedDigits[c - '0'] = true;
  }
  for (const auto& item : items) {
    if (item.type != CharSetItemType::RANGE_ITEM) continue;
    const char start = item.range_start;
    const char end = item.range_end;
    if (start >= 'a' && end <= 'z') {
      lower = true;
      markUsed(usedLower, 'a', start, end, chars);
    } else if (start >= 'A' && end <= 'Z') {
      upper = true;
      markUsed(usedUpper, 'A', start, end, chars);
    } else if (start >= '0' && end <= '9') {
      digit = true;
      markUsed(usedDigits, '0', start, end, chars);
    } else {
      // A range must stay within one kind, which also keeps the indexes in markUsed within the
      // arrays. A-z fits none of the three branches and ends here.
      throw EgretException(std::string("ERROR (bad range): Invalid range: ") + start + "-" + end);
    }
  }
  for (const auto& item : items) {
    if (item.type != CharSetItemType::CLASS_ITEM) continue;
    switch (item.character) {
      // A class only switches its kind on; the sample itself comes from addFirstUnused, so \d
      // alone yields 0.
      case 'd': digit = true; break;
      case 's': chars.insert(' '); break;
      case 'w':
        chars.insert('_');
        lower = upper = digit = true;
        break;
      case 'D': case 'S': case 'W':
        chars.insert('_');
        [[fallthrough]];
      case '.':
        chars.insert(' ');
        lower = upper = digit = punctuation = true;
        break;
      default:
        throw EgretException(std::string("ERROR (internal): Invalid character class in character set: ") + item.character);
    }
  }
  // The listed characters stay in the result for a negated set, where they are the ones it
  // refuses.
  if (complement) {
    chars.insert(' ');
    lower = upper = digit = punctuation = true;
  }
  if (lower) addFirstUnused(usedLower, 'a', chars);
  if (upper) addFirstUnused(usedUpper, 'A', chars);
  if (digit) addFirstUnused(usedDigits, '0', chars);
  if (punctuation) {
    if (punct.empty()) chars.insert('_');
    chars.insert(punct.begin(), punct.end());
  }
  return chars;
}

std::vector<std::string> CharSet::gen_evil_strings(const std::string& text, const std::set<char>& punct) const {
  // The set stands for exactly one character after the prefix. With prefix ab and text abxcd the
  // suffix is cd, and each sample takes the place of x.
  const std::string suffix = tail(text, prefix.size() + 1);
  std::vector<std::string> strings;
  for (const char c : create_test_chars(punct)) strings.push_back(prefix + c + suffix);
  return strings;
}

// Swaps the whole run for variants that are empty, single, split in the middle or changed in case.
// For the run word, halved after two letters, these include wo4rd, WORD and wOrd.
std::vector<std::string> RegexString::gen_evil_strings(const std::string& text, const std::set<char>& punct) const {
  const std::string suffix = tail(text, prefix.size() + substring.size());
  const std::size_t half = substring.size() / 2;
  const std::string head = substring.substr(0, half);
  const std::string rest = substring.substr(half);
  std::string upperCase = substring;
  std::string lowerCase = substring;
  for (auto& c : upperCase) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  for (auto& c : lowerCase) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  std::string mixedCase = substring;
  // A run shorter than two characters has no second letter to raise, so it stays as it is.
  if (mixedCase.size() >= 2) {
    mixedCase[0] = lowerCase[0];
    mixedCase[1] = upperCase[1];
  }
  std::vector<std::string> replacements = {
      "", "_", "6", " ", substring.substr(0, 1), head + "4" + rest, head + " " + rest, head + "_" + rest,
      upperCase, lowerCase, mixedCase};
  if (char_set->allows_punctuation()) {
    for (const char c : punct) replacements.emplace_back(1, c);
  }
  std::vector<std::string> strings;
  for (const auto& replacement : replacements) strings.push_back(prefix + replacement + suffix);
  return strings;
}

// Runs the loop too few and too many times. Large upper bounds are probed at most
// kMaxExtraIterations passes beyond the path's own count, which the pattern still accepts.
std::vector<std::string> RegexLoop::gen_evil_strings(const std::string& text) const {
  // The path string holds this many passes, since even a loop with lower bound zero is walked
  // once. The first pass is the substring and the others are at the start of the suffix, so
  // withPasses(n) gives n + passes - 1 passes in all.
  const long long passes = std::max(repeat_lower, 1);
  const std::string suffix = tail(text, prefix.size() + substring.size());
  // Leaves out one pass: none remain for * or +, and {3} is left with two.
  std::vector<std::string> strings{prefix + suffix};
  const auto withPasses = [&](long long count) {
    std::string built = prefix;
    // A string that would exceed the length bound is dropped, and the remaining ones are still
    // produced.
    if (append_repeated(built, substring, count) && append_repeated(built, suffix, 1)) strings.push_back(std::move(built));
  };
  // One extra pass: {3} is tried with four. An open repeat such as {2,} takes neither branch, so
  // it only gets the string with one pass fewer.
  if ((repeat_upper == -1 && repeat_lower <= 1) || repeat_upper == repeat_lower) {
    withPasses(2);
  } else if (repeat_upper != -1) {
    // For {2,4} the counts are 3 and 4, giving four and five passes in total. For {0,1000} the cap
    // makes it 101 and 102.
    const long long upper = std::min<long long>(repeat_upper, passes + kMaxExtraIterations);
    withPasses(upper - passes + 1);
    withPasses(upper - passes + 2);
  }
  return strings;
}

std::vector<std::string> Edge::gen_evil_strings(const std::string& text, const std::set<char>& punct) const {
  switch (type) {
    case EdgeType::CHAR_SET: return char_set->gen_evil_strings(text, punct);
    case EdgeType::STRING: return regex_str->gen_evil_strings(text, punct);
    // BEGIN_LOOP shares this loop and falls to the default, so a repeat's strings are not produced
    // twice.
    case EdgeType::END_LOOP: return loop->gen_evil_strings(text);
    default: return {};
  }
}

std::vector<std::string> Path::gen_evil_strings(const std::set<char>& punct) const {
  std::vector<std::string> strings;
  for (const std::size_t position : evil_edges) {
    // The texts recorded in the edges are cut against this path's test_string, so process_path
    // must have run before.
    for (auto& evil : edges[position]->gen_evil_strings(test_string, punct)) strings.push_back(std::move(evil));
  }
  return strings;
}
