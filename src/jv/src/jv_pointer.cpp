/*
 * Turns JSON Pointer text into a list of unescaped tokens and back, and splits or extends pointer
 * text without parsing it. assign undoes the escapes that appendPointerToken writes, so a text it
 * accepts comes back unchanged from string(). Output and hashing go through that same text, while
 * compare works on the tokens.
 */
#include "jv/src/jv_pointer.h"

#include <algorithm>
#include <functional>
#include <istream>
#include <ostream>

namespace zarvane::jv {

void JVPointer::assign(std::string_view text) {
  // The old tokens go before the text is checked, so a refused text leaves only those parsed up to
  // the error.
  tokens.clear();
  if (text.empty()) return;
  if (text[0] != '/') throw JVPointerError(std::string(text) + " does not represent a valid JSON pointer");
  std::size_t start = 1;
  while (true) {
    // The split is made on the raw text, so an escaped slash does not divide a token; "/a/" gives
    // "a" and an empty token.
    const std::size_t end = std::min(text.find('/', start), text.size());
    std::string& token = tokens.emplace_back();
    for (std::size_t at = start; at < end; ++at) {
      if (text[at] != '~') {
        token += text[at];
      } else if (at + 1 < end && (text[at + 1] == '0' || text[at + 1] == '1')) {
        // One pass decodes each escape once and steps over its digit: "~01" becomes "~1", not "/".
        token += text[++at] == '0' ? '~' : '/';
      } else {
        throw JVPointerError("Invalid JSON pointer");
      }
    }
    if (end == text.size()) return;
    start = end + 1;
  }
}

void JVPointer::append(const std::vector<std::string>& more) { tokens.insert(tokens.end(), more.begin(), more.end()); }

// The text is taken literally: a '/' in it joins the token, and string() writes it as "~1".
void JVPointer::concat(std::string_view text) {
  if (tokens.empty()) {
    tokens.emplace_back(text);
  } else {
    tokens.back() += text;
  }
}

JVPointer JVPointer::parent() const {
  if (tokens.empty()) throw JVPointerError("JSON pointer has no parent");
  JVPointer result;
  result.tokens.assign(tokens.begin(), tokens.end() - 1);
  return result;
}

std::string JVPointer::string() const {
  std::string text;
  for (const auto& token : tokens) appendPointerToken(text, token);
  return text;
}

// "/a/b" comes before "/a-b" because the token "a" is a prefix of "a-b", though as plain text '-'
// sorts before '/'.
int JVPointer::compare(const JVPointer& other) const {
  const std::size_t common = std::min(tokens.size(), other.tokens.size());
  for (std::size_t index = 0; index < common; ++index) {
    // std::string compares through char_traits<char>, which orders bytes as unsigned.
    const int order = tokens[index].compare(other.tokens[index]);
    if (order != 0) return order < 0 ? -1 : 1;
  }
  if (tokens.size() == other.tokens.size()) return 0;
  return tokens.size() < other.tokens.size() ? -1 : 1;
}

std::size_t JVPointer::hash() const { return std::hash<std::string>{}(string()); }

JVPointer operator/(const JVPointer& pointer, std::string_view token) {
  JVPointer result = pointer;
  result.append(token);
  return result;
}

std::istream& operator>>(std::istream& in, JVPointer& pointer) {
  std::string word;
  if (in >> word) pointer.assign(word);
  return in;
}

std::ostream& operator<<(std::ostream& out, const JVPointer& pointer) { return out << pointer.string(); }

void appendPointerToken(std::string& out, std::string_view token) {
  out += '/';
  for (char c : token) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
}

void jpointerMake(std::string& out, std::string_view parent, std::string_view key) {
  // This overwrites out before key is read, so key must not be a view into out.
  out.assign(parent);
  appendPointerToken(out, key);
}

void jpointerMake(std::string& out, std::string_view parent, std::size_t index) {
  out.assign(parent);
  out += '/';
  out += std::to_string(index);
}

std::pair<std::string_view, std::string_view> rsplit(std::string_view text) {
  if (text == "/") return {{}, text};
  const std::size_t last = text.rfind('/');
  if (last == std::string_view::npos) return {{}, text};
  if (last == 0) return {text.substr(0, 1), text.substr(1)};
  return {text.substr(0, last), text.substr(last + 1)};
}

std::pair<std::string_view, std::string_view> rsplit2(std::string_view text) {
  if (text == "/") return {{}, text};
  const std::size_t last = text.rfind('/');
  if (last == std::string_view::npos || last == 0) return {{}, text};
  // "/a/b/c" splits into "/a" and "b/c"; last is not 0 here, so last - 1 cannot wrap.
  const std::size_t before = text.rfind('/', last - 1);
  if (before == std::string_view::npos) return {{}, text};
  if (before == 0) return {text.substr(0, 1), text.substr(1)};
  return {text.substr(0, before), text.substr(before + 1)};
}

bool startsWithSegment(std::string_view text, std::string_view prefix) {
  if (text.empty() && prefix.empty()) return true;
  if (!text.starts_with(prefix) || text.size() == 1) return false;
  // "/a/b" fits the prefix "/a/" but not "/a", which leaves "/b" with its slash.
  return text.substr(prefix.size()).find('/') == std::string_view::npos;
}

}  // namespace zarvane::jv
