#pragma once

#include <memory>
#include <string_view>

struct MD_PARSER;

namespace zarvane::markdown {

// md4c's span kinds, with md4c's values.
enum class SpanType {
  Emphasis,
  Strong,
  Anchor,
  Image,
  Code,
  StrikeThrough,
  LatexMath,
  LatexMathDisplay,
  WikiLink,
  Underline,
};

// md4c's kinds of text, with md4c's values.
enum class TextType {
  Normal,
  NullCharacter,
  HardBreak,
  SoftBreak,
  Entity,
  Code,
  Html,
  LatexMath,
};

// Base of every Markdown event handler: parses a text with md4c (tables on, raw HTML off,
// as descriptions are untrusted) and turns md4c's callbacks into one virtual operation per
// kind of block, span and text. Every operation here does nothing.
class MarkdownParser {
 public:
  MarkdownParser();
  virtual ~MarkdownParser();
  MarkdownParser(const MarkdownParser&) = delete;
  MarkdownParser& operator=(const MarkdownParser&) = delete;

  void parse(std::string_view text);

  virtual void handleStartDocument() {}
  virtual void handleEndDocument() {}
  virtual void handleStartBlockQuote() {}
  virtual void handleEndBlockQuote() {}
  virtual void handleStartUList() {}
  virtual void handleEndUList() {}
  virtual void handleStartOList() {}
  virtual void handleEndOList() {}
  virtual void handleStartListItem() {}
  virtual void handleEndListItem() {}
  virtual void handleStartHLine() {}
  virtual void handleEndHLine() {}
  virtual void handleStartHeading(unsigned /*level*/) {}
  virtual void handleEndHeading(unsigned /*level*/) {}
  virtual void handleStartCode(std::string_view /*language*/, std::string_view /*info*/) {}
  virtual void handleEndCode() {}
  virtual void handleStartHtml() {}
  virtual void handleEndHtml() {}
  virtual void handleStartParagraph() {}
  virtual void handleEndParagraph() {}
  virtual void handleStartTable() {}
  virtual void handleEndTable() {}
  virtual void handleStartTHead() {}
  virtual void handleEndTHead() {}
  virtual void handleStartTBody() {}
  virtual void handleEndTBody() {}
  virtual void handleStartTableRow() {}
  virtual void handleEndTableRow() {}
  virtual void handleStartTableHCell() {}
  virtual void handleEndTableHCell() {}
  virtual void handleStartTableCell() {}
  virtual void handleEndTableCell() {}
  virtual void handleStartEmphasisSpan() {}
  virtual void handleEndEmphasisSpan() {}
  virtual void handleStartStrongSpan() {}
  virtual void handleEndStrongSpan() {}
  // Destinations, sources and titles come with their character references decoded.
  virtual void handleStartAnchorSpan(std::string_view /*destination*/, std::string_view /*title*/) {}
  virtual void handleEndAnchorSpan() {}
  virtual void handleStartImageSpan(std::string_view /*source*/, std::string_view /*title*/) {}
  virtual void handleEndImageSpan() {}
  virtual void handleStartCodeSpan() {}
  virtual void handleEndCodeSpan() {}
  virtual void handleStartStrikeThroughSpan() {}
  virtual void handleEndStrikeThroughSpan() {}
  virtual void handleStartLatexMathSpan(bool /*display*/) {}
  virtual void handleEndLatexMathSpan() {}
  virtual void handleStartWikiLinkSpan() {}
  virtual void handleEndWikiLinkSpan() {}
  virtual void handleStartUnderlineSpan() {}
  virtual void handleEndUnderlineSpan() {}
  virtual void handleText(std::string_view /*text*/, TextType /*type*/) {}
  virtual void handleEnterBlock() {}
  virtual void handleLeaveBlock() {}
  virtual void handleEnterSpan(SpanType /*type*/) {}
  virtual void handleLeaveSpan(SpanType /*type*/) {}

 private:
  std::unique_ptr<MD_PARSER> parser_;
};

}  // namespace zarvane::markdown
