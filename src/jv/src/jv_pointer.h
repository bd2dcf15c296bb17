#pragma once

#include <cstddef>
#include <exception>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarvane::jv {

// A text that is no JSON Pointer, or the parent of the empty pointer.
class JVPointerError : public std::exception {
 public:
  explicit JVPointerError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A parsed JSON Pointer: the reference tokens, unescaped; no tokens name the whole document.
class JVPointer {
 public:
  JVPointer() = default;
  // Parses the text as assign does.
  explicit JVPointer(std::string_view text) { assign(text); }

  std::vector<std::string> tokens;

  // Parses pointer text: empty, or "/" before each token with "~0" for "~" and "~1" for "/".
  void assign(std::string_view text);
  void assign(const std::vector<std::string>& newTokens) { tokens = newTokens; }
  void append(char token) { tokens.emplace_back(1, token); }
  void append(std::string_view token) { tokens.emplace_back(token); }
  void append(const std::vector<std::string>& more);
  // Extends the last token in place (or adds the text as the only token).
  void concat(char text) { concat(std::string_view(&text, 1)); }
  void concat(std::string_view text);
  // A copy without the last token; JVPointerError for the empty pointer.
  JVPointer parent() const;

  std::string string() const;
  // Tokens compared pairwise by unsigned bytes; a pointer that is a prefix comes first.
  int compare(const JVPointer& other) const;
  std::size_t hash() const;
};

// A copy of pointer with token appended.
JVPointer operator/(const JVPointer& pointer, std::string_view token);
// Reads one blank-delimited word and parses it (JVPointerError when it is no pointer).
std::istream& operator>>(std::istream& in, JVPointer& pointer);
std::ostream& operator<<(std::ostream& out, const JVPointer& pointer);

// Appends "/" and the token escaped as a pointer segment.
void appendPointerToken(std::string& out, std::string_view token);
// out becomes the pointer text of a member of an object (key) or an element (index).
void jpointerMake(std::string& out, std::string_view parent, std::string_view key);
void jpointerMake(std::string& out, std::string_view parent, std::size_t index);

// Pointer text split at its last "/": head and tail ("/" stays as head when it is first).
std::pair<std::string_view, std::string_view> rsplit(std::string_view text);
// Pointer text split before its last two segments.
std::pair<std::string_view, std::string_view> rsplit2(std::string_view text);
// True when text begins with prefix, is not one byte long, and the rest has no "/".
bool startsWithSegment(std::string_view text, std::string_view prefix);

}  // namespace zarvane::jv
