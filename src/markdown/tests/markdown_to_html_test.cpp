/*
 * Checks the whole path from Markdown text to HTML by comparing exact output strings, line breaks
 * included. Each test is a table of input and expected output run through one shared helper. The
 * tables cover ordinary blocks and spans, links and images, character references, and input that
 * tries to bring in markup, script or Astro expressions. A change to any tag, line break or escape
 * in the handler therefore shows up here.
 */
#include "markdown/src/markdown_to_html.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace zarvane::markdown {
namespace {

// Views rather than C strings, so that an input can contain a NUL when its length is given.
struct Case {
  std::string_view markdown;
  std::string_view html;
};

void expectConversions(std::initializer_list<Case> cases) {
  for (auto [markdown, html] : cases) {
    // Names the input in a failure message; EXPECT_EQ does not stop the loop, so the remaining
    // rows still run.
    SCOPED_TRACE(markdown);
    EXPECT_EQ(markdownToHtml(std::string(markdown)), html);
  }
}

// Empty input gives empty output because the document events write nothing. The fenced block shows
// that its language word is dropped while quotes and braces in the code are escaped. The last row
// needs its length of 3, as the literal contains a NUL.
TEST(MarkdownToHtml, WritesBlocksAndSpans) {
  expectConversions({
      {"", ""},
      {"Hello *world*", "<p>Hello <em>world</em></p>\n"},
      {"**bold** and `a<b`", "<p><strong>bold</strong> and <code>a&lt;b</code></p>\n"},
      {"# One\n###### Six", "<h1>One</h1>\n<h6>Six</h6>\n"},
      {"> quoted", "<blockquote>\n<p>quoted</p>\n</blockquote>\n"},
      {"- a\n- b", "<ul>\n<li>\na</li>\n<li>\nb</li>\n</ul>\n"},
      {"3. three", "<ol>\n<li>\nthree</li>\n</ol>\n"},
      {"a\n\n---\n", "<p>a</p>\n<hr>\n"},
      {"```json\n{\"a\": 1}\n```", "<pre><code>\n&lcub;&quot;a&quot;: 1&rcub;\n</code></pre>\n"},
      {"| a | b |\n|:--|--:|\n| 1 | 2 |",
       "<table>\n<thead>\n<tr>\n<th>\na</th>\n<th>\nb</th>\n</tr>\n</thead>\n"
       "<tbody>\n<tr>\n<td>\n1</td>\n<td>\n2</td>\n</tr>\n</tbody>\n</table>\n"},
      {"hard  \nbreak\nsoft", "<p>hard<br>\nbreak\nsoft</p>\n"},
      {"~~not struck~~", "<p>~~not struck~~</p>\n"},
      {std::string_view("a\0b", 3), "<p>a&#x0000;b</p>\n"},
  });
}

// Existing percent escapes stay exactly as written ("%41%2f"), while a space, a quote and the two
// bytes of "é" are encoded. A scheme is matched without regard to case but written as given, as
// "MAILTO:" shows. The colons in "?a:b" and "//host/x:y" follow another delimiter and so name no
// scheme.
TEST(MarkdownToHtml, WritesLinksAndImages) {
  expectConversions({
      {"[docs](https://example.com/a?b=1&c=2 \"The \\\"docs\\\"\")",
       "<p><a href=\"https://example.com/a?b=1&amp;c=2\" title=\"The &quot;docs&quot;\">docs</a></p>\n"},
      {"[x](<a b\"c>)", "<p><a href=\"a%20b%22c\">x</a></p>\n"},
      {"[x](%41%2f)", "<p><a href=\"%41%2f\">x</a></p>\n"},
      {"[x](caf\xC3\xA9)", "<p><a href=\"caf%C3%A9\">x</a></p>\n"},
      {"![a cat](cat.png)", "<p><img src=\"cat.png\">a cat</p>\n"},
      {"<me@example.com>", "<p><a href=\"mailto:me@example.com\">me@example.com</a></p>\n"},
      {"<https://example.com>", "<p><a href=\"https://example.com\">https://example.com</a></p>\n"},
      {"[mail](MAILTO:me@example.com)", "<p><a href=\"MAILTO:me@example.com\">mail</a></p>\n"},
      {"[rel](../pets/index.html#top) [q](?a:b) [p](//host/x:y)",
       "<p><a href=\"../pets/index.html#top\">rel</a> <a href=\"?a:b\">q</a> <a href=\"//host/x:y\">p</a></p>\n"},
      // References are decoded once: the title is not escaped twice.
      {"[x](a&amp;b \"&lt;&#123;\")", "<p><a href=\"a&amp;b\" title=\"&lt;&lcub;\">x</a></p>\n"},
  });
}

// An unknown name stays as text with its "&" escaped. "&NotEqualTilde;" stands for two code
// points, and both must appear. 1114112 is 0x110000, one past the last code point, so it becomes
// U+FFFD, while 0x10FFFF itself is kept.
TEST(MarkdownToHtml, DecodesCharacterReferences) {
  expectConversions({
      {"&euro; &nosuchname; &#65;&#x41;&#X61;", "<p>\xE2\x82\xAC &amp;nosuchname; AAa</p>\n"},
      {"&NotEqualTilde;", "<p>\xE2\x89\x82\xCC\xB8</p>\n"},
      // A reference decodes to text, which is escaped like any other.
      {"&lt;b&gt; &#60; &lbrace;&#125; &quot;", "<p>&lt;b&gt; &lt; &lcub;&rcub; &quot;</p>\n"},
      // Code points that are no character: zero, surrogates, beyond Unicode's last.
      {"&#0;&#xD800;&#xdfff;&#1114112;&#x10FFFF;&#9999999;",
       "<p>\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xF4\x8F\xBF\xBF\xEF\xBF\xBD</p>\n"},
  });
}

// Descriptions come from documents we do not control, and the page is an Astro file:
// nothing in them may add markup, run script or open an Astro expression.
TEST(MarkdownToHtml, KeepsHostileTextInert) {
  // A refused link keeps its text and title and loses only the URL. "java&#115;cript" is decoded
  // to "javascript" before the scheme is checked, and the same decoding lets "https&#58;//" pass.
  // A tab, a control character or a backslash inside the scheme makes it match no allowed name.
  // Braces have a form for each place: "%7B" in a URL, "&lcub;" in text and titles.
  expectConversions({
      {"{props.secret} }", "<p>&lcub;props.secret&rcub; &rcub;</p>\n"},
      {"<script>alert(1)</script>", "<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>\n"},
      {"<div>\n{x}\n</div>", "<p>&lt;div&gt;\n&lcub;x&rcub;\n&lt;/div&gt;</p>\n"},
      {"a <img src=x onerror=alert(1)> b", "<p>a &lt;img src=x onerror=alert(1)&gt; b</p>\n"},
      {"<!-- c -->", "<p>&lt;!-- c --&gt;</p>\n"},
      {"[x](a{b}c \"{t}\")", "<p><a href=\"a%7Bb%7Dc\" title=\"&lcub;t&rcub;\">x</a></p>\n"},
      {"```{x}\n```", "<pre><code>\n</code></pre>\n"},
      {"[x](javascript:alert(1))", "<p><a>x</a></p>\n"},
      {"[x](JaVaScRiPt:alert(1) \"t\")", "<p><a title=\"t\">x</a></p>\n"},
      {"[x](java&#115;cript:alert(1))", "<p><a>x</a></p>\n"},
      {"[x](&#106;avascript&colon;alert(1))", "<p><a>x</a></p>\n"},
      {"[x](<java\tscript:alert(1)>)", "<p><a>x</a></p>\n"},
      {"[x](<\x01javascript:alert(1)>)", "<p><a>x</a></p>\n"},
      {"[x](java\\script:alert(1))", "<p><a>x</a></p>\n"},
      {"<javascript:alert(1)>", "<p><a>javascript:alert(1)</a></p>\n"},
      {"[x](vbscript:msgbox)", "<p><a>x</a></p>\n"},
      {"[x](HTTPS://example.com)", "<p><a href=\"HTTPS://example.com\">x</a></p>\n"},
      {"![x](data:text/html;base64,PHNjcmlwdD4=)", "<p><img>x</p>\n"},
      {"[x]: DATA:text/html,hi\n\n[x]", "<p><a>x</a></p>\n"},
      {"[x](https&#58;//example.com)", "<p><a href=\"https://example.com\">x</a></p>\n"},
  });
}

}  // namespace
}  // namespace zarvane::markdown
