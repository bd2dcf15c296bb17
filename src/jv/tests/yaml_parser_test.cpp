/*
 * Feeds YAML texts from memory to the event parser in YAMLReader::Impl and checks the events or
 * the problem it reports. eventsOf makes a new reader for each text, calls nextEvent until it
 * fails or gives an event of type None, and renders the events as one string. The tables of valid
 * and invalid texts, the UTF-16 cases and the nesting limits all go through it. The test for marks
 * runs its own loop, because the rendered form leaves positions out.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "jv/src/yaml_reader_impl.h"

namespace zarvane::jv::yaml {
namespace {

// The event stream of a text in a compact form: +DOC/-DOC carry "---"/"..." when explicit,
// scalars are "=" followed by the anchor, tag, a style sign (: plain, ' single, " double,
// | literal, > folded) and the value with breaks written as \n.
std::string eventsOf(std::string_view text, std::string* failure = nullptr) {
  // The stream is built from the view's full length, so a text with NUL bytes, such as the UTF-16
  // cases, arrives whole.
  std::istringstream input{std::string(text)};
  YAMLReader::Impl reader;
  // The reader is given only the stream's address, so the stream has to live through every
  // nextEvent call. Being declared before the reader, it is also destroyed after it.
  reader.readHandlerData = &input;
  std::string out;
  while (true) {
    // The events read before the failure stay in front of "ERROR", so callers look at the end of
    // the result. The failure string is written only here: after a success it keeps what it held,
    // and a caller that reuses one has to clear it.
    if (!reader.nextEvent()) {
      if (failure != nullptr) *failure = reader.problem;
      return out + "ERROR";
    }
    const Event& event = reader.event;
    // The anchor is put before the tag whatever order the text had, each with a blank after it.
    // The tag is shown as the event holds it, with its handle resolved: "!!str a" gives
    // "<tag:yaml.org,2002:str> " before the scalar's sign.
    auto properties = [&] {
      std::string text;
      if (!event.anchor.empty()) text += "&" + event.anchor + " ";
      if (!event.tag.empty()) text += "<" + event.tag + "> ";
      return text;
    };
    switch (event.type) {
      // Together with a failure this is the only way out of the loop: reading goes on past
      // StreamEnd until an event of type None comes. StreamEnd therefore adds no blank, and a
      // complete result ends in exactly "-STR".
      case EventType::None:
        return out;
      case EventType::StreamStart: out += "+STR "; break;
      case EventType::StreamEnd: out += "-STR"; break;
      // Start and end carry separate implicit flags. For "--- a\n--- b\n" both starts are
      // explicit, but the first document ends as a plain "-DOC", since the next "---" closes it
      // without a "...".
      case EventType::DocumentStart: out += event.implicit ? "+DOC " : "+DOC --- "; break;
      case EventType::DocumentEnd: out += event.implicit ? "-DOC " : "-DOC ... "; break;
      case EventType::Alias: out += "=ALI *" + event.anchor + " "; break;
      case EventType::SequenceStart:
        out += "+SEQ " + std::string(event.sequenceStyle == SequenceStyle::Flow ? "[] " : "") + properties();
        break;
      case EventType::SequenceEnd: out += "-SEQ "; break;
      case EventType::MappingStart:
        // The braces show the event's style, not what was typed: in "[a: 1, b]" the single pair
        // has no braces of its own and still gives "+MAP {}".
        out += "+MAP " + std::string(event.mappingStyle == MappingStyle::Flow ? "{} " : "") + properties();
        break;
      case EventType::MappingEnd: out += "-MAP "; break;
      case EventType::Scalar: {
        // The enumerator's number is the index, so this string must follow the order of the scalar
        // styles, with plain at 1 and folded at 5. Index 0 prints "?", which no expected stream
        // has as a style sign. Inserting or reordering styles would shift the signs.
        static constexpr std::string_view styles = "?:'\"|>";
        std::string value;
        // Only line feeds are rewritten; a tab or backslash in the value is copied raw, so the
        // expected strings hold those characters themselves.
        for (char c : event.value) value += c == '\n' ? std::string("\\n") : std::string(1, c);
        out += "=VAL " + properties() + styles[static_cast<int>(event.style)] + value + " ";
        break;
      }
    }
  }
}

// Block scalar cases show folding and indentation. In ">\n  a\n  b\n\n  c\n" the break between a
// and b becomes a blank, the empty line leaves one line feed, and the last break is kept: "a
// b\nc\n". In "|2\n   a\n" two of the three spaces are indentation, so the value is " a\n".
TEST(YamlParser, ProducesTheEventStream) {
  struct Case {
    std::string_view text, events;
  };
  // A colon ends a plain key only before a blank, a break, the end or, in flow collections, a flow
  // indicator. So "{key:value}" is one key with an empty value, "[a:,b]" holds a pair, and in "{a:
  // ,:b}" the second key is ":b", printed "::b" after its style sign.
  for (auto [text, events] : std::initializer_list<Case>{
           {"", "+STR -STR"},
           {"# only a comment\n", "+STR -STR"},
           {"a: 1", "+STR +DOC +MAP =VAL :a =VAL :1 -MAP -DOC -STR"},
           {"--- a\n...\n", "+STR +DOC --- =VAL :a -DOC ... -STR"},
           {"---", "+STR +DOC --- =VAL : -DOC -STR"},
           {"- a\n- b\n", "+STR +DOC +SEQ =VAL :a =VAL :b -SEQ -DOC -STR"},
           {"key:\n- a\n", "+STR +DOC +MAP =VAL :key +SEQ =VAL :a -SEQ -MAP -DOC -STR"},
           {"[a: 1, b]", "+STR +DOC +SEQ [] +MAP {} =VAL :a =VAL :1 -MAP =VAL :b -SEQ -DOC -STR"},
           {"[? : x]", "+STR +DOC +SEQ [] +MAP {} =VAL : =VAL :x -MAP -SEQ -DOC -STR"},
           {"{a, b: 1}", "+STR +DOC +MAP {} =VAL :a =VAL : =VAL :b =VAL :1 -MAP -DOC -STR"},
           {"{a: 1,}", "+STR +DOC +MAP {} =VAL :a =VAL :1 -MAP -DOC -STR"},
           {"{key:value}", "+STR +DOC +MAP {} =VAL :key:value =VAL : -MAP -DOC -STR"},
           {"key:value", "+STR +DOC =VAL :key:value -DOC -STR"},
           {"&x a", "+STR +DOC =VAL &x :a -DOC -STR"},
           {"*x", "+STR +DOC =ALI *x -DOC -STR"},
           {"a: &x\nb: *x", "+STR +DOC +MAP =VAL :a =VAL &x : =VAL :b =ALI *x -MAP -DOC -STR"},
           {"!!str a", "+STR +DOC =VAL <tag:yaml.org,2002:str> :a -DOC -STR"},
           {"!<x> a", "+STR +DOC =VAL <x> :a -DOC -STR"},
           {"! a", "+STR +DOC =VAL <!> :a -DOC -STR"},
           {"!local a", "+STR +DOC =VAL <!local> :a -DOC -STR"},
           {"!a%21b c", "+STR +DOC =VAL <!a!b> :c -DOC -STR"},
           {"%TAG !! tag:x,1:\n--- !!str a", "+STR +DOC --- =VAL <tag:x,1:str> :a -DOC -STR"},
           {"%TAG !e! tag:e:\n--- !e!s a", "+STR +DOC --- =VAL <tag:e:s> :a -DOC -STR"},
           {"%YAML 1.1\n--- a", "+STR +DOC --- =VAL :a -DOC -STR"},
           {"%YAML 1.2 # comment\n--- a", "+STR +DOC --- =VAL :a -DOC -STR"},
           {"--- a\n--- b\n", "+STR +DOC --- =VAL :a -DOC +DOC --- =VAL :b -DOC -STR"},
           {"a b\n  c\n", "+STR +DOC =VAL :a b c -DOC -STR"},
           {"k: a b\n  c\n", "+STR +DOC +MAP =VAL :k =VAL :a b c -MAP -DOC -STR"},
           {"a\n\nb", "+STR +DOC =VAL :a\\nb -DOC -STR"},
           {"a #b", "+STR +DOC =VAL :a -DOC -STR"},
           {"a#b", "+STR +DOC =VAL :a#b -DOC -STR"},
           {"[a,b]", "+STR +DOC +SEQ [] =VAL :a =VAL :b -SEQ -DOC -STR"},
           {"'it''s'", "+STR +DOC =VAL 'it's -DOC -STR"},
           {"'a\n  b'", "+STR +DOC =VAL 'a b -DOC -STR"},
           {"\"a\\\n  b\"", "+STR +DOC =VAL \"ab -DOC -STR"},
           {"\"\\x41\\u00e9\\U0001F600\"", "+STR +DOC =VAL \"A\xC3\xA9\xF0\x9F\x98\x80 -DOC -STR"},
           {"\"\\t\\\"\\/\\\\\\N\\_\\L\\P\"", "+STR +DOC =VAL \"\t\"/\\\xC2\x85\xC2\xA0\xE2\x80\xA8\xE2\x80\xA9 -DOC -STR"},
           {"\"a\n\n  b\"", "+STR +DOC =VAL \"a\\nb -DOC -STR"},
           {"|\n  a\n  b\n\n", "+STR +DOC =VAL |a\\nb\\n -DOC -STR"},
           {"|-\n  a\n  b\n\n", "+STR +DOC =VAL |a\\nb -DOC -STR"},
           {"|+\n  a\n  b\n\n", "+STR +DOC =VAL |a\\nb\\n\\n -DOC -STR"},
           {">\n  a\n  b\n\n  c\n", "+STR +DOC =VAL >a b\\nc\\n -DOC -STR"},
           {">\n  a\n    b\n  c\n", "+STR +DOC =VAL >a\\n  b\\nc\\n -DOC -STR"},
           {"|2\n   a\n", "+STR +DOC =VAL | a\\n -DOC -STR"},
           {"k: |1\n  a\n", "+STR +DOC +MAP =VAL :k =VAL | a\\n -MAP -DOC -STR"},
           {"|\n  a", "+STR +DOC =VAL |a\\n -DOC -STR"},
           {"- |+\n  a\n\n- b", "+STR +DOC +SEQ =VAL |a\\n\\n =VAL :b -SEQ -DOC -STR"},
           {"? a\n: b\n", "+STR +DOC +MAP =VAL :a =VAL :b -MAP -DOC -STR"},
           {"- - a\n  - b\n- c", "+STR +DOC +SEQ +SEQ =VAL :a =VAL :b -SEQ =VAL :c -SEQ -DOC -STR"},
           {"a:\n  b:\n    c: d\ne: f",
            "+STR +DOC +MAP =VAL :a +MAP =VAL :b +MAP =VAL :c =VAL :d -MAP -MAP =VAL :e =VAL :f -MAP -DOC -STR"},
           {"\xEF\xBB\xBF" "a: 1", "+STR +DOC +MAP =VAL :a =VAL :1 -MAP -DOC -STR"},
           {"a: 1\r\nb: 2\r\n", "+STR +DOC +MAP =VAL :a =VAL :1 =VAL :b =VAL :2 -MAP -DOC -STR"},
           {"key:\tvalue", "+STR +DOC +MAP =VAL :key =VAL :value -MAP -DOC -STR"},
           // After "..." a document needs no "---"; "..." alone ends no document.
           {"a\n...\nb", "+STR +DOC =VAL :a -DOC ... +DOC =VAL :b -DOC -STR"},
           {"...\n...\n", "+STR -STR"},
           {"--- a\n...\n%YAML 1.2\n--- b", "+STR +DOC --- =VAL :a -DOC ... +DOC --- =VAL :b -DOC -STR"},
           // Plain text after a line may start with "%" without being a directive.
           {"--- a\n%b", "+STR +DOC --- =VAL :a %b -DOC -STR"},
           {"[a:,b]", "+STR +DOC +SEQ [] +MAP {} =VAL :a =VAL : -MAP =VAL :b -SEQ -DOC -STR"},
           {"{a: ,:b}", "+STR +DOC +MAP {} =VAL :a =VAL : =VAL ::b =VAL : -MAP -DOC -STR"},
           {"- |\n  a\n #c\n- b", "+STR +DOC +SEQ =VAL |a\\n =VAL :b -SEQ -DOC -STR"},
       }) {
    // All cases share one assertion, so the trace is what tells which text failed.
    SCOPED_TRACE(text);
    EXPECT_EQ(eventsOf(text), events);
  }
}

// The expected problem is the bare message, without position or context. The encoding cases fail
// for different reasons: "\xC0\x80" is an overlong form, "\xED\xA0\x80" would decode to a
// surrogate, and "\xC3" lacks its second octet.
TEST(YamlParser, ReportsTheFirstProblem) {
  struct Case {
    // Texts with NUL bytes are given as views with an explicit length, since a view made from a
    // bare literal stops at the first NUL. Where a hex escape is followed by a letter such as "a",
    // the literal is split, or the letter would be read as part of the escape.
    std::string_view text, problem;
  };
  for (auto [text, problem] : std::initializer_list<Case>{
           {"%YAML 2.0\n--- a", "found incompatible YAML document"},
           {"%YAML 1.1\n%YAML 1.1\n--- a", "found duplicate %YAML directive"},
           {"%TAG !e! a:\n%TAG !e! b:\n--- a", "found duplicate %TAG directive"},
           {"!e!x a", "found undefined tag handle"},
           {"a: 1\n- b", "did not find expected key"},
           {"- a\nb: 1", "did not find expected '-' indicator"},
           {"[a b: c d", "did not find expected ',' or ']'"},
           {"{{", "did not find expected node content"},
           {"{a: b c: d", "did not find expected ',' or '}'"},
           {"[- a]", "did not find expected node content"},
           {"a\nb: c", "mapping values are not allowed in this context"},
           {"a: b: c", "mapping values are not allowed in this context"},
           {"\ta: 1", "found a tab character that violates indentation"},
           {"a:\n\tb: 1", "found a tab character that violates indentation"},
           {"@a", "found character that cannot start any token"},
           {"%YAML 1", "did not find expected digit or '.' character"},
           {"%YAML 1.1234567890", "found extremely long version number"},
           {"%FOO bar", "did not find expected <document start>"},
           {"& a", "did not find expected alphabetic or numeric character"},
           {"!<x a", "did not find the expected '>'"},
           {"!a%C3 b", "did not find URI escaped octet"},
           {"'abc", "found unexpected end of stream"},
           {"'abc\n---\n'", "found unexpected document indicator"},
           {"\"\\q\"", "found unknown escape character"},
           {"\"\\uD800\"", "found invalid Unicode character escape code"},
           {"\"\\x4\"", "did not find expected hexdecimal number"},
           {"|0\n a", "found an indentation indicator equal to 0"},
           {"| x\n a", "did not find expected comment or line break"},
           {"|\n  a\n \tb", "found a tab character where an indentation space is expected"},
           {"k: a\n\tb", "found a tab character that violates indentation"},
           {"\x7F", "control characters are not allowed"},
           {"\x1B", "control characters are not allowed"},
           {"\xC0\x80", "invalid length of a UTF-8 sequence"},
           {"\xED\xA0\x80", "invalid Unicode character"},
           {"\x80", "invalid leading UTF-8 octet"},
           {"\xC3", "incomplete UTF-8 octet sequence"},
           {"\xC3(", "invalid trailing UTF-8 octet"},
           {std::string_view("a\0", 2), "control characters are not allowed"},
           {std::string_view("\xFF\xFE" "a\0b", 5), "incomplete UTF-16 character"},
           {std::string_view("\xFF\xFE\x00\xDC", 4), "unexpected low surrogate area"},
           {std::string_view("\xFF\xFE\x00\xD8", 4), "incomplete UTF-16 surrogate pair"},
           {std::string_view("\xFF\xFE\x00\xD8" "a\0", 6), "expected low surrogate area"},
           {std::string_view("a\0:\0", 4), "control characters are not allowed"},
       }) {
    SCOPED_TRACE(text);
    // A new string for each case, so that a message left by an earlier one cannot match.
    std::string failure;
    EXPECT_TRUE(eventsOf(text, &failure).ends_with("ERROR"));
    EXPECT_EQ(failure, problem);
  }
}

// Both byte orders must give the same events, with values in UTF-8: the unit 00E9 becomes C3 A9.
// The last text is a surrogate pair, D83D DE00, which joins to 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600, four bytes in UTF-8.
TEST(YamlParser, DecodesUtf16WithAByteOrderMark) {
  const std::string events = "+STR +DOC +MAP =VAL :a =VAL :\xC3\xA9 -MAP -DOC -STR";
  EXPECT_EQ(eventsOf(std::string_view("\xFF\xFE" "a\0:\0 \0\xE9\0", 10)), events);
  EXPECT_EQ(eventsOf(std::string_view("\xFE\xFF\0a\0:\0 \0\xE9", 10)), events);
  EXPECT_EQ(eventsOf(std::string_view("\xFF\xFE\x3D\xD8\x00\xDE", 6)), "+STR +DOC =VAL :\xF0\x9F\x98\x80 -DOC -STR");
}

TEST(YamlParser, LimitsNesting) {
  // Each level is indented one space more than the one before; depth 2 gives "k:\n k:\n  v\n", two
  // mappings around a scalar.
  auto nestedMappings = [](int depth) {
    std::string text;
    for (int level = 0; level < depth; ++level) text += std::string(level, ' ') + "k:\n";
    return text + std::string(depth, ' ') + "v\n";
  };
  auto nestedFlow = [](int depth) {
    std::string text;
    for (int level = 0; level < depth; ++level) text += "[\n";
    return text + std::string(depth, ']');
  };
  const std::string limit = nestingLimitMessage;
  std::string failure;
  EXPECT_NE(eventsOf(nestedMappings(1000), &failure).substr(0, 5), "ERROR");
  // Still empty, so nextEvent did not fail anywhere: 1000 levels are within the limit, and 1001
  // are one too many.
  EXPECT_EQ(failure, "");
  eventsOf(nestedMappings(1001), &failure);
  EXPECT_EQ(failure, limit);
  // Needed because a successful call leaves the string alone; the limit message from the 1001
  // mappings would otherwise still be there at the next check.
  failure.clear();
  eventsOf(nestedFlow(1000), &failure);
  EXPECT_EQ(failure, "");
  eventsOf(nestedFlow(1001), &failure);
  EXPECT_EQ(failure, limit);
  // These brackets are never closed, yet the nesting limit is what gets reported, not the missing
  // "]".
  eventsOf(std::string(100000, '['), &failure);
  EXPECT_EQ(failure, limit);
}

TEST(YamlParser, MarksCountCharactersFromZero) {
  std::istringstream input("a:\n  - b\xC3\xA9: c\r\n  - 'd'\n");
  YAMLReader::Impl reader;
  reader.readHandlerData = &input;
  std::string marks;
  // A failure ends the loop too; the scalars after it would then be absent from marks and the
  // comparison would fail.
  while (reader.nextEvent() && reader.event.type != EventType::None) {
    if (reader.event.type == EventType::Scalar) {
      marks += reader.event.value + "@" + std::to_string(reader.event.startMark.line) + ":" +
               std::to_string(reader.event.startMark.column) + " ";
    }
  }
  EXPECT_EQ(marks, "a@0:0 b\xC3\xA9@1:4 c@1:8 d@2:4 ");
}

}  // namespace
}  // namespace zarvane::jv::yaml
