#include <gtest/gtest.h>

#include <fmt/format.h>

#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv_generator/src/sample_check.h"
#include "jv_generator/src/schema_error.h"
#include "jv_schema/src/format_checks.h"
#include "openapi/src/schema_format.h"
#include "jv_generator/tests/generator_test_support.h"

namespace zarvane::jv_generator {
namespace {

// Sixty values of every component schema pass the JSON Schema validator, formats asserted.
void expectEveryValueFits(const testing::SchemaDocument& document) {
  for (const auto& [name, node] : document.read->api->components()->schemas()) {
    SCOPED_TRACE(name);
    const auto* schema = document.schema(name);
    SampleChecks checks;
    const SampleCheck& check = checks.assertingFormatsOf(schema);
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

// Keywords that bound values beyond their type: steps, distinct items, member counts met
// by undescribed members, and alternatives told apart by what they require.
TEST(SampleValidity, KeywordValuesFitTheirSchema) {
  const testing::SchemaDocument document(R"({
    "Sevens": {"type": "integer", "minimum": 1, "maximum": 100, "multipleOf": 7},
    "Quarters": {"type": "number", "minimum": -2, "maximum": 3, "multipleOf": 0.25},
    "Cents": {"type": "number", "exclusiveMinimum": 0, "exclusiveMaximum": 1, "multipleOf": 0.01},
    "Tenths": {"type": "number", "minimum": 0.05, "maximum": 0.95, "multipleOf": 0.1},
    "HalfIntegers": {"type": "integer", "multipleOf": 0.5, "maximum": 30},
    "BigStep": {"type": "integer", "minimum": 1, "multipleOf": 1000},
    "NegativeOnly": {"type": "number", "maximum": -50, "multipleOf": 2.5},
    "DistinctLetters": {"type": "array", "uniqueItems": true, "minItems": 3, "maxItems": 3,
                        "items": {"type": "string", "enum": ["a", "b", "c"]}},
    "DistinctFlags": {"type": "array", "uniqueItems": true, "items": {"type": "boolean"}},
    "DistinctAnything": {"type": "array", "uniqueItems": true, "minItems": 4},
    "DistinctSmall": {"type": "array", "uniqueItems": true, "minItems": 5, "items": {"type": "integer", "minimum": 0,
                      "maximum": 5}},
    "Counted": {"type": "object", "minProperties": 2, "additionalProperties": {"type": "integer"}},
    "CountedBeside": {"type": "object", "minProperties": 3, "properties": {"a": {"type": "string"}},
                      "additionalProperties": {"type": "boolean"}},
    "Patterned": {"type": "object", "minProperties": 2, "additionalProperties": false,
                  "patternProperties": {"^x-[a-z]+$": {"type": "string", "maxLength": 3}}},
    "PatternedOpen": {"type": "object", "minProperties": 3, "patternProperties": {"^property": {"type": "null"}}},
    "PatternedOpenEnd": {"type": "object", "minProperties": 3, "additionalProperties": false,
                         "patternProperties": {"^x-": {"type": "integer"}}},
    "EitherName": {"type": "object", "properties": {"a": {"type": "string"}, "b": {"type": "integer"}},
                   "oneOf": [{"required": ["a"]}, {"required": ["b"]}]},
    "EitherOfThree": {"type": "object", "properties": {"a": {}, "b": {}, "c": {}}, "required": ["c"],
                      "oneOf": [{"required": ["a"]}, {"required": ["b"]}, {"required": ["a", "b"]}]}
  })");
  expectEveryValueFits(document);
}

// Keywords the parts do not build for, and alternatives that overlap or fit no value: a
// value that misses is drawn again, so every value written fits.
TEST(SampleValidity, DrawingAgainMeetsWhatThePartsDoNotBuild) {
  const testing::SchemaDocument document(R"({
    "Not": {"type": "integer", "minimum": 0, "maximum": 3, "not": {"const": 2}},
    "IfThenElse": {"type": "integer", "minimum": 0, "maximum": 10, "if": {"minimum": 5}, "then": {"multipleOf": 2},
                   "else": {"maximum": 2}},
    "Contains": {"type": "array", "items": {"type": "integer", "minimum": 0, "maximum": 3}, "contains": {"const": 1}},
    "DependentChain": {"type": "object", "properties": {"a": {}, "b": {}, "c": {}}, "maxProperties": 3,
                       "dependentRequired": {"a": ["b"], "b": ["c"]}},
    "TwoSteps": {"type": "number", "allOf": [{"multipleOf": 0.25}, {"multipleOf": 0.1}]},
    "KindThroughAllOf": {"oneOf": [
        {"type": "object", "properties": {"kind": {"enum": ["a"]}}, "required": ["kind"]},
        {"allOf": [{"type": "object", "properties": {"kind": {"enum": ["b"]}, "x": {"type": "integer"}},
                    "required": ["kind", "x"]}]}]},
    "OverlappingStrings": {"oneOf": [{"type": "string"}, {"type": "string", "maxLength": 5}]},
    "ImpossibleBranch": {"anyOf": [{"type": "string", "pattern": ".^"}, {"type": "null"}]},
    "ImpossibleAlternative": {"oneOf": [{"type": "string", "minLength": 3, "maxLength": 1}, {"type": "boolean"}]},
    "WholeRange": {"type": "integer", "minimum": -9223372036854776000, "maximum": 9223372036854776000},
    "Pointer": {"type": "string", "format": "json-pointer", "minLength": 2, "maxLength": 6},
    "RelativePointer": {"type": "string", "format": "relative-json-pointer"},
    "PrefixOnly": {"type": "array", "prefixItems": [{"type": "string"}, {"type": "boolean"}], "items": false,
                   "minItems": 2},
    "PrefixThenItems": {"type": "array", "prefixItems": [{"type": "null"}], "items": {"type": "integer"}},
    "Seed": {"type": "object", "required": ["seed"], "properties": {
               "seed": {"type": "integer", "minimum": -9223372036854776000, "maximum": 9223372036854776000}}}
  })");
  expectEveryValueFits(document);
}

// A "not" that forbids optional properties together, or one of them, or more items: the
// members and items it forbids are left out, at the top, as a required property, as the
// items of an array and in an allOf member, and what it allows stays.
TEST(SampleValidity, WhatANotForbidsIsLeftOut) {
  const testing::SchemaDocument document(R"({
    "NotBoth": {"type": "object", "properties": {"a": {"type": "string"}, "b": {"type": "string", "format": "uri"}},
                "not": {"required": ["a", "b"]}},
    "NotA": {"type": "object", "properties": {"a": {"type": "string"}, "b": {"type": "string"}},
             "not": {"required": ["a"]}},
    "Holder": {"type": "object", "required": ["image"],
               "properties": {"image": {"$ref": "#/components/schemas/NotBoth"}}},
    "Images": {"type": "array", "minItems": 30, "items": {"$ref": "#/components/schemas/NotBoth"}},
    "InMember": {"allOf": [{"type": "object", "properties": {"a": {"type": "integer"}, "b": {"type": "integer"}}},
                           {"not": {"required": ["a", "b"]}}]},
    "FewItems": {"type": "array", "minItems": 1, "items": {"type": "integer"}, "not": {"minItems": 2}}
  })");
  expectEveryValueFits(document);
  for (const char* name : {"NotBoth", "InMember", "FewItems"}) {
    SCOPED_TRACE(name);
    auto generator = testing::seededGenerator(document.schema(name));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(generator.generate()->size(), 1U);
  }
}

// Schemas some values fit although the parts' first draws miss: formats within length
// bounds or a pattern, numeric formats whose range the bounds reach beyond, overlapping open objects of a oneOf, oneOf alternatives extending one
// base whose optional members let a value fit both, more distinct strings of a
// pattern than its usual stock, property names bound by propertyNames, and optional
// properties and items no value fits, which are left out, also when uniqueItems has an item
// drawn again; an optional enum member whose
// maxLength no value meets, if/then/else, an unanchored pattern shorter than minLength,
// objects linked in a cycle through identifier-or-object fields, what present properties
// demand within maxProperties, enum values beside a format in nested schemas, oneOf
// alternatives whose ranges nest, and an anyOf beside a oneOf.
TEST(SampleValidity, ValuesAreFoundWhereFewFit) {
  // A document, so that a bench has ajv judge the same values.
  const auto document = testing::SchemaDocument::fromFile(std::string(ZARVANE_TEST_DATA) + "/few_values_fit.json");
  expectEveryValueFits(document);
}

// A decimal step gives exact decimal texts: 0.25 and 0.01 steps never write 0.08500000000000001.
TEST(SampleValidity, DecimalStepsWriteExactDecimals) {
  for (const auto& [schema, shape] : std::initializer_list<std::pair<std::string_view, const char*>>{
           {R"({"type": "number", "minimum": -2, "maximum": 3, "multipleOf": 0.25})", "-?[0-3](\\.(25|5|75))?"},
           {R"({"type": "number", "minimum": 0, "maximum": 1, "multipleOf": 0.01})", "0(\\.[0-9][0-9]?)?|1"},
       }) {
    SCOPED_TRACE(schema);
    const auto document = testing::oneSchema(schema);
    auto generator = testing::seededGenerator(document.schema("S"));
    for (int i = 0; i < 40; ++i) {
      const std::string text = testing::jsonText(generator.generate());
      EXPECT_TRUE(std::regex_match(text, std::regex("(" + std::string(shape) + ")\n?"))) << text;
    }
  }
}

// Patterns the test-string engine cannot serve, and loops that must run past their
// minimum to reach a length bound: every value fits, and the values vary.
TEST(SampleValidity, TrickyPatternsGiveVariedFittingStrings) {
  const testing::SchemaDocument document(R"({
    "Password": {"type": "string", "pattern": "^(?=.*[A-Z])(?=.*\\d).{8,}$"},
    "NotStartingAbc": {"type": "string", "pattern": "^(?!abc)[a-c]{3}$"},
    "Letters": {"type": "string", "pattern": "^\\p{L}+$"},
    "Capitalised": {"type": "string", "pattern": "^\\p{Lu}\\p{Ll}{1,5}$"},
    "Accented": {"type": "string", "pattern": "^[\\u00C0-\\u00FF]{3}$"},
    "NoControls": {"type": "string", "pattern": "^[^\\x00-\\x1F]+$"},
    "Faces": {"type": "string", "pattern": "^[\\u{1F600}-\\u{1F64F}]{2}$"},
    "Quoted": {"type": "string", "pattern": "^(?<quote>['\"])[a-z]*\\k<quote>$"},
    "Doubled": {"type": "string", "pattern": "^([a-z])\\1$"},
    "LongLower": {"type": "string", "pattern": "^[a-z]{2,}$", "minLength": 12},
    "Bounded": {"type": "string", "pattern": "^[a-z]+(-[a-z]+)*$", "minLength": 20, "maxLength": 24},
    "Hex": {"type": "string", "pattern": "^[0-9a-f]{40}$"},
    "Unanchored": {"type": "string", "pattern": "[0-9]{3}"}
  })");
  expectEveryValueFits(document);
  for (const auto& [name, node] : document.read->api->components()->schemas()) {
    SCOPED_TRACE(name);
    auto generator = testing::seededGenerator(document.schema(name));
    std::set<std::string> distinct;
    for (int i = 0; i < 5; ++i) distinct.insert(generator.generate()->string());
    EXPECT_GE(distinct.size(), name == "Doubled" || name == "NotStartingAbc" ? 3U : 4U);
  }
}

