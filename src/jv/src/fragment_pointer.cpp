/*
 * Splits a URI fragment into pointer tokens, compares them with wanted ones and writes a fragment
 * back in the old spelling. respelledFragment drives this: writtenTokens cuts the old fragment,
 * tokenOf decodes each piece for comparison, and spelledLike escapes a token that differs. Apart
 * from that, canonicalIndex and pointerChild take one step down a value by an already decoded
 * token. The functions share no state; the pieces from writtenTokens are views into the fragment,
 * which must outlive them.
 */
#include "jv/src/fragment_pointer.h"

#include <cstdint>
#include <vector>

#include "foundation/src/ascii.h"
#include "foundation/src/url_encoding.h"
#include "jv/src/jv.h"

namespace zarvane::jv {

namespace {

// The escape at text[at], "%" and two hex digits, as the byte it stands for; none elsewhere.
std::optional<char> percentEscape(std::string_view text, std::size_t at) {
  // Needs at < text.size(). An escape cut short by the end, such as "%2", counts as plain text.
  if (text[at] != '%' || at + 2 >= text.size() || !ascii::isHexDigit(text[at + 1]) ||
      !ascii::isHexDigit(text[at + 2])) {
    return std::nullopt;
  }
  return static_cast<char>(ascii::hexValue(text[at + 1]) * 16 + ascii::hexValue(text[at + 2]));
}

// The texts of the fragment's tokens as written, between the separators ("/" or its escape).
std::vector<std::string_view> writtenTokens(std::string_view fragment) {
  std::vector<std::string_view> tokens;
  // 0 means that no separator has been met, so text between the first character and the first
  // separator is dropped.
  std::size_t start = 0;
  for (std::size_t at = 1; at <= fragment.size(); ++at) {
    const bool end = at == fragment.size();
    const std::optional<char> escaped = end ? std::nullopt : percentEscape(fragment, at);
    if (!end && fragment[at] != '/' && escaped != '/') continue;
    if (start > 0) tokens.push_back(fragment.substr(start, at - start));
    // Two separators in a row give an empty token: "#/a//b" gives "a", "" and "b". An escaped
    // separator takes three characters, a plain one takes one.
    start = end ? at : at + (escaped ? 3 : 1);
  }
  return tokens;
}

// The token a written token stands for; none for one that is no pointer token.
std::optional<std::string> tokenOf(std::string_view written) {
  // Percent-escapes go first and "~" escapes second, so "%7E1" becomes "~1" and then "/".
  std::string decoded;
  for (std::size_t at = 0; at < written.size(); ++at) {
    const std::optional<char> escaped = percentEscape(written, at);
    decoded += escaped ? *escaped : written[at];
    if (escaped) at += 2;
  }
  std::string token;
  for (std::size_t at = 0; at < decoded.size(); ++at) {
    if (decoded[at] != '~') {
      token += decoded[at];
    } else if (at + 1 < decoded.size() && (decoded[at + 1] == '0' || decoded[at + 1] == '1')) {
      token += decoded[++at] == '0' ? '~' : '/';
    } else {
      return std::nullopt;
    }
  }
  return token;
}

// The token escaped as the written one it replaces was.
std::string spelledLike(std::string_view written, std::string_view token) {
  bool escapes[256] = {};
  escapes[static_cast<unsigned char>('%')] = true;
  bool lowerCase = false;
  for (std::size_t at = 0; at < written.size(); ++at) {
    if (const std::optional<char> escaped = percentEscape(written, at)) {
      escapes[static_cast<unsigned char>(*escaped)] = true;
      lowerCase = lowerCase || ascii::isLower(written[at + 1]) || ascii::isLower(written[at + 2]);
      at += 2;
    }
  }
  constexpr std::string_view upperDigits = "0123456789ABCDEF";
  constexpr std::string_view lowerDigits = "0123456789abcdef";
  const std::string_view digits = lowerCase ? lowerDigits : upperDigits;
  std::string text;
  const auto put = [&](char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (!escapes[byte]) {
      text += c;
      return;
    }
    text += '%';
    text += digits[byte >> 4];
    text += digits[byte & 15];
  };
  for (const char c : token) {
    // The "~" of a pointer escape goes through put as well, as the old token may have
    // percent-escaped it. With the old token "%7Bid%7D", the token "{key}/x" becomes
    // "%7Bkey%7D~1x".
    if (c == '~' || c == '/') {
      put('~');
      put(c == '~' ? '0' : '1');
    } else {
      put(c);
    }
  }
  return text;
}

}  // namespace

std::optional<std::uint64_t> canonicalIndex(std::string_view token) {
  if (token.empty() || (token[0] == '0' && token.size() > 1)) return std::nullopt;
  std::uint64_t index = 0;
  for (const char c : token) {
    if (!ascii::isDigit(c)) return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, as a wrapped index would name a wrong element.
    // 18446744073709551615 still passes; with a last digit of 6 the bound drops to
    // 1844674407370955160 and the token is refused.
    if (index > (UINT64_MAX - digit) / 10) return std::nullopt;
    index = index * 10 + digit;
  }
  return index;
}

const JV* pointerChild(const JV& holder, std::string_view token) {
  if (holder.type() == JV::Type::Object) return holder.property(token);
  if (holder.type() != JV::Type::Array) return nullptr;
  const std::optional<std::uint64_t> index = canonicalIndex(token);
  // The result still belongs to holder. In an array of three, "2" gives the last element, while
  // "3" and "02" give null.
  return index && *index < holder.array().size() ? holder.array()[*index].get() : nullptr;
}

std::optional<std::string> fragmentPointer(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  return urlDecode(text.substr(1));
}

std::string respelledFragment(std::string_view fragment, std::span<const std::string> tokens) {
  const std::vector<std::string_view> written = writtenTokens(fragment);
  std::string text = "#";
  for (std::size_t index = 0; index < tokens.size(); ++index) {
    text += '/';
    const std::string_view old = index < written.size() ? written[index] : std::string_view();
    // An old token that tokenOf cannot decode equals no string, so it is spelled anew. Tokens
    // beyond the old ones have an empty model, by which only "%" is percent-escaped.
    if (index < written.size() && tokenOf(old) == tokens[index]) text += old;
    else text += spelledLike(old, tokens[index]);
  }
  return text;
}

}  // namespace zarvane::jv
