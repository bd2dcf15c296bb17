/*
 * Tests the text a JSONWriter makes from documents and the errors it gives for calls out of order.
 * The helper sets the indent, writes a whole document and returns the collected output; most
 * inputs come from the JSON reader, so layout, number spelling and key order are checked across
 * both. The refusals are provoked by single write calls or by a tree built in memory.
 */
#include "jv/src/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "jv/src/json_reader.h"
#include "jv/src/jv_doc.h"

namespace zarvane::jv {
namespace {

std::string written(const JVDoc& doc, std::size_t indent) {
  JSONWriter writer;
  writer.setIndentSize(indent);
  writer.write(doc);
  return writer.output();
}

TEST(JSONWriter, LaysOutCompactAndIndentedText) {
  struct Case {
    const char* input;
    std::size_t indent;
    const char* output;
  };
  // Indent 0 leaves out all blanks and the final newline; any other indent here ends the text with
  // one. An empty container still takes a line of its own when indented, so "{}" becomes a brace,
  // an empty line and a brace.
  for (auto [input, indent, output] : std::initializer_list<Case>{
           {R"({"a": [], "b": {"c": 1}})", 0, R"({"a":[],"b":{"c":1}})"},
           {R"({"a": [], "b": {"c": 1}})", 2, "{\n  \"a\": [\n\n  ],\n  \"b\": {\n    \"c\": 1\n  }\n}\n"},
           {R"([1, [true, null]])", 4, "[\n    1,\n    [\n        true,\n        null\n    ]\n]\n"},
           {R"("x")", 2, "\"x\"\n"},
           {R"("x")", 0, "\"x\""},
           {"{}", 2, "{\n\n}\n"},
           // Numbers keep the spelling they were read with, long integers every digit.
           {"[1.50, -0, 100000000000000000000000]", 0, "[1.50,-0,100000000000000000000000]"},
           {"[-0.0, -0e3, 1e400, 12345678901234567890123]", 0, "[-0.0,-0e3,1e400,12345678901234567890123]"},
       }) {
    SCOPED_TRACE(input);
    EXPECT_EQ(written(*readJsonText(input), indent), output);
  }
}

TEST(JSONWriter, EscapesStrings) {
  JVDoc doc;
  // The count covers all fifteen bytes. The quote, the backslash and the bytes below 0x20 are
  // escaped; "/", 0x7F and the two bytes of the last character pass unchanged.
  doc.setRoot(JV::Type::String)->setString(std::string("q\"b\\/\b\f\n\r\t\x01\x1F\x7F\xC3\xA9", 15));
  EXPECT_EQ(written(doc, 0), "\"q\\\"b\\\\/\\b\\f\\n\\r\\t\\u0001\\u001F\x7F\xC3\xA9\"");
}

TEST(JSONWriter, KeepsTheSourceKeyOrderOfADocument) {
  auto doc = readJsonText(R"({"z": 1, "a": {"y": 2, "b": 3}})");
  // "added" is missing from the order recorded at reading, so it comes after the recorded keys.
  doc->root()->setIntProperty("added", 4);
  EXPECT_EQ(written(*doc, 0), R"({"z":1,"a":{"y":2,"b":3},"added":4})");
  JSONWriter plain;
  plain.setIndentSize(0);
  // Given the root value instead of the document, the writer has no record to go by and puts the
  // keys in byte order.
  plain.write(*doc->root());
  EXPECT_EQ(plain.output(), R"({"a":{"b":3,"y":2},"added":4,"z":1})");
}

TEST(JSONWriter, RefusesInvalidSequences) {
  using Status = JSONWriterError::Status;
  struct Case {
    const char* name;
    std::function<void(JSONWriter&)> steps;
    Status status;
  };
  // Once the top-level value is complete, nothing may follow; closing an array that was never
  // opened gets the same status as a second value.
  for (const auto& [name, steps, status] : std::initializer_list<Case>{
           {"value as key", [](JSONWriter& w) { w.writeObjectStart(), w.writeNull(); }, Status::KeyMustBeStrings},
           {"second value", [](JSONWriter& w) { w.writeNull(), w.writeNull(); }, Status::GenerationComplete},
           {"close nothing", [](JSONWriter& w) { w.writeArrayEnd(); }, Status::GenerationComplete},
           {"NaN", [](JSONWriter& w) { w.writeNumber(number::Number(std::nan(""))); }, Status::InvalidNumber},
           {"infinity", [](JSONWriter& w) { w.writeNumber(number::Number(HUGE_VAL)); }, Status::InvalidNumber},
       }) {
    SCOPED_TRACE(name);
    JSONWriter writer;
    try {
      steps(writer);
      ADD_FAILURE() << "accepted";
    } catch (const JSONWriterError& error) {
      EXPECT_EQ(error.status(), status);
    }
  }
  EXPECT_STREQ(JSONWriterError(Status::MaxDepthExceeded).what(), "MaxDepthExceeded");
}

TEST(JSONWriter, WritesEveryNestingTheReaderAccepts) {
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  auto deepest = readJsonText(nested(maxNestingDepth));
  EXPECT_EQ(written(*deepest, 0), nested(maxNestingDepth));
  JVDoc deeper;
  JV* node = deeper.setRoot(JV::Type::Array);
  // The root is the first level, so this many additions make one array more than the limit. The
  // tree is built in memory because the reader would refuse such a text.
  for (std::size_t level = 0; level < maxNestingDepth; ++level) node = node->addArray();
  try {
    written(deeper, 0);
    ADD_FAILURE() << "accepted";
  } catch (const JSONWriterError& error) {
    EXPECT_EQ(error.status(), JSONWriterError::Status::MaxDepthExceeded);
  }
}

}  // namespace
}  // namespace zarvane::jv
