/*
 * Decides whether a string is a UUID, Base64, an encoding name, a media type or a language code,
 * and whether two encodings or media types are the same. Media types are judged in two independent
 * ways: by grammar, where isMediaRange walks the text and isValidMediaType trims it first, and by
 * lookup, where isStandardMediaType needs both names in fixed tables. Nothing is kept between
 * calls.
 */
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "foundation/src/ascii.h"
#include "foundation/src/base64.h"
#include "foundation/src/strings.h"
#include "foundation/src/validators.h"

namespace zarvane {
namespace {

using namespace std::string_view_literals;

template <std::size_t size>
bool contains(const std::array<std::string_view, size>& table, std::string_view text) {
  return std::find(table.begin(), table.end(), text) != table.end();
}

// The content-transfer encodings of RFC 2045 and the encodings of RFC 4648, which JSON
// Schema names for contentEncoding.
constexpr std::array encodings{"7bit"sv,   "8bit"sv,      "binary"sv, "quoted-printable"sv, "base16"sv,
                               "base32"sv, "base32hex"sv, "base64"sv, "base64url"sv};

// A character no quoted string of a header holds (RFC 9110): a control character but a tab.
constexpr bool isControlCharacter(char c) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
  // control characters, which would refuse UTF-8 text in quoted strings.
  return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7f';
}

// The types and subtypes standard-media-types knows.
constexpr std::array mediaTypes{"*"sv,       "font"sv,    "text"sv,    "video"sv,     "audio"sv,      "image"sv,
                                "model"sv,   "example"sv, "message"sv, "multipart"sv, "application"sv};

constexpr std::array mediaSubtypes{
    "*"sv, "atom+xml"sv, "base64"sv, "ecmascript"sv, "edi-x12"sv, "edifact"sv, "json"sv, "javascript"sv, "mp4"sv,
    "mpeg"sv, "octet-stream"sv, "ogg"sv, "pdf"sv, "png"sv, "postscript"sv, "problem+json"sv, "soap+xml"sv,
    "xhtml+xml"sv, "xml-dtd"sv, "xop+xml"sv, "zip"sv, "gzip"sv, "x-gzip"sv, "x-www-form-urlencoded"sv,
    "form-data"sv, "plain"sv, "csv"sv, "html"sv, "css"sv, "xml"sv, "vnd.api+json"sv, "vnd.google-earth.kml+xml"sv,
    "vnd.google-earth.kmz"sv, "vnd.ms-excel"sv, "vnd.ms-fontobject"sv, "vnd.ms-powerpoint"sv,
    "vnd.oasis.opendocument.graphics"sv, "vnd.oasis.opendocument.presentation"sv,
    "vnd.oasis.opendocument.spreadsheet"sv, "vnd.oasis.opendocument.text"sv,
    "vnd.openxmlformats-officedocument.presentationml.presentation"sv,
    "vnd.openxmlformats-officedocument.spreadsheetml.sheet"sv,
    "vnd.openxmlformats-officedocument.wordprocessingml.document"sv, "vnd.visio"sv, "vnd.wap.wml"sv,
    "vnd.wap.wmlc"sv, "vnd.wap.wmlscript"sv, "vnd.wap.wmlscriptc"sv, "x-abiword"sv, "x-bzip"sv, "x-bzip2"sv,
    "x-csh"sv, "x-rar-compressed"sv, "x-sh"sv, "x-shockwave-flash"sv, "x-tar"sv, "xslt+xml"sv, "xul"sv};

// ISO 639-1: two lower-case letters each, separated by blanks.
constexpr std::string_view languageCodes =
    "aa ab ae af ak am an ar as av ay az ba be bg bi bm bn bo br bs ca ce ch co cr cs cu cv cy da de "
    "dv dz ee el en eo es et eu fa ff fi fj fo fr fy ga gd gl gn gu gv ha he hi ho hr ht hu hy hz ia "
    "id ie ig ii ik io is it iu ja jv ka kg ki kj kk kl km kn ko kr ks ku kv kw ky la lb lg li ln lo "
    "lt lu lv mg mh mi mk ml mn mr ms mt my na nb nd ne ng nl nn no nr nv ny oc oj om or os pa pi pl "
    "ps pt qu rm rn ro ru rw sa sc sd se sg si sk sl sm sn so sq sr ss st su sv sw ta te tg th ti tk "
    "tl tn to tr ts tt tw ty ug uk ur uz ve vi vo wa wo xh yi yo za zh zu";

}  // namespace

