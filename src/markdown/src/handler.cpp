/*
 * Appends HTML to one growing string as parse events arrive. Text is scanned against a 256-entry
 * table that says, per byte, whether HTML text or a URL must escape it, and a routine chosen by
 * the caller writes the replacement. Links and images share one path, which tests the URL's scheme
 * before anything of the URL is written. Escaping happens at the moment of appending, so URLs and
 * titles must arrive decoded and not yet escaped.
 */
#include "markdown/src/handler.h"

#include <algorithm>
#include <initializer_list>

#include "foundation/src/strings.h"
#include "markdown/src/character_reference.h"

namespace zarvane::markdown {

namespace {

constexpr std::uint8_t htmlEscape = 1;
constexpr std::uint8_t urlEscape = 2;

constexpr std::array<std::uint8_t, 256> makeEscapeMap() {
  std::array<std::uint8_t, 256> map{};
  // The length is given because the literal begins with a NUL; without it the view would end there
  // and be empty.
  for (unsigned char byte : std::string_view("\0\"&<>{}", 7)) map[byte] |= htmlEscape;
  // "%" counts as allowed, so a URL that already holds "%41" keeps it and does not become "%2541".
  // "&" is left out because it needs its own replacement.
  constexpr std::string_view urlSafe = "!#$%()*+,-./:;=?@_~";
  for (unsigned byte = 0; byte < 256; ++byte) {
    bool alphanumeric = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    if (!alphanumeric && urlSafe.find(static_cast<char>(byte)) == std::string_view::npos) map[byte] |= urlEscape;
  }
  return map;
}

// A reference whose first segment holds a colon names a scheme; only schemes that cannot
// run anything pass. Anything that spells a scheme oddly (case aside) is refused too.
bool isAllowedUrl(std::string_view url) {
  // The first of the four delimiters decides: "?a:b" stops at "?" and is relative, while
  // "mailto:x" stops at ":" and has a scheme to check.
  std::size_t end = url.find_first_of(":/?#");
  if (end == std::string_view::npos || url[end] != ':') return true;
  std::string_view scheme = url.substr(0, end);
  // The whole scheme must match, so an empty one (":x") or one with a control character in it is
  // refused.
  return std::ranges::any_of(std::initializer_list<std::string_view>{"http", "https", "mailto"},
                             [scheme](std::string_view allowed) { return asciiCompareNoCase(scheme, allowed) == 0; });
}

}  // namespace

const std::array<std::string_view, 6> Handler::headingsStart_{"<h1>", "<h2>", "<h3>", "<h4>", "<h5>", "<h6>"};
const std::array<std::string_view, 6> Handler::headingsEnd_{"</h1>\n", "</h2>\n", "</h3>\n",
                                                            "</h4>\n", "</h5>\n", "</h6>\n"};
const std::array<std::uint8_t, 256> Handler::escapeMap_ = makeEscapeMap();

Handler::Handler() { html_.reserve(1024); }

void Handler::handleStartAnchorSpan(std::string_view destination, std::string_view title) {
  renderUrlTag("<a", " href=\"", destination, title);
}

void Handler::handleStartImageSpan(std::string_view source, std::string_view title) {
  renderUrlTag("<img", " src=\"", source, title);
}

// A refused URL leaves the tag without it: the text stays, nothing can be followed.
void Handler::renderUrlTag(std::string_view tagStart, std::string_view urlAttribute, std::string_view url,
                           std::string_view title) {
  // tagStart and urlAttribute are written as they are, so they must be fixed markup, never text
  // from the document.
  html_ += tagStart;
  if (isAllowedUrl(url)) {
    html_ += urlAttribute;
    renderUrlEscaped(url);
    html_ += '"';
  }
  if (!title.empty()) {
    html_ += " title=\"";
    renderHtmlEscaped(title);
    html_ += '"';
  }
  html_ += '>';
}

void Handler::handleText(std::string_view text, TextType type) {
  switch (type) {
    // NUL needs its own case: renderHtmlEscaped would drop it without a trace.
    case TextType::NullCharacter:
      html_ += "&#x0000;";
      break;
    case TextType::HardBreak:
      html_ += "<br>\n";
      break;
    case TextType::SoftBreak:
      html_ += '\n';
      break;
    case TextType::Entity:
      renderEntity(text);
      break;
    default:
      // Raw HTML included: descriptions are untrusted, so it is shown, not run.
      renderHtmlEscaped(text);
  }
}

// For "&#123;" the decoded text is "{", which is then written as "&lcub;". Without the second step
// a brace spelled as a reference would reach Astro as a real one.
void Handler::renderEntity(std::string_view entity) {
  std::string decoded;
  appendDecodedReference(decoded, entity);
  renderHtmlEscaped(decoded);
}

void Handler::renderHtmlEscaped(std::string_view text) {
  renderEscaped(text, htmlEscape, &Handler::renderHtmlEscapedByte);
}

// Only escapes; the scheme check is made by renderUrlTag before it calls this.
void Handler::renderUrlEscaped(std::string_view text) {
  renderEscaped(text, urlEscape, &Handler::renderUrlEscapedByte);
}

// Runs that need no escape are copied in one piece.
void Handler::renderEscaped(std::string_view text, std::uint8_t escapeBit, void (Handler::*renderByte)(char)) {
  std::size_t runStart = 0;
  for (std::size_t index = 0; index < text.size(); ++index) {
    // The cast matters where char is signed: byte 0xC3 would otherwise become a negative index.
    if (!(escapeMap_[static_cast<unsigned char>(text[index])] & escapeBit)) continue;
    // For "a<b" this copies "a" at index 1, the replacement follows, and the next run starts at 2.
    html_.append(text, runStart, index - runStart);
    (this->*renderByte)(text[index]);
    runStart = index + 1;
  }
  // If the last byte was escaped, runStart equals the size, which append accepts as an empty tail.
  html_.append(text, runStart);
}

// The cases must cover the bytes that makeEscapeMap marks for HTML: one marked there but absent
// here would vanish from the page.
void Handler::renderHtmlEscapedByte(char byte) {
  switch (byte) {
    case '"': html_ += "&quot;"; break;
    case '&': html_ += "&amp;"; break;
    case '<': html_ += "&lt;"; break;
    case '>': html_ += "&gt;"; break;
    case '{': html_ += "&lcub;"; break;
    case '}': html_ += "&rcub;"; break;
    default: break;  // NUL is dropped
  }
}

void Handler::renderUrlEscapedByte(char byte) {
  // "&" separates query parameters, so it is escaped for the attribute only; "%26" would change
  // what the URL means.
  if (byte == '&') {
    html_ += "&amp;";
    return;
  }
  constexpr std::string_view hexDigits = "0123456789ABCDEF";
  auto value = static_cast<unsigned char>(byte);
  html_ += '%';
  // The high half of the byte comes first: "{" is 0x7B and gives "%7B".
  html_ += hexDigits[value >> 4];
  html_ += hexDigits[value & 15];
}

}  // namespace zarvane::markdown
