/*
 * Checks which properties and items are left for unevaluatedProperties and unevaluatedItems once
 * the other keywords of a schema have run. Three tests hand tables of schema, instance, answer and
 * messages to checkCases, which compiles each schema afresh in the named dialect and compares the
 * messages in order. The other two compile one schema, validate two values against it and look at
 * the answer alone. Covering sub-schemas are often plain true, so a refusal then comes from the
 * unevaluated keyword and not from the value's type.
 */
#include <gtest/gtest.h>

#include "schema_test_support.h"

namespace zarvane::jv::schema {
namespace {

// A branch that is only tried evaluates nothing when it fails: "a" below is covered only
// by failing branches of each kind, "c" by a passing one.
TEST(UnevaluatedMarks, FailedBranchesEvaluateNothing) {
  // Follows testing::noValue in the expected lists: the false schema refuses the member first,
  // then the keyword that applied it reports the property.
  const char* unevaluatedA = "property a is invalid";
  // In the first case "b" is missing, so the branch naming "a" fails while the other passes and
  // covers "c"; only "a" is then refused. The failed branch adds no message of its own, because
  // anyOf passed. With prefixItems, maxItems 1 fails on [1, 2] and the branch true covers nothing,
  // so both items are refused, each with its own pair of messages.
  testing::checkCases("2020-12", {
      {R"({"anyOf": [{"properties": {"a": true}, "required": ["b"]}, {"properties": {"c": true}}],
          "unevaluatedProperties": false})", R"({"a": 1, "c": 1})", false, {testing::noValue, unevaluatedA}},
      {R"({"anyOf": [{"properties": {"a": true}, "required": ["b"]}, {"properties": {"c": true}}],
          "unevaluatedProperties": false})", R"({"c": 1})", true, {}},
      {R"({"oneOf": [{"properties": {"a": true}, "required": ["b"]}, {"properties": {"c": true}}],
          "unevaluatedProperties": false})", R"({"a": 1, "c": 1})", false, {testing::noValue, unevaluatedA}},
      {R"({"not": {"properties": {"a": true}, "required": ["b"]}, "unevaluatedProperties": false})",
       R"({"a": 1})", false, {testing::noValue, unevaluatedA}},
      {R"({"if": {"properties": {"a": true}, "required": ["b"]}, "unevaluatedProperties": false})",
       R"({"a": 1})", false, {testing::noValue, unevaluatedA}},
      {R"({"anyOf": [{"dependentSchemas": {"a": {"properties": {"a": true}, "required": ["b"]}}},
                     {"properties": {"c": true}}], "unevaluatedProperties": false})",
       R"({"a": 1, "c": 1})", false, {testing::noValue, unevaluatedA}},
      {R"({"anyOf": [{"if": true, "then": {"properties": {"a": true}, "required": ["b"]}},
                     {"properties": {"c": true}}], "unevaluatedProperties": false})",
       R"({"a": 1, "c": 1})", false, {testing::noValue, unevaluatedA}},
      {R"({"anyOf": [{"if": false, "else": {"properties": {"a": true}, "required": ["b"]}},
                     {"properties": {"c": true}}], "unevaluatedProperties": false})",
       R"({"a": 1, "c": 1})", false, {testing::noValue, unevaluatedA}},
      {R"({"allOf": [{"anyOf": [{"properties": {"a": true}, "required": ["b"]}, {"properties": {"c": true}}]}],
          "unevaluatedProperties": false})", R"({"a": 1, "c": 1})", false, {testing::noValue, unevaluatedA}},
      {R"({"anyOf": [{"prefixItems": [true, true], "maxItems": 1}, true], "unevaluatedItems": false})", "[1, 2]",
       false, {testing::noValue, "array item does not match schema", testing::noValue, "array item does not match schema"}},
      {R"({"anyOf": [{"contains": {"type": "string"}, "minContains": 2}, true], "unevaluatedItems": false})",
       R"(["a"])", false, {testing::noValue, "array item does not match schema"}},
  });
}

