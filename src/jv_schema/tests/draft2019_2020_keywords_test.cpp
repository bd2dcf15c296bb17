/*
 * Checks the keywords that drafts 2019-09 and 2020-12 add or change, above all those whose result
 * depends on other keywords or on the path of references taken. Tables of cases pair a schema and
 * an instance with the expected verdict and messages, while the dynamic reference tests compile
 * larger schemas and validate several instances against them. The meta-schemas and the OpenAPI 3.1
 * schema are then used as large real examples, down to the order and location of the issues they
 * report.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "jv_schema/src/built_in_schemas.h"
#include "jv_schema/src/draft2019_09_dialect.h"
#include "jv_schema/src/draft2020_12_dialect.h"
#include "jv_schema_resources.h"
#include "schema_test_support.h"

namespace zarvane::jv::schema {
namespace {

// The dialect is named here because the case schemas carry no "$schema" of their own.
void check201909(const std::vector<testing::KeywordCase>& cases) { testing::checkCases("2019-09", cases); }
void check202012(const std::vector<testing::KeywordCase>& cases) { testing::checkCases("2020-12", cases); }

// Missing dependent names come in byte order, b before c, though the schema lists c first. With
// "items": [{}] index 0 is evaluated, so in [1, 2] just index 1 is left for unevaluatedItems,
// while "items": {} evaluates both. Keywords beside "$ref" count in this draft: 5 passes the
// referenced minimum 1 but fails maximum 3. The content keywords accept text that is neither JSON
// nor base64url.
TEST(Draft201909Keywords, DependentKeywordsAndUnevaluatedItems) {
  check201909({
      {R"({"dependentRequired": {"a": ["c", "b"]}})", R"({"a": 1})", false,
       {"property b is required", "property c is required"}},
      {R"({"dependentRequired": {"a": ["b"]}})", R"({"c": 1})", true, {}},
      {R"({"dependentSchemas": {"a": {"required": ["b"]}}})", R"({"a": 1})", false,
       {"Required property 'b' is missing", "property a is invalid"}},
      {R"({"unevaluatedItems": false})", "[]", true, {}},
      {R"({"unevaluatedItems": false})", "[1]", false, {testing::noValue, "array item does not match schema"}},
      {R"({"items": [{}], "unevaluatedItems": false})", "[1, 2]", false, {testing::noValue, "array item does not match schema"}},
      {R"({"items": {}, "unevaluatedItems": false})", "[1, 2]", true, {}},
      {R"({"$ref": "#/$defs/n", "$defs": {"n": {"minimum": 1}}, "maximum": 3})", "5", false,
       {"value is greater than maximum"}},
      {R"({"$ref": "#/definitions/n", "definitions": {"n": {}}})", "5", false,
       {"Cannot resolve reference: https://schemas.zarvane.invalid/#/definitions/n"}},
      {R"({"contentMediaType": "application/json"})", "\"{\"", true, {}},
      // Content keywords only annotate here, under every encoding RFC 4648 names.
      {R"({"contentEncoding": "base64url", "contentMediaType": "application/json"})", "\"%\"", true, {}},
  });
}

// A property counts as evaluated when a keyword of the same object, a branch of allOf or the
// target of "$ref" has covered it. In {"a": 1, "b": 2}, "properties" covers a, the referenced
// pattern ^x- does not match b, so b alone is refused. Values that are not objects pass, and a
// schema in place of false is applied to the leftover members.
TEST(Draft201909Keywords, UnevaluatedPropertiesSeesWhatInPlaceKeywordsEvaluated) {
  check201909({
      {R"({"unevaluatedProperties": false})", R"({"a": 1})", false, {testing::noValue, "property a is invalid"}},
      {R"({"unevaluatedProperties": false})", "[1]", true, {}},
      {R"({"properties": {"a": {}}, "unevaluatedProperties": false})", R"({"a": 1})", true, {}},
      {R"({"allOf": [{"properties": {"a": {}}}], "unevaluatedProperties": false})", R"({"a": 1})", true, {}},
      {R"({"$ref": "#/$defs/x", "$defs": {"x": {"patternProperties": {"^x-": true}}},
          "properties": {"a": {}}, "unevaluatedProperties": false})", R"({"a": 1, "x-b": 2})", true, {}},
      {R"({"$ref": "#/$defs/x", "$defs": {"x": {"patternProperties": {"^x-": true}}},
          "properties": {"a": {}}, "unevaluatedProperties": false})", R"({"a": 1, "b": 2})", false,
       {testing::noValue, "property b is invalid"}},
      {R"({"unevaluatedProperties": {"type": "string"}})", R"({"a": 1, "b": "s"})", false,
       {"type mismatch", "property a is invalid"}},
  });
}

// The first reference is written before the anchor it names, and must still find it. An anchor
// name may not start with a digit, so "1foo" is not registered; the schema compiles all the same,
// and the failure shows up as an issue when property a is validated.
TEST(Draft201909Keywords, AnchorsRegisterTheirSchema) {
  check201909({
      {R"({"properties": {"a": {"$ref": "#foo"}}, "$defs": {"x": {"$anchor": "foo", "type": "string"}}})",
       R"({"a": 1})", false, {"type mismatch", "property a is invalid"}},
      {R"({"properties": {"a": {"$ref": "#1foo"}}, "$defs": {"x": {"$anchor": "1foo"}}})", R"({"a": 1})", false,
       {"Cannot resolve reference: https://schemas.zarvane.invalid/#1foo", "property a is invalid"}},
  });
  // A member of the wrong type stops compilation, unlike an unresolved reference, which waits
  // until validation.
  EXPECT_THROW(testing::compile(R"({"$recursiveAnchor": 3})", "2019-09"), JVError);
  EXPECT_THROW(testing::compile(R"({"deprecated": "yes"})", "2019-09"), JVError);
}

// "items" takes over after the prefix: with two prefix schemas, index 2 of ["a", 1, true] is free
// without "items" and refused with "items": false. An array shorter than the prefix is valid, and
// an empty prefix leaves index 0 to "items". One bad item gives the array message twice under
// "items" but once under "unevaluatedItems".
TEST(Draft202012Keywords, PrefixItemsAndItems) {
  check202012({
      {R"({"prefixItems": [{"type": "string"}, {"type": "number"}]})", R"(["a", 1, true])", true, {}},
      {R"({"prefixItems": [{"type": "string"}, {"type": "number"}], "items": false})", R"(["a", 1, true])", false,
       {testing::noValue, "array item does not match schema", "array item does not match schema"}},
      {R"({"items": {"type": "string"}})", R"([1])", false,
       {"type mismatch", "array item does not match schema", "array item does not match schema"}},
      {R"({"prefixItems": [{}, {}, {}], "items": false})", "[1]", true, {}},
      {R"({"prefixItems": [], "items": {"type": "string"}})", "[1]", false,
       {"type mismatch", "array item does not match schema", "array item does not match schema"}},
      {R"({"prefixItems": [{}], "unevaluatedItems": false})", "[1, 2]", false,
       {testing::noValue, "array item does not match schema"}},
      {R"({"$dynamicRef": "#nowhere"})", "1", false,
       {"Cannot resolve reference: https://schemas.zarvane.invalid/#nowhere"}},
      {R"({"$ref": "#/$defs/any", "$defs": {"any": true}, "type": "string"})", "1", false, {"type mismatch"}},
  });
  EXPECT_THROW(testing::compile(R"({"items": 5})", "2020-12"), JVError);
  // Pins the exception type as well: this one is not a JVError, so a handler for JVError alone
  // does not catch it.
  EXPECT_THROW(testing::compile(R"({"$dynamicAnchor": 1})", "2020-12"), std::bad_variant_access);
}

// A tree whose nodes are found by a dynamic reference, and a stricter tree that extends
// it: below the stricter root, every node must have data too.
TEST(DynamicReferences, LandOnTheOutermostResourceOfTheDynamicScope) {
  // A bare member without enclosing braces, to be pasted into both schemas below. The tree has its
  // own "$id", so the absolute "$ref" finds it inside the same document and no loader is needed.
  const char* tree = R"("$defs": {"tree": {
      "$id": "https://example.com/tree", "$dynamicAnchor": "node", "type": "object",
      "properties": {"children": {"type": "array", "items": {"$dynamicRef": "#node"}}}}})";
  // The root declares the same dynamic anchor as the tree. Validation enters through this root, so
  // "#node" inside the tree leads back here and "required" applies at each level of children.
  auto strict = testing::compile(std::string(R"({"$id": "https://example.com/strict", "$dynamicAnchor": "node",
      "$ref": "https://example.com/tree", "required": ["data"], )") + tree + "}", "2020-12");
  // No dynamic anchor at this root, so the outermost "node" in scope is the tree itself, which
  // does not ask for data.
  auto loose = testing::compile(std::string(R"({"$ref": "https://example.com/tree", )") + tree + "}", "2020-12");
  // The root has data and its child has none, so the verdict depends on which schema "#node" picks
  // for the child.
  const char* childWithoutData = R"({"data": 1, "children": [{"children": []}]})";
  EXPECT_TRUE(testing::validateText(*loose, childWithoutData).valid);
  EXPECT_FALSE(testing::validateText(*strict, childWithoutData).valid);
  EXPECT_TRUE(testing::validateText(*strict, R"({"data": 1, "children": [{"data": 2}]})").valid);
}

// The 2019-09 form of the same idea: the anchor has no name, just true, and "$recursiveRef" is
// "#". It starts at the tree and moves out to the strict root because both carry the recursive
// anchor.
TEST(DynamicReferences, RecursiveReferencesFollowRecursiveAnchors) {
  const char* tree = R"("$defs": {"tree": {
      "$id": "https://example.com/tree", "$recursiveAnchor": true, "type": "object",
      "properties": {"children": {"type": "array", "items": {"$recursiveRef": "#"}}}}})";
  auto strict = testing::compile(std::string(R"({"$id": "https://example.com/strict", "$recursiveAnchor": true,
      "$ref": "https://example.com/tree", "required": ["data"], )") + tree + "}", "2019-09");
  const char* childWithoutData = R"({"data": 1, "children": [{"children": []}]})";
  EXPECT_FALSE(testing::validateText(*strict, childWithoutData).valid);
  EXPECT_TRUE(testing::validateText(*strict, R"({"data": 1, "children": [{"data": 2}]})").valid);
  // The reference leads back to the same schema for the same value, so no step brings it nearer to
  // an end. The depth limit turns this into an issue instead of a stack overflow.
  auto selfReference = testing::compile(R"({"$recursiveAnchor": true, "$recursiveRef": "#"})", "2019-09");
  EXPECT_THAT(testing::validateText(*selfReference, "1").messages,
              ::testing::ElementsAre("schemas are nested more than 1000 deep"));
}

// Index 0 belongs to prefixItems and the other 99,999 items to unevaluatedItems. Searching the
// evaluated items anew for each index would take billions of steps. No time is asserted, so a
// regression shows as a very slow test, not as a failed check.
TEST(Draft202012Keywords, UnevaluatedItemsIsLinearOnLargeArrays) {
  auto schema = testing::compile(R"({"prefixItems": [{}], "unevaluatedItems": {"type": "integer"}})", "2020-12");
  JV array(JV::Array);
  for (int i = 0; i < 100'000; ++i) array.addInt(i);
  EXPECT_TRUE(testing::validate(*schema, &array).valid);
}

// The OpenAPI 3.1 schema is written in draft 2020-12, so it is checked against that meta-schema
// rather than against itself.
TEST(LaterDialects, MetaSchemasValidateThemselves) {
  struct Case {
    JVSchema* meta;
    const char* resource;
  };
  for (auto [meta, resource] : std::initializer_list<Case>{
           {draft2019_09::Draft201909Dialect::metaSchema(), "draft2019_09_meta_schema.json"},
           {draft2020_12::Draft202012Dialect::metaSchema(), "draft2020_12_meta_schema.json"},
           {draft2020_12::Draft202012Dialect::metaSchema(), "openapi_31_meta_schema.json"},
       }) {
    SCOPED_TRACE(resource);
    auto document = testing::parseJson(std::string(resources::jv_schema(resource)));
    JVValidationResult result;
    EXPECT_TRUE(meta->validate(document.get(), result));
  }
  // Guards against a meta-schema that accepts everything: "text" is not a type name.
  auto broken = testing::parseJson(R"({"type": "text"})");
  JVValidationResult result;
  EXPECT_FALSE(draft2020_12::Draft202012Dialect::metaSchema()->validate(broken.get(), result));
}

TEST(BuiltInSchemas, OpenApi31AcceptsAValidDocumentAndExplainsABrokenOne) {
  auto valid = testing::readFixture("openapi31/valid.json");
  JVValidationResult validResult;
  EXPECT_TRUE(openapi31MetaSchema()->validate(valid.get(), validResult));
  EXPECT_TRUE(validResult.issues.empty());

  auto broken = testing::readFixture("openapi31/broken.json");
  JVValidationResult result;
  EXPECT_FALSE(openapi31MetaSchema()->validate(broken.get(), result));
  std::vector<std::string> messages;
  for (const auto& issue : result.issues) messages.push_back(issue.message);
  EXPECT_THAT(messages, ::testing::Contains("Required property 'description' is missing"));

  // Members that the document schema does not know are refused.
  auto misspelt = testing::parseJson(R"({"openapi": "3.1.0", "info": {"title": "t", "version": "1", "sumary": "s"},
      "paths": {}})");
  JVValidationResult misspeltResult;
  EXPECT_FALSE(openapi31MetaSchema()->validate(misspelt.get(), misspeltResult));
  // The issues are read by index below, so a different count has to end the test here.
  ASSERT_EQ(misspeltResult.issues.size(), 3u);
  const auto& refused = misspeltResult.issues[0];
  EXPECT_EQ(refused.message, "No value is allowed here");
  EXPECT_EQ(refused.keyword, "false");
  EXPECT_EQ(refused.instanceLocation(), "/info/sumary");
  // Issues run from the inside out: first the refused value at /info/sumary, then the keyword on
  // /info that refused it, then the document that holds info.
  const auto& explained = misspeltResult.issues[1];
  EXPECT_EQ(explained.message, "property sumary is invalid");
  EXPECT_EQ(explained.keyword, "unevaluatedProperties");
  EXPECT_EQ(explained.instanceLocation(), "/info");
  EXPECT_EQ(misspeltResult.issues[2].message, "property info is invalid");
  // An empty JSON Pointer denotes the whole document.
  EXPECT_EQ(misspeltResult.issues[2].instanceLocation(), "");

  // Schema objects are reached through "$dynamicRef": they must be objects or booleans.
  auto numberAsSchema = testing::parseJson(R"({"openapi": "3.1.0", "info": {"title": "t", "version": "1"},
      "components": {"headers": {"h": {"schema": 5}}}})");
  JVValidationResult numberResult;
  EXPECT_FALSE(openapi31MetaSchema()->validate(numberAsSchema.get(), numberResult));
  // The innermost cause comes first, here the 5 that stands where a schema object belongs.
  EXPECT_THAT(numberResult.issues.front().message, "type mismatch");
}

}  // namespace
}  // namespace zarvane::jv::schema
