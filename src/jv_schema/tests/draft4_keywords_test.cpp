/*
 * Checks the draft 4 keywords one group at a time, mostly through tables of a schema, an instance,
 * the expected verdict and the expected messages. Many cases exist for what is absent from the
 * message list, since a failing check may keep later ones from reporting. Tests outside the tables
 * build values the JSON text could not express or would make unwieldy, read annotations from the
 * result, or expect compilation to throw. The expected texts are part of the contract: rewording a
 * message breaks them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "jv_schema/src/draft4_annotations.h"
#include "schema_test_support.h"

namespace zarvane::jv::schema {
namespace {

using ::testing::ElementsAreArray;
using testing::compileDraft4;
using testing::validateText;

void check(const std::vector<testing::KeywordCase>& cases) { testing::checkCases("draft-04", cases); }

// exclusiveMinimum has no effect without a minimum beside it. "const", "contains" and "if" came
// after draft 4 and are ignored, so 2 passes "const": 1.
TEST(Draft4Keywords, BooleanAndEmptySchemas) {
  check({
      {"true", "[1]", true, {}},
      {"false", "null", false, {testing::noValue}},
      {"{}", "{\"a\": 1}", true, {}},
      {"{\"exclusiveMinimum\": true}", "-5", true, {}},
      {"{\"const\": 1, \"contains\": {}, \"if\": false}", "2", true, {}},
  });
}

// 3.0 counts as an integer because the value decides, not the spelling. An empty type list allows
// no type, so it refuses each value.
TEST(Draft4Keywords, Type) {
  check({
      {"{\"type\": \"integer\"}", "3", true, {}},
      {"{\"type\": \"integer\"}", "3.0", true, {}},
      {"{\"type\": \"integer\"}", "3.5", false, {"type mismatch"}},
      {"{\"type\": \"number\"}", "3.5", true, {}},
      {"{\"type\": [\"string\", \"null\"]}", "null", true, {}},
      {"{\"type\": [\"string\", \"null\"]}", "{}", false, {"type mismatch"}},
      {"{\"type\": []}", "1", false, {"type mismatch"}},
      {"{\"type\": \"string\", \"minLength\": 3}", "5", false, {"type mismatch"}},
      {"{\"type\": \"string\", \"minLength\": 3}", "\"ab\"", false, {"string is too short"}},
      {"{\"type\": \"string\", \"minLength\": 3}", "\"abc\"", true, {}},
  });
}

// In draft 4 the exclusive keywords are booleans that sharpen the bound beside them, and the
// message stays the same. The case with 18446744073709551615 (2^64 - 1) and the number after it
// needs exact comparison: as doubles both round to 2^64 and would look equal. The last case breaks
// both keywords, as 4 is below 10 and no multiple of 3, yet just the minimum is reported.
TEST(Draft4Keywords, NumberBounds) {
  check({
      {"{\"minimum\": 5, \"exclusiveMinimum\": true}", "5", false, {"value is less than minimum"}},
      {"{\"minimum\": 5, \"exclusiveMinimum\": true}", "5.0001", true, {}},
      {"{\"minimum\": 5}", "5", true, {}},
      {"{\"minimum\": 5}", "\"4\"", true, {}},
      {"{\"maximum\": 5, \"exclusiveMaximum\": true}", "5", false, {"value is greater than maximum"}},
      {"{\"maximum\": 5}", "5", true, {}},
      {"{\"maximum\": 5}", "6", false, {"value is greater than maximum"}},
      {"{\"maximum\": 18446744073709551615}", "18446744073709551616", false, {"value is greater than maximum"}},
      {"{\"minimum\": 10, \"multipleOf\": 3}", "4", false, {"value is less than minimum"}},
  });
}

// Dividing doubles would get this wrong: 0.3 / 0.1 gives slightly less than 3. 0.35 is 3.5 times
// 0.1 and fails. The sign of the value does not matter.
TEST(Draft4Keywords, MultipleOfIsExactForDecimals) {
  check({
      {"{\"multipleOf\": 0.1}", "0.5", true, {}},
      {"{\"multipleOf\": 0.1}", "0.3", true, {}},
      {"{\"multipleOf\": 0.01}", "19.99", true, {}},
      {"{\"multipleOf\": 0.1}", "0.35", false, {"Value is not a multiple of 0.1"}},
      {"{\"multipleOf\": 2}", "8", true, {}},
      {"{\"multipleOf\": 2}", "-8", true, {}},
      {"{\"multipleOf\": 2}", "7", false, {"Value is not a multiple of 2"}},
      {"{\"multipleOf\": 3}", "-6", true, {}},
  });
}

// The first string has two code points in five UTF-8 bytes. The second has one code point in two
// bytes, so counting bytes would wrongly accept it. Fractional limits are not rounded: a length of
// 2 is below 2.5, which fails minLength and passes maxLength.
TEST(Draft4Keywords, LengthsCountCodePoints) {
  check({
      {"{\"minLength\": 2}", "\"\\u00e9\\u4e2d\"", true, {}},
      {"{\"minLength\": 2}", "\"\\u00e9\"", false, {"string is too short"}},
      {"{\"maxLength\": 2}", "\"abc\"", false, {"string is too long"}},
      {"{\"minLength\": 2.5}", "\"ab\"", false, {"string is too short"}},
      {"{\"maxLength\": 2.5}", "\"ab\"", true, {}},
  });
}

TEST(Draft4Keywords, InvalidUtf8UnderLengthIsAnIssue) {
  auto schema = compileDraft4("{\"minLength\": 1}");
  // 0xC3 opens a two-byte sequence that never continues. The value is built directly, so the bad
  // byte reaches the length check without passing through the JSON parser.
  JV text(std::string("a\xC3"));
  auto outcome = testing::validate(*schema, &text);
  EXPECT_FALSE(outcome.valid);
  EXPECT_THAT(outcome.messages, ElementsAreArray({"string is not valid UTF-8"}));
}

// A pattern is searched for, not matched against the whole string, so "a" is found in "cat" until
// ^ and $ pin it down. In the last case the string is both too short and without an x, and just
// the length is reported.
TEST(Draft4Keywords, Pattern) {
  check({
      {"{\"pattern\": \"a\"}", "\"cat\"", true, {}},
      {"{\"pattern\": \"^a$\"}", "\"cat\"", false, {"string does not match pattern"}},
      {"{\"pattern\": \"^a$\"}", "7", true, {}},
      {"{\"minLength\": 3, \"pattern\": \"^x\"}", "\"a\"", false, {"string is too short"}},
  });
}

TEST(Draft4Keywords, PatternOnLongStringsNeitherOverflowsNorHangs) {
  // The group with its alternation is repeated once per letter, so a million letters demand a
  // great deal of backtracking state.
  auto schema = compileDraft4("{\"pattern\": \"^([a-z]|-)+$\"}");
  JV longText(std::string(1'000'000, 'a'));
  auto outcome = testing::validate(*schema, &longText);
  EXPECT_FALSE(outcome.valid);  // too much backtracking state: reported, not crashed
  ASSERT_EQ(outcome.messages.size(), 1u);
  EXPECT_THAT(outcome.messages[0], ::testing::StartsWith("string cannot be matched against pattern"));

  // The same million letters match when the repetition is a plain character class, so it is the
  // pattern and not the length that exhausts the matcher.
  auto simple = compileDraft4("{\"pattern\": \"^[a-z]+$\"}");
  EXPECT_TRUE(testing::validate(*simple, &longText).valid);

  // Forty letters can be split among the nested repetitions in 2^39 ways, and the "!" makes each
  // of them fail. The matcher has to give up or fail early; just the verdict is checked, not the
  // message.
  auto exponential = compileDraft4("{\"pattern\": \"^(a+)+$\"}");
  JV ambiguous(std::string(40, 'a') + "!");
  EXPECT_FALSE(testing::validate(*exponential, &ambiguous).valid);
}

// Limits on properties do not apply to arrays: [1, 2] passes "maxProperties": 1.
TEST(Draft4Keywords, CountsOfItemsAndProperties) {
  check({
      {"{\"minItems\": 2}", "[1]", false, {"array is too short"}},
      {"{\"maxItems\": 1}", "[1, 2]", false, {"array is too long"}},
      {"{\"minProperties\": 1}", "{}", false, {"object has too few properties"}},
      {"{\"maxProperties\": 1}", "{\"a\": 1, \"b\": 2}", false, {"object has too many properties"}},
      {"{\"maxProperties\": 1}", "[1, 2]", true, {}},
  });
}

// Values are compared by meaning, at depth too: 1 equals 1.0, also inside {"a": [1]}. Strings
// differ by case. An empty enum refuses even null, and "uniqueItems": false switches the check
// off.
TEST(Draft4Keywords, EnumAndUniqueItems) {
  check({
      {"{\"enum\": [1, \"a\"]}", "1.0", true, {}},
      {"{\"enum\": [1, \"a\"]}", "\"A\"", false, {"Value is not one of the allowed values"}},
      {"{\"enum\": []}", "null", false, {"Value is not one of the allowed values"}},
      {"{\"enum\": [{\"a\": [1]}]}", "{\"a\": [1.0]}", true, {}},
      {"{\"uniqueItems\": true}", "[1, 1.0]", false, {"array has duplicate items"}},
      {"{\"uniqueItems\": true}", "[1, 1.5]", true, {}},
      {"{\"uniqueItems\": true}", "[[1], [2]]", true, {}},
      {"{\"uniqueItems\": true}", "[{\"a\": 1}, {\"a\": 1}]", false, {"array has duplicate items"}},
      {"{\"uniqueItems\": false}", "[1, 1]", true, {}},
  });
}

// Names are reported sorted, a before b, whatever order the schema lists them in. A member whose
// value is null is present, and values that are not objects are not checked.
TEST(Draft4Keywords, RequiredReportsEveryMissingNameInByteOrder) {
  check({
      {"{\"required\": [\"b\", \"a\"]}", "{}", false,
       {"Required property 'a' is missing", "Required property 'b' is missing"}},
      {"{\"required\": [\"a\"]}", "{\"a\": null}", true, {}},
      {"{\"required\": [\"a\"]}", "[]", true, {}},
  });
}

// 2147483648 is 2^31, one more than an int32 can hold, and 1 is not even a string; both pass
// because the format is not checked here.
TEST(Draft4Keywords, FormatIsNotCheckedOutsideStrictMode) {
  check({
      {"{\"format\": \"int32\"}", "2147483648", true, {}},
      {"{\"format\": \"byte\"}", "1", true, {}},
  });
}

// additionalItems matters just when "items" is an array: with two item schemas it refuses index 2
// of [1, 2, 3]. Alone, or beside a single schema for the items, it does nothing. An array may also
// be shorter than the list of item schemas.
TEST(Draft4Keywords, Items) {
  check({
      {"{\"items\": {\"type\": \"string\"}}", "[\"a\", 1]", false,
       {"type mismatch", "array item does not match schema", "array item does not match schema"}},
      {"{\"items\": [{}, {}], \"additionalItems\": false}", "[1, 2, 3]", false,
       {testing::noValue, "array item does not match schema", "array item does not match schema"}},
      {"{\"items\": [{}, {}], \"additionalItems\": false}", "[1, 2]", true, {}},
      {"{\"items\": [{\"type\": \"string\"}, {}]}", "[\"a\"]", true, {}},
      {"{\"additionalItems\": false}", "[1, 2]", true, {}},
      {"{\"items\": {}, \"additionalItems\": false}", "[1, 2]", true, {}},
  });
}

// The pattern is escaped twice, for C++ and for JSON, and reaches the matcher as \p{Letter}+,
// which finds nothing in "123". additionalProperties refuses what neither properties nor
// patternProperties covers, so b fails and x-b passes. The two forms of dependencies report
// differently: a list of names has its own message, a schema gives its own issues followed by one
// for the property. Without a in the object, neither applies.
TEST(Draft4Keywords, Properties) {
  check({
      {"{\"properties\": {\"a\": {\"type\": \"string\"}}}", "{\"a\": 5}", false,
       {"type mismatch", "property a is invalid"}},
      {"{\"patternProperties\": {\"\\\\p{Letter}+\": {\"type\": \"string\"}}}", "{\"abc\": 1, \"123\": 1}", false,
       {"type mismatch", "property abc is invalid"}},
      {"{\"patternProperties\": {\"^x-\": {\"type\": \"string\"}}}", "{\"ax-\": 1}", true, {}},
      {"{\"properties\": {\"a\": {}}, \"additionalProperties\": false}", "{\"a\": 1, \"b\": 2}", false,
       {testing::noValue, "property b is invalid"}},
      {"{\"properties\": {\"a\": {}}, \"patternProperties\": {\"^x-\": {}}, \"additionalProperties\": false}",
       "{\"a\": 1, \"x-b\": 2}", true, {}},
      {"{\"dependencies\": {\"a\": [\"b\", \"c\"]}}", "{\"a\": 1}", false,
       {"required property b is missing", "required property c is missing"}},
      {"{\"dependencies\": {\"a\": {\"required\": [\"b\"]}}}", "{\"a\": 1}", false,
       {"Required property 'b' is missing", "property a is invalid"}},
      {"{\"dependencies\": {\"a\": [\"b\"]}}", "{\"c\": 1}", true, {}},
  });
}

// Issues of a failed branch are dropped when the combinator passes as a whole. When anyOf or oneOf
// finds no match, the branch issues come first and the summary last; when oneOf matches twice, the
// summary stands alone. allOf stops at the first failing branch: 1 also breaks "minimum": 5, yet
// that goes unreported. In the last case 2 fails the string branch but matches integer, so the two
// mismatches both belong to 3.5.
TEST(Draft4Keywords, CombinatorsKeepOnlyTheIssuesThatExplainTheResult) {
  check({
      {"{\"anyOf\": [{\"type\": \"string\"}, {\"type\": \"number\"}]}", "1", true, {}},
      {"{\"anyOf\": [{\"type\": \"string\"}, {\"minimum\": 2}]}", "1", false,
       {"type mismatch", "value is less than minimum", "Value matches no schema of anyOf"}},
      {"{\"oneOf\": [{\"type\": \"string\"}, {\"type\": \"number\"}]}", "1", true, {}},
      {"{\"oneOf\": [{\"type\": \"number\"}, {\"minimum\": 0}]}", "1", false,
       {"Value matches more than one schema of oneOf"}},
      {"{\"oneOf\": [{\"type\": \"string\"}, {\"type\": \"boolean\"}]}", "1", false,
       {"type mismatch", "type mismatch", "Value matches no schema of oneOf"}},
      {"{\"not\": {\"type\": \"string\"}}", "1", true, {}},
      {"{\"not\": {\"type\": \"number\"}}", "1", false, {"Value must not match the schema of not"}},
      {"{\"allOf\": [{\"type\": \"string\"}, {\"minimum\": 5}]}", "1", false,
       {"type mismatch", "Value does not match every schema of allOf"}},
      {"{\"allOf\": []}", "1", true, {}},
      {"{\"anyOf\": []}", "1", false, {"Value matches no schema of anyOf"}},
      {"{\"oneOf\": []}", "1", false, {"Value matches no schema of oneOf"}},
      {"{\"items\": {\"anyOf\": [{\"type\": \"string\"}, {\"type\": \"integer\"}]}}", "[\"a\", 2, 3.5]", false,
       {"type mismatch", "type mismatch", "Value matches no schema of anyOf", "array item does not match schema",
        "array item does not match schema"}},
  });
}

TEST(Draft4Keywords, TitleLeavesAnAnnotationOnTheValue) {
  auto schema = compileDraft4("{\"title\": \"Pet\"}");
  auto instance = testing::parseJson("1");
  JVValidationResult result;
  ASSERT_TRUE(schema->validate(instance->root(), result));
  // Annotations are looked up by the node of the instance and a name, so the lookup must use the
  // same node that was validated. The cast gives null both for a missing annotation and for one of
  // another type.
  auto* title = dynamic_cast<draft4::TitleAnnotation*>(result.findAnnotation(instance->root(), "title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->title, "Pet");
}

struct CompileErrorCase {
  const char* schema;
  const char* message;
};

// Errors are caught as std::runtime_error and compared by their full text, so the differing
// phrasing of the messages, such as maxItems without "value", is fixed here too.
TEST(Draft4Keywords, BadSchemasStopCompilation) {
  for (auto [schemaText, message] : std::initializer_list<CompileErrorCase>{
           {"{\"maxItems\": -1}", "maxItems cannot be negative"},
           {"{\"minItems\": -1}", "minItems value cannot be negative"},
           {"{\"minLength\": -1}", "minLength value cannot be negative"},
           {"{\"type\": \"any\"}", "Unknown type: any"},
           {"{\"type\": [1]}", "type array must contain only strings"},
           {"{\"type\": 1}", "type must be a string or an array"},
           {"{\"multipleOf\": \"2\"}", "multipleOf value must be a number"},
           {"{\"uniqueItems\": 1}", "uniqueItems value must be a boolean"},
           {"{\"required\": [1]}", "required array must contain only strings"},
           {"{\"items\": 1}", "items must be an object or an array"},
           {"{\"properties\": {\"a\": 1}}", "schema must be a boolean or an object"},
           {"{\"dependencies\": {\"a\": [1]}}", "dependency array must contain only strings"},
           {"\"string\"", "schema must be a boolean or an object"},
       }) {
    SCOPED_TRACE(schemaText);
    try {
      compileDraft4(schemaText);
      // Reached when nothing was thrown; without it a schema that compiles by mistake would pass
      // unnoticed.
      ADD_FAILURE() << "compiled";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

TEST(Draft4Keywords, InvalidPatternIsAnErrorOfItsSchemaValue) {
  auto document = testing::parseJson("{\"properties\": {\"a\": {\"pattern\": \"(x\"}}}");
  // The schema is constructed directly and has no "$schema", so the default dialect decides how it
  // is read.
  JVDialectRegistry::instance().setDefaultDialect("draft-04");
  try {
    JVSchema schema(document->root());
    ADD_FAILURE() << "compiled";
  } catch (const JVError& error) {
    // Just the beginning is compared, leaving room for further detail after the quoted pattern.
    EXPECT_THAT(error.what(), ::testing::StartsWith("Invalid regular expression '(x'"));
    // Compares addresses: the error must point at the pattern value inside this very document, not
    // at the enclosing schema. The document is declared outside the try block, so the node is
    // still alive here.
    EXPECT_EQ(error.node, document->root()->property("properties")->property("a")->property("pattern"));
  }
}

}  // namespace
}  // namespace zarvane::jv::schema
