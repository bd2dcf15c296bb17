/*
 * Maps each parse event to a fixed piece of markup or to an escaping routine, all of them
 * appending to the same string. The base class drives it: parse calls these overrides in document
 * order, start before content before end, so nesting in the output follows from the order of calls
 * alone. No override looks back at what was written or tracks open elements. After parse returns,
 * takeHtml hands over the result.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "markdown/src/markdown_parser.h"

namespace zarvane::markdown {

// Writes HTML for an Astro page. Descriptions are untrusted: every text is escaped, braces
// included (Astro evaluates them when the site is built), and a link or image keeps its
// URL only for http, https, mailto and relative references.
class Handler : public MarkdownParser {
 public:
  Handler();

  // Moves the string out, so call it once, after parse. The string left behind has no specified
  // content, and a second parse before this call would append to the first result.
  std::string takeHtml() { return std::move(html_); }

  void handleStartDocument() override {}
  void handleEndDocument() override {}
  void handleStartBlockQuote() override { html_ += "<blockquote>\n"; }
  void handleEndBlockQuote() override { html_ += "</blockquote>\n"; }
  void handleStartUList() override { html_ += "<ul>\n"; }
  void handleEndUList() override { html_ += "</ul>\n"; }
  // The event carries no start number, so a list written as "3. three" gets the same plain tag as
  // one starting at 1.
  void handleStartOList() override { html_ += "<ol>\n"; }
  void handleEndOList() override { html_ += "</ol>\n"; }
  void handleStartListItem() override { html_ += "<li>\n"; }
  void handleEndListItem() override { html_ += "</li>\n"; }
  // A rule has no content and no closing tag, so the start event writes all of it and the end
  // event nothing.
  void handleStartHLine() override { html_ += "<hr>\n"; }
  void handleEndHLine() override {}
  // The level must be 1 to 6, as md4c reports it; the index is not checked, so 0 or 7 would read
  // outside the array.
  void handleStartHeading(unsigned level) override { html_ += headingsStart_[level - 1]; }
  void handleEndHeading(unsigned level) override { html_ += headingsEnd_[level - 1]; }
  // The language and info string come from the document and are ignored, so nothing written after
  // the opening fence reaches the page.
  void handleStartCode(std::string_view /*language*/, std::string_view /*info*/) override {
    html_ += "<pre><code>\n";
  }
  void handleEndCode() override { html_ += "</code></pre>\n"; }
  // HTML blocks get no wrapper of their own; any raw HTML text would still pass through handleText
  // and be escaped there.
  void handleStartHtml() override {}
  void handleEndHtml() override {}
  // No line break follows the opening tag, unlike the list and table tags, so the paragraph's text
  // begins directly after it.
  void handleStartParagraph() override { html_ += "<p>"; }
  void handleEndParagraph() override { html_ += "</p>\n"; }
  void handleStartTable() override { html_ += "<table>\n"; }
  void handleEndTable() override { html_ += "</table>\n"; }
  void handleStartTHead() override { html_ += "<thead>\n"; }
  void handleEndTHead() override { html_ += "</thead>\n"; }
  void handleStartTBody() override { html_ += "<tbody>\n"; }
  void handleEndTBody() override { html_ += "</tbody>\n"; }
  void handleStartTableRow() override { html_ += "<tr>\n"; }
  void handleEndTableRow() override { html_ += "</tr>\n"; }
  void handleStartTableHCell() override { html_ += "<th>\n"; }
  void handleEndTableHCell() override { html_ += "</th>\n"; }
  void handleStartTableCell() override { html_ += "<td>\n"; }
  void handleEndTableCell() override { html_ += "</td>\n"; }
  void handleStartEmphasisSpan() override { html_ += "<em>"; }
  void handleEndEmphasisSpan() override { html_ += "</em>"; }
  void handleStartStrongSpan() override { html_ += "<strong>"; }
  void handleEndStrongSpan() override { html_ += "</strong>"; }
  void handleStartAnchorSpan(std::string_view destination, std::string_view title) override;
  void handleEndAnchorSpan() override { html_ += "</a>"; }
  void handleStartImageSpan(std::string_view source, std::string_view title) override;
  // The alternative text follows the tag as visible text; nothing closes it.
  void handleEndImageSpan() override {}
  void handleStartCodeSpan() override { html_ += "<code>"; }
  void handleEndCodeSpan() override { html_ += "</code>"; }
  void handleStartStrikeThroughSpan() override { html_ += "<del>"; }
  void handleEndStrikeThroughSpan() override { html_ += "</del>"; }
  // Only the display form gets the type attribute; both forms share one closing tag, so the end
  // event needs no flag.
  void handleStartLatexMathSpan(bool display) override {
    html_ += display ? "<x-equation type=\"display\">" : "<x-equation>";
  }
  void handleEndLatexMathSpan() override { html_ += "</x-equation>"; }
  void handleStartWikiLinkSpan() override { html_ += "<x-wikilink>"; }
  void handleEndWikiLinkSpan() override { html_ += "</x-wikilink>"; }
  void handleStartUnderlineSpan() override { html_ += "<u>"; }
  void handleEndUnderlineSpan() override { html_ += "</u>"; }
  void handleText(std::string_view text, TextType type) override;

  // These append to html_ and return nothing, so they must be called at the point where their text
  // belongs.
  void renderUrlEscaped(std::string_view text);
  void renderHtmlEscaped(std::string_view text);
  // A character reference ("&" to ";"), decoded and escaped again.
  void renderEntity(std::string_view entity);

  // Entry i belongs to level i + 1. The end tags include the line break, the start tags do not.
  static const std::array<std::string_view, 6> headingsStart_;
  static const std::array<std::string_view, 6> headingsEnd_;
  // Per byte: bit 1 when HTML text must escape it, bit 2 when a URL must.
  static const std::array<std::uint8_t, 256> escapeMap_;

 private:
  // escapeBit and renderByte must belong together: the bit selects the bytes, and the routine must
  // have a replacement for each of them.
  void renderEscaped(std::string_view text, std::uint8_t escapeBit, void (Handler::*renderByte)(char));
  void renderHtmlEscapedByte(char byte);
  void renderUrlEscapedByte(char byte);
  void renderUrlTag(std::string_view tagStart, std::string_view urlAttribute, std::string_view url,
                    std::string_view title);

  // Holds the output so far; the event methods only add to its end.
  std::string html_;
};

}  // namespace zarvane::markdown
