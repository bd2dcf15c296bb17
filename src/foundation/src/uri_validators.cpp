#include <boost/url/parse.hpp>

#include <algorithm>
#include <string>

#include "foundation/src/ascii.h"
#include "foundation/src/uri_template.h"
#include "foundation/src/url_encoding.h"
#include "foundation/src/utf8.h"
#include "foundation/src/validators.h"

namespace zarvane {
namespace {

// RFC 3987 ucschar and iprivate: the code points an IRI may carry unencoded. The
// text is valid UTF-8 when this is asked.
bool isIriCharacter(char32_t codePoint) {
  if (codePoint < 0xA0) return false;
  if (codePoint >= 0xFDD0 && codePoint <= 0xFDEF) return false;
  return (codePoint & 0xFFFE) != 0xFFFE;
}

// Maps an IRI to the URI that stands for it: every international character is
// percent-encoded. Returns false when the text is not UTF-8 or holds a code point
// that no IRI may contain.
bool iriToUri(std::string_view text, std::string& uri) {
  if (!isValidUtf8(text.data(), text.size())) return false;
  uri.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      uri += text[i];
      continue;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) codePoint = (codePoint << 6) | (text[i + k] & 0x3F);
    if (!isIriCharacter(codePoint)) return false;
    for (std::size_t k = 0; k < length; ++k) appendPercentEncoded(uri, text[i + k]);
    i += length - 1;
  }
  return true;
}

// The parser stops reading an authority early, taking "80a" for port 80 and leaving
// "@c" of "a@b@c" to the path; RFC 3986 allows one "@" and a port of digits only, and an
// IPv6 host only between brackets.
bool hasSoundAuthority(std::string_view text) {
  const auto schemeEnd = text.find_first_of(":/?#");
  std::size_t start = 0;
  if (schemeEnd != std::string_view::npos && text[schemeEnd] == ':') start = schemeEnd + 1;
  if (text.substr(start, 2) != "//") return true;
  start += 2;
  std::string_view authority = text.substr(start, text.find_first_of("/?#", start) - start);
  if (const auto at = authority.find('@'); at != std::string_view::npos) {
    if (authority.find('@', at + 1) != std::string_view::npos) return false;
    authority.remove_prefix(at + 1);
  }
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return false;
    authority.remove_prefix(close + 1);
    if (authority.empty()) return true;
    if (authority.front() != ':') return false;
  }
  const auto colon = authority.find(':');
  if (colon == std::string_view::npos) return true;
  const auto port = authority.substr(colon + 1);
  return std::all_of(port.begin(), port.end(), [](char c) { return ascii::isDigit(c); });
}

}  // namespace

bool isValidUri(std::string_view text) { return boost::urls::parse_uri(text).has_value() && hasSoundAuthority(text); }

bool isValidUriReference(std::string_view text) {
  return boost::urls::parse_uri_reference(text).has_value() && hasSoundAuthority(text);
}

bool isValidIri(std::string_view text) {
  std::string uri;
  return iriToUri(text, uri) && isValidUri(uri);
}

bool isValidIriReference(std::string_view text) {
  std::string uri;
  return iriToUri(text, uri) && isValidUriReference(uri);
}

bool isValidUriTemplate(std::string_view text) {
  try {
    UriTemplate{text};
    return true;
  } catch (const UriTemplateError&) {
    return false;
  }
}

}  // namespace zarvane
