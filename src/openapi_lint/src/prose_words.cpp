#include "openapi_lint/src/prose_words.h"

#include <cstddef>

#include "foundation/src/utf8.h"

namespace zarvane::openapi_lint {

namespace {

constexpr char32_t leftSingleQuote = 0x2018;
constexpr char32_t rightSingleQuote = 0x2019;

// Letters of the Latin scripts; the dictionary knows no others.
bool isLetter(char32_t value) {
  return (value >= 'a' && value <= 'z') || (value >= 'A' && value <= 'Z') ||
         (value >= 0xC0 && value <= 0x24F && value != 0xD7 && value != 0xF7);
}

bool isUpperCase(char32_t value) {
  return (value >= 'A' && value <= 'Z') || (value >= 0xC0 && value <= 0xDE && value != 0xD7);
}

bool isApostrophe(char32_t value) { return value == '\'' || value == rightSingleQuote; }

// What may belong to a token: any visible ASCII character but brackets, quotes, emphasis and
// clause punctuation, and of the rest only letters and single quotes.
bool isTokenCharacter(char32_t value) {
  if (value < 0x80) {
    return value > ' ' && value < 0x7F && std::string_view("()[]{}<>\"*,;!|`").find(static_cast<char>(value)) ==
                                              std::string_view::npos;
  }
  return isLetter(value) || value == leftSingleQuote || value == rightSingleQuote;
}

bool isLetterOrDigit(char32_t value) { return isLetter(value) || (value >= '0' && value <= '9'); }

// The text without leading and trailing characters that are neither letters nor digits
// (quotes, sentence punctuation, emphasis).
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && !isLetterOrDigit(decodeCodePointAt(text, 0).value)) text.remove_prefix(decodeCodePointAt(text, 0).length);
  while (!text.empty()) {
    std::size_t start = text.size() - 1;
    while (start > 0 && isUtf8Continuation(text[start])) --start;
    if (isLetterOrDigit(decodeCodePointAt(text, start).value)) break;
    text.remove_suffix(text.size() - start);
  }
  return text;
}

// Longer runs of letters are data (encoded blobs, placeholder text), not words; the
// dictionary takes none so long either.
constexpr std::size_t longestWord = 100;

// Letters with apostrophes inside, and no capital after the first letter.
bool isDictionaryWord(std::string_view word) {
  if (word.size() > longestWord) return false;
  for (std::size_t index = 0; index < word.size();) {
    const DecodedCodePoint point = decodeCodePointAt(word, index);
    if (!isLetter(point.value) && !isApostrophe(point.value)) return false;
    if (index > 0 && isUpperCase(point.value)) return false;
    index += point.length;
  }
  return true;
}

void addWordsOfToken(std::string_view token, std::vector<std::string_view>& words) {
  if (token.find("://") != std::string_view::npos || token.starts_with("www.")) return;
  token = trimmed(token);
  while (!token.empty()) {
    const std::size_t hyphen = token.find('-');
    const std::string_view part = trimmed(token.substr(0, hyphen));
    if (!part.empty() && isDictionaryWord(part)) words.push_back(part);
    if (hyphen == std::string_view::npos) break;
    token.remove_prefix(hyphen + 1);
  }
}

// The length of the run of c at text[index].
std::size_t runLength(std::string_view text, std::size_t index, char c) {
  const std::size_t end = text.find_first_not_of(c, index);
  return (end == std::string_view::npos ? text.size() : end) - index;
}

// The end of the code span whose opening run of backticks starts at index, or, when no run
// of the same length closes it, the end of the opening run, which then stands for itself.
std::size_t endOfCodeSpan(std::string_view text, std::size_t index) {
  const std::size_t opening = runLength(text, index, '`');
  for (std::size_t next = text.find('`', index + opening); next != std::string_view::npos;) {
    const std::size_t closing = runLength(text, next, '`');
    if (closing == opening) return next + closing;
    next = text.find('`', next + closing);
  }
  return index + opening;
}

}  // namespace

std::vector<std::string_view> proseWords(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t index = 0; index < text.size();) {
    if (text[index] == '`') {
      index = endOfCodeSpan(text, index);
      continue;
    }
    const std::size_t start = index;
    DecodedCodePoint point = decodeCodePointAt(text, index);
    while (index < text.size() && isTokenCharacter(point.value)) {
      index += point.length;
      if (index < text.size()) point = decodeCodePointAt(text, index);
    }
    if (index == start) {
      index += point.length;
    } else {
      addWordsOfToken(text.substr(start, index - start), words);
    }
  }
  return words;
}

}  // namespace zarvane::openapi_lint
