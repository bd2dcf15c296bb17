#include <boost/url/parse.hpp>

#include <string>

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

}  // namespace

bool isValidUri(std::string_view text) { return boost::urls::parse_uri(text).has_value(); }

bool isValidUriReference(std::string_view text) { return boost::urls::parse_uri_reference(text).has_value(); }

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