// A negated negation holds the value to the schema it negates twice, wherever it stands: such
// a schema was once met by no value at all.
TEST(SampleValidity, ANegatedNegationHoldsTheValueToItsSchema) {
  const testing::SchemaDocument document(R"({
    "NotString": {"not": {"type": "string"}},
    "NotNotString": {"not": {"not": {"type": "string"}}},
    "ThroughReference": {"not": {"$ref": "#/components/schemas/NotString"}},
    "Member": {"allOf": [{"not": {"not": {"type": "integer", "minimum": 3, "maximum": 5}}}]},
    "Property": {"type": "object", "required": ["mail"],
                 "properties": {"mail": {"not": {"not": {"type": "string", "format": "email"}}}}},
    "Twice": {"not": {"not": {"not": {"not": {"type": "boolean"}}}}},
    "MoreBesideIt": {"type": "string", "not": {"not": {"maxLength": 3}, "minLength": 1}}
  })");
  expectEveryValueFits(document);
  for (const auto& [name, type] : std::initializer_list<std::pair<std::string_view, jv::JV::Type>>{
           {"NotNotString", jv::JV::Type::String}, {"ThroughReference", jv::JV::Type::String},
           {"Member", jv::JV::Type::Number}, {"Twice", jv::JV::Type::Boolean}}) {
    SCOPED_TRACE(name);
    auto generator = testing::seededGenerator(document.schema(name));
    EXPECT_EQ(generator.generate()->type(), type);
  }
  const auto refused = testing::oneSchema(R"({"not": {"not": false}})");
  EXPECT_THROW(testing::seededGenerator(refused.schema("S")).generate(), SchemaError);
}

