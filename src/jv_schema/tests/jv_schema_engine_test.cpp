/*
 * Exercises the parts shared by the dialects: the result object, the step budget, remembered
 * passes, the schema context and the dialect registry. Most tests compile a schema from text,
 * validate a parsed instance and inspect the verdict together with the result, which carries
 * issues and annotations out and the run's settings in. Budget and remembering are set on the
 * result before validation, so one compiled schema can be run under different settings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "jv_schema/src/schema_url.h"
#include "schema_test_support.h"

namespace zarvane::jv::schema {
namespace {

// Carries a number so that the test can tell which of several stored annotations comes back.
struct Mark : JVAnnotation {
  explicit Mark(int value) : value(value) {}
  int value;
};

TEST(JVValidationResult, KeepsIssuesInOrderAndAnnotationsPerValueNode) {
  JVValidationResult result;
  // Without a node there is no position to report, and -1 stands for both line and column.
  result.addIssue("type", "no position", nullptr);
  EXPECT_EQ(result.issues.front().pos.line, -1);
  EXPECT_EQ(result.issues.front().pos.column, -1);

  // Equal in value but distinct as nodes: annotations belong to the node's address, so the marks
  // of one must not show up on the other.
  JV first(1), second(1);
  result.addAnnotation(&first, "mark", std::make_unique<Mark>(1));
  // A second annotation of the same name on the same node replaces the first, so 2 is read back
  // below.
  result.addAnnotation(&first, "mark", std::make_unique<Mark>(2));
  result.addAnnotation(&second, "mark", std::make_unique<Mark>(3));
  EXPECT_EQ(dynamic_cast<Mark*>(result.findAnnotation(&first, "mark"))->value, 2);
  EXPECT_EQ(dynamic_cast<Mark*>(result.findAnnotation(&second, "mark"))->value, 3);
  // Removing a name that was never added is allowed.
  result.removeAnnotation(&first, "other");
  result.removeAnnotation(&first, "mark");
  EXPECT_EQ(result.findAnnotation(&first, "mark"), nullptr);
}

TEST(JVSchema, ValidatesADocumentAsItsRoot) {
  auto schema = testing::compileDraft4(R"({"required": ["a"]})");
  auto document = testing::parseJson("{\n  \"b\": 1\n}");
  JVValidationResult byRoot, byDocument;
  EXPECT_FALSE(schema->validate(document->root(), byRoot));
  EXPECT_FALSE(schema->validate(document.get(), byDocument));
  // These two must stop the test on failure, as the lines after them read the first issue.
  ASSERT_EQ(byRoot.issues.size(), 1u);
  ASSERT_EQ(byDocument.issues.size(), 1u);
  EXPECT_EQ(byRoot.issues[0].message, byDocument.issues[0].message);
  EXPECT_EQ(byDocument.issues[0].pos.line, 1);
  EXPECT_EQ(byDocument.issues[0].pos.column, 1);
}

TEST(JVSchema, FailsOnceTheRunHasAppliedAsManySchemasAsItsBudgetAllows) {
  // The root, the properties' schema and the three alternatives: five schemas applied.
  auto schema = testing::compileDraft4(R"({"properties": {"a": {"anyOf": [{"type": "string"}, {"type": "null"},
                                                                        {"type": "integer"}]}}})");
  auto document = testing::parseJson(R"({"a": 1})");
  // The order of application is root, "a", string, null, integer. With 5 steps the integer
  // alternative, the only one that matches 1, takes the last step and the run passes with nothing
  // left. With 4 the budget runs out just before it, and with 0 not even the root is applied.
  for (const auto& [steps, valid] : std::initializer_list<std::pair<std::uint64_t, bool>>{
           {UINT64_MAX, true}, {5, true}, {4, false}, {0, false}}) {
    SCOPED_TRACE(steps);
    JVValidationResult result;
    result.stepsLeft = steps;
    EXPECT_EQ(schema->validate(document->root(), result), valid);
    if (steps == 5) { EXPECT_EQ(result.stepsLeft, 0u); }
    if (!valid) {
      // The counter is unsigned, so it has to stop at zero; one step further would wrap round to
      // an enormous budget.
      EXPECT_EQ(result.stepsLeft, 0u);
      // Contains, not ElementsAre, because the schemas around the stopped one may add issues of
      // their own.
      EXPECT_THAT(result.issues, ::testing::Contains(::testing::Field(
                                     &JVValidationResult::Issue::message,
                                     ::testing::HasSubstr("budget of schemas to apply is spent"))));
    }
  }
}

// A target each level of a value reaches three times over, through an allOf of references.
constexpr const char* kTripledLinks = R"({
  "$ref": "#/$defs/node",
  "$defs": {"node": {"type": "object", "properties": {"next": {"allOf": [
    {"$ref": "#/$defs/node"}, {"$ref": "#/$defs/node"}, {"$ref": "#/$defs/node"}]}}}}
})";

TEST(JVSchema, RememberedPassesApplyATargetOncePerValueAndKeepEveryVerdict) {
  // Ten links deep: 3^10 applications of the target when each path is checked anew.
  std::string links = "{}";
  // Builds from the inside out: after two rounds the text is {"next": {"next": {}}}. Ten rounds
  // give eleven objects, counting the innermost.
  for (int level = 0; level < 10; ++level) links = R"({"next": )" + links + "}";
  // A schema that reads evaluation marks needs its target applied again; so does a target
  // whose dynamic reference lands elsewhere inside another resource. (The second member of
  // "allOf" refuses [1] only through "strings", which the first member's pass says nothing of.)
  const struct {
    const char* schema;
    std::string instance;
    bool valid;
  } cases[] = {
      {kTripledLinks, links, true},
      {kTripledLinks, R"({"next": {"next": {"next": 1}}})", false},
      {R"({"$defs": {"a": {"properties": {"a": true}}},
           "allOf": [{"$ref": "#/$defs/a"}, {"$ref": "#/$defs/a", "unevaluatedProperties": false}]})",
       R"({"a": 1})", true},
      {R"({"$defs": {"a": {"properties": {"a": true}}},
           "allOf": [{"$ref": "#/$defs/a"}, {"$ref": "#/$defs/a", "unevaluatedProperties": false}]})",
       R"({"a": 1, "b": 2})", false},
      {R"({"$id": "https://example.com/root", "allOf": [{"$ref": "list"}, {"$ref": "strings"}],
           "$defs": {"list": {"$id": "list", "items": {"$dynamicRef": "#item"},
                              "$defs": {"item": {"$dynamicAnchor": "item"}}},
                     "strings": {"$id": "strings", "$ref": "list",
                                 "$defs": {"item": {"$dynamicAnchor": "item", "type": "string"}}}}})",
       "[1]", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.schema) + " on " + c.instance);
    auto schema = testing::compile(c.schema, "2020-12");
    auto instance = testing::parseJson(c.instance);
    std::uint64_t spent[2] = {};
    // The flag doubles as the index into spent: 0 holds the run without remembering, 1 the run
    // with it. Verdicts must agree in both.
    for (const bool remembering : {false, true}) {
      JVValidationResult result;
      result.remembersPasses = remembering;

      EXPECT_EQ(schema->validate(instance->root(), result), c.valid) << remembering;
      EXPECT_EQ(result.issues.empty(), c.valid) << remembering;
      // Relies on a new result starting with the full budget of UINT64_MAX, so what is gone from
      // it is the number of schemas applied.
      spent[remembering] = UINT64_MAX - result.stepsLeft;
    }
    // Compares pointers, not text; it works because the rows hold the constant's own address.
    if (c.schema == kTripledLinks && c.valid) {
      // Three references at each of ten links make 3^10 = 59,049 applications at the innermost
      // object alone, and the levels above add to that. Remembered, the target is applied once to
      // each of the eleven objects, which leaves only the few schemas around it to count.
      EXPECT_GT(spent[false], 59'049u);
      EXPECT_LT(spent[true], 200u);
    }
  }
}

TEST(SchemaContext, RegistersEverySchemaUnderItsPlaceBelowTheBase) {
  // The references spell their targets in three ways: an escaped space, ~1 for the slash in "x/y",
  // and a bare space. All must meet the key under which the property's schema was registered.
  // Items are matched by position, so in the second instance "1" fails as an integer.
  auto schema = testing::compileDraft4(R"({
    "properties": {"a b": {"type": "string"}, "x/y": {"type": "integer"}},
    "items": [{"$ref": "#/properties/a%20b"}, {"$ref": "#/properties/x~1y"}, {"$ref": "#/properties/a b"}]
  })");
  EXPECT_TRUE(testing::validateText(*schema, R"(["s", 1, "t"])").valid);
  EXPECT_FALSE(testing::validateText(*schema, R"(["s", "1"])").valid);
}

TEST(SchemaContext, TheFirstSchemaObjectFixesTheDialectOfItsContext) {
  // The root's "$schema" outranks the default passed as the last argument, and the one nested in
  // "a" does not switch the dialect again.
  auto schema = testing::compile(R"({
    "$schema": "http://json-schema.org/draft-07/schema#",
    "properties": {"a": {"$schema": "https://json-schema.org/draft/2020-12/schema",
                         "properties": {"b": {"prefixItems": [{"type": "string"}], "items": [{"type": "string"}]}}}}
  })", "2020-12");
  // "b" compiles as draft-07: "items" as an array of schemas checks the first item.
  EXPECT_FALSE(testing::validateText(*schema, R"({"a": {"b": [1]}})").valid);
  // The second item has no schema at its position and is free to be a number.
  EXPECT_TRUE(testing::validateText(*schema, R"({"a": {"b": ["s", 1]}})").valid);
}

TEST(DialectRegistry, KnowsTheDialectsOnlyByTheirExactIds) {
  // Each id misses a known one by a detail: the final "#" left out, https in place of http, or a
  // "#" too many.
  for (const char* id : {"http://json-schema.org/draft-07/schema", "https://json-schema.org/draft-07/schema#",
                         "https://json-schema.org/draft/2020-12/schema#"}) {
    SCOPED_TRACE(id);
    try {
      testing::compile(std::string(R"({"$schema": ")") + id + "\"}", "2020-12");
      ADD_FAILURE() << "compiled";
    } catch (const JVError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("Unknown schema dialect: ") + id);
      EXPECT_EQ(error.node, nullptr);
    }
  }
  auto& registry = JVDialectRegistry::instance();
  registry.setDefaultDialect(draft7DialectId);
  EXPECT_EQ(registry.defaultDialect(), draft7DialectId);
  // A refused name must leave the earlier choice in force, which the next line checks.
  EXPECT_THROW(registry.setDefaultDialect("draft7"), std::runtime_error);
  EXPECT_EQ(registry.defaultDialect(), draft7DialectId);
}

TEST(Dialects, MembersThatCheckNothingMustStillHaveTheirKinds) {
  struct Case {
    const char* schema;
    const char* dialect;
  };
  // Each row gives one member a value of the wrong kind, such as a number for "description" or a
  // string for "readOnly". The kind is read during compilation, so no instance is involved.
  for (auto [schemaText, dialect] : std::initializer_list<Case>{
           {R"({"description": 1})", "draft-04"},
           {R"({"examples": {}})", "draft-06"},
           {R"({"$comment": 1})", "draft-07"},
           {R"({"readOnly": "yes"})", "2019-09"},
           {R"({"$recursiveRef": 1})", "2019-09"},
           {R"({"$anchor": 1})", "2020-12"},
       }) {
    SCOPED_TRACE(schemaText);
    EXPECT_THROW(testing::compile(schemaText, dialect), std::bad_variant_access);
  }
  // Beside "$ref" draft-04 ignores the other members, so the same wrong "description" is never
  // read.
  EXPECT_NO_THROW(testing::compile(R"({"$ref": "#", "description": 1})", "draft-04"));
}

}  // namespace
}  // namespace zarvane::jv::schema
