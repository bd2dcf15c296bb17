#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/ascii.h"
#include "foundation/src/ecma_script_pattern.h"
#include "foundation/src/idna.h"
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

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = ascii::toLower(c);
  return lower;
}

bool isALabel(std::string_view label) { return label.size() >= 4 && lowerCase(label.substr(0, 4)) == "xn--"; }

// An LDH label. "--" in the third and fourth places is kept for A-labels ("xn--"), which
// must be Punycode for a U-label that IDNA 2008 permits (DNS ignores the letter case).
bool isAsciiLabel(std::string_view label) {
  if (label.empty() || label.size() > 63 || !ascii::isLetterOrDigit(label.front()) ||
      !ascii::isLetterOrDigit(label.back())) {
    return false;
  }
  for (const char c : label) {
    if (!ascii::isLetterOrDigit(c) && c != '-') return false;
  }
  if (label.size() < 4 || label[2] != '-' || label[3] != '-') return true;
  if (!isALabel(label)) return false;
  const auto decoded = idna::decodePunycode(lowerCase(label).substr(4));
  return decoded && std::any_of(decoded->begin(), decoded->end(), [](char32_t c) { return c >= 0x80; }) &&
         idna::isValidULabel(*decoded);
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The code points a label stands for: an A-label's decoded, any other's own.
std::u32string labelCodePoints(std::string_view label) {
  if (isALabel(label)) {
    if (auto decoded = idna::decodePunycode(lowerCase(label).substr(4))) return *decoded;
  }
  std::wstring codePoints;
  widenText(label, codePoints);
  return std::u32string(codePoints.begin(), codePoints.end());
}

// A label of an international host name: an ASCII label, or a U-label (UTF-8).
bool isInternationalLabel(std::string_view label) {
  if (isAscii(label)) return isAsciiLabel(label);
  return idna::isValidULabel(labelCodePoints(label));
}

// A host name of labels separated by "."; `isLabel` judges each. A name with A-labels
// or U-labels must also keep the Bidi rule across its labels.
bool isDottedName(std::string_view text, bool (*isLabel)(std::string_view)) {
  if (text.empty() || text.size() > 253) return false;
  std::vector<std::string_view> labels;
  for (std::string_view rest = text;;) {
    const bool lastLabel = rest.find('.') == std::string_view::npos;
    labels.push_back(takeUntil(rest, '.'));
    if (!isLabel(labels.back())) return false;
    if (lastLabel) break;
  }
  if (isAscii(text) && lowerCase(text).find("xn--") == std::string::npos) return true;
  std::vector<std::u32string> codePoints;
  for (std::string_view label : labels) codePoints.push_back(labelCodePoints(label));
  return idna::satisfiesBidiRule(codePoints);
}

// An address literal of a mail domain: "[" IPv4 "]" or "[IPv6:" IPv6 "]" (RFC 5321).
bool isAddressLiteral(std::string_view domain) {
  if (domain.size() < 2 || domain.front() != '[' || domain.back() != ']') return false;
  domain = domain.substr(1, domain.size() - 2);
  if (domain.substr(0, 5) == "IPv6:") return isValidIPv6(domain.substr(5));
  return isValidIPv4(domain);
}

// The mailbox shape shared by "email" and "idn-email": a dot-atom or quoted local part
// (`isAtomCharacter` judging the atom's bytes), "@", and a domain that `isDomain` accepts
// or an address literal.
bool isMailbox(std::string_view text, bool (*isAtomCharacter)(char), bool (*isDomain)(std::string_view)) {
  std::size_t at = 0;
  if (!text.empty() && text.front() == '"') {
    const auto closing = text.find('"', 1);
    if (closing == std::string_view::npos) return false;
    at = closing + 1;
  } else {
    at = text.rfind('@');
    const auto local = text.substr(0, at == std::string_view::npos ? 0 : at);
    if (at == std::string_view::npos || local.empty() || local.front() == '.' || local.back() == '.' ||
        local.find("..") != std::string_view::npos)
      return false;
    for (const char c : local) {
      if (c != '.' && !isAtomCharacter(c)) return false;
    }
  }
  if (at >= text.size() || text[at] != '@' || at + 1 == text.size()) return false;
  const auto domain = text.substr(at + 1);
  return isAddressLiteral(domain) || isDomain(domain);
}

// The domain of an "email": printable ASCII without brackets or backslash.
bool isAsciiDomain(std::string_view domain) {
  for (const char c : domain) {
    if (c < '!' || c > '~' || c == '[' || c == '\\' || c == ']') return false;
  }
  return true;
}

// RFC 6531 lets the local part carry UTF-8 beside the atext characters.
bool isInternationalAtomCharacter(char c) { return static_cast<unsigned char>(c) >= 0x80 || isAText(c); }

bool isInternationalDomain(std::string_view domain) { return isDottedName(domain, &isInternationalLabel); }

}  // namespace

bool isAText(char c) {
  return ascii::isLetterOrDigit(c) || std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

bool isValidEmail(std::string_view text) { return isMailbox(text, &isAText, &isAsciiDomain); }

bool isValidIdnEmail(std::string_view text) {
  return isMailbox(text, &isInternationalAtomCharacter, &isInternationalDomain);
}

bool isValidHostname(std::string_view text) { return isDottedName(text, &isAsciiLabel); }

bool isValidIdnHostname(std::string_view text) { return isDottedName(text, &isInternationalLabel); }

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
