/*
 * Exercises the generator of sample values along with the random number engine and configuration
 * it depends on. Most tests walk a table of small schemas: each is wrapped in a document as the
 * schema S, a generator is built from a fixed seed, and the drawn values are measured or run
 * through SampleCheck. Refusals are tested by catching SchemaError and comparing its text and
 * place, which describeError turns into a pointer within the document. Documents outlive the
 * generators and errors that refer to their schemas, and configuration changes are made before
 * setSchema.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv_generator/src/configuration.h"
#include "jv_generator/src/generator.h"
#include "jv_generator/src/rng.h"
#include "jv_generator/src/sample_check.h"
#include "jv_generator/src/schema_error.h"
#include "jv_generator/tests/generator_test_support.h"

namespace zarvane::jv_generator {
namespace {

using testing::oneSchema;
using testing::seededGenerator;

// Pins the engine to std::minstd_rand, whose state is taken modulo 2147483647. The seeds sit at
// the edges of that reduction: 0 and 2147483647 both reduce to 0, which the standard replaces with
// 1, 2147483646 is the largest state, and 4294967295 reduces to 1.
TEST(RNG, DrawsTheMinimalStandardSequence) {
  for (const std::uint32_t seed : {0U, 1U, 2U, 48271U, 2147483646U, 2147483647U, 4294967295U}) {
    SCOPED_TRACE(seed);
    RNG ours(seed);
    std::minstd_rand reference(seed);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ours(), reference());
  }
  // An engine built without a seed has to start where seed 0 does, so leaving the seed out gives
  // one fixed sequence rather than a random one.
  RNG fresh;
  EXPECT_EQ(fresh(), RNG(0)());
}

// A setter that would put a minimum above its maximum has to throw and leave the configuration as
// it was, so a caller who catches the error can go on using the object.
TEST(Configuration, SettersKeepEachPairOrdered) {
  struct Case {
    std::string_view name;
    void (*change)(Configuration&);
    bool accepted;
  };
  // The one-sided cases lean on the default range of 0 to 10: setMinimum(10) makes both ends
  // equal, which is accepted, while setMinimum(11) passes the maximum by one and is refused.
  for (const auto& [name, change, accepted] : std::initializer_list<Case>{
           {"minimum up to maximum", [](Configuration& c) { c.setMinimum(10); }, true},
           {"minimum past maximum", [](Configuration& c) { c.setMinimum(11); }, false},
           {"maximum below minimum", [](Configuration& c) { c.setMaximum(-1); }, false},
           {"numeric range reversed", [](Configuration& c) { c.setNumericRange(2, 1); }, false},
           {"length range", [](Configuration& c) { c.setLengthRange(3, 3); }, true},
           {"min length past max", [](Configuration& c) { c.setMinLength(11); }, false},
           {"max items below min", [](Configuration& c) { c.setMaxItems(0); }, false},
           {"property range reversed", [](Configuration& c) { c.setPropertyCountRange(4, 3); }, false},
       }) {
    SCOPED_TRACE(name);
    Configuration configuration;
    if (accepted) {
      EXPECT_NO_THROW(change(configuration));
      continue;
    }
    // Raises the least item count so that the setMaxItems(0) case has something to fall below;
    // against a minimum of 0 it would be a valid, empty range. It also gives the later comparison
    // a value that differs from the default.
    configuration.setMinItems(1);
    // A copy taken after the set-up and before the refused change, so that a setter which assigns
    // first and checks afterwards is caught by the comparisons below.
    const Configuration before = configuration;
    try {
      change(configuration);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Min must be less than or equal to max");
    }
    // The numeric bounds are compared through compare, where 0 means equal. For the reversed range
    // calls this also shows that neither end was stored before the pair was checked.
    EXPECT_EQ(configuration.minimum.compare(before.minimum), 0);
    EXPECT_EQ(configuration.maximum.compare(before.maximum), 0);
    EXPECT_EQ(configuration.minLength, before.minLength);
    EXPECT_EQ(configuration.maxItems, before.maxItems);
    EXPECT_EQ(configuration.minItems, before.minItems);
    EXPECT_EQ(configuration.minProperties, before.minProperties);
  }
}

// Reading a configuration replaces the whole state: a member the object leaves out goes back to
// its default instead of keeping what was set earlier.
TEST(Configuration, FromJVTakesDefaultsForMissingMembers) {
  jv::JV object(jv::JV::ObjectTag{});
  object.setIntProperty("maxLength", 4);
  object.setIntProperty("minItems", 2);
  Configuration configuration;
  // These values are moved off their defaults on purpose. If fromJV only overwrote the members it
  // finds, the 7 and the range 5 to 6 would survive and the checks for the defaults would fail.
  configuration.maxValueSize = 7;
  configuration.setNumericRange(5, 6);
  configuration.fromJV(object);
  EXPECT_EQ(configuration.minimum.compare(0LL), 0);
  EXPECT_EQ(configuration.maximum.compare(10LL), 0);
  EXPECT_EQ(configuration.maxLength, 4U);
  EXPECT_EQ(configuration.minItems, 2U);
  EXPECT_EQ(configuration.maxItems, 10U);
  EXPECT_EQ(configuration.maxValueSize, Configuration{}.maxValueSize);
  // The property counts are given only by their own members.
  EXPECT_FALSE(configuration.propertyCountsGiven);
  // One of the two counts is enough to mark the property counts as given; the other takes its
  // default, so the range becomes 3 to 10. The flag matters because these counts shape objects
  // only once they have been given.
  object.setIntProperty("minProperties", 3);
  configuration.fromJV(object);
  EXPECT_TRUE(configuration.propertyCountsGiven);
  EXPECT_EQ(configuration.minProperties, 3U);
  EXPECT_EQ(configuration.maxProperties, 10U);

  // A text where a number belongs is an error, not a missing member, so it must not quietly fall
  // back to the default maximum of 10.
  jv::JV text(jv::JV::ObjectTag{});
  text.setStringProperty("maximum", "ten");
  EXPECT_THROW(configuration.fromJV(text), std::runtime_error);
}

// Each mistake is told in the configuration's words and placed at the member at fault.
TEST(Configuration, FromJVRefusesMembersAtFault) {
  // A null member stands for a mistake in the data as a whole, where the error has to point at the
  // root node instead of at one of its members.
  struct Case {
    const char* yaml;
    const char* message;
    const char* member;
  };
  // A bound taken from the defaults is marked so in the message, and the error goes to a member
  // the text really has: {maximum: -1} conflicts with the default minimum 0, yet the node is that
  // of maximum. With both given, as in maxLength 3 and minLength 4, the minimum is blamed. A
  // maximum of 1e400 is refused for its own range before the pair is compared.
  for (const auto& [yaml, message, member] : std::initializer_list<Case>{
           {"{minItems: 12}", "'minItems' (12) is greater than 'maxItems' (10, the default)", "minItems"},
           {"{maxLength: 3, minLength: 4}", "'minLength' (4) is greater than 'maxLength' (3)", "minLength"},
           {"{maximum: -1}", "'minimum' (0, the default) is greater than 'maximum' (-1)", "maximum"},
           {"{minimum: 20, maximum: 1e400}", "'maximum' must be from -9223372036854775808 to 9223372036854775807",
            "maximum"},
           {"{maxProperties: 1e400}", "'maxProperties' must be a whole number from 0 to 18446744073709551615",
            "maxProperties"},
           {"{minLength: -1}", "'minLength' must be a whole number from 0 to 18446744073709551615", "minLength"},
           {"{maxItems: 1.5}", "'maxItems' must be a whole number from 0 to 18446744073709551615", "maxItems"},
           {"[1]", "An object is expected for 'data'", nullptr},
           {"{minimun: 1}",
            "Unknown key 'minimun' in the data section; the keys are minimum, maximum, minLength, maxLength, "
            "minItems, maxItems, minProperties, maxProperties, maxValueSize",
            "minimun"},
           {"{maxValueSize: -5}", "'maxValueSize' must be a whole number from 0 to 18446744073709551615",
            "maxValueSize"},
       }) {
    SCOPED_TRACE(yaml);
    // The document is held outside the try block because error.node points at one of its nodes,
    // and the handler compares that pointer with the root or the member.
    const auto doc = jv::readString(yaml, FileFormat::YAML);
    Configuration configuration;
    try {
      configuration.fromJV(*doc->root());
      ADD_FAILURE() << "accepted";
    } catch (const jv::JVError& error) {
      EXPECT_STREQ(error.what(), message);
      // Compares addresses, not contents: the error has to carry the very node of the parsed
      // document, which is what lets a message be placed in the user's text.
      EXPECT_EQ(error.node, member ? doc->root()->property(member) : doc->root());
    }
  }
}

// The size a value shows: a number's value, a string's length, an array's or object's count.
double measure(const jv::JV& value) {
  switch (value.type()) {
    case jv::JV::Type::Number:
      return value.number().toDouble();
    case jv::JV::Type::String:
      return static_cast<double>(value.string().size());
    // Null and boolean values would end up here too, but the tables that use this function ask
    // only for numbers, strings, arrays and objects.
    default:
      return static_cast<double>(value.size());
  }
}

TEST(Generator, ValuesStayWithinTheDerivedRange) {
  // Both ends are inclusive and kept as doubles so that one table can hold numeric values, lengths
  // and counts alike.
  struct Case {
    std::string_view schema;
    double low, high;
    bool discrete;  // then both ends must be reached
  };
  // When a schema leaves an end open, the default 0 to 10 fills it if it fits: minimum 5 gives 5
  // to 10. Otherwise the range keeps its width of 10 beside the given bound: minimum 20 gives 20
  // to 30 and maximum -5 gives -15 to -5. A huge upper bound is likewise cut to the least plus 10,
  // so minItems 3 gives 3 to 13. Integer bounds round inward, 2.5 to 4.5 becoming 3 to 4, and
  // bounds just past the 64-bit range are held to it.
  for (const auto& [schema, low, high, discrete] : std::initializer_list<Case>{
           {R"({"type": "integer"})", 0, 10, true},
           {R"({"type": "integer", "minimum": 5})", 5, 10, true},
           {R"({"type": "integer", "minimum": 20})", 20, 30, true},
           {R"({"type": "integer", "maximum": -5})", -15, -5, true},
           {R"({"type": "integer", "exclusiveMinimum": 3, "maximum": 5})", 4, 5, true},
           {R"({"type": "integer", "minimum": 2.5, "maximum": 4.5})", 3, 4, true},
           {R"({"type": "integer", "minimum": 3, "maximum": 3})", 3, 3, true},
           {R"({"type": "integer", "minimum": -9223372036854776000, "maximum": 3})", -9.3e18, 3, false},
           {R"({"type": "integer", "minimum": 9223372036854775807, "maximum": 9223372036854776000})",
            9223372036854775807.0, 9223372036854775807.0, true},
           {R"({"type": "number", "minimum": 100})", 100, 110, false},
           {R"({"type": "number", "minimum": 1, "maximum": 1})", 1, 1, true},
           {R"({"type": "number", "exclusiveMaximum": 0})", -10, 0, false},
           {R"({"type": "string", "maxLength": 3})", 0, 3, true},
           {R"({"type": "string", "minLength": 2})", 2, 10, true},
           {R"({"type": "string", "minLength": 25})", 25, 35, true},
           // Large bounds a schema allows are not drawn from: values stay near the least.
           {R"({"type": "string", "maxLength": 70254592})", 0, 10, true},
           {R"({"type": "string", "minLength": 100, "maxLength": 10485760})", 100, 110, true},
           {R"({"type": "array", "maxItems": 2147483647})", 0, 10, true},
           {R"({"type": "array", "minItems": 3, "maxItems": 2147483647})", 3, 13, true},
           {R"({"type": "array"})", 0, 10, true},
           {R"({"type": "array", "minItems": 12})", 12, 22, true},
           {R"({"type": "array", "maxItems": 0})", 0, 0, true},
           {R"({"type": "array", "items": false})", 0, 0, true},
           {R"({"type": "object"})", 0, 0, true},
           {R"({"type": "object", "properties": {"a": {}, "b": {}, "c": {}}})", 3, 3, true},
           {R"({"type": "object", "properties": {"a": {}, "b": {}, "c": {}}, "maxProperties": 1})", 0, 1, true},
           {R"({"type": "object", "properties": {"a": {}, "b": {}, "c": {}}, "minProperties": 2})", 2, 3, true},
           {R"({"type": "object", "required": ["a"], "properties": {"a": {}, "b": {}, "c": {}},
                "maxProperties": 2})", 1, 2, true},
       }) {
    SCOPED_TRACE(schema);
    const auto document = oneSchema(schema);
    auto generator = seededGenerator(document.schema("S"));
    // Both trackers start outside the range on the far side, so the first value drawn replaces
    // them and an end that is missed cannot look as if it had been reached.
    double lowest = high + 1, highest = low - 1;
    // Enough draws to see both ends: with 11 evenly drawn outcomes, the chance that 400 draws miss
    // a given one is (10/11)^400, about 3e-17.
    for (int i = 0; i < 400; ++i) {
      const double size = measure(*generator.generate());
      lowest = std::min(lowest, size);
      highest = std::max(highest, size);
    }
    EXPECT_GE(lowest, low);
    EXPECT_LE(highest, high);
    // A continuous range is checked for containment only, since a draw can hardly be expected to
    // land exactly on an end such as 100 or 110.
    if (discrete) {
      EXPECT_EQ(lowest, low);
      EXPECT_EQ(highest, high);
    }
  }
}

// The configured property counts, once given, bound the members of an object whose schema
// gives no count bound: members it does not describe make up the count where it allows them,
// within the budget; its described properties are all written still, and its own bounds
// stand.
TEST(Generator, ConfiguredPropertyCountsShapeObjectsWithoutBounds) {
  // The configured range is what the generator is told; low and high are the smallest and largest
  // counts the values must show, and the two differ wherever the schema has the last word.
  struct Case {
    std::string_view schema;
    std::uint64_t configuredLow, configuredHigh, low, high;
  };
  // The count includes described properties: id and name with 3 to 5 configured leave one to three
  // extra members. Four described properties are written even under a limit of 2, and extra
  // members need names the schema lets through, so an enum of two property names stops at 2. With
  // a bound of its own the schema ignores the configured range: minProperties 2 gives exactly 2,
  // not 3 to 5.
  for (const auto& [schema, configuredLow, configuredHigh, low, high] : std::initializer_list<Case>{
           {R"({"type": "object"})", 3, 5, 3, 5},
           {R"({"type": "object"})", 0, 2, 0, 2},
           {R"({"type": "object", "additionalProperties": {"type": "integer"}})", 3, 3, 3, 3},
           {R"({"type": "object", "required": ["id"], "properties": {"id": {}, "name": {}}})", 3, 5, 3, 5},
           {R"({"type": "object", "properties": {"a": {}, "b": {}, "c": {}, "d": {}}})", 0, 2, 4, 4},
           {R"({"type": "object", "properties": {"a": {}}, "additionalProperties": false})", 3, 5, 1, 1},
           {R"({"type": "object", "additionalProperties": false, "patternProperties": {"^x-": {}}})", 3, 5, 3, 5},
           {R"({"type": "object", "propertyNames": {"enum": ["a", "b"]}})", 3, 5, 2, 2},
           {R"({"type": "object", "propertyNames": {"pattern": "^[a-z]{2}$"}})", 4, 4, 4, 4},
           {R"({"allOf": [{"type": "object", "properties": {"a": {}}},
                          {"properties": {"a": {}}, "additionalProperties": false}]})", 3, 5, 1, 1},
           // The schema's own bounds stand.
           {R"({"type": "object", "maxProperties": 1, "additionalProperties": {"type": "integer"}})", 3, 5, 0, 0},
           {R"({"type": "object", "minProperties": 2})", 3, 5, 2, 2},
           // Members past the budget are not written: here none fits it.
           {R"({"type": "object", "additionalProperties": {"type": "string", "minLength": 5000}})", 3, 5, 0, 0},
       }) {
    SCOPED_TRACE(fmt::format("{} with {} to {}", schema, configuredLow, configuredHigh));
    const auto document = oneSchema(schema);
    Generator generator(20251213);
    generator.configuration().setPropertyCountRange(configuredLow, configuredHigh);
    // The schema is set after the counts, as in the other tests that alter the configuration, so
    // nothing here shows what a change made after setSchema would do.
    generator.setSchema(document.schema("S"));
    SampleChecks checks;
    // The check is a reference obtained from checks, which is declared first and stays in scope
    // for the whole loop.
    const SampleCheck& check = checks.assertingFormatsOf(document.schema("S"));
    std::uint64_t lowest = high + 1, highest = 0;
    for (int i = 0; i < 100; ++i) {
      const auto value = generator.generate();
      // Counting members alone would accept an object with badly named or ill-typed extras, so
      // each value also has to pass the schema. A misfit ends the whole test, not only this case.
      ASSERT_EQ(check.problems(*value), std::vector<std::string>{});
      lowest = std::min<std::uint64_t>(lowest, value->size());
      highest = std::max<std::uint64_t>(highest, value->size());
    }
    EXPECT_EQ(lowest, low);
    EXPECT_EQ(highest, high);
  }
}

// Covers three kinds of refusal: bounds that contradict each other, parts for which no text, item
// or name can be found, and keywords a finished value is checked against after repeated draws.
// Each error must carry a schema node, so that the user is shown where the trouble lies.
TEST(Generator, SchemasItCannotServeFailAtTheSchema) {
  struct Case {
    std::string_view schema, message;
  };
  // Each schema is unsatisfiable for a reason that can be worked out by hand. Between 1 and 3 the
  // only multiple of 2.5 is 2.5 itself, not an integer; three distinct booleans do not exist; a
  // uuid text has 36 characters, not 24; 3000000000 is above the int32 maximum of 2147483647; and
  // with two oneOf alternatives both requiring "a", an object meets both or neither.
  for (const auto& [schema, message] : std::initializer_list<Case>{
           {R"({"type": "integer", "minimum": 10, "maximum": 5})",
            "The bounds conflict: minimum 10 is above maximum 5"},
           {R"({"type": "number", "exclusiveMinimum": 1, "maximum": 1})",
            "The bounds conflict: exclusiveMinimum 1 is not below maximum 1"},
           {R"({"type": "string", "minLength": 5, "maxLength": 1})", "The bounds conflict: minLength 5 is above maxLength 1"},
           {R"({"type": "array", "minItems": 5, "maxItems": 1})", "The bounds conflict: minItems 5 is above maxItems 1"},
           {R"({"allOf": [{"type": "object"}, {"minProperties": 3, "maxProperties": 2}]})",
            "The bounds conflict: minProperties 3 is above maxProperties 2"},
           {R"({"type": "array", "minItems": 1, "items": false})", "The schema is false: no value fits it"},
           {R"({"type": "object", "required": ["a"], "properties": {"a": false}})",
            "The required property \"a\" accepts no value"},
           {R"({"type": "integer", "minimum": 1e400})", "The integer bound 1e+400 lies beyond the 64-bit integers"},
           {R"({"type": "integer", "maximum": -1e19})", "The integer bound -1e+19 lies beyond the 64-bit integers"},
           {R"({"type": "integer", "minimum": 1, "maximum": 6, "multipleOf": 7})",
            "No multiple of 7 lies between 1 and 6"},
           {R"({"type": "integer", "minimum": 1, "maximum": 3, "multipleOf": 2.5})",
            "No multiple of 2.5 lies between 1 and 3 that is an integer"},
           {R"({"type": "array", "uniqueItems": true, "minItems": 3, "items": {"type": "boolean"}})",
            "Cannot make 3 distinct items (uniqueItems): the items schema gave only 2 different values"},
           {R"({"type": "object", "minProperties": 2, "properties": {"a": {}}, "additionalProperties": false})",
            "minProperties 2 asks for more properties than the object may have: 1 named by \"properties\""},
           {R"({"type": "object", "oneOf": [{"required": ["a"]}, {"required": ["a"]}]})",
            "No value found that fits exactly one of the 2 oneOf alternatives"},
           {R"({"type": "string", "pattern": "^(a"})", "Cannot generate a string for the pattern '^(a': "},
           {R"({"type": "string", "pattern": "^[a-z]{3}$", "maxLength": 2})",
            "Cannot generate a string for the pattern '^[a-z]{3}$': no string found that matches it within the length "
            "bounds"},
           {R"({"type": "string", "pattern": "^[^\\s\\S]$"})",
            "Cannot generate a string for the pattern '^[^\\s\\S]$': no string found that matches it"},
           {R"({"type": "string", "format": "date", "maxLength": 5})",
            "No text of the format \"date\" found that meets maxLength 5 as well"},
           {R"({"type": "string", "format": "email", "pattern": "^[0-9]+$"})",
            "No text of the format \"email\" found that meets pattern as well"},
           {R"({"type": "string", "format": "uuid", "pattern": "^.{24}$"})",
            "No text of the format \"uuid\" found that meets pattern as well"},
           {R"({"type": "string", "format": "uuid", "minLength": 24, "maxLength": 24})",
            "No text of the format \"uuid\" found that meets minLength 24 and maxLength 24 as well"},
           {R"({"type": "array", "maxItems": 2, "contains": {"type": "integer"}, "minContains": 3})",
            "minContains 3 asks for more items than maxItems 2 allows"},
           {R"({"type": ["string", "null"], "not": {"type": ["string", "null"]}})",
            "The keyword \"not\" refuses every type the schema allows: no value fits it"},
           {R"({"type": "object", "patternProperties": {"^n": false}, "required": ["n1"]})",
            "The schema is false: no value fits it"},
           {R"({"type": "object", "required": ["Name"], "propertyNames": {"pattern": "^[a-z]+$"}})",
            "The required property \"Name\" has a name propertyNames refuses"},
           {R"({"type": "object", "minProperties": 3, "propertyNames": {"enum": ["a", "b"]}})",
            "minProperties 3 asks for more properties than the object may have: 0 named by \"properties\", and no "
            "more names fit its patternProperties and propertyNames"},
           {R"({"type": "object", "required": ["next"], "properties": {"next": {"$ref": "#/components/schemas/S"}}})",
            "Values nest deeper than 64 levels"},
           // Keywords the parts do not build for are met by drawing again, or named.
           // A "not" that forbids a required property.
           {R"({"type": "object", "required": ["a"], "properties": {"a": {"type": "string"}},
                "not": {"required": ["a"]}})",
            "No value found that the schema accepts: the keyword \"not\" is not met by the value"},
           {R"({"enum": [1, 2], "not": {"enum": [1, 2]}})",
            "No value found that the schema accepts: the keyword \"not\" is not met by the value"},
           {R"({"const": 5, "type": "string"})",
            "No value found that the schema accepts: the keyword \"type\" is not met by the value"},
           {R"({"type": "integer", "enum": ["a", "b"]})",
            "No value found that the schema accepts: the keyword \"type\" is not met by the value"},
           // Listed values are judged by the rest of their schema wherever it stands.
           {R"({"type": "object", "required": ["a"], "properties": {"a": {"type": "string", "format": "email",
                "enum": ["nobody", "somebody"]}}})",
            "No value found that the schema accepts: the keyword \"format\" is not met by the value"},
           // Bounds wholly beyond a numeric format's range.
           {R"({"type": "integer", "format": "int32", "minimum": 3000000000})",
            "No value found that the schema accepts: the keyword \"format\" is not met by the value"},
           {R"({"type": "number", "format": "float", "minimum": 1e300})",
            "No value found that the schema accepts: the keyword \"format\" is not met by the value"},
           {R"({"type": "object", "maxProperties": 1, "required": ["a", "b"]})",
            "No value found that the schema accepts: the keyword \"maxProperties\" is not met by the "
            "value"},
           // The item built to both the items schema and "contains" meets only the first type.
           {R"({"type": "object", "properties": {"a": {"type": "array", "items": {"type": "integer"},
                "contains": {"type": "string"}}}, "required": ["a"]})",
            "No value found that the schema accepts: the keyword \"type\" is not met at /a/0"},
       }) {
    SCOPED_TRACE(schema);
    const auto document = oneSchema(schema);
    try {
      // Building the generator belongs inside the try block, because a schema may be refused when
      // it is set and not only when a value is drawn.
      auto generator = seededGenerator(document.schema("S"));
      for (int i = 0; i < 20; ++i) generator.generate();
      ADD_FAILURE() << "no error";
    } catch (const SchemaError& error) {
      // Only the start of the text is compared, since some messages go on with detail that the
      // table leaves out, such as the reason that follows the unclosed pattern '^(a'. The full
      // text is printed on failure.
      EXPECT_TRUE(std::string_view(error.what()).starts_with(message)) << error.what();
      // Asserted rather than expected, so that a missing node ends the test before the error is
      // described by its place.
      ASSERT_NE(error.node(), nullptr);
      EXPECT_TRUE(describeError(error, *document.read).starts_with(std::string(error.what()) + " at /components/"))
          << describeError(error, *document.read);
    }
  }
}

// The data section caps what a schema allows, never below what it demands.
TEST(Generator, TheConfiguredBoundsCapTheSchemas) {
  struct Case {
    std::string_view schema;
    std::uint64_t low, high;
  };
  // The configured 1 to 3 has a width of 2, and a schema's minimum above 1 shifts the range while
  // keeping that width: minLength 5 gives 5 to 7, and minItems 2 gives 2 to 4. Without a minimum
  // in the schema the configured 1 is the least.
  for (const auto& [schema, low, high] : std::initializer_list<Case>{
           {R"({"type": "string", "maxLength": 1000})", 1, 3},
           {R"({"type": "string", "minLength": 5, "maxLength": 1000})", 5, 7},
           {R"({"type": "array", "maxItems": 1000})", 1, 3},
           {R"({"type": "array", "minItems": 2, "maxItems": 1000})", 2, 4},
       }) {
    SCOPED_TRACE(schema);
    const auto document = oneSchema(schema);
    Generator generator;
    generator.configuration().setLengthRange(1, 3);
    generator.configuration().setItemCountRange(1, 3);
    generator.setSchema(document.schema("S"));
    // Checks containment only; unlike the test of the derived ranges, it does not ask that both
    // ends be reached.
    for (int i = 0; i < 50; ++i) {
      const auto size = static_cast<std::uint64_t>(measure(*generator.generate()));
      EXPECT_GE(size, low);
      EXPECT_LE(size, high);
    }
  }
}

// The compact JSON text of a value.
std::string compactText(std::unique_ptr<jv::JV> value) {
  jv::JVDoc written;
  written.setRoot(std::move(value));
  std::string text;
  jv::writeString(written, text, jv::StreamWriteOptions{FileFormat::JSON, 0, {}});
  return text;
}

// An object of twelve optional properties, `levels` deep, `leaf` at the bottom.
std::string allOptional(int levels, std::string_view leaf = R"({"type": "string"})") {
  // The recursion ends in the leaf's text. Each level wraps twelve copies of the one below, so the
  // schema grows as 12 to the power of levels: 1728 leaves for three levels and 20736 for four.
  if (levels == 0) return std::string(leaf);
  std::string properties;
  for (int i = 0; i < 12; ++i) {
    // The comma goes before each property except the first, which keeps the text valid JSON. The
    // lower level is built anew for each property and comes out the same each time.
    properties += fmt::format(R"({}"p{}": {})", i == 0 ? "" : ", ", i, allOptional(levels - 1, leaf));
  }
  return R"({"type": "object", "properties": {)" + properties + "}}";
}

// Optional members, items and linked objects are written only while the value's budget
// holds them, and the configured budget sets it; what the schema demands is written whatever
// the budget. Values of the wide and deep schemas still fit them.
TEST(Generator, ValuesAreBuiltWithinTheirBudget) {
  const auto wide = oneSchema(allOptional(4));
  // Enum strings count their characters as drawn strings do: their values keep near the
  // budget rather than grow with every level of optional objects.
  const std::string longText(40, 'x');
  // Written out in full, the 1728 leaves of 41 characters would come to more than 70000, so
  // staying under the limit of 12000 below shows that enum text is charged to the budget.
  const auto longEnums = oneSchema(allOptional(3, fmt::format(R"({{"enum": ["{0}a", "{0}b"]}})", longText)));
  // Each row holds a budget and the longest JSON text accepted for it. The text may exceed the
  // budget, since names and punctuation take room as well, so the limits are loose. For budget 0
  // the limit of 2 leaves room for nothing but {}. The tuples hold references so the documents are
  // not copied.
  for (const auto& [document, budget, longest] :
       std::initializer_list<std::tuple<const testing::SchemaDocument&, std::uint64_t, std::size_t>>{
           {wide, Configuration{}.maxValueSize, 40'000},
           {wide, 200, 2'000},
           {wide, 0, 2},
           {longEnums, 8'000, 12'000}}) {
    SCOPED_TRACE(budget);
    SampleChecks checks;
    const SampleCheck& check = checks.assertingFormatsOf(document.schema("S"));
    Generator generator(std::uint32_t{7});
    generator.configuration().maxValueSize = budget;
    generator.setSchema(document.schema("S"));
    for (int i = 0; i < 5; ++i) {
      auto value = generator.generate();
      // The value has to be checked before the next line, which moves it into compactText and
      // leaves the pointer empty.
      ASSERT_EQ(check.problems(*value), std::vector<std::string>{});
      EXPECT_LE(compactText(std::move(value)).size(), longest);
    }
  }
  // Required members are written even past the budget.
  const auto demanded = oneSchema(R"({"type": "object", "required": ["a", "b"], "properties": {
      "a": {"type": "string", "minLength": 30}, "b": {"type": "array", "minItems": 3}, "c": {}}})");
  Generator generator(std::uint32_t{7});
  generator.configuration().maxValueSize = 0;
  generator.setSchema(demanded.schema("S"));
  const auto value = generator.generate();
  EXPECT_TRUE(value->hasProperty("a") && value->hasProperty("b") && !value->hasProperty("c"));
  EXPECT_EQ(value->property("b")->size(), 3U);
}

// Once the budget runs low, a linked field takes its identifier rather than the object, so
// that schemas linked in a cycle give small values.
TEST(Generator, LinkedObjectsGiveWayToIdentifiers) {
  const auto document = testing::SchemaDocument::fromFile(std::string(ZARVANE_TEST_DATA) + "/few_values_fit.json");
  auto generator = testing::seededGenerator(document.schema("Customer"));
  // Tracks the longest of 20 values, as a single draw might happen to be short.
  std::size_t longest = 0;
  for (int i = 0; i < 20; ++i) longest = std::max(longest, compactText(generator.generate()).size());
  EXPECT_LT(longest, 40'000U);
  // The lower limit keeps the test honest: values cut down to almost nothing would pass the upper
  // one, though no linked object had been written out.
  EXPECT_GT(longest, 1'000U);
}

// A required part no value fits refuses the schema at that part, naming the keyword.
TEST(Generator, ARequiredPartNoValueFitsIsNamed) {
  // MALE and FEMALE have 4 and 6 characters, so neither fits maxLength 1. Both "name" and "gender"
  // are required, so leaving the part out is no way around it, and the pointer must lead to gender
  // itself rather than to S or name.
  const auto document = oneSchema(R"({"type": "object", "required": ["name"], "properties": {"name": {
      "type": "object", "required": ["gender"], "properties": {"first": {"type": "string"},
      "gender": {"type": "string", "enum": ["MALE", "FEMALE"], "maxLength": 1}}}}})");
  try {
    testing::seededGenerator(document.schema("S")).generate();
    ADD_FAILURE() << "no error";
  } catch (const SchemaError& error) {
    EXPECT_EQ(describeError(error, *document.read),
              "No value found that the schema accepts: the keyword \"maxLength\" is not met by the value: string "
              "is too long at /components/schemas/S/properties/name/properties/gender");
  }
}

// An "enum" that lists no value, where a value is demanded, is named at that keyword of the
// schema that holds it, however the schema reaches it.
TEST(Generator, AnEmptyEnumWhereAValueIsDemandedIsNamed) {
  // The pointer is relative to the schema S; an empty one means the empty enum stands in S itself.
  struct Case {
    std::string_view schema, pointer;
  };
  // Each row forces a value from the empty enum: by the schema itself, by a required property or
  // by a least item count. In the prefixItems row the first item is the null of the prefix, and
  // only the second, demanded by minItems 2, comes from items. Where allOf joins branches, the
  // pointer must name the branch that wrote the enum.
  for (const auto& [schema, pointer] : std::initializer_list<Case>{
           {R"({"type": "string", "enum": []})", ""},
           {R"({"allOf": [{"type": "string"}, {"enum": []}]})", "/allOf/1"},
           {R"({"type": "object", "required": ["a"], "properties": {"a": {"type": "object", "required": ["b"],
                "properties": {"b": {"enum": []}}}}})",
            "/properties/a/properties/b"},
           {R"({"type": "object", "required": ["a"], "properties": {"a": {"enum": []}}})", "/properties/a"},
           {R"({"type": "object", "allOf": [{"required": ["a"]}, {"properties": {"a": {"enum": []}}}]})",
            "/allOf/1/properties/a"},
           {R"({"type": "array", "minItems": 1, "items": {"enum": []}})", "/items"},
           {R"({"type": "array", "prefixItems": [{"type": "null"}], "minItems": 2, "items": {"enum": []}})", "/items"},
       }) {
    SCOPED_TRACE(schema);
    const auto document = oneSchema(schema);
    try {
      seededGenerator(document.schema("S")).generate();
      ADD_FAILURE() << "no error";
    } catch (const SchemaError& error) {
      EXPECT_EQ(describeError(error, *document.read),
                fmt::format("No value found that the schema accepts: the keyword \"enum\" lists no value at "
                            "/components/schemas/S{}",
                            pointer));
      // The node is the schema that holds the keyword and the member names the keyword, so a
      // caller can point at the enum without reading the message.
      EXPECT_EQ(error.member(), "enum");
    }
  }
}

// However much a schema allows, and however deep its containers nest, one value stays
// small; a schema that demands more than a value may hold is refused, not written.
TEST(Generator, ValuesStaySmallWhateverTheSchemaAllows) {
  // Four nested arrays of at least 9 items demand 9 × 9 × 9 × 9 = 6561 objects, so the value
  // cannot be tiny. What must not happen is that the optional strings and arrays, allowed to run
  // to millions, multiply that number.
  const auto nested = oneSchema(R"({"type": "array", "minItems": 9, "maxItems": 2147483647, "items": {
      "type": "array", "minItems": 9, "items": {"type": "array", "minItems": 9, "items": {
      "type": "array", "minItems": 9, "items": {"type": "object", "properties": {
      "s": {"type": "string", "minLength": 30, "maxLength": 70254592},
      "a": {"type": "array", "maxItems": 2147483647, "items": {"type": "string", "maxLength": 10485760}}}}}}}})");
  auto generator = seededGenerator(nested.schema("S"));
  for (int i = 0; i < 3; ++i) {
    jv::JVDoc written;
    written.setRoot(generator.generate());
    std::string text;
    jv::writeString(written, text, FileFormat::JSON);
    EXPECT_LT(text.size(), 4'000'000U);
  }
  // Here the size is demanded and not merely allowed. A least length of 70254592 is refused on its
  // own, while 2000 arrays of 2000 items are refused through their total, since 4000000 items pass
  // the limit of 1048576.
  for (const auto& [schema, message] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
           {R"({"type": "string", "minLength": 70254592})",
            "The minLength 70254592 asks for more than a sample value holds"},
           {R"({"type": "array", "minItems": 2000, "items": {"type": "array", "minItems": 2000}})",
            "A value of the schema outgrows 1048576 values and characters"},
       }) {
    SCOPED_TRACE(schema);
    const auto document = oneSchema(schema);
    try {
      Generator refusing(document.schema("S"));
      refusing.generate();
      ADD_FAILURE() << "no error";
    } catch (const SchemaError& error) {
      EXPECT_TRUE(std::string_view(error.what()).starts_with(message)) << error.what();
      EXPECT_NE(error.node(), nullptr);
    }
  }
}

TEST(Generator, APatternErrorNamesTheSchemasPointer) {
  // A string can match four digits, or have five characters, but not both, which is why the
  // message speaks of the length bounds. The schema is named Code here, so the expected pointer
  // shows that the real name is used.
  const testing::SchemaDocument document(R"({"Code": {"type": "object", "required": ["id"], "properties": {
      "id": {"type": "string", "pattern": "^[0-9]{4}$", "minLength": 5}}}})");
  Generator generator(document.schema("Code"));
  try {
    generator.generate();
    ADD_FAILURE() << "no error";
  } catch (const SchemaError& error) {
    EXPECT_EQ(describeError(error, *document.read),
              "Cannot generate a string for the pattern '^[0-9]{4}$': no string found that matches it within the length "
              "bounds at /components/schemas/Code/properties/id");
  }
}

TEST(Generator, ASchemaThatDemandsItselfIsNamed) {
  // Each Node requires a parent that is again a Node, so no finite value exists. Only the end of
  // the message is checked: the place has to be the schema that demands itself, not some level
  // deep inside the value.
  const testing::SchemaDocument document(R"({"Node": {"type": "object", "required": ["id", "parent"], "properties": {
      "id": {"type": "string"}, "parent": {"$ref": "#/components/schemas/Node"}}}})");
  Generator generator(document.schema("Node"));
  try {
    generator.generate();
    ADD_FAILURE() << "no error";
  } catch (const SchemaError& error) {
    EXPECT_TRUE(describeError(error, *document.read).ends_with(" at /components/schemas/Node")) << error.what();
  }
}

// `count` values of the schema, each judged by its check with every format asserted.
std::vector<std::unique_ptr<jv::JV>> fittingValues(const openapi::Schema* schema, int count) {
  auto generator = seededGenerator(schema);
  SampleChecks checks;
  const SampleCheck& check = checks.assertingFormatsOf(schema);
  std::vector<std::unique_ptr<jv::JV>> values;
  for (int i = 0; i < count; ++i) {
    values.push_back(generator.generate());
    // EXPECT is used because a function that returns a value cannot contain ASSERT macros. A
    // misfit is recorded as a failure and the value is still returned to the caller.
    EXPECT_EQ(check.problems(*values.back()), std::vector<std::string>{});
  }
  return values;
}

// Subtypes that each extend the union of them through allOf, as springdoc writes a sealed class:
// checking a value against the union checks it against the union again without end, so the
// union, and every schema that joins it, is refused when its parts are built, before any search,
// at its oneOf or anyOf. An optional member into one is never started, at the first value or
// the eighth, and a union that holds such alternatives beside one that values meet gets values
// of that one: its check has the union refuse every value at once rather than walk each path
// down to the validator's nesting limit.
TEST(Generator, AUnionWhoseAlternativesOnlyReachItIsRefusedAtOnce) {
  const testing::SchemaDocument document(R"({
      "Operator": {"type": "object", "discriminator": {"propertyName": "operator"},
                   "oneOf": [{"$ref": "#/components/schemas/IsTrue"}, {"$ref": "#/components/schemas/IsFalse"}]},
      "IsTrue": {"allOf": [{"$ref": "#/components/schemas/Operator"}]},
      "IsFalse": {"allOf": [{"$ref": "#/components/schemas/Operator"}]},
      "Equality": {"anyOf": [{"$ref": "#/components/schemas/Is"}, {"$ref": "#/components/schemas/IsNot"}]},
      "Is": {"allOf": [{"$ref": "#/components/schemas/Equality"}], "required": ["value"],
             "properties": {"value": {"type": "string"}}},
      "IsNot": {"allOf": [{"$ref": "#/components/schemas/Equality"}, {"required": ["value"]}]},
      "Search": {"type": "object", "properties": {"condition": {"$ref": "#/components/schemas/Operator"},
                                                    "operators": {"type": "array",
                                                                  "items": {"$ref": "#/components/schemas/Is"}},
                                                    "text": {"type": "string"}}},
      "Condition": {"oneOf": [{"$ref": "#/components/schemas/AllOf"},
                              {"type": "object", "required": ["deleted"],
                               "properties": {"deleted": {"$ref": "#/components/schemas/Operator"}}}]},
      "AllOf": {"type": "object", "required": ["allOf"],
                "properties": {"allOf": {"type": "array", "items": {"$ref": "#/components/schemas/Condition"}}}},
      "Mixed": {"oneOf": [{"$ref": "#/components/schemas/Nested"}, {"$ref": "#/components/schemas/Operator"}]},
      "Nested": {"type": "object", "required": ["allOf"],
                 "properties": {"allOf": {"type": "array", "items": {"$ref": "#/components/schemas/Mixed"}}}}})");
  // The error belongs to the union, not to the schema that was asked for: IsTrue is refused at
  // Operator and IsNot at Equality, since those hold the alternatives that lead back.
  const std::pair<std::string_view, std::string_view> refused[] = {
      {"Operator", "Every oneOf alternative reaches this schema again through allOf, at the same value, so no value "
                   "meets it: checking one would never end at /components/schemas/Operator"},
      {"IsTrue", "Every oneOf alternative reaches this schema again through allOf, at the same value, so no value "
                 "meets it: checking one would never end at /components/schemas/Operator"},
      {"IsNot", "Every anyOf alternative reaches this schema again through allOf, at the same value, so no value "
                "meets it: checking one would never end at /components/schemas/Equality"}};
  for (const auto& [name, message] : refused) {
    SCOPED_TRACE(name);
    try {
      // Building the generator has to be enough to raise the error; no value is drawn, so a
      // refusal that came only from generate would fail here.
      Generator generator(document.schema(name));
      ADD_FAILURE() << "no error";
    } catch (const SchemaError& error) {
      EXPECT_EQ(describeError(error, *document.read), message);
      EXPECT_EQ(error.member(), name == "IsNot" ? "anyOf" : "oneOf");
    }
  }
  // These three have a way out. Search can omit its optional members, Condition can take its AllOf
  // alternative and Mixed its Nested one, and the arrays inside those may be empty.
  for (const char* name : {"Search", "Condition", "Mixed"}) {
    SCOPED_TRACE(name);
    for (const auto& value : fittingValues(document.schema(name), 8)) {
      EXPECT_FALSE(value->hasProperty("condition") || value->hasProperty("deleted"));
      // The member is optional, so it may be missing or hold an empty array; an item in it would
      // have to be an Is, for which no value exists.
      const jv::JV* operators = value->property("operators");
      EXPECT_TRUE(!operators || operators->size() == 0);
    }
  }
}

// A schema refused where a value nests too deep for it is drawn again where the same value
// reaches it less deep: the optional "a" leads through 60 required levels to Inner, whose
// own three levels then pass the deepest a value may nest, and "b" holds Inner at once.
TEST(Generator, ASchemaRefusedDeepInAValueGetsAValueWhereItIsLessDeep) {
  std::string schemas = R"({"S": {"type": "object", "properties": {"a": {"$ref": "#/components/schemas/Level0"},
                                                                   "b": {"$ref": "#/components/schemas/Inner"}}},
      "Inner": {"type": "object", "required": ["x"], "properties": {"x": {"type": "object", "required": ["y"],
          "properties": {"y": {"type": "object", "required": ["z"], "properties": {"z": {"type": "integer"}}}}}}})";
  // Chains Level0 to Level59 through required "next" members, the last one leading to Inner.
  // Counting S as level 1, Level59 is level 61, Inner is 62, and its x, y and z take 63 to 65, one
  // past the limit of 64. Each piece starts with a comma because it follows an earlier schema.
  for (int level = 0; level < 60; ++level) {
    const std::string next = level == 59 ? "Inner" : "Level" + std::to_string(level + 1);
    schemas += R"(, "Level)" + std::to_string(level) +
               R"(": {"type": "object", "required": ["next"], "properties": {"next": {"$ref": "#/components/schemas/)" +
               next + R"("}}})";
  }
  const testing::SchemaDocument document(schemas + "}");
  auto generator = seededGenerator(document.schema("S"));
  for (int i = 0; i < 5; ++i) {
    const auto value = generator.generate();
    // Once "a" is taken up it cannot be finished, because the 60 levels under it are required, so
    // it has to be dropped as a whole.
    EXPECT_FALSE(value->hasProperty("a"));
    // Inner must be tried again under "b" although it was refused further down. If the refusal
    // were remembered for the schema without regard to depth, "b" would be missing and find would
    // return no number here.
    const jv::JV* z = value->find("/b/x/y/z");
    EXPECT_TRUE(z && z->type() == jv::JV::Type::Number);
  }
}

TEST(Generator, ASchemaThatReachesItselfGivesFiniteValues) {
  // Both recursions pass through an optional member, which is where they can stop. In Tree,
  // minItems 1 rules out an empty children array, so a node becomes a leaf only by leaving
  // children out altogether.
  const testing::SchemaDocument document(R"({
      "Tree": {"type": "object", "required": ["name"], "properties": {
          "name": {"type": "string"},
          "children": {"type": "array", "minItems": 1, "items": {"$ref": "#/components/schemas/Tree"}}}},
      "List": {"type": "object", "properties": {
          "value": {"type": "integer"}, "next": {"$ref": "#/components/schemas/List"}}}})");
  for (const char* name : {"Tree", "List"}) {
    SCOPED_TRACE(name);
    // The returned values are not needed: coming back at all shows that they are finite, and the
    // function has already checked each against the schema.
    fittingValues(document.schema(name), 20);
  }
}

// A scalar value as text, to count how often each one comes.
std::string scalarText(const jv::JV& value) {
  switch (value.type()) {
    case jv::JV::Type::Null:
      return "null";
    case jv::JV::Type::Boolean:
      return value.boolean() ? "true" : "false";
    case jv::JV::Type::Number:
      return value.number().string();
    case jv::JV::Type::String:
      // The prefix keeps a string apart from another scalar with the same text, such as the string
      // "7" and the number 7.
      return "string " + value.string();
    default:
      return "container";
  }
}

TEST(Generator, ChoicesAreEvenlySpread) {
  // The outcomes are listed in sorted order, because they are compared with the keys of a
  // std::map, which come out sorted.
  struct Case {
    std::string_view schema;
    std::vector<std::string> outcomes;
  };
  // The choice falls first between types or alternatives: with integer fixed at 4 beside null,
  // each must take half of the draws. An enum limits that choice, so true and null share the draws
  // and false does not appear.
  for (const auto& [schema, outcomes] : std::initializer_list<Case>{
           {R"({"type": "boolean"})", {"false", "true"}},
           {R"({"type": ["boolean", "null"], "enum": [true, null]})", {"null", "true"}},
           {R"({"type": "string", "enum": ["a", "b", "c"]})", {"string a", "string b", "string c"}},
           {R"({"const": 7})", {"7"}},
           {R"({"type": ["integer", "null"], "minimum": 4, "maximum": 4})", {"4", "null"}},
           {R"({"oneOf": [{"const": 1}, {"const": 2}]})", {"1", "2"}},
           {R"({"anyOf": [{"type": "null"}, {"type": "boolean", "enum": [false]}]})", {"false", "null"}},
       }) {
    SCOPED_TRACE(schema);
    const auto document = oneSchema(schema);
    auto generator = seededGenerator(document.schema("S"));
    std::map<std::string, int> counts;
    constexpr int kDraws = 600;
    for (int i = 0; i < kDraws; ++i) ++counts[scalarText(*generator.generate())];
    std::vector<std::string> seen;
    for (const auto& [text, count] : counts) {
      seen.push_back(text);
      const double share = static_cast<double>(count) / kDraws;
      // The tolerance shrinks with the number of outcomes to 30 percent of the even share. For
      // three outcomes each must come between 140 and 260 times in 600 draws, for two between 210
      // and 390.
      EXPECT_NEAR(share, 1.0 / static_cast<double>(outcomes.size()), 0.3 / static_cast<double>(outcomes.size()))
          << text;
    }
    // Comparing the whole list catches an outcome that was not drawn as well as one that should
    // not occur; the shares alone would miss the first.
    EXPECT_EQ(seen, outcomes);
  }
}

TEST(Generator, ASeedRepeatsTheValues) {
  // At least two items are required so that the arrays cannot both be empty and compare equal
  // whatever the seed; the mixed members draw on several kinds of choice.
  const auto document = oneSchema(R"({"type": "array", "minItems": 2, "items": {"type": "object", "properties": {
      "n": {"type": "number"}, "s": {"type": "string"}, "e": {"enum": [1, "x", null]},
      "b": {"type": "boolean"}, "t": {"type": ["integer", "null"]}}}})");
  const auto first = seededGenerator(document.schema("S"), 9).generate();
  EXPECT_TRUE(seededGenerator(document.schema("S"), 9).generate()->equal(*first));
  // A different seed has to give a different value, as otherwise the first check would also pass
  // for a generator that ignores its seed.
  EXPECT_FALSE(seededGenerator(document.schema("S"), 123456789).generate()->equal(*first));
}

// A generator serving schemas one after another, restarted from the seed for each, writes
// what a new generator with that seed writes, values drawn again included, however often
// and in whatever order the schemas, or those they share, come.
TEST(Generator, ARestartedGeneratorWritesWhatANewOneWould) {
  // Odd refuses even numbers through "not", so drawing again is common. Pair reaches both Odd and
  // Either by reference, so anything kept from serving one schema could show up when another is
  // served.
  const testing::SchemaDocument document(R"({
    "Odd": {"type": "integer", "minimum": 0, "maximum": 9, "not": {"multipleOf": 2}},
    "Either": {"oneOf": [{"type": "object", "properties": {"a": {"type": "integer"}}},
                         {"type": "object", "properties": {"b": {"type": "string"}}}]},
    "Pair": {"type": "object", "required": ["odd"], "properties": {
        "odd": {"$ref": "#/components/schemas/Odd"}, "either": {"$ref": "#/components/schemas/Either"}}}
  })");
  Generator serving;
  // The second round meets each schema again after the others have been served, which would reveal
  // state left over from the first.
  for (int round = 0; round < 2; ++round) {
    for (const std::string_view name : {"Odd", "Pair", "Either"}) {
      SCOPED_TRACE(name);
      auto fresh = seededGenerator(document.schema(name), 5);
      serving.setSchema(document.schema(name));
      // The generator has been used before, so its random sequence has moved on; restarting with 5
      // brings it level with the new generator built from the same seed.
      serving.restart(5);
      for (int i = 0; i < 20; ++i) {
        // The fake_data source is seeded by a free function and not through either generator, so
        // both would draw from the same state. Seeding it alike before each call keeps the first
        // generator's draws from shifting what the second one gets.
        fake_data::seed(i);
        const auto expected = fresh.generate();
        fake_data::seed(i);
        EXPECT_TRUE(serving.generate()->equal(*expected));
      }
    }
  }
}

}  // namespace
}  // namespace zarvane::jv_generator
