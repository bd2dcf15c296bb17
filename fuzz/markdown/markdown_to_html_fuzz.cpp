// Feeds arbitrary text to the Markdown renderer. Besides never crashing, leaking or
// throwing, its HTML must stay inert on an Astro page whatever the text: the only tags are
// the renderer's own, no brace is left for Astro to evaluate, and every link and image
// URL, read as a browser reads it, is http, https, mailto or relative.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "markdown/src/markdown_to_html.h"

namespace {

[[noreturn]] void fail(std::string_view what, const std::string& html) {
  std::fprintf(stderr, "%.*s in:\n%s\n", static_cast<int>(what.size()), what.data(), html.c_str());
  std::abort();
}

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> candidates) {
  return std::ranges::find(candidates, text) != candidates.end();
}

// The tag name after a "<", up to a space, ">" or the end.
std::string_view tagAt(std::string_view html, std::size_t start) {
  std::size_t end = html.find_first_of(" >", start + 1);
  return html.substr(start + 1, (end == std::string_view::npos ? html.size() : end) - start - 1);
}

// What a browser takes for the scheme of an attribute's URL: references decoded (the
// renderer writes only &amp; and &quot; there), C0 controls and spaces trimmed, tabs and
// line feeds removed; empty when the URL has none.
std::string schemeOf(std::string_view attribute) {
  std::string url;
  for (std::size_t index = 0; index < attribute.size(); ++index) {
    if (attribute.substr(index).starts_with("&amp;")) {
      url += '&';
      index += 4;
    } else if (attribute.substr(index).starts_with("&quot;")) {
      url += '"';
      index += 5;
    } else if (attribute[index] != '\t' && attribute[index] != '\n' && attribute[index] != '\r') {
      url += attribute[index];
    }
  }
  std::size_t start = 0;
  while (start < url.size() && static_cast<unsigned char>(url[start]) <= ' ') ++start;
  std::string scheme;
  for (std::size_t index = start; index < url.size(); ++index) {
    char c = lowerCase(url[index]);
    if (c == ':') return scheme;
    bool letter = c >= 'a' && c <= 'z';
    bool schemeCharacter = letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!(index == start ? letter : schemeCharacter)) return {};
    scheme += c;
  }
  return {};
}

// Checks the URLs of one tag's attributes. Attributes are read in turn, so that an attribute
// name written inside another one's value (a title holding ' src="') is not taken for one.
void checkUrlsOfTag(const std::string& html, std::size_t nameEnd) {
  std::size_t at = nameEnd;
  while (at < html.size() && html[at] != '>') {
    if (html[at] == ' ' || html[at] == '/') {
      ++at;
      continue;
    }
    std::size_t attributeNameEnd = html.find_first_of("= >", at);
    if (attributeNameEnd == std::string::npos) return;
    std::string_view attributeName = std::string_view(html).substr(at, attributeNameEnd - at);
    at = attributeNameEnd;
    if (html.compare(at, 2, "=\"") != 0) {
      if (html[at] == '=') ++at;
      continue;
    }
    std::size_t valueStart = at + 2;
    std::size_t valueEnd = html.find('"', valueStart);
    if (valueEnd == std::string::npos) fail("an unclosed attribute", html);
    if (isOneOf(attributeName, {"href", "src"})) {
      std::string scheme = schemeOf(std::string_view(html).substr(valueStart, valueEnd - valueStart));
      if (!scheme.empty() && !isOneOf(scheme, {"http", "https", "mailto"})) fail("a URL with a disallowed scheme", html);
    }
    at = valueEnd + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string html = zarvane::markdown::markdownToHtml(std::string(reinterpret_cast<const char*>(data), size));
  if (html.find_first_of("{}") != std::string::npos) fail("a brace", html);
  for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    std::string_view tag = tagAt(html, at);
    if (tag.starts_with('/')) tag.remove_prefix(1);
    if (!isOneOf(tag, {"p", "em", "strong", "code", "pre", "a", "img", "br", "hr", "h1", "h2", "h3", "h4", "h5",
                       "h6", "ul", "ol", "li", "blockquote", "table", "thead", "tbody", "tr", "th", "td"})) {
      fail("a tag the renderer does not write", html);
    }
    if (isOneOf(tag, {"a", "img"}) && html[at + 1] != '/') checkUrlsOfTag(html, at + 1 + tag.size());
  }
  return 0;
}
