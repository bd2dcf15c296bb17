/*
 * Runs the text helpers through tables of inputs and expected results: UTF-8 decoding, ASCII
 * string edits, URL escapes, quoting for several syntaxes and the file format words. The tests
 * share no state, and within a table SCOPED_TRACE names the input that failed. Bytes outside ASCII
 * are mostly written as hex escapes, so that malformed sequences can stand beside valid ones.
 */
#include "foundation/src/file_format.h"
#include "foundation/src/literals.h"
#include "foundation/src/strings.h"
#include "foundation/src/url_encoding.h"
#include "foundation/src/utf8.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace zarvane {
namespace {

using namespace std::string_literals;

TEST(Utf8, ValidatesAndCountsCodePoints) {
  struct Case { std::string text; bool valid; };
  // The refused sequences each break another rule: C0 80 is an overlong form of U+0000, ED A0 80
  // the surrogate U+D800, F4 90 80 80 would be U+110000, past the last code point, E2 82 lacks its
  // third byte, and 80 is a continuation byte with no lead.
  for (const auto& [text, valid] : std::initializer_list<Case>{
           {"", true}, {"h\xC3\xA9", true}, {"\xF0\x9F\x98\x80", true}, {"\xC0\x80", false},
           {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\xE2\x82", false}, {"\x80", false},
           // Faults and characters behind whole words of ASCII, and one across a word's end.
           {"abcdefghabcdefgh", true}, {"abcdefg\xC3\xA9xyz", true}, {"abcdefgh\x80", false},
           {"abcdefghijklmno\xE2\x82", false}, {"abcdefghabcdefgh\xC0\x80", false}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(isValidUtf8(text.data(), text.size()), valid);
  }
  EXPECT_EQ(utf8Length(""), 0);
  // Seven bytes make three code points: one byte for h, two for U+00E9 and four for U+1F600.
  EXPECT_EQ(utf8Length("h\xC3\xA9\xF0\x9F\x98\x80"), 3);
}

TEST(Utf8, LengthOfMalformedTextRaisesTheKindOfFault) {
  struct Case { std::string text, message; };
  // The message depends on the fault: a surrogate is well-formed in its bits but no code point,
  // while a sequence cut off by the end lacks space. Overlong forms and impossible bytes share the
  // general message.
  for (const auto& [text, message] : std::initializer_list<Case>{
           {"\xC0\x80", "Invalid UTF-8"}, {"a\xFF", "Invalid UTF-8"}, {"\xED\xA0\x80", "Invalid code point"},
           {"ab\xE2\x82", "Not enough space"}}) {
    SCOPED_TRACE(text);
    try {
      utf8Length(text);
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

TEST(Utf8, DecodesOneCodePointAndStepsOverMalformedBytes) {
  struct Case {
    std::string text;
    char32_t value;
    std::size_t length;
  };
  const Case cases[] = {
      {"a", U'a', 1},
      {"\xC3\xA9x", 0xE9, 2},
      {"\xE2\x80\x99", 0x2019, 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"\x80", 0xFFFD, 1},          // a continuation byte cannot start a sequence
      {"\xE2\x80", 0xFFFD, 1},      // cut off by the end
      {"\xC3x", 0xFFFD, 1},         // a lead byte without its continuation
      {"\xC0\x80", 0xFFFD, 1},      // overlong
      {"\xED\xA0\x80", 0xFFFD, 1},  // a surrogate
  };
  for (const auto& [text, value, length] : cases) {
    // A malformed start yields U+FFFD and a length of 1, however many bytes seemed to belong to
    // it. A caller stepping by the length therefore moves on and loses no good character: after C3
    // in "\xC3x" the next step reads the x.
    const DecodedCodePoint decoded = decodeCodePointAt(text, 0);
    EXPECT_EQ(decoded.value, value) << text;
    EXPECT_EQ(decoded.length, length) << text;
  }
}

TEST(Strings, CaseMappingAndComparisonTouchOnlyAscii) {
  EXPECT_EQ(asciiToUpper("a\xC3\xA9z1"), "A\xC3\xA9Z1");
  EXPECT_EQ(asciiToLower("AbC\xC3\x89"), "abc\xC3\x89");
  EXPECT_LT(asciiCompareNoCase("ABC", "abd"), 0);
  EXPECT_EQ(asciiCompareNoCase("abc", "ABC"), 0);
  // When one text is the start of the other, the shorter sorts first, and the result is exactly -1
  // or 1. For differing letters only the sign is checked.
  EXPECT_EQ(asciiCompareNoCase("ab", "abc"), -1);
  EXPECT_EQ(asciiCompareNoCase("abc", "ab"), 1);
  EXPECT_GT(asciiCompareNoCase("\xC3", "a"), 0);  // bytes compare unsigned
  EXPECT_TRUE(startsWith("abc", ""));
  EXPECT_FALSE(startsWith("ab", "abc"));
  EXPECT_TRUE(endsWith("file.yaml", ".yaml"));
  EXPECT_FALSE(endsWith("ml", "yaml"));
}

TEST(Strings, ReplaceNeverSearchesInsertedText) {
  struct Case { std::string text, from, to, result; };
  // The cases are copied, not bound by reference, because replace edits its text in place. In "aa"
  // each a becomes "ab" once; searching the inserted text again would find an a without end.
  // "aaaa" holds two separate matches of "aa" and so becomes "aa", not "a". An empty search text
  // changes nothing.
  for (auto [text, from, to, result] : std::initializer_list<Case>{
           {"aa", "a", "ab", "abab"}, {"abc", "", "x", "abc"}, {"aaaa", "aa", "a", "aa"}, {"xyz", "q", "r", "xyz"},
           {"a.b.c", ".", "", "abc"}}) {
    SCOPED_TRACE(text + " " + from);
    replace(text, from, to);
    EXPECT_EQ(text, result);
  }
  std::string braces = "{id}/{name}";
  // The second argument is a set of characters, not a text to find: "{" and "}" are each removed
  // wherever they stand.
  replaceAnyOf(braces, "{}", "");
  EXPECT_EQ(braces, "id/name");
  std::string spaced = "a b";
  // The replacement holds the character searched for, so the scan has to go on behind what it
  // inserted.
  replaceAnyOf(spaced, " ", "  ");
  EXPECT_EQ(spaced, "a  b");
}

TEST(Strings, TrimAndReindent) {
  EXPECT_EQ(trim(" \t\n a b \r\v\f"), "a b");
  EXPECT_EQ(trimLeft("  a "), "a ");
  EXPECT_EQ(trimRight("  a "), "  a");
  EXPECT_EQ(trim("   "), "");
  struct Case { std::string text, result; };
  // Blank lines around the text go, and indentation shared by the lines goes with them while
  // deeper lines keep their lead: with a at four spaces and b at six, b keeps two. A text that
  // starts with a letter, as in the last case, comes back with its inner blank line and
  // indentation untouched.
  for (const auto& [text, result] : std::initializer_list<Case>{
           {"", ""}, {"   ", ""}, {"x", "x"}, {"\n    a\n      b\n    ", "a\n  b"}, {"\n\n  a\n    b", "a\nb"},
           {"  a\n b\n   c\n", "a\n b\n   c"}, {"a\n  \n  b", "a\n  \n  b"}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(trimLines(text), result);
  }
  // The empty line in the middle is indented too, while the line break at the end is dropped.
  // Leading line breaks go as well, even with an indent of 0.
  EXPECT_EQ(indentLines("a\n\nb\n", 2), "  a\n  \n  b");
  EXPECT_EQ(indentLines("\n\na\nb", 0), "a\nb");
}

TEST(Strings, ClassifiesBlankTextsAndIdentifiers) {
  EXPECT_TRUE(isBlank(""));
  EXPECT_TRUE(isBlank(" \t\n"));
  EXPECT_FALSE(isBlank(" x"));
  for (const char* identifier : {"a", "_", "_a1", "Pet_2"}) EXPECT_TRUE(isIdentifier(identifier)) << identifier;
  // The last one is the letter U+00E9: only ASCII letters count.
  for (const char* other : {"", "1a", "a-b", "a b", "\xC3\xA9"}) EXPECT_FALSE(isIdentifier(other)) << other;
}

// When reserved characters are kept, a percent sign stays only if two hex digits follow. "%2F"
// passes unchanged, "%zz" becomes "%25zz", and the percent sign before 4 and a quote becomes
// "%254%22", as the quote is no hex digit.
TEST(UrlEncoding, EncodesAllButUnreservedAndDecodesOnlyWellFormedEscapes) {
  EXPECT_EQ(urlEncode("a b/\xC3\xBC-._~Z9"), "a%20b%2F%C3%BC-._~Z9");
  // A URL stays the same URL: reserved characters and escapes kept, the rest encoded.
  EXPECT_EQ(urlEncodeKeepingReserved("http://h:1/a b?q=[x]&r=$'#f%2F%zz%4\"<>\\^`{|}\xC3\xBC\n"),
            "http://h:1/a%20b?q=[x]&r=$'#f%2F%25zz%254%22%3C%3E%5C%5E%60%7B%7C%7D%C3%BC%0A");
  struct Case { std::string text, decoded; };
  // Hex digits count in either case, and a plus stays a plus rather than becoming a space. The s
  // suffix on the "%00x" result keeps its length of 2; as a plain C string it would end at the
  // zero byte.
  for (const auto& [text, decoded] : std::initializer_list<Case>{
           {"%41%4a%4A%2", "AJJ%2"}, {"a+b", "a+b"}, {"%", "%"}, {"%zz%4", "%zz%4"}, {"%00x", "\0x"s}, {"%C3%BC", "\xC3\xBC"}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(urlDecode(text), decoded);
  }
}

TEST(Literals, QuoteEveryControlByte) {
  struct Case { std::string text, json, javaScript; };
  // Only the quote that delimits the literal is escaped: the double one in JSON, the single one in
  // JavaScript. The byte 7F and bytes from 80 on pass through in both.
  for (const auto& [text, json, javaScript] : std::initializer_list<Case>{
           {"\t\"", R"("\t\"")", R"('\t"')"},
           {"it's", R"("it's")", R"('it\'s')"},
           {"\b\f\n\r\\/", R"("\b\f\n\r\\/")", R"('\b\f\n\r\\/')"},
           {"\x01\x1f\x7f\xC3\xA9"s, "\"\\u0001\\u001f\x7f\xC3\xA9\"", "'\\u0001\\u001f\x7f\xC3\xA9'"},
           {"\0"s, R"("\u0000")", R"('\u0000')"}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(toJsonLiteral(text), json);
    EXPECT_EQ(toJavaScriptLiteral(text), javaScript);
  }
  // Braces become entities because Astro would read them as the start and end of an expression.
  EXPECT_EQ(toAstroText(R"(<a href="x">{b} & c</a>)"), "&lt;a href=&quot;x&quot;&gt;&lcub;b&rcub; &amp; c&lt;/a&gt;");
  EXPECT_EQ(toAstroAttribute("say \"hi\"\n"), R"("say &quot;hi&quot;\n")");
}

TEST(Literals, EscapeOnlyWhatTheirSyntaxNeedsBetweenRunsOfPlainText) {
  const std::string longRun(100, 'a');
  struct Case { std::string text, astroText, astroAttribute; };
  // Text and attribute differ in control bytes, backslashes and the outer quotes: a line break
  // stays raw in text but becomes a backslash and n in an attribute. Entities already present are
  // escaped again, so "&amp;" shows as typed. The long runs check that the plain text on both
  // sides of an escape is copied whole.
  for (const auto& [text, astroText, astroAttribute] : std::initializer_list<Case>{
           {"", "", R"("")"},
           {"caf\xC3\xA9 \xE2\x9C\x93", "caf\xC3\xA9 \xE2\x9C\x93", "\"caf\xC3\xA9 \xE2\x9C\x93\""},
           {"</script><!--", "&lt;/script&gt;&lt;!--", R"("&lt;/script&gt;&lt;!--")"},
           {"{a}\\'\"", "&lcub;a&rcub;\\'&quot;", R"("&lcub;a&rcub;\\'&quot;")"},
           {"&amp;&", "&amp;amp;&amp;", R"("&amp;amp;&amp;")"},
           {"x\ny\x01\x7f", "x\ny\x01\x7f", "\"x\\ny\\u0001\x7f\""},
           {longRun + "\"" + longRun, longRun + "&quot;" + longRun, '"' + longRun + "&quot;" + longRun + '"'}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(toAstroText(text), astroText);
    EXPECT_EQ(toAstroAttribute(text), astroAttribute);
    // The text already in the target has to survive the append.
    std::string appended = "<";
    appendAstroAttribute(appended, text);
    EXPECT_EQ(appended, "<" + astroAttribute);
  }
}

TEST(Literals, EveryByteQuotesAsAJsonParserReadsIt) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string text = "a"s + static_cast<char>(byte) + "b";
    SCOPED_TRACE(byte);
    // The attribute form equals the JSON literal of the text form, so a change to either escape
    // set must keep the two in step.
    EXPECT_EQ(toAstroAttribute(text), toJsonLiteral(toAstroText(text)));
    // Bytes from 0x80 on are not UTF-8 alone, so the parser refuses them.
    if (byte < 0x80) { EXPECT_EQ(nlohmann::json::parse(toJsonLiteral(text)), text); }
  }
}

TEST(Literals, XmlAttributesKeepLineBreaksAndOneLineTextsHaveNone) {
  struct Case { std::string_view text, xmlAttribute, oneLine; };
  // XML parsers turn raw tabs and line breaks in attributes into spaces, hence the references. XML
  // 1.0 cannot express controls such as 1B even as references, so they become U+FFFD, while 7F can
  // be written as one.
  for (const auto& [text, xmlAttribute, oneLine] : std::initializer_list<Case>{
           {"plain", "plain", "plain"},
           {"a\nb\r\nc\td", "a&#10;b&#13;&#10;c&#9;d", "a\\nb\\r\\nc\\td"},
           // A terminal's commands stay text.
           {"\x1b[2J\x07\x7f", "\xEF\xBF\xBD[2J\xEF\xBF\xBD&#x7f;", "\\u001b[2J\\u0007\\u007f"},
           {R"(<x a="1" b='2'>&</x>)", "&lt;x a=&quot;1&quot; b=&#39;2&#39;&gt;&amp;&lt;/x&gt;", R"(<x a="1" b='2'>&</x>)"},
           {std::string_view("\0\x01\x1f", 3), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "\\u0000\\u0001\\u001f"},
           // C1 controls (U+0080, U+009B, U+009F) too, but not the letters and spaces beside them
           // nor a lead byte that ends the text; XML keeps them as references.
           {"\u0080a\u009b2J\u009f\u00a0\u00e9\xC2", "&#x80;a&#x9b;2J&#x9f;\u00a0\u00e9\xC2",
            "\\u0080a\\u009b2J\\u009f\u00a0\u00e9\xC2"},
           // The bidirectional controls, not their neighbours (U+061B, U+200D, U+2010, U+2029, U+202F,
           // U+2065, U+206A) nor an Arabic letter whose lead byte is that of U+061C (U+0621).
           {"\u061c\u200e\u200f\u202a\u202e\u2066\u2069", "&#x061c;&#x200e;&#x200f;&#x202a;&#x202e;&#x2066;&#x2069;",
            "\\u061c\\u200e\\u200f\\u202a\\u202e\\u2066\\u2069"},
           {"\u061b\u200d\u2010\u2029\u202f\u2065\u206a\u0621\xE2\x80", "\u061b\u200d\u2010\u2029\u202f\u2065\u206a\u0621\xE2\x80",
            "\u061b\u200d\u2010\u2029\u202f\u2065\u206a\u0621\xE2\x80"}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(toXmlAttribute(text), xmlAttribute);
    EXPECT_EQ(onOneLine(text), oneLine);
  }
}

// Every byte at every place of a word and beside it, and the controls of several bytes across
// word boundaries: found exactly where appendTerminalLines would escape.
TEST(Literals, FirstTerminalControlIsWhereTheEscapesBegin) {
  // Twenty bytes make two words of eight and a rest of four, so each byte value is tried in both
  // words and in the tail.
  for (std::size_t place = 0; place < 20; ++place) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string text(20, 'a');
      text[place] = static_cast<char>(byte);
      // A line break is no control here, but a tab is. Bytes from 80 on are none either, since the
      // a beside them completes no sequence.
      const bool control = (byte < 0x20 && byte != '\n') || byte == 0x7f;
      ASSERT_EQ(firstTerminalControl(text), control ? place : std::string_view::npos) << place << " " << byte;
    }
    for (const std::string_view wide : {"\u009b", "\u202e", "\u2066", "\u061c"}) {
      // Line breaks push the control along without being reported themselves, so the expected
      // position is the number of breaks.
      const std::string text = std::string(place, '\n') + std::string(wide) + "\u00e9 \u2014";
      ASSERT_EQ(firstTerminalControl(text), place) << place << " " << wide;
      std::string escaped;
      appendTerminalLines(escaped, text);
      EXPECT_EQ(escaped.substr(0, place + 2), std::string(place, '\n') + "\\u");
    }
  }
  // U+00A0 and the lone C2 at the end share their lead byte with the C1 controls, so the lead byte
  // alone must not count as a find.
  EXPECT_EQ(firstTerminalControl("\u00e9\u2014\u00a0 \n\xC2"), std::string_view::npos);
}

TEST(FileFormatWords, AcceptOnlyTheExactWords) {
  EXPECT_EQ(fileFormatFromString("json"), FileFormat::JSON);
  EXPECT_EQ(fileFormatFromString("yaml"), FileFormat::YAML);
  for (const char* word : {"JSON", "yml", ""}) {
    try {
      fileFormatFromString(word);
      ADD_FAILURE() << word;
    } catch (const std::runtime_error& error) {
      // The message repeats the word as given; for the empty word nothing stands between the colon
      // and the semicolon.
      EXPECT_EQ(error.what(), "Unknown file format: "s + word + "; the values are json and yaml");
    }
  }
}

}  // namespace
}  // namespace zarvane
