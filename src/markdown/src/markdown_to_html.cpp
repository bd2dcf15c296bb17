/*
 * Converts each text with a fresh Handler, so no output carries over between calls.
 */
#include "markdown/src/markdown_to_html.h"

#include "markdown/src/handler.h"

namespace zarvane::markdown {

std::string markdownToHtml(const std::string& markdown) {
  Handler handler;
  handler.parse(markdown);
  return handler.takeHtml();
}

}  // namespace zarvane::markdown
