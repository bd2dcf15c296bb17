/*
 * Tests the JSON reader from text to tree: what it takes, what it refuses and at which place, how
 * it decodes strings and numbers, and how deep it nests. Most tests go through readJsonText and
 * look at the document it returns or the JSONReaderError it throws. The progress test drives a
 * JSONReader with its own DefaultHandler instead, because it needs the callback that reports how
 * much text has been passed. Positions are pairs of line and column, both counted from 1.
 */
#include "jv/src/json_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"

namespace zarvane::jv {
namespace {

TEST(JSONReader, AcceptsStandardJson) {
  // "1E400" is past the range of a double and the long integer past 64 bits, but the grammar sets
  // no such bounds, so both must be read.
  for (const char* text : {
           "{}", "[]", "{} \n", "0", "-0", "1E400", "123456789012345678901234567890", "\"\"", "true",
           "[null, false, 1.5e-3, \"a\\u00e9\"]", R"({"a": {"b": [[], {}]}})", "\t\r\n[1]\r\n",
           "\"\xF0\x9F\x98\x80 \xE2\x82\xAC \xC3\xA9\"",
       }) {
    SCOPED_TRACE(text);
    EXPECT_NO_THROW(readJsonText(text));
  }
}

TEST(JSONReader, RefusesWhatIsNotStandardJsonNamingThePlace) {
  struct Case {
    std::string text;
    Pos pos;
    const char* reason;
  };
  for (const auto& [text, pos, reason] : std::initializer_list<Case>{
           {"", {1, 1}, "unexpected end of the text"},
           {"   ", {1, 4}, "unexpected end of the text"},
           {"[1,", {1, 4}, "unexpected end of the text"},
           {"[1, 2,]", {1, 7}, "a value expected"},
           {"{\"a\": 1,}", {1, 9}, "a key (a string) expected"},
           {"{\"a\" 1}", {1, 6}, "':' expected"},
           {"{\"a\": 1 \"b\": 2}", {1, 9}, "',' or '}' expected"},
           {"[1 2]", {1, 4}, "',' or ']' expected"},
           {"{} {}", {1, 4}, "text after the value"},
           {"\xEF\xBB\xBF\xEF\xBB\xBF{}", {1, 1}, "unexpected character"},
           {"// note\n{}", {1, 1}, "comments are not allowed"},
           {"[tru]", {1, 5}, "invalid literal"},
           {"[01]", {1, 3}, "',' or ']' expected"},
           {"[1.]", {1, 4}, "digit expected after the decimal point"},
           {"[1e+]", {1, 5}, "digit expected in the exponent"},
           {"[-]", {1, 3}, "digit expected"},
           {"\"a\x1F\"", {1, 3}, "control character in a string"},
           {"\"\\x\"", {1, 2}, "invalid escape in a string"},
           {"\"\\u12G4\"", {1, 2}, "\\u not followed by four hexadecimal digits"},
           {"\"abc", {1, 1}, "unterminated string"},
           {"\n  \"\xFF\"", {2, 4}, "invalid UTF-8 in a string"},
           {"\"\xC0\xAF\"", {1, 2}, "invalid UTF-8 in a string"},          // overlong "/"
           {"\"\xE0\x80\xAF\"", {1, 2}, "invalid UTF-8 in a string"},      // overlong, three bytes
           {"\"\xED\xA0\x80\"", {1, 2}, "invalid UTF-8 in a string"},      // a surrogate
           {"\"\xF4\x90\x80\x80\"", {1, 2}, "invalid UTF-8 in a string"},  // above U+10FFFF
           {"\"\xE2\x82\"", {1, 2}, "invalid UTF-8 in a string"},          // cut short
           {"[0, 1e99999999999999999999]", {1, 5}, number::kPastReadLimitMessage},
           // Form feed and vertical tab are no JSON blanks.
           {"[\f]", {1, 2}, "unexpected character"},
           {"\v1", {1, 1}, "unexpected character"},
           // Columns count characters: each of these strings holds one, of two to four bytes.
           {"{\"x\":\"\xC3\xA9\",@}", {1, 10}, "unexpected character"},
           {"[\"\xE2\x82\xAC\xF0\x9F\x98\x80\", \"\xC3\xA9\xFF\"]", {1, 10}, "invalid UTF-8 in a string"},
           {"[\"\xC3\xA9\",\n\"a\" \"b\"]", {2, 5}, "',' or ']' expected"},
           // A repeated key, at its first repeat, however deep and whatever lies between.
           {"{\"a\": 1, \"a\": 1}", {1, 10}, "duplicate key 'a'"},
           {"{\"x-a\": {\"b\": 1, \"b\": 2}}", {1, 18}, "duplicate key 'b'"},
           {"{\"c\": 0, \"b\": {\"c\": 1},\n \"\xC3\xA9\": 2, \"c\": {}, \"\xC3\xA9\": 3}", {2, 10}, "duplicate key 'c'"},
           {"[{\"\": 1, \"\\u0061\": 2, \"a\": 3}]", {1, 23}, "duplicate key 'a'"},
       }) {
    SCOPED_TRACE(text);
    try {
      readJsonText(text);
      ADD_FAILURE() << "accepted";
    } catch (const JSONReaderError& error) {
      EXPECT_EQ(error.pos, pos);
      EXPECT_EQ(error.reason(), reason);
      EXPECT_EQ(std::string(error.what()),
                "JSON parse error at line " + std::to_string(pos.line) + ", column " + std::to_string(pos.column) +
                    ": " + reason);
    }
  }
}

TEST(JSONReader, GivesEveryValueThePositionOfItsFirstByte) {
  auto doc = readJsonText("\n  [true,\r\n {\"k\":\r  \"v\"}, 42]");
  const JV& array = *doc->root();
  EXPECT_EQ(array.pos, (Pos{2, 3}));
  EXPECT_EQ(array.at(0)->pos, (Pos{2, 4}));
  EXPECT_EQ(array.at(1)->pos, (Pos{3, 2}));
  EXPECT_EQ(array.at(1)->property("k")->pos, (Pos{4, 3}));
  EXPECT_EQ(array.at(2)->pos, (Pos{4, 9}));
  EXPECT_EQ(readJsonText("  42")->root()->pos, (Pos{1, 3}));
  EXPECT_EQ(readJsonText("{}")->root()->pos, (Pos{1, 1}));
  // A byte order mark is passed over, not counted.
  EXPECT_EQ(readJsonText("\xEF\xBB\xBF{\"a\": 1}")->root()->property("a")->pos, (Pos{1, 7}));
}

TEST(JSONReader, DecodesEscapes) {
  struct Case {
    const char *text, *decoded;
  };
  for (auto [text, decoded] : std::initializer_list<Case>{
           {R"("\u00e9")", "\xC3\xA9"},
           {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
           {R"("\ud83dx")", "?x"},
           {R"("\ude00x")", "?x"},
           {R"("\ud83d\u0041")", "?A"},
           {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
       }) {
    SCOPED_TRACE(text);
    EXPECT_EQ(readJsonText(text)->root()->string(), decoded);
  }
  // The expected string is built by count because a literal would end at the zero byte and compare
  // as empty.
  EXPECT_EQ(readJsonText(R"("\u0000")")->root()->string(), std::string(1, '\0'));
  EXPECT_TRUE(readJsonText(R"({"\u002F": 1})")->root()->hasProperty("/"));
}

// Strings and indentation are scanned a word of bytes at a time: whatever ends a scan is
// found at every place in a word, and the bytes next to those that do are passed over.
TEST(JSONReader, FindsWhatEndsAScanAtEveryPlaceInAWord) {
  // Twenty lengths move the byte that ends the scan through all places of an eight-byte word more
  // than twice, length 0 included.
  for (int length = 0; length < 20; ++length) {
    SCOPED_TRACE(length);
    const std::string word(static_cast<std::size_t>(length), 'a');
    // The last entry holds neighbours of the bytes that end a scan: "!" and "#" lie on either side
    // of the quote, "[" and "]" on either side of the backslash, the blank is just above the
    // control characters and 0x7F just below the bytes of multi-byte characters.
    for (const std::string middle : {"", "\\n", "\xC3\xA9", " !#[]\x7F"}) {
      const std::string decoded = middle == "\\n" ? "\n" : middle;
      EXPECT_EQ(readJsonText('"' + word + middle + word + '"')->root()->string(), word + decoded + word);
    }
    // The same lengths serve as indentation: after three blanks the value stands in column 4.
    EXPECT_EQ(readJsonText("[\n" + std::string(static_cast<std::size_t>(length), ' ') + "1]")->root()->at(0)->pos,
              (Pos{2, length + 1}));
    // The highest control character, a byte that never occurs in UTF-8, and a continuation byte
    // with no lead byte before it.
    for (const std::string refused : {"\x1F", "\xFF", "\x80"}) {
      try {
        readJsonText('"' + word + refused + word + '"');
        ADD_FAILURE() << "accepted";
      } catch (const JSONReaderError& error) {
        // The opening quote is column 1 and the word follows, so with three letters the refused
        // byte is in column 5.
        EXPECT_EQ(error.pos, (Pos{1, length + 2}));
      }
    }
  }
}

TEST(JSONReader, KeepsNumbersExactly) {
  auto doc = readJsonText("[-0, 1E400, 123456789012345678901234567890, 0.1]");
  const JV& array = *doc->root();
  // The value of "-0" prints as plain "0"; its source spelling is a separate matter that shows
  // when a document is written.
  EXPECT_EQ(array.at(0)->number().string(0), "0");
  EXPECT_EQ(array.at(2)->number().string(0), "123456789012345678901234567890");
  EXPECT_EQ(array.at(3)->number().string(0), "0.1");
  // A double ends near 1.8e308, so the comparison needs a number that keeps its exponent beyond
  // that.
  EXPECT_TRUE(array.at(1)->number().compare(1e308) > 0);
}

TEST(JSONReader, LimitsNestingWithAPositionedError) {
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_NO_THROW(readJsonText(nested(maxNestingDepth)));
  try {
    // Far more brackets than the limit, so that a reader recursing without a check would risk
    // running out of stack. The limit has to stay below this count for the test to hold.
    readJsonText(nested(100000));
    ADD_FAILURE() << "accepted";
  } catch (const JSONReaderError& error) {
    // With nothing but brackets on one line, the column is the depth: the error stands at the
    // first bracket too many.
    EXPECT_EQ(error.pos, (Pos{1, static_cast<int>(maxNestingDepth) + 1}));
    EXPECT_EQ(error.reason(), nestingLimitMessage);
  }
}

// The text before a report is never looked at again: overwriting it at once changes nothing.
TEST(JSONReader, ReportsProgressPastWhatItHandedOver) {
  std::string text = "[";
  // Three steps' worth of text leaves room for the two reports the test asks for. Strings with an
  // escape alternate with nested objects, so that reports can fall among values of several kinds.
  for (int index = 0; text.size() < 3 * JSONReader::progressStep; ++index) {
    text += index % 2 == 0 ? "\"a string \\u00e9 of some length " : "{\"key\": 1.5e3, \"other\": [true, null, \"";
    text += std::to_string(index) + (index % 2 == 0 ? "\", " : "\"]}, ");
  }
  text += "0]";
  // The comparison tree has to be read first, since the callback below destroys the text.
  const auto expected = readJsonText(text);
  std::vector<std::size_t> reports;
  DefaultHandler handler;
  // The count runs from the start of the text, so each report covers the earlier ones too. A "#"
  // is no JSON outside a string and changes the value inside one, so reading an overwritten byte
  // again would show as an error or a difference.
  JSONReader(handler).read(text, [&](std::size_t passed) {
    reports.push_back(passed);
    std::fill(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(passed), '#');
  });
  ASSERT_GE(reports.size(), 2u);
  // Reports may come later than a full step after the one before, never sooner.
  for (std::size_t at = 1; at < reports.size(); ++at) EXPECT_GE(reports[at], reports[at - 1] + JSONReader::progressStep);
  EXPECT_LT(reports.back(), text.size());
  // Equality also shows that the tree holds its own copies of strings and numbers, not views into
  // the overwritten text.
  EXPECT_TRUE(handler.document()->root()->equal(*expected->root()));
}

TEST(JSONReader, ReadsAStreamToItsEnd) {
  std::istringstream in(R"({"a": [1, 2]})");
  auto doc = readJsonStream(in);
  EXPECT_EQ(doc->root()->property("a")->size(), 2u);
}

}  // namespace
}  // namespace zarvane::jv