// Every format the validator knows, narrowed by a pattern beside it, gets values that meet
// both: the fixture that the end-to-end test has other validators judge holds a row for each.
TEST(SampleValidity, EveryFormatMeetsAPatternBesideIt) {
  const auto document = testing::SchemaDocument::fromFile(std::string(ZARVANE_TEST_DATA) +
                                                          "/../../../tests/e2e/data/formats_with_patterns.yaml");
  std::set<std::string> met;
  for (const auto& [name, node] : document.read->api->components()->schemas()) {
    const auto* schema = document.schema(name);
    if (!schema->format() || !schema->pattern()) continue;
    SCOPED_TRACE(name);
    SampleChecks checks;
    const SampleCheck& check = checks.assertingFormatsOf(schema);
    auto generator = testing::seededGenerator(schema);
    try {
      for (int i = 0; i < 20; ++i) ASSERT_EQ(check.problems(*generator.generate()), std::vector<std::string>{});
      met.insert(schema->format()->name());
    } catch (const SchemaError&) {
      // A pair no text meets: the end-to-end test has its refusal.
    }
  }
  for (const auto& format : jv::schema::knownFormats()) EXPECT_TRUE(met.contains(format.name)) << format.name;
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
           {R"({"type": "string", "format": "byte", "minLength": 1, "maxLength": 9})", "[A-Za-z]{4}|[A-Za-z]{8}"},
           {R"({"type": "string", "format": "json-pointer", "maxLength": 5})", "|/[A-Za-z]{0,4}"},
           {R"({"type": "string", "format": "relative-json-pointer", "maxLength": 5})", "0(/[A-Za-z]{0,3})?"},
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

struct CheckCase {
  const char* schema;
  std::string value;
  std::string firstProblem;  // empty where the value fits
};

// Each value is judged against its schema by both kinds of check: the first problem found
// begins with the text given.
void expectFirstProblems(SampleChecks& checks, const testing::SchemaDocument& document,
                         std::initializer_list<CheckCase> cases) {
  for (const auto& [schema, value, firstProblem] : cases) {
    SCOPED_TRACE(std::string(schema) + " " + value);
    const auto parsed = jv::readString(value, FileFormat::JSON);
    for (bool asserting : {false, true}) {
      const SampleCheck& check = asserting ? checks.assertingFormatsOf(document.schema(schema))
                                           : checks.of(document.schema(schema));
      const std::vector<std::string> problems = check.problems(*parsed->root());
      EXPECT_EQ(problems.empty() ? "" : problems.front().substr(0, firstProblem.size()), firstProblem);
    }
  }
}

// A check follows a value as deep as it goes, through a schema that holds itself and one shared
// along 2^40 paths alike: each schema a reference reaches is compiled once, whichever checks
// reach it, and is never cut short.
TEST(SampleChecks, JudgeTheWholeValueThroughEveryReference) {
  std::string levels = R"("Level40": {"type": "integer", "maximum": 3})";
  for (int level = 39; level >= 0; --level) {
    const std::string next = "#/components/schemas/Level" + std::to_string(level + 1);
    levels += ", \"Level" + std::to_string(level) + R"(": {"type": "object", "properties": {"left": {"$ref": ")" +
              next + R"("}, "right": {"$ref": ")" + next + "\"}}}";
  }
  const testing::SchemaDocument document(R"({
    "Tree": {"type": "object", "required": ["name"], "properties": {"name": {"type": "string"},
        "children": {"type": "array", "items": {"$ref": "#/components/schemas/Tree"}}}},
    "Forest": {"type": "array", "items": {"$ref": "#/components/schemas/Tree"}},
    )" + levels + "}");
  std::string deep = "4";
  for (int level = 39; level >= 0; --level) deep = R"({"right": )" + deep + "}";
  SampleChecks checks;
  expectFirstProblems(checks, document, {
           {"Tree", R"({"name": "a", "children": [{"name": "b", "children": [{"name": "c"}]}]})", ""},
           {"Tree", R"({"name": "a", "children": [{"name": "b", "children": [{}]}]})",
            "/children/0/children/0: Required property 'name' is missing"},
           {"Forest", R"([{"name": "a", "children": [{"name": 7}]}])", "/0/children/0/name: type mismatch"},
           {"Level0", R"({"left": {"right": {"left": {}}}})", ""},
           {"Level0", deep, "/right/right/right/right/right/right/right/right/right/right/right/right/right/right/"
                            "right/right/right/right/right/right/right/right/right/right/right/right/right/right/"
                            "right/right/right/right/right/right/right/right/right/right/right/right: "},
  });
}

// Schemas linked in a long chain are checked to its end: a value wrong two hundred links deep
// is refused, and values of the chain's head fit it.
TEST(SampleValidity, LongChainsOfLinkedSchemasAreCheckedWhole) {
  std::string schemas;
  for (int link = 0; link < 200; ++link) {
    schemas += fmt::format(R"({}"L{}": {{"type": "object", "properties": {{"next": {}}}}})", link == 0 ? "" : ", ",
                           link, link == 199 ? R"({"type": "string"})"
                                              : fmt::format(R"({{"$ref": "#/components/schemas/L{}"}})", link + 1));
  }
  const testing::SchemaDocument document("{" + schemas + "}");
  SampleChecks checks;
  const SampleCheck& check = checks.assertingFormatsOf(document.schema("L0"));
  std::string deep = "1";
  for (int link = 0; link < 200; ++link) deep = R"({"next": )" + deep + "}";
  EXPECT_NE(check.problems(*jv::readString(deep, FileFormat::JSON)->root()), std::vector<std::string>{});
  auto generator = testing::seededGenerator(document.schema("L0"));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(check.problems(*generator.generate()), std::vector<std::string>{});
}


// An allOf that names the same schemas level after level reaches each along 8^30 paths; the
// checks and values of such fans are made as fast as those of a chain, and say what the
// schemas say: a member that reads what its members evaluated ("unevaluatedProperties") is
// judged whole, and a member that accepts nothing refuses every value, however shared.
TEST(SampleChecks, JudgeAllOfFansThroughEverySchemaOnce) {
  std::string schemas = R"("Fan30": {"type": "object", "required": ["a"],
                                      "properties": {"a": {"type": "integer", "maximum": 3}}})";
  for (int level = 29; level >= 0; --level) {
    std::string members;
    for (int member = 0; member < 8; ++member) {
      members += fmt::format(R"({}{{"$ref": "#/components/schemas/Fan{}"}})", member == 0 ? "" : ", ", level + 1);
    }
    schemas += fmt::format(R"(, "Fan{}": {{"allOf": [{}]}})", level, members);
  }
  const testing::SchemaDocument document("{" + schemas + R"(,
    "Sealed": {"allOf": [{"$ref": "#/components/schemas/Fan28"}, {"$ref": "#/components/schemas/Fan29"}],
               "unevaluatedProperties": false},
    "SealedTwice": {"allOf": [{"$ref": "#/components/schemas/Sealed"}, {"$ref": "#/components/schemas/Sealed"},
                              {"properties": {"b": {"type": "string"}}}]},
    "Diamond": {"allOf": [{"$ref": "#/components/schemas/Left"}, {"$ref": "#/components/schemas/Right"}]},
    "Left": {"allOf": [{"$ref": "#/components/schemas/Base"}, {"required": ["left"]}]},
    "Right": {"allOf": [{"$ref": "#/components/schemas/Base"}, {"allOf": [{"$ref": "#/components/schemas/Base"}]}]},
    "Base": {"type": "object", "properties": {"left": {"type": "boolean"}}},
    "Never": {"allOf": [{"$ref": "#/components/schemas/Base"}, {"$ref": "#/components/schemas/Base"},
                        {"allOf": [false]}]}})");
  SampleChecks checks;
  expectFirstProblems(checks, document, {
           {"Fan0", R"({"a": 3})", ""},
           {"Fan0", R"({"a": 4})", "/a: "},
           {"Fan0", R"({"b": 1})", ": Required property 'a' is missing"},
           {"Fan0", R"([])", ": type mismatch"},
           {"Sealed", R"({"a": 1})", ""},
           {"Sealed", R"({"a": 1, "b": "x"})", "/b: "},
           {"SealedTwice", R"({"a": 1})", ""},
           {"SealedTwice", R"({"a": 1, "b": "x"})", "/b: "},
           {"Diamond", R"({"left": true})", ""},
           {"Diamond", R"({"left": 1})", "/left: type mismatch"},
           {"Diamond", R"({})", ": Required property 'left' is missing"},
           {"Never", R"({})", ": Value must not match"},
  });
  for (const char* schema : {"Fan0", "SealedTwice", "Diamond"}) {
    SCOPED_TRACE(schema);
    auto generator = testing::seededGenerator(document.schema(schema));
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(checks.assertingFormatsOf(document.schema(schema)).problems(*generator.generate()),
                std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace zarvane::jv_generator