TEST(UnevaluatedMarks, PassingBranchesEvaluate) {
  // The first case needs both anyOf branches tried: stopping after the first pass would leave "b"
  // uncovered. For if, {"a": 1, "b": 1} is covered by if and then together, whereas {"a": 1, "c":
  // 1} also takes then, so the else branch never covers "c".
  testing::checkCases("2020-12", {
      {R"({"anyOf": [{"properties": {"a": true}}, {"properties": {"b": true}}], "unevaluatedProperties": false})",
       R"({"a": 1, "b": 1})", true, {}},
      {R"({"oneOf": [{"properties": {"a": true}}, {"required": ["b"]}], "unevaluatedProperties": false})",
       R"({"a": 1})", true, {}},
      {R"({"if": {"properties": {"a": true}, "required": ["a"]}, "then": {"properties": {"b": true}},
          "else": {"properties": {"c": true}}, "unevaluatedProperties": false})", R"({"a": 1, "b": 1})", true, {}},
      {R"({"if": {"properties": {"a": true}, "required": ["a"]}, "then": {"properties": {"b": true}},
          "else": {"properties": {"c": true}}, "unevaluatedProperties": false})", R"({"c": 1})", true, {}},
      {R"({"if": {"properties": {"a": true}, "required": ["a"]}, "then": {"properties": {"b": true}},
          "else": {"properties": {"c": true}}, "unevaluatedProperties": false})", R"({"a": 1, "c": 1})", false,
       {testing::noValue, "property c is invalid"}},
      {R"({"dependentSchemas": {"a": {"properties": {"b": true}}}, "properties": {"a": true},
          "unevaluatedProperties": false})", R"({"a": 1, "b": 1})", true, {}},
      {R"({"allOf": [{"unevaluatedProperties": true}], "unevaluatedProperties": false})", R"({"a": 1})", true, {}},
      {R"({"anyOf": [{"prefixItems": [true, true]}, true], "unevaluatedItems": false})", "[1, 2]", true, {}},
      {R"({"allOf": [{"unevaluatedItems": true}], "unevaluatedItems": false})", "[1, 2]", true, {}},
      {R"({"contains": {"type": "string"}, "unevaluatedItems": false})", R"(["a"])", true, {}},
      {R"({"contains": {"type": "string"}, "unevaluatedItems": false})", R"(["a", 1])", false,
       {testing::noValue, "array item does not match schema"}},
  });
  // Before 2020-12, "contains" evaluates no item.
  testing::checkCases("2019-09", {
      {R"({"contains": {"type": "string"}, "unevaluatedItems": false})", R"(["a"])", false,
       {testing::noValue, "array item does not match schema"}},
  });
}

// A schema sees only what its own keywords and the sub-schemas they applied evaluated,
// not what a sibling schema evaluated on the same value.
TEST(UnevaluatedMarks, SiblingSchemasDoNotSeeEachOthersMarks) {
  testing::checkCases("2020-12", {
      {R"({"allOf": [{"properties": {"a": true}}, {"unevaluatedProperties": false}]})", R"({"a": 1})", false,
       {testing::noValue, "property a is invalid", "Value does not match every schema of allOf"}},
      {R"({"allOf": [{"prefixItems": [true]}, {"unevaluatedItems": false}]})", "[1]", false,
       {testing::noValue, "array item does not match schema", "Value does not match every schema of allOf"}},
  });
  // Here the array form of items covers by position, as prefixItems does in 2020-12. The two cases
  // differ only in maxItems: with it the branch fails and both items are refused, without it both
  // are covered.
  testing::checkCases("2019-09", {
      {R"({"anyOf": [{"items": [true, true], "maxItems": 1}, true], "unevaluatedItems": false})", "[1, 2]", false,
       {testing::noValue, "array item does not match schema", testing::noValue,
        "array item does not match schema"}},
      {R"({"anyOf": [{"items": [true, true]}, true], "unevaluatedItems": false})", "[1, 2]", true, {}},
  });
}

TEST(UnevaluatedMarks, EarlierDraftsReachedByReferenceEvaluate) {
  // The outer schema is 2020-12 and its $ref leads to an embedded draft-07 resource. What that
  // resource's properties keyword covers must still reach the outer unevaluatedProperties.
  const char* schema = R"({"$ref": "https://example.com/old", "unevaluatedProperties": false,
      "$defs": {"old": {"$schema": "http://json-schema.org/draft-07/schema#", "$id": "https://example.com/old",
                        "properties": {"a": true}, "items": [true]}}})";
  auto compiled = testing::compile(schema, "2020-12");
  EXPECT_TRUE(testing::validateText(*compiled, R"({"a": 1})").valid);
  // "b" is named by neither schema, so it stays uncovered and is refused.
  EXPECT_FALSE(testing::validateText(*compiled, R"({"a": 1, "b": 2})").valid);
}

TEST(UnevaluatedMarks, FailedBranchesOnLargeArraysStayLinear) {
  // The first branch goes through the items and then fails on maxItems, so whatever it covered has
  // to be dropped for the whole array. No time limit is asserted; work growing with the square of
  // the length would show as a very slow run.
  auto schema = testing::compile(R"({"anyOf": [{"prefixItems": [{}], "items": {"type": "integer"}, "maxItems": 1},
      {"contains": {"type": "integer"}}, {"items": {"type": "integer"}}], "unevaluatedItems": false})",
                                 "2020-12");
  JV array(JV::Array);
  for (int i = 0; i < 100'000; ++i) array.addInt(i);
  EXPECT_TRUE(testing::validate(*schema, &array).valid);
  // The array now holds 100,002 items. The items branch fails on "x", and contains passes but
  // covers only the integers, so "x" is left over and refused.
  array.addInt(0);
  array.addString("x");
  EXPECT_FALSE(testing::validate(*schema, &array).valid);
}

}  // namespace
}  // namespace zarvane::jv::schema
