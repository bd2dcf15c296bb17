#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv/src/text_sink.h"
#include "jv/src/tree_sink.h"

namespace zarvane::jv {
namespace {

// The events of a tree, objects in their recorded order, the members of objects under
// "copied" handed over as copies.
void emit(const JVDoc& doc, const JV& node, ValueSink& sink) {
  switch (node.type()) {
    case JV::Type::Null: sink.null(); return;
    case JV::Type::Boolean: sink.boolean(node.boolean()); return;
    case JV::Type::Number: sink.number(node.number()); return;
    case JV::Type::String: sink.string(node.string()); return;
    case JV::Type::Array:
      sink.arrayStart();
      for (const auto& element : node.array()) emit(doc, *element, sink);
      sink.arrayEnd();
      return;
    case JV::Type::Object:
      sink.objectStart();
      for (std::string_view key : doc.propOrder(node)) {
        sink.key(key);
        const JV& member = *node.property(key);
        if (key == "copied") {
          sink.copy(member);
        } else {
          emit(doc, member, sink);
        }
      }
      sink.objectEnd();
      return;
  }
}

std::string textOfEvents(const JVDoc& doc, FileFormat format) {
  auto sink = makeTextSink(format);
  emit(doc, *doc.root(), *sink);
  return sink->finish();
}

// Keys out of byte order, every kind of value, empty containers, texts that YAML must
// quote, and a member whose value is written as a copy (in byte order).
constexpr std::string_view document = R"({"zeta": 1, "alpha": [true, null, -2.50, "x", [], {}],
  "nested": {"b": {"d": "1", "c": "yes"}, "a": "<<"}, "<<": "merge key",
  "copied": {"z": 1, "a": {"y": [1, {"q": 2, "p": 3}], "b": 0}}, "big": 123456789012345678901234567890})";

// The same document with the copied object in byte order, as the text of a copy shows it.
constexpr std::string_view printed = R"({"zeta": 1, "alpha": [true, null, -2.50, "x", [], {}],
  "nested": {"b": {"d": "1", "c": "yes"}, "a": "<<"}, "<<": "merge key",
  "copied": {"a": {"b": 0, "y": [1, {"p": 3, "q": 2}]}, "z": 1}, "big": 123456789012345678901234567890})";

TEST(TextSink, EventsGiveTheTextOfTheSameDocument) {
  const auto doc = readString(document, FileFormat::JSON);
  const auto expected = readString(printed, FileFormat::JSON);
  for (FileFormat format : {FileFormat::JSON, FileFormat::YAML}) {
    std::string text;
    writeString(*expected, text, format);
    EXPECT_EQ(textOfEvents(*doc, format), text) << extensionForFormat(format);
  }
}

TEST(TextSink, CompactJson) {
  const auto doc = readString(R"({"b": [1, {}], "a": "x"})", FileFormat::JSON);
  auto sink = makeTextSink(FileFormat::JSON, 0);
  emit(*doc, *doc->root(), *sink);
  EXPECT_EQ(sink->finish(), R"({"b":[1,{}],"a":"x"})");
}

TEST(TreeSink, BuildsTheTreeAndRecordsTheOrderOfTheEvents) {
  const auto doc = readString(document, FileFormat::JSON);
  JVDoc built;
  TreeSink sink(built);
  emit(*doc, *doc->root(), sink);
  const auto expected = readString(printed, FileFormat::JSON);
  EXPECT_TRUE(built.root()->equal(*expected->root()));
  std::string text;
  std::string expectedText;
  writeString(built, text, FileFormat::JSON);
  writeString(*expected, expectedText, FileFormat::JSON);
  EXPECT_EQ(text, expectedText);
}

TEST(TreeSink, AScalarBecomesTheRoot) {
  JVDoc built;
  TreeSink sink(built);
  sink.string("alone");
  ASSERT_NE(built.root(), nullptr);
  EXPECT_EQ(built.root()->string(), "alone");
}

}  // namespace
}  // namespace zarvane::jv
