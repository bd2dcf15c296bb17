#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "jv/src/jv.h"
#include "jv_generator/src/sample_check.h"
#include "jv_generator/tests/generator_test_support.h"

namespace zarvane::jv_generator {
namespace {

// Sixty values of every component schema pass the JSON Schema validator, formats asserted.
void expectEveryValueFits(const testing::SchemaDocument& document) {
  for (const auto& [name, node] : document.read->api->components()->schemas()) {
    SCOPED_TRACE(name);
    const auto* schema = document.schema(name);
    const SampleCheck check(schema);
    auto generator = testing::seededGenerator(schema);
    for (int i = 0; i < 60; ++i) {
      const auto value = generator.generate();
      ASSERT_EQ(check.problems(*value), std::vector<std::string>{});
    }
  }
}

TEST(SampleValidity, EveryValueFitsItsSchema) {
  const testing::SchemaDocument document(R"({
    "Null": {"type": "null"},
    "Truthy": {},
    "Boolean": {"type": "boolean"},
    "OnlyTrue": {"type": "boolean", "enum": [true]},
    "Integer": {"type": "integer", "minimum": -3, "exclusiveMaximum": 4},
    "Number": {"type": "number", "exclusiveMinimum": 0.5, "maximum": 0.75},
    "Letters": {"type": "string", "minLength": 3, "maxLength": 5},
    "Date": {"type": "string", "format": "date"},
    "DateTime": {"type": "string", "format": "date-time"},
    "Time": {"type": "string", "format": "time"},
    "Duration": {"type": "string", "format": "duration"},
    "Email": {"type": "string", "format": "email"},
    "Hostname": {"type": "string", "format": "hostname"},
    "IPv4": {"type": "string", "format": "ipv4"},
    "IPv6": {"type": "string", "format": "ipv6"},
    "URI": {"type": "string", "format": "uri"},
    "UUID": {"type": "string", "format": "uuid"},
    "Lower": {"type": "string", "pattern": "^[a-z]+$"},
    "Digits": {"type": "string", "pattern": "[0-9]{3}"},
    "Phone": {"type": "string", "pattern": "^\\+?[0-9]{1,3}-[0-9]{3}-[0-9]{4}$"},
    "Version": {"type": "string", "pattern": "^v(0|[1-9][0-9]*)\\.[0-9]+(-(alpha|beta))?$", "maxLength": 12},
    "StringEnum": {"type": "string", "enum": ["open", "closed"]},
    "Const": {"const": {"kind": "fixed"}},
    "Mixed": {"type": ["string", "integer", "null"], "maxLength": 2, "maximum": 2},
    "Choice": {"oneOf": [{"type": "string", "format": "email"}, {"type": "integer", "minimum": 100}]},
    "AnyChoice": {"anyOf": [{"$ref": "#/components/schemas/IPv4"}, {"type": "boolean"}]},
    "Wrapped": {"allOf": [{"$ref": "#/components/schemas/Letters"}]},
    "Closed": {"type": "object", "additionalProperties": false,
               "required": ["id"], "properties": {"id": {"type": "integer"}, "tags": {
                 "type": "array", "minItems": 1, "maxItems": 3, "items": {"type": "string"}}}},
    "Undescribed": {"type": "object", "required": ["extra"], "additionalProperties": {"type": "string"}},
    "Nested": {"type": "object", "required": ["owner"], "properties": {
                 "owner": {"$ref": "#/components/schemas/Closed"},
                 "created": {"$ref": "#/components/schemas/DateTime"},
                 "links": {"type": "array", "items": {"$ref": "#/components/schemas/URI"}}}},
    "Extended": {"allOf": [{"$ref": "#/components/schemas/Nested"}, {"type": "object", "required": ["note"],
                 "properties": {"note": {"type": "string", "maxLength": 3}}}]},
    "Refined": {"allOf": [
                 {"type": "object", "required": ["run"], "properties": {"run": {"type": "object", "required": ["id"],
                   "properties": {"id": {"type": "number"}, "by": {"type": ["string", "null"]}}}}},
                 {"type": "object", "properties": {"run": {"type": "object", "properties": {
                   "id": {"type": "integer"}, "by": {"type": "string"}}}}}]},
    "Rule": {"type": "object", "properties": {"name": {"type": "string"}}, "oneOf": [
               {"type": "object", "required": ["kind"], "properties": {"kind": {"const": "creation"}}},
               {"type": "object", "required": ["kind", "parameters"],
                "properties": {"kind": {"const": "update"}, "parameters": {"type": "object"}}}]},
    "Tree": {"type": "object", "properties": {"children": {"type": "array",
               "items": {"$ref": "#/components/schemas/Tree"}}}}
  })");
  expectEveryValueFits(document);
}

// oneOf: a value made for one alternative that another accepts too fails the whole schema;
// allOf: members hold together as schemas, not as values laid over each other.
TEST(SampleValidity, CompositionValuesFitTheWholeSchema) {
  const testing::SchemaDocument document(R"({
    "OpenOrCounted": {"oneOf": [{"type": "object", "properties": {"a": {"type": "string"}}},
                                {"type": "object", "required": ["b"], "properties": {"b": {"type": "integer"}}}]},
    "IntegerOrNumber": {"oneOf": [{"type": "integer"}, {"type": "number"}]},
    "EmailOrText": {"oneOf": [{"type": "string", "format": "email"}, {"type": "string"}]},
    "ChoiceBeside": {"allOf": [{"oneOf": [{"type": "integer"}, {"type": "string", "format": "date-time"}]},
                               {"type": "string"}]},
    "EnumsMet": {"allOf": [{"type": ["string", "null"], "enum": ["a", null, "b"]},
                           {"type": "string", "enum": ["b", "a", "c"]}]},
    "Tightened": {"allOf": [{"type": "integer", "minimum": 3}, {"maximum": 5}, {"exclusiveMaximum": 5}]},
    "TypesMet": {"allOf": [{"type": ["string", "null"]}, {"type": ["integer", "string"], "maxLength": 2}]},
    "Restated": {"allOf": [
                   {"type": "object", "required": ["at"], "properties": {"at": {
                     "type": ["string", "null"], "format": "date-time"}}},
                   {"type": "object", "properties": {"at": {"type": "string"}}}]},
    "RequiredLater": {"allOf": [{"type": "object", "maxProperties": 1, "properties": {
                        "a": {"type": "string"}, "b": {"type": "boolean"}}}, {"required": ["b"]}]},
    "Items": {"allOf": [{"type": "array", "items": {"type": "integer", "minimum": 0}},
                        {"items": {"maximum": 3}, "minItems": 1}]},
    "Nested": {"allOf": [{"$ref": "#/components/schemas/Restated"},
                         {"properties": {"at": {"type": "string"}, "n": {"$ref": "#/components/schemas/Tightened"}},
                          "required": ["n"]}]},
    "Chain": {"type": "object", "allOf": [{"properties": {"next": {"$ref": "#/components/schemas/Chain"}}},
                                          {"properties": {"next": {"type": "object"}}}]}
  })");
  expectEveryValueFits(document);
}

