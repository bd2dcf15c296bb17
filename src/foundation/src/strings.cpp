/*
 * Case mapping, comparison, replacing, trimming and re-indenting of byte strings, with the
 * character classes taken from ascii.h. The trimming helpers only narrow a view of the caller's
 * text; the public functions copy the outcome into a new string, except trimmedView, whose result
 * must not outlive that text. The line functions share one path: splitLines cuts the text into
 * views, trimLines may narrow or drop some, and joinLines builds the result.
 */
#include "foundation/src/strings.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "foundation/src/ascii.h"

namespace zarvane {
namespace {

template <char (*map)(char)>
std::string mapBytes(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), map);
  return result;
}

std::string_view trimmedLeft(std::string_view text) {
  const auto first = std::find_if_not(text.begin(), text.end(), ascii::isSpace);
  return text.substr(static_cast<std::size_t>(first - text.begin()));
}

// The distance from last to rend() is the length kept: 2 for "ab" followed by two spaces, 0 when
// all is white space.
std::string_view trimmedRight(std::string_view text) {
  const auto last = std::find_if_not(text.rbegin(), text.rend(), ascii::isSpace);
  return text.substr(0, static_cast<std::size_t>(text.rend() - last));
}

// Lines as a stream reader sees them: a final line feed starts no extra line.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    // The last line had no line feed. Going on would wrap end + 1 to 0, remove nothing and loop
    // forever.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Joins lines with "\n", written only once the result is non-empty, so leading
// empty lines vanish.
std::string joinLines(const std::vector<std::string_view>& lines, std::string_view prefix) {
  std::string result;
  for (const auto line : lines) {
    if (!result.empty()) result += '\n';
    result += prefix;
    result += line;
  }
  return result;
}

// Counts spaces only, so a line starting with a tab gives 0. An empty line gives the maximum too,
// so callers must cap the count by the line's size.
std::size_t leadingSpaces(std::string_view line) {
  const auto count = line.find_first_not_of(' ');
  // A line of spaces only gives up all of them.
  return count == std::string_view::npos ? std::numeric_limits<std::size_t>::max() : count;
}

}  // namespace

std::string asciiToUpper(std::string_view text) { return mapBytes<ascii::toUpper>(text); }

std::string asciiToLower(std::string_view text) { return mapBytes<ascii::toLower>(text); }

int asciiCompareNoCase(std::string_view left, std::string_view right) {
  const auto common = std::min(left.size(), right.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto a = static_cast<unsigned char>(ascii::toLower(left[i]));
    const auto b = static_cast<unsigned char>(ascii::toLower(right[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  if (left.size() == right.size()) return 0;
  return left.size() < right.size() ? -1 : 1;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

bool endsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

// Both replacers build a new text in one pass, so many matches in a long text
// cost linear time; the inserted text is never searched again.
void replace(std::string& text, std::string_view from, std::string_view to) {
  // An empty from is found at every position and would never advance copied, so the loop below
  // would not end.
  if (from.empty()) return;
  auto at = text.find(from);
  if (at == std::string::npos) return;
  std::string result;
  result.reserve(text.size());
  // Where the part of text not yet copied begins. Replacing "aa" by "b" in "aaa" matches at 0,
  // sets copied to 2, finds no more and appends the rest, giving "ba".
  std::size_t copied = 0;
  for (; at != std::string::npos; at = text.find(from, copied)) {
    result.append(text, copied, at - copied).append(to);
    copied = at + from.size();
  }
  text = std::move(result.append(text, copied));
}

void replaceAnyOf(std::string& text, std::string_view chars, std::string_view replacement) {
  if (chars.empty() || text.find_first_of(chars) == std::string::npos) return;
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (chars.find(c) == std::string_view::npos) {
      result += c;
    } else {
      result += replacement;
    }
  }
  text = std::move(result);
}

std::string trimLeft(std::string_view text) { return std::string(trimmedLeft(text)); }

std::string trimRight(std::string_view text) { return std::string(trimmedRight(text)); }

std::string_view trimmedView(std::string_view text) { return trimmedRight(trimmedLeft(text)); }

std::string trim(std::string_view text) { return std::string(trimmedView(text)); }

std::string trimLines(std::string_view text) {
  auto lines = splitLines(text);
  if (lines.empty()) return {};
  // Text that begins on the first line loses its indentation here, so the later lines keep theirs
  // in full.
  lines.front() = trimmedLeft(lines.front());
  if (lines.front().empty()) lines.erase(lines.begin());
  if (lines.empty()) return {};
  lines.back() = trimmedRight(lines.back());
  if (lines.back().empty()) lines.pop_back();
  if (lines.empty()) return {};

  const auto indentation = leadingSpaces(lines.front());
  // Each line gives up at most its own leading spaces, so a shallower line loses no text: with an
  // indentation of 4, lines indented by 4, 6 and 2 end up at 0, 2 and 0. The size caps the maximum
  // that a line of spaces reports.
  for (auto& line : lines) line.remove_prefix(std::min({indentation, leadingSpaces(line), line.size()}));
  return joinLines(lines, {});
}

std::string indentLines(std::string_view text, std::uint32_t count) {
  // Empty lines get the prefix too, so with a count above 0 leading empty lines survive joinLines.
  return joinLines(splitLines(text), std::string(count, ' '));
}

bool isBlank(std::string_view text) { return std::all_of(text.begin(), text.end(), ascii::isSpace); }

bool isIdentifier(std::string_view text) {
  const auto isWordByte = [](char c) { return ascii::isLetterOrDigit(c) || c == '_'; };
  return !text.empty() && (ascii::isLetter(text.front()) || text.front() == '_') &&
         std::all_of(text.begin() + 1, text.end(), isWordByte);
}

}  // namespace zarvane
