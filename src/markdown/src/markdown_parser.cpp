/*
 * Connects md4c's C callbacks to the virtual operations of MarkdownParser. parse passes the object
 * itself as user data, each callback casts it back, picks an operation by md4c's type code and
 * returns 0 to continue. Link and image attributes are decoded on the way, while body text is
 * forwarded with its kind so that the handler decides how to treat it. The callbacks run inside
 * md_parse, so all operations have been called by the time parse returns.
 */
#include "markdown/src/markdown_parser.h"

#include <string>

#include <md4c.h>

#include "markdown/src/character_reference.h"

namespace zarvane::markdown {

// The type codes are cast straight to these enums. Both number their members consecutively from 0,
// so checking the first, the last and, for text, one in between catches a member added or removed
// on the way.
static_assert(static_cast<int>(SpanType::Emphasis) == MD_SPAN_EM && static_cast<int>(SpanType::Underline) == MD_SPAN_U);
static_assert(static_cast<int>(TextType::Normal) == MD_TEXT_NORMAL &&
              static_cast<int>(TextType::Entity) == MD_TEXT_ENTITY &&
              static_cast<int>(TextType::LatexMath) == MD_TEXT_LATEXMATH);

namespace {

// The cast must name the type that parse passed, MarkdownParser*; a pointer to a derived class
// handed over as void* would not be adjusted.
MarkdownParser& handlerOf(void* userData) { return *static_cast<MarkdownParser*>(userData); }

// A view into md4c's memory, valid only during the callback. References such as "&amp;" stay
// undecoded.
std::string_view rawText(const MD_ATTRIBUTE& attribute) { return {attribute.text, attribute.size}; }

// md4c has already removed backslash escapes and hands character references apart; they
// are decoded here so that no spelling of a URL's scheme hides from the renderer.
std::string decoded(const MD_ATTRIBUTE& attribute) {
  std::string text;
  text.reserve(attribute.size);
  // The offsets have one entry more than the types, and the last equals the size, which ends the
  // loop. For "a&amp;b" they are 0, 1, 6 and 7, giving the parts "a", "&amp;" and "b" and the
  // result "a&b". An empty attribute starts at 0 with size 0, so no part is read.
  for (std::size_t index = 0; attribute.substr_offsets[index] < attribute.size; ++index) {
    std::string_view part(attribute.text + attribute.substr_offsets[index],
                          attribute.substr_offsets[index + 1] - attribute.substr_offsets[index]);
    switch (attribute.substr_types[index]) {
      case MD_TEXT_ENTITY:
        appendDecodedReference(text, part);
        break;
      case MD_TEXT_NULLCHAR:
        appendCodePoint(text, 0);
        break;
      default:
        text += part;
    }
  }
  return text;
}

int handleEnterBlock(MD_BLOCKTYPE type, void* detail, void* userData) {
  MarkdownParser& handler = handlerOf(userData);
  switch (type) {
    case MD_BLOCK_DOC: handler.handleStartDocument(); break;
    case MD_BLOCK_QUOTE: handler.handleStartBlockQuote(); break;
    case MD_BLOCK_UL: handler.handleStartUList(); break;
    case MD_BLOCK_OL: handler.handleStartOList(); break;
    case MD_BLOCK_LI: handler.handleStartListItem(); break;
    case MD_BLOCK_HR: handler.handleStartHLine(); break;
    // What detail points to depends on the block type, so it may be cast only inside the matching
    // case.
    case MD_BLOCK_H: handler.handleStartHeading(static_cast<MD_BLOCK_H_DETAIL*>(detail)->level); break;
    case MD_BLOCK_CODE: {
      auto* code = static_cast<MD_BLOCK_CODE_DETAIL*>(detail);
      handler.handleStartCode(rawText(code->lang), rawText(code->info));
      break;
    }
    case MD_BLOCK_HTML: handler.handleStartHtml(); break;
    case MD_BLOCK_P: handler.handleStartParagraph(); break;
    case MD_BLOCK_TABLE: handler.handleStartTable(); break;
    case MD_BLOCK_THEAD: handler.handleStartTHead(); break;
    case MD_BLOCK_TBODY: handler.handleStartTBody(); break;
    case MD_BLOCK_TR: handler.handleStartTableRow(); break;
    case MD_BLOCK_TH: handler.handleStartTableHCell(); break;
    case MD_BLOCK_TD: handler.handleStartTableCell(); break;
    // The generic operation takes block types that have no case above.
    default: handler.handleEnterBlock();
  }
  // Any other value would make md4c stop parsing.
  return 0;
}

int handleLeaveBlock(MD_BLOCKTYPE type, void* detail, void* userData) {
  MarkdownParser& handler = handlerOf(userData);
  switch (type) {
    case MD_BLOCK_DOC: handler.handleEndDocument(); break;
    case MD_BLOCK_QUOTE: handler.handleEndBlockQuote(); break;
    case MD_BLOCK_UL: handler.handleEndUList(); break;
    case MD_BLOCK_OL: handler.handleEndOList(); break;
    case MD_BLOCK_LI: handler.handleEndListItem(); break;
    case MD_BLOCK_HR: handler.handleEndHLine(); break;
    // md4c passes the level again on leaving, so the closing tag matches without the handler
    // remembering it.
    case MD_BLOCK_H: handler.handleEndHeading(static_cast<MD_BLOCK_H_DETAIL*>(detail)->level); break;
    case MD_BLOCK_CODE: handler.handleEndCode(); break;
    case MD_BLOCK_HTML: handler.handleEndHtml(); break;
    case MD_BLOCK_P: handler.handleEndParagraph(); break;
    case MD_BLOCK_TABLE: handler.handleEndTable(); break;
    case MD_BLOCK_THEAD: handler.handleEndTHead(); break;
    case MD_BLOCK_TBODY: handler.handleEndTBody(); break;
    case MD_BLOCK_TR: handler.handleEndTableRow(); break;
    case MD_BLOCK_TH: handler.handleEndTableHCell(); break;
    case MD_BLOCK_TD: handler.handleEndTableCell(); break;
    default: handler.handleLeaveBlock();
  }
  return 0;
}

int handleEnterSpan(MD_SPANTYPE type, void* detail, void* userData) {
  MarkdownParser& handler = handlerOf(userData);
  switch (type) {
    case MD_SPAN_EM: handler.handleStartEmphasisSpan(); break;
    case MD_SPAN_STRONG: handler.handleStartStrongSpan(); break;
    case MD_SPAN_A: {
      auto* link = static_cast<MD_SPAN_A_DETAIL*>(detail);
      // The decoded strings are temporaries that live until this call returns; a handler that
      // wants to keep them must copy.
      handler.handleStartAnchorSpan(decoded(link->href), decoded(link->title));
      break;
    }
    case MD_SPAN_IMG: {
      auto* image = static_cast<MD_SPAN_IMG_DETAIL*>(detail);
      handler.handleStartImageSpan(decoded(image->src), decoded(image->title));
      break;
    }
    case MD_SPAN_CODE: handler.handleStartCodeSpan(); break;
    case MD_SPAN_DEL: handler.handleStartStrikeThroughSpan(); break;
    // md4c has two span types for math; they become one operation with a flag.
    case MD_SPAN_LATEXMATH: handler.handleStartLatexMathSpan(false); break;
    case MD_SPAN_LATEXMATH_DISPLAY: handler.handleStartLatexMathSpan(true); break;
    case MD_SPAN_WIKILINK: handler.handleStartWikiLinkSpan(); break;
    case MD_SPAN_U: handler.handleStartUnderlineSpan(); break;
    default: handler.handleEnterSpan(static_cast<SpanType>(type));
  }
  return 0;
}

// Needs no detail: the attributes were delivered on entering, and decoding them again would be
// wasted work.
int handleLeaveSpan(MD_SPANTYPE type, void* /*detail*/, void* userData) {
  MarkdownParser& handler = handlerOf(userData);
  switch (type) {
    case MD_SPAN_EM: handler.handleEndEmphasisSpan(); break;
    case MD_SPAN_STRONG: handler.handleEndStrongSpan(); break;
    case MD_SPAN_A: handler.handleEndAnchorSpan(); break;
    case MD_SPAN_IMG: handler.handleEndImageSpan(); break;
    case MD_SPAN_CODE: handler.handleEndCodeSpan(); break;
    case MD_SPAN_DEL: handler.handleEndStrikeThroughSpan(); break;
    // Both math types end in the same operation, which is not told which one it closes.
    case MD_SPAN_LATEXMATH:
    case MD_SPAN_LATEXMATH_DISPLAY: handler.handleEndLatexMathSpan(); break;
    case MD_SPAN_WIKILINK: handler.handleEndWikiLinkSpan(); break;
    case MD_SPAN_U: handler.handleEndUnderlineSpan(); break;
    default: handler.handleLeaveSpan(static_cast<SpanType>(type));
  }
  return 0;
}

// The text is not NUL-terminated, hence the explicit size. One paragraph can arrive in several
// calls, since references, line breaks and NUL characters are reported apart from ordinary text.
int handleText(MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* userData) {
  handlerOf(userData).handleText({text, size}, static_cast<TextType>(type));
  return 0;
}

void handleDebugLog(const char* /*message*/, void* /*userData*/) {}

}  // namespace

// The callbacks are qualified because inside the class their plain names would find the member
// functions instead. Strikethrough, math, wiki links and underline have md4c flags of their own
// that are not set, so "~~x~~" stays ordinary text.
MarkdownParser::MarkdownParser()
    : parser_(new MD_PARSER{0, MD_FLAG_TABLES | MD_FLAG_NOHTML, markdown::handleEnterBlock, markdown::handleLeaveBlock,
                            markdown::handleEnterSpan, markdown::handleLeaveSpan, markdown::handleText,
                            markdown::handleDebugLog, nullptr}) {}

// Defined here because the header only declares MD_PARSER, and unique_ptr needs the complete type
// to delete it.
MarkdownParser::~MarkdownParser() = default;

void MarkdownParser::parse(std::string_view text) {
  // md4c's result is not looked at: what was written before a failure is kept.
  md_parse(text.data(), static_cast<MD_SIZE>(text.size()), parser_.get(), this);
}

}  // namespace zarvane::markdown