// Shapes the validator does not check: pattern values are built for the pattern; a date
// and a time are the halves of a date-time.
TEST(SampleValidity, TextsHaveTheirFormatsShape) {
  struct Case {
    std::string_view schema;
    const char* shape;
  };
  for (const auto& [schema, shape] : std::initializer_list<Case>{
           {R"({"type": "string", "format": "date"})", "\\d{4}-\\d{2}-\\d{2}"},
           {R"({"type": "string", "format": "time"})", "\\d{2}:\\d{2}:\\d{2}Z"},
           {R"({"type": "string", "format": "duration"})", "P([1-9]|[12][0-9]|30)D|PT([1-9]|1[0-9]|2[0-4])H"},
           {R"({"type": "string", "format": "ipv4"})", "192\\.168\\.\\d{1,3}\\.\\d{1,3}"},
           {R"({"type": "string", "format": "uri"})", "https://[a-z.-]+"},
           {R"({"type": "string", "format": "uuid"})", "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"},
           {R"({"type": "string", "format": "uri-template", "maxLength": 4})", "[A-Za-z]{0,4}"},
           {R"({"type": "string", "pattern": "^[a-z]+$"})", "[a-z]+"},
           {R"({"type": "string", "pattern": "[0-9]{3}"})", ".*[0-9]{3}.*"},
       }) {
    SCOPED_TRACE(schema);
    const auto document = testing::oneSchema(schema);
    auto generator = testing::seededGenerator(document.schema("S"));
    for (int i = 0; i < 40; ++i) {
      const auto value = generator.generate();
      ASSERT_EQ(value->type(), jv::JV::Type::String);
      EXPECT_TRUE(std::regex_match(value->string(), std::regex(shape))) << value->string();
    }
  }
}

}  // namespace
}  // namespace zarvane::jv_generator
