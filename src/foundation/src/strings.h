#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Byte-string helpers. Character classes are those of the "C" locale: only ASCII
// bytes are letters, digits or white space, and only they are case-mapped.
namespace zarvane {

std::string asciiToUpper(std::string_view text);
std::string asciiToLower(std::string_view text);
// Negative, zero or positive, comparing lower-cased bytes as unsigned values; a
// prefix orders first (-1).
int asciiCompareNoCase(std::string_view left, std::string_view right);

bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);

// Replaces every occurrence of from, scanning on after each inserted text so the
// insertion is never searched again. An empty from changes nothing.
void replace(std::string& text, std::string_view from, std::string_view to);
// Replaces every byte that occurs in chars by the whole replacement.
void replaceAnyOf(std::string& text, std::string_view chars, std::string_view replacement);

std::string trimLeft(std::string_view text);
std::string trimRight(std::string_view text);
std::string trim(std::string_view text);
// What trim keeps, as a view of text.
std::string_view trimmedView(std::string_view text);
// Re-indents an embedded multi-line block: drops a blank first and last line and
// removes the first line's indentation from every line.
std::string trimLines(std::string_view text);
// Prefixes every line with count spaces; the final line feed is dropped.
std::string indentLines(std::string_view text, std::uint32_t count);

bool isBlank(std::string_view text);
// A letter or "_", then letters, digits and "_".
bool isIdentifier(std::string_view text);

// The 32-bit FNV-1a hash of the bytes: the same on every platform and in every run.
inline std::uint32_t fnv1a32(std::string_view text) {
  std::uint32_t hash = 2166136261U;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
  return hash;
}

// The 64-bit FNV-1a hash of a text fed piece by piece (a file streamed as it is written), the
// same on every platform and in every run.
class Fnv1a64 {
 public:
  void add(std::string_view piece) {
    for (const char c : piece) value_ = (value_ ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 14695981039346656037ULL;
};

}  // namespace zarvane
