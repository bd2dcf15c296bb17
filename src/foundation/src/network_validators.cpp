#include <string_view>

#include "foundation/src/ascii.h"
#include "foundation/src/validators.h"

namespace zarvane {
namespace {

// Splits off the text up to the first separator (or all of it).
std::string_view takeUntil(std::string_view& text, char separator) {
  const auto end = text.find(separator);
  const auto head = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return head;
}

bool isDotAtom(std::string_view text) {
  if (text.empty() || text.front() == '.' || text.back() == '.' || text.find("..") != std::string_view::npos) {
    return false;
  }
  for (const char c : text) {
    if (c != '.' && !isAText(c)) return false;
  }
  return true;
}

bool isIPv4Octet(std::string_view text) {
  if (text.empty() || text.size() > 3 || (text.size() > 1 && text.front() == '0')) return false;
  unsigned value = 0;
  for (const char c : text) {
    if (!ascii::isDigit(c)) return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value <= 255;
}

// Colon-separated groups of 1 to 4 hexadecimal digits; the last may instead be a
// dotted IPv4 address, which counts as two groups. Returns the number of groups,
// or -1 when the text is not such a list. The empty text is an empty list.
int countIPv6Groups(std::string_view text, bool ipv4Allowed) {
  if (text.empty()) return 0;
  for (int groups = 0;; ++groups) {
    const auto colon = text.find(':');
    const auto group = text.substr(0, colon);
    const bool last = colon == std::string_view::npos;
    if (last && ipv4Allowed && group.find('.') != std::string_view::npos) {
      return isValidIPv4(group) ? groups + 2 : -1;
    }
    if (group.empty() || group.size() > 4) return -1;
    for (const char c : group) {
      if (!ascii::isHexDigit(c)) return -1;
    }
    if (last) return groups + 1;
    text.remove_prefix(colon + 1);
  }
}

}  // namespace

bool isAText(char c) {
  return ascii::isLetterOrDigit(c) || std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

bool isValidEmail(std::string_view text) {
  std::size_t at = 0;
  if (!text.empty() && text.front() == '"') {
    const auto closing = text.find('"', 1);
    if (closing == std::string_view::npos) return false;
    at = closing + 1;
  } else {
    at = text.find('@');
    if (at == std::string_view::npos || !isDotAtom(text.substr(0, at))) return false;
  }
  if (at >= text.size() || text[at] != '@' || at + 1 == text.size()) return false;
  for (const char c : text.substr(at + 1)) {
    if (c < '!' || c > '~' || c == '[' || c == '\\' || c == ']') return false;
  }
  return true;
}

bool isValidHostname(std::string_view text) {
  if (text.empty() || text.size() > 253) return false;
  while (true) {
    const bool lastLabel = text.find('.') == std::string_view::npos;
    const auto label = takeUntil(text, '.');
    if (label.empty() || label.size() > 63 || !ascii::isLetterOrDigit(label.front()) ||
        !ascii::isLetterOrDigit(label.back())) {
      return false;
    }
    for (const char c : label) {
      if (!ascii::isLetterOrDigit(c) && c != '-') return false;
    }
    if (lastLabel) return true;
  }
}

bool isValidIPv4(std::string_view text) {
  for (int octet = 0; octet < 4; ++octet) {
    const bool lastOctet = octet == 3;
    if (!lastOctet && text.find('.') == std::string_view::npos) return false;
    if (!isIPv4Octet(lastOctet ? text : takeUntil(text, '.'))) return false;
  }
  return true;
}

bool isValidIPv6(std::string_view text) {
  const auto gap = text.find("::");
  if (gap == std::string_view::npos) return countIPv6Groups(text, true) == 8;
  // "::" stands for at least one group of zeros and occurs once.
  const auto before = text.substr(0, gap);
  const auto after = text.substr(gap + 2);
  if (after.find("::") != std::string_view::npos) return false;
  const int groupsBefore = countIPv6Groups(before, false);
  const int groupsAfter = countIPv6Groups(after, true);
  return groupsBefore >= 0 && groupsAfter >= 0 && groupsBefore + groupsAfter <= 7;
}

}  // namespace zarvane
