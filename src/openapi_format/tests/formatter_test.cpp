/*
 * Checks Formatter from end to end: JSON text is parsed, run through process and compared with the
 * exact text written. The two helpers carry most of the work, one building a Formatter from a
 * configuration section, the other turning source text into output text. The cases cover key order
 * per kind of object, indentation, the output format and the preservation of values.
 */
#include "openapi_format/src/formatter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"

namespace zarvane::openapi_format {
namespace {

// The source is parsed as JSON whatever format says; format chooses only what process writes.
std::string formatted(const Formatter& formatter, const std::string& json, FileFormat format = FileFormat::JSON) {
  const auto doc = jv::readString(json, FileFormat::JSON);
  std::ostringstream out;
  formatter.process(doc.get(), out, format);
  return out.str();
}

// The parsed section is freed on return while the Formatter lives on, so setConfig must not leave
// it pointing into that document.
Formatter withSection(const std::string& sectionJson) {
  const auto section = jv::readString(sectionJson, FileFormat::JSON);
  Formatter formatter;
  formatter.setConfig(section->root());
  return formatter;
}

TEST(OpenAPIFormatter, KeepsTheSourceOrderByDefault) {
  Formatter formatter;
  formatter.setDefaultConfig();
  // Each object here is out of alphabetical order ("/b" before "/a", "version" before "title"), so
  // a sort would show up in the result.
  const std::string source = R"({"paths": {"/b": 1, "/a": 2}, "openapi": "3.1.0", "info": {"version": "1", "title": "t"}})";
  EXPECT_EQ(formatted(formatter, source, FileFormat::JSON),
            "{\n  \"paths\": {\n    \"/b\": 1,\n    \"/a\": 2\n  },\n  \"openapi\": \"3.1.0\",\n"
            "  \"info\": {\n    \"version\": \"1\",\n    \"title\": \"t\"\n  }\n}\n");
}

TEST(OpenAPIFormatter, OrdersEachKindAsConfigured) {
  // Listed keys come first in list order and the rest follow sorted, so "x-b", "x-a" end up as
  // "x-a", "x-b" behind "paths". Indent 0 puts everything on one line, with no newline at the end.
  const Formatter formatter = withSection(R"({"openapi": {"indent": 0, "property_order": {
      "openapi": ["openapi", "info", "paths"], "info": ["title", "description", "version"],
      "paths": "sorted", "responses": "sorted", "schema": ["type", "properties"], "default": "sorted"}}})");
  struct Case {
    const char* source;
    const char* expected;
  };
  for (const auto& [source, expected] : std::initializer_list<Case>{
           {R"({"x-b": 1, "paths": {}, "x-a": 2, "info": {}, "openapi": "3.0.3"})",
            R"({"openapi":"3.0.3","info":{},"paths":{},"x-a":2,"x-b":1})"},
           {R"({"info": {"x-logo": 1, "version": "1", "title": "t", "description": "d"}})",
            R"({"info":{"title":"t","description":"d","version":"1","x-logo":1}})"},
           {R"({"paths": {"/z": {"get": {"responses": {"404": {}, "200": {}}}}, "/a": {}}})",
            R"({"paths":{"/a":{},"/z":{"get":{"responses":{"200":{},"404":{}}}}}})"},
           // Nested schemas are of no kind and keep their source order, whatever the default.
           {R"({"components": {"schemas": {"Pet": {"properties": {"z": {"type": "string", "format": "f"}}, "type": "object"}}}})",
            R"({"components":{"schemas":{"Pet":{"type":"object","properties":{"z":{"type":"string","format":"f"}}}}}})"},
       }) {
    SCOPED_TRACE(source);
    EXPECT_EQ(formatted(formatter, source), expected);
  }
}

TEST(OpenAPIFormatter, ChangesLayoutAndOrderButNoValueAndIsIdempotent) {
  const Formatter formatter = withSection(R"({"openapi": {"indent": 3, "property_order": {"default": "sorted"}}})");
  // Values that a careless round trip would damage: 1e400 exceeds a double, the 30-digit integer
  // exceeds 64 bits, and "012" must stay a string.
  const std::string source = R"({"openapi": "3.1.0", "x-n": [1e400, -1.5e-7, 123456789012345678901234567890, 0.1],
      "x-s": "gr\u00fc\u00dfe \ud83d\ude00 \"quoted\" \u0000", "info": {"title": "", "version": "012"},
      "paths": {"/b": {"get": {"responses": {"200": {"description": "x"}}}}, "/a": {}}})";
  const std::string once = formatted(formatter, source);
  EXPECT_EQ(formatted(formatter, once), once);
  const auto before = jv::readString(source, FileFormat::JSON);
  const auto after = jv::readString(once, FileFormat::JSON);
  // Layout and member order may differ from the source, so parsed trees are compared, not text.
  EXPECT_TRUE(before->root()->equal(*after->root())) << once;
}

TEST(OpenAPIFormatter, RecommendedPresetOrdersTheRootAndInfo) {
  // The section's own indent applies together with the order taken from the preset.
  const Formatter formatter = withSection(R"({"extends": ["recommended"], "openapi": {"indent": 0}})");
  EXPECT_EQ(formatted(formatter, R"({"x-tag": 1, "tags": [{"description": "d", "name": "n"}], "components": {},
      "info": {"x-logo": {}, "description": "d", "version": "1", "title": "t"}, "openapi": "3.1.0"})"),
            R"({"openapi":"3.1.0","info":{"title":"t","description":"d","version":"1","x-logo":{}},)"
            R"("components":{},"tags":[{"name":"n","description":"d"}],"x-tag":1})");
}

TEST(OpenAPIFormatter, WritesTheFormatItIsGiven) {
  // The configured format is "json", yet the first call expects YAML: the argument to process
  // decides. Indent 3 gives three spaces per level, so the array element below sits at six.
  const Formatter formatter = withSection(R"({"openapi": {"format": "json", "indent": 3}})");
  EXPECT_EQ(formatted(formatter, R"({"openapi": "3.1.0"})", FileFormat::YAML), "openapi: 3.1.0\n");
  EXPECT_EQ(formatted(formatter, R"({"a": [1]})", FileFormat::JSON), "{\n   \"a\": [\n      1\n   ]\n}\n");
}

}  // namespace
}  // namespace zarvane::openapi_format