bool isValidUuid(std::string_view text) {
  if (text.size() != 36) return false;
  // Every variant is a UUID (RFC 9562 reserves some, yet they are well formed).
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The dashes part the 32 hex digits into groups of 8, 4, 4, 4 and 12.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !ascii::isHexDigit(text[i])) return false;
  }
  return true;
}

// Empty text decodes to an empty string, so it is valid.
bool isValidBase64(std::string_view text) { return decodeBase64(text).has_value(); }

bool isValidEncoding(std::string_view text) {
  return std::ranges::any_of(encodings, [text](std::string_view name) { return sameEncoding(name, text); });
}

bool sameEncoding(std::string_view left, std::string_view right) { return asciiCompareNoCase(left, right) == 0; }

// "/", ";", "=", quotes and blanks are not among these characters; isMediaRange relies on that to
// find where a name ends.
bool isTokenCharacter(char c) {
  return ascii::isLetterOrDigit(c) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isMediaRange(std::string_view text) {
  std::size_t at = 0;
  const auto token = [&] {
    const std::size_t start = at;
    while (at < text.size() && isTokenCharacter(text[at])) ++at;
    return text.substr(start, at - start);
  };
  const auto blanks = [&] {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  };
  const std::string_view type = token();
  if (type.empty() || at == text.size() || text[at++] != '/') return false;
  const std::string_view subtype = token();
  if (subtype.empty() || (type == "*" && subtype != "*")) return false;
  while (true) {
    // Blanks only before a ";".
    const std::size_t before = at;
    blanks();
    // "text/plain " fails here, since the blank moved the position from 10 to 11, while
    // "text/plain; " passes, its last blank being taken after the ";".
    if (at == text.size()) return at == before;
    if (text[at++] != ';') return false;
    blanks();
    // A parameter may be left out: "text/plain;" and "text/plain;;a=b" are well-formed.
    if (at == text.size() || text[at] == ';') continue;
    // No blanks are skipped around "=", so "a =b" is refused: the name ends at the blank.
    if (token().empty() || at == text.size() || text[at++] != '=') return false;
    if (at < text.size() && text[at] == '"') {
      // A quoted string holds no control character but a tab, escaped or not.
      for (++at; at < text.size() && text[at] != '"'; ++at) {
        // Steps over the escaped character, so that the quote in "\"" does not close the string.
        if (text[at] == '\\') ++at;
        if (at < text.size() && isControlCharacter(text[at])) return false;
      }
      // A backslash as the last character leaves the position one past the size, hence ">=" rather
      // than "==".
      if (at >= text.size()) return false;
      ++at;
    } else if (token().empty()) {
      return false;
    }
  }
}

bool isValidMediaType(std::string_view text) { return isMediaRange(trimmedView(text)); }

bool sameMediaType(std::string_view left, std::string_view right) {
  // The type and subtype, up to the parameters, and the parameters as written.
  const auto parts = [](std::string_view text) {
    text = trimmedView(text);
    // Without parameters the search gives npos, which substr would throw on as a start; the
    // minimum makes it an empty rest. Blanks stay in the rest, so "text/html;a=b" and "text/html;
    // a=b" differ.
    const std::size_t end = std::min(text.find_first_of("; \t"), text.size());
    return std::pair{text.substr(0, end), text.substr(end)};
  };
  const auto [leftName, leftParameters] = parts(left);
  const auto [rightName, rightParameters] = parts(right);
  return asciiCompareNoCase(leftName, rightName) == 0 && leftParameters == rightParameters;
}

// What follows the subtype is cut off unchecked. Type and subtype are looked up apart and in exact
// case, so "image/json" passes and "Text/html" does not.
bool isStandardMediaType(std::string_view text) {
  while (!text.empty() && ascii::isSpace(text.front())) text.remove_prefix(1);
  const auto slash = text.find('/');
  const auto type = text.substr(0, slash);
  // Without a slash, slash + 1 would wrap to 0 and take the whole text as subtype; the empty one
  // is in no table and fails.
  auto subtype = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
  const auto end = std::find_if(subtype.begin(), subtype.end(), [](char c) { return c == ';' || ascii::isSpace(c); });
  subtype = subtype.substr(0, static_cast<std::size_t>(end - subtype.begin()));
  return contains(mediaTypes, type) && contains(mediaSubtypes, subtype);
}

// The length check matters to the search, which would also find empty text or a run such as "aa
// ab".
bool isValidLanguage(std::string_view text) {
  // Letters never match a blank, so any match is a whole code.
  return text.size() == 2 && ascii::isLower(text[0]) && ascii::isLower(text[1]) &&
         languageCodes.find(text) != std::string_view::npos;
}

}  // namespace zarvane
