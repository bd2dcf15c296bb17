#include "jv_schema/src/schema_url.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include <boost/url.hpp>

#include "jv/src/jv_pointer.h"
#include "jv_schema/src/schema_context.h"

namespace zarvane::jv::schema {
namespace urls = boost::urls;

namespace {

bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Characters that may stand raw somewhere in an RFC 3986 URI reference.
bool mayStandRaw(unsigned char c) {
  if (std::isalnum(c)) return true;
  switch (c) {
    case '-': case '.': case '_': case '~':                                    // unreserved
    case ':': case '/': case '?': case '#': case '[': case ']': case '@':      // gen-delims
    case '!': case '$': case '&': case '\'': case '(': case ')':               // sub-delims
    case '*': case '+': case ',': case ';': case '=':
      return true;
    default:
      return false;
  }
}

// Where the authority of a reference stands: [first, last), or first == last when it has none.
std::pair<std::size_t, std::size_t> authorityRange(const std::string& text) {
  std::size_t start = std::string::npos;
  std::size_t schemeEnd = text.find("://");
  if (schemeEnd != std::string::npos && text.find_first_of("/?#") > schemeEnd)
    start = schemeEnd + 3;
  else if (text.rfind("//", 0) == 0)
    start = 2;
  if (start == std::string::npos) return {0, 0};
  return {start, std::min(text.find_first_of("/?#", start), text.size())};
}

// Percent-encodes what the WHATWG parser would encode and RFC 3986 refuses raw: spaces,
// quotes, braces, non-ASCII bytes, a second "#", brackets outside the host, a "%" that
// starts no escape. Existing escapes are kept, so nothing is encoded twice.
std::string encodeRefusedCharacters(const std::string& text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  const std::size_t hostEnd = authorityRange(text).second;
  bool inFragment = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    bool raw = mayStandRaw(c);
    if (c == '#') {
      raw = !inFragment;
      inFragment = true;
    }
    if ((c == '[' || c == ']') && i >= hostEnd) raw = false;
    if (c == '%') raw = i + 2 < text.size() && isHexDigit(text[i + 1]) && isHexDigit(text[i + 2]);
    if (raw) {
      encoded.push_back(static_cast<char>(c));
    } else {
      encoded.push_back('%');
      encoded.push_back(hex[c >> 4]);
      encoded.push_back(hex[c & 0xF]);
    }
  }
  return encoded;
}

// The port of an authority ("" when it has none), or nothing when what follows the host
// is not a port number of at most 65535.
std::optional<std::string_view> portOf(std::string_view authority) {
  if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.empty()) return std::string_view();
  std::size_t hostEnd = authority.front() == '[' ? authority.find(']') + 1 : authority.find(':');
  if (hostEnd == 0 || hostEnd >= authority.size()) return std::string_view();
  if (authority[hostEnd] != ':') return std::nullopt;
  std::string_view port = authority.substr(hostEnd + 1);
  if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      (!port.empty() && std::stoul(std::string(port)) > 65535))
    return std::nullopt;
  return port;
}

urls::url parse(const std::string& text) {
  const std::string encoded = encodeRefusedCharacters(text);
  auto [authorityStart, authorityEnd] = authorityRange(encoded);
  auto parsed = urls::parse_uri_reference(encoded);  // a view into `encoded`
  if (!parsed || (authorityEnd > authorityStart &&
                  !portOf(std::string_view(encoded).substr(authorityStart, authorityEnd - authorityStart))))
    throw InvalidUrlError(text);
  return urls::url(*parsed);
}

std::string canonicalText(urls::url& url) {
  url.normalize();
  if (url.has_fragment()) {
    std::string fragment = url.fragment();
    if (fragment.empty())
      url.remove_fragment();
    else
      url.set_fragment(fragment);  // one encoding, whatever the reference wrote
  }
  const std::string_view whole = url.buffer();
  if (!url.has_authority()) return std::string(whole);
  // The default port and an empty http(s) path are mended in the text, where the
  // authority ends.
  const std::string_view authority = url.encoded_authority();
  const auto authorityEnd = static_cast<std::size_t>(authority.data() - whole.data()) + authority.size();
  std::size_t keptEnd = authorityEnd;
  const urls::scheme scheme = url.scheme_id();
  if (std::optional<std::string_view> port = portOf(authority); port && url.has_port() &&
      (port->empty() || std::stoul(std::string(*port)) == urls::default_port(scheme)))
    keptEnd -= port->size() + 1;
  std::string text(whole.substr(0, keptEnd));
  if ((scheme == urls::scheme::http || scheme == urls::scheme::https) && url.encoded_path().empty())
    text.push_back('/');
  text.append(whole.substr(authorityEnd));
  return text;
}

}  // namespace

InvalidUrlError::InvalidUrlError(const std::string& url) : std::runtime_error("Invalid URL: " + url) {}

const std::string& defaultBaseUrl() {
  static const std::string url = "https://schemas.zarvane.invalid/";
  return url;
}

std::string resolveUrl(const std::string& reference, const std::string& base) {
  urls::url parsedBase = parse(base);
  urls::url parsedReference = parse(reference);
  urls::url resolved;
  if (!urls::resolve(parsedBase, parsedReference, resolved)) throw InvalidUrlError(reference);
  return canonicalText(resolved);
}

std::string resolveReference(const std::string& reference, const SchemaContext& context, bool siblingIdIgnored) {
  const bool fragmentOnly = !reference.empty() && reference.front() == '#';
  return resolveUrl(reference, fragmentOnly || !siblingIdIgnored ? context.currentBaseUrl() : context.previousBaseUrl());
}

std::string combineUrl(const std::string& base, const JVPointer& path) {
  urls::url url = parse(base);
  if (url.has_fragment() && !url.encoded_fragment().empty() && url.encoded_fragment().front() != '/')
    return canonicalText(url);
  url.set_fragment(path.string());
  return canonicalText(url);
}

std::string combineUrl(const std::string& base, const std::string& fragment) {
  urls::url url = parse(base);
  url.set_fragment(fragment);
  return canonicalText(url);
}

}  // namespace zarvane::jv::schema
