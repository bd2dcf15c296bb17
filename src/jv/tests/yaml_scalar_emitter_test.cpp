/*
 * Checks the exact text that the YAML emitter produces for scalars: which quoting style it picks,
 * how it escapes, and where it folds. The tests build lists of events, feed them to the emitter
 * and compare the whole output. Short values go through asBlockValue(), which puts them into a
 * mapping with one key. The tests for ASCII output and line width drive YAMLWriter::Impl
 * themselves, because its settings have to be changed before the first event.
 */
#include <gtest/gtest.h>

#include <string>

#include "jv/tests/yaml_event_feed.h"

namespace zarvane::jv::yaml {
namespace {

using namespace testing;

// With ScalarStyle::Any the choice of style is left to the emitter.
std::string asBlockValue(std::string value, ScalarStyle style = ScalarStyle::Any) {
  return emitDocument({mappingStart(), scalar("k"), scalar(std::move(value), {.style = style}), mappingEnd()});
}

struct StyleCase {
  std::string value;
  std::string written;  // after "k: "
};

// Indicators count only in context: "a:b" has no blank after the colon and "a#b" none before the
// hash. "~" and "1e5" stay plain because the emitter guards syntax, not kinds; quoting texts that
// look like null or a number happens above it, in the writer.
TEST(YAMLScalarStyle, KeepsPlainWhateverReadsBackUnchanged) {
  for (const auto& [value, written] : std::initializer_list<StyleCase>{
           {"hello world", "hello world"},
           {"a:b", "a:b"},
           {"a#b", "a#b"},
           {"-a", "-a"},
           {"?x", "?x"},
           {"\xC3\xA9", "\xC3\xA9"},
           {"~", "~"},
           {"1e5", "1e5"},
           {"a,b[c]{d}", "a,b[c]{d}"},
       }) {
    SCOPED_TRACE(value);
    EXPECT_EQ(asBlockValue(value), "k: " + written + "\n");
  }
}

// A reader folds a single break inside quotes into a space, so n breaks are written as n + 1:
// "a\nb" gets an empty line between its parts. A quote inside the text is doubled.
TEST(YAMLScalarStyle, SingleQuotesIndicatorsAndSurroundingSpaces) {
  for (const auto& [value, written] : std::initializer_list<StyleCase>{
           {" lead", "' lead'"},
           {"trail ", "'trail '"},
           {"a: b", "'a: b'"},
           {"a:", "'a:'"},
           {"a #b", "'a #b'"},
           {"- a", "'- a'"},
           {"-", "'-'"},
           {": x", "': x'"},
           {"#x", "'#x'"},
           {"&x", "'&x'"},
           {"*x", "'*x'"},
           {"!x", "'!x'"},
           {"|x", "'|x'"},
           {">x", "'>x'"},
           {"%x", "'%x'"},
           {"@x", "'@x'"},
           {"`x", "'`x'"},
           {"[x", "'[x'"},
           {"{x", "'{x'"},
           {"\"x", "'\"x'"},
           {"---x", "'---x'"},
           {"...x", "'...x'"},
           {"'q'", "'''q'''"},
           {"line\n", "'line\n\n  '"},
           {"a\nb", "'a\n\n  b'"},
           {"a\n\nb", "'a\n\n\n  b'"},
       }) {
    SCOPED_TRACE(value);
    EXPECT_EQ(asBlockValue(value), "k: " + written + "\n");
  }
}

TEST(YAMLScalarStyle, DoubleQuotesWithEscapesWhatOtherStylesCannotHold) {
  for (const auto& [value, written] : std::initializer_list<StyleCase>{
           {"a\tb", "\"a\\tb\""},
           {"a\rb", "\"a\\rb\""},
           {"\x07", "\"\\a\""},
           {std::string(1, '\0'), "\"\\0\""},
           {"\x1B\x01\x7F", "\"\\e\\x01\\x7F\""},
           {"\xC2\x85", "\"\\N\""},
           {"\xC2\x9F", "\"\\x9F\""},
           {"\xEF\xBB\xBF", "\"\\uFEFF\""},
           {"\xF0\x9F\x98\x80", "\"\\U0001F600\""},
           {"a \nb", "\"a \\nb\""},
           {"a\n b", "\"a\\n b\""},
           {"\\\t\"", "\"\\\\\\t\\\"\""},
           // LS and PS, line breaks to YAML 1.1 readers and text to YAML 1.2 ones.
           {"\xE2\x80\xA8 x", "\"\\L x\""},
           {"one\xE2\x80\xA8two", "\"one\\Ltwo\""},
           {"a \xE2\x80\xA9 b", "\"a \\P b\""},
       }) {
    SCOPED_TRACE(value);
    EXPECT_EQ(asBlockValue(value), "k: " + written + "\n");
  }
}

TEST(YAMLScalarStyle, WritesValuesLongerThanTheOutputBuffer) {
  // Runs of every length end at every offset of the output buffer, some inside a character.
  for (std::size_t length : {16370u, 16383u, 16384u, 16385u, 40000u}) {
    SCOPED_TRACE(length);
    // Places a two-byte character at each offset divisible by 7 and fills up with 'a'.
    std::string plain;
    while (plain.size() < length) plain += plain.size() % 7 == 0 ? "\xC3\xA9" : "a";
    // A leading double quote rules out the plain style, so the single-quoted path is tested with
    // the same run.
    std::string quoted = "\"" + plain;
    std::vector<Event> events;
    events.push_back(sequenceStart());
    // The short items of one to four letters shift the long runs after them against the buffer's
    // end.
    for (std::size_t prefix = 1; prefix < 5; ++prefix) {
      events.push_back(scalar(std::string(prefix, 'p')));
      events.push_back(scalar(plain));
      events.push_back(scalar(quoted));
    }
    events.push_back(sequenceEnd());
    std::string expected;
    for (std::size_t prefix = 1; prefix < 5; ++prefix) {
      expected += "- " + std::string(prefix, 'p') + "\n- " + plain + "\n- '" + quoted + "'\n";
    }
    EXPECT_EQ(emitDocument(std::move(events)), expected);
  }
}

// An empty plain value leaves nothing after the colon. An empty key is quoted instead, so that
// something stands before its colon.
TEST(YAMLScalarStyle, WritesEmptyValues) {
  EXPECT_EQ(asBlockValue(""), "k:\n");
  EXPECT_EQ(asBlockValue("", ScalarStyle::DoubleQuoted), "k: \"\"\n");
  EXPECT_EQ(emitDocument({mappingStart(), scalar(""), scalar("v"), mappingEnd()}), "'': v\n");
}

TEST(YAMLScalarStyle, EscapesNonAsciiWithoutUnicodeOutput) {
  YAMLWriter::Impl emitter;
  // Has to be set before the events are fed in.
  emitter.allowUnicode = false;
  emitAll(emitter, {streamStart(), documentStart(), scalar("\xC3\xA9\xC2\xA0\xE2\x82\xAC"), documentEnd(),
                    streamEnd()});
  EXPECT_EQ(emitter.output, "\"\\xE9\\_\\u20AC\"\n");
}

TEST(YAMLScalarStyle, FoldsLongLinesAtTheLineWidth) {
  YAMLWriter::Impl emitter;
  emitter.lineWidth = 10;
  emitAll(emitter, {streamStart(), documentStart(), sequenceStart(), scalar("aaaa bbbb cccc dddd"),
                    scalar("aaaa bbbb  cccc", {.style = ScalarStyle::DoubleQuoted}), sequenceEnd(), documentEnd(),
                    streamEnd()});
  EXPECT_EQ(emitter.output, "- aaaa bbbb\n  cccc dddd\n- \"aaaa bbbb\n  \\ cccc\"\n");
}

}  // namespace
}  // namespace zarvane::jv::yaml
