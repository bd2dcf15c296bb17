// Which compositions the differ reads as one merged schema, and from which member it reads
// each keyword of the merge.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/src/file_format.h"
#include "openapi/src/components.h"
#include "openapi/src/merged_schema.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/schema.h"
#include "openapi_diff/src/diffs/schema_version.h"

namespace zarvane::openapi_diff {
namespace {

// The schema text is spliced into a one-line YAML mapping, so it must be in flow style, braces
// included, as a block-style schema would break the document. The tests take references into the
// returned result, so they hold it in a local until their last check.
std::unique_ptr<openapi::OpenAPIReadResult> readSchema(const std::string& schema) {
  return openapi::checkedReadFromString(
      "openapi: 3.1.0\ninfo: {title: Merge, version: 1.0.0}\npaths: {}\ncomponents: {schemas: {S: " + schema + "}}\n",
      FileFormat::YAML);
}

// What is checked is whether SchemaVersion::merged gives a version at all; which member each
// keyword comes from is left to the next test.
TEST(SchemaVersion, MergesMembersOnlyWhereTheMergeAcceptsWhatTheyAcceptTogether) {
  struct Case {
    const char* name;
    std::string schema;
    bool mergeable;
  };
  // The merged value of a type or an enum has to be one that some member gives by itself. For [a,
  // b, c] with [a, b] the shared values are a and b, which the second member lists, so the case
  // merges. For [a, b] with [b, c] just b is shared, and neither member lists b alone. In the same
  // way [string, 'null'] with [string, integer] leaves string, which neither gives as its type.
  const Case cases[] = {
      {"members adding properties",
       "{allOf: [{type: object, properties: {a: {type: string}}}, {properties: {b: {type: string}}, required: [b]}]}",
       true},
      {"one format given twice", "{allOf: [{type: string, format: date}, {format: date}]}", true},
      {"a tighter bound", "{allOf: [{maxLength: 5}, {maxLength: 3}]}", true},
      {"a number and an integer", "{allOf: [{type: number}, {type: integer}]}", true},
      {"enum values within another member's", "{allOf: [{enum: [a, b, c]}, {enum: [a, b]}]}", true},
      {"nested members", "{allOf: [{allOf: [{properties: {a: {type: string}}}]}, {properties: {b: {}}}]}", true},
      {"formats that differ", "{allOf: [{format: date}, {format: date-time}]}", false},
      {"patterns that differ", "{allOf: [{pattern: '^a'}, {pattern: '^b'}]}", false},
      {"types no member gives alone", "{allOf: [{type: [string, 'null']}, {type: [string, integer]}]}", false},
      {"enum values no member lists alone", "{allOf: [{enum: [a, b]}, {enum: [b, c]}]}", false},
      // Subschemas that several members give at one place are a joint schema, merged in turn.
      {"a property two members describe", "{allOf: [{properties: {a: {type: string}}}, {properties: {a: {}}}]}",
       true},
      {"items two members give", "{allOf: [{items: {type: string}}, {items: {maxLength: 2}}]}", true},
      {"items two members give beside a prefix", "{allOf: [{prefixItems: [{}], items: {type: string}}, {items: {}}]}",
       false},
      {"undescribed properties allowed beside a schema for them",
       "{allOf: [{additionalProperties: {type: string}}, {additionalProperties: true}]}", true},
      {"undescribed properties two members constrain",
       "{allOf: [{additionalProperties: {type: string}}, {additionalProperties: {maxLength: 2}}]}", false},
      {"alternatives two members give", "{allOf: [{oneOf: [{type: string}]}, {oneOf: [{type: integer}]}]}", false},
      {"a forbidden property", "{allOf: [{properties: {a: false}}]}", false},
      {"properties demanded by others", "{allOf: [{dependentRequired: {a: [b]}}]}", false},
      {"a member that accepts nothing", "{allOf: [{type: string}, false]}", false},
  };
  for (const Case& each : cases) {
    // The loop checks with EXPECT and goes on after a failure, so the case name in the trace is
    // what tells the failing row.
    SCOPED_TRACE(each.name);
    const auto read = readSchema(each.schema);
    const openapi::Schema& schema = *read->api->components()->schema("S");
    // Declared before the merge that is given it, so it is destroyed after the merge, and made
    // anew for each case so that no case sees another's joint schemas.
    openapi::JointSchemas joints;
    const openapi::MergedSchema merge(schema, joints);
    EXPECT_EQ(SchemaVersion::merged(merge).has_value(), each.mergeable);
  }
}

// The second member gives the narrower type (integer within number), the lower maxLength (3
// against 5) and the one required list, so all three must lead to it. The description stands
// beside allOf, outside both members, and so leads to the schema itself.
TEST(SchemaVersion, ReadsEachKeywordFromTheMemberGivingTheMergedValue) {
  const auto read = readSchema(
      "{allOf: [{type: number, maxLength: 5, properties: {a: {type: string}}}, "
      "{type: integer, maxLength: 3, required: [b], properties: {b: {type: string}}}], description: Both}");
  const openapi::Schema& schema = *read->api->components()->schema("S");
  openapi::JointSchemas joints;
  const openapi::MergedSchema merge(schema, joints);
  const std::optional<SchemaVersion> version = SchemaVersion::merged(merge);
  ASSERT_TRUE(version.has_value());
  // Members are counted from zero: allOf(1) is the integer one. The checks below compare
  // addresses, so an equal schema elsewhere would not pass.
  const openapi::Schema* second = schema.allOf(1);
  EXPECT_EQ(version->self(), &schema);
  EXPECT_EQ((*version)[ConfigKey::SchemaDescription], &schema);
  EXPECT_EQ((*version)[ConfigKey::SchemaType], second);
  EXPECT_EQ((*version)[ConfigKey::SchemaMaxLength], second);
  EXPECT_EQ((*version)[ConfigKey::SchemaRequired], second);
  // No member gives a pattern: it is read from the schema itself, which has none either.
  EXPECT_EQ((*version)[ConfigKey::SchemaPattern], &schema);
  // Both checks stop the test on failure, because the pointer is dereferenced next and the entry
  // at index 1 is read after that.
  ASSERT_NE(version->mergedProperties(), nullptr);
  ASSERT_EQ(version->mergedProperties()->size(), 2U);
  // Properties follow the order of the members: a from the first is at index 0, b from the second
  // at index 1.
  EXPECT_EQ(version->mergedProperties()->at(1).second, second->property("b"));
  EXPECT_EQ(*version->mergedRequired(), std::vector<std::string_view>{"b"});
  // Read as written, a version merges nothing.
  const SchemaVersion written(&schema);
  EXPECT_FALSE(written.isMerged());
  EXPECT_EQ(written[ConfigKey::SchemaType], &schema);
}

}  // namespace
}  // namespace zarvane::openapi_diff
