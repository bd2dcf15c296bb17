// Every keyword that fails leaves an issue naming it, the place of the failing value and a
// message for users; branches that do not decide the answer leave none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema_test_support.h"

namespace zarvane::jv::schema {
namespace {

// The parts of an issue that the tests compare, copied into strings of their own.
struct Found {
  std::string keyword, message, location;
  // ElementsAreArray compares elements with this, so keyword, message and location must all agree.
  bool operator==(const Found&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Found.
// A mismatch then reads like "type at '/n': type mismatch" instead of a dump of bytes.
void PrintTo(const Found& found, std::ostream* out) {
  *out << found.keyword << " at '" << found.location << "': " << found.message;
}

// Has no field for the answer, unlike KeywordCase, because checkIssues expects every instance to
// be refused.
struct IssueCase {
  const char* schema;
  const char* instance;
  // In the order they are reported, a nested failure before the keyword that applied it; an empty
  // location is the whole instance.
  std::vector<Found> issues;
};

void checkIssues(const std::string& dialect, const std::vector<IssueCase>& cases) {
  for (const IssueCase& c : cases) {
    SCOPED_TRACE(std::string(c.schema) + " on " + c.instance);
    auto schema = testing::compile(c.schema, dialect);
    // Kept in a variable so that the document outlives the reading of the locations below. The
    // document itself goes to validate, where validateText passes its root.
    auto instance = testing::parseJson(c.instance);
    JVValidationResult result;
    // EXPECT and not ASSERT, so that the issues are still compared when the answer is wrong.
    EXPECT_FALSE(schema->validate(instance.get(), result));
    std::vector<Found> found;
    for (const auto& issue : result.issues)
      found.push_back({std::string(issue.keyword), issue.message, issue.instanceLocation()});
    // Matches the full list in order, so an extra, missing or moved issue fails the case.
    EXPECT_THAT(found, ::testing::ElementsAreArray(c.issues));
  }
}

TEST(ValidationIssues, KeywordsThatFailedSilentlyNameThemselves) {
  // For ["x", "y"] the item at index 1 fails const, then items reports twice: once at "/1" and
  // once for the array. 1.25 / 0.5 is 2.5, hence no multiple. The name "b~/" becomes "/b~0~1" in
  // the location, since JSON Pointer writes "~" as "~0" and "/" as "~1", but stays raw in the
  // message. A bad property name is located at its object, "/o". When oneOf matches twice, no
  // alternative failed, so it is the only issue.
  checkIssues("2020-12", {
      {R"({"properties": {"a": {"enum": [1, 2]}}})", R"({"a": 3})",
       {{"enum", "Value is not one of the allowed values", "/a"}, {"properties", "property a is invalid", ""}}},
      {R"({"items": {"const": "x"}})", R"(["x", "y"])",
       {{"const", "value does not match const", "/1"},
        {"items", "array item does not match schema", "/1"},
        {"items", "array item does not match schema", ""}}},
      {R"({"not": {"type": "string"}})", R"("s")", {{"not", "Value must not match the schema of not", ""}}},
      {R"({"oneOf": [{"type": "integer"}, {"minimum": 0}]})", "1",
       {{"oneOf", "Value matches more than one schema of oneOf", ""}}},
      {R"({"oneOf": [{"type": "string"}, {"maximum": 0}]})", "1",
       {{"type", "type mismatch", ""},
        {"maximum", "value is greater than maximum", ""},
        {"oneOf", "Value matches no schema of oneOf", ""}}},
      {R"({"multipleOf": 0.5})", "1.25", {{"multipleOf", "Value is not a multiple of 0.5", ""}}},
      {R"({"exclusiveMinimum": 1})", "1", {{"exclusiveMinimum", "value is not greater than exclusiveMinimum", ""}}},
      {R"({"properties": {"a": false}})", R"({"a": null})",
       {{"false", "No value is allowed here", "/a"}, {"properties", "property a is invalid", ""}}},
      {R"({"additionalProperties": false})", R"({"b~/": 1})",
       {{"false", "No value is allowed here", "/b~0~1"}, {"additionalProperties", "property b~/ is invalid", ""}}},
      {R"({"anyOf": [false, {"type": "null"}]})", "1",
       {{"false", "No value is allowed here", ""}, {"type", "type mismatch", ""},
        {"anyOf", "Value matches no schema of anyOf", ""}}},
      {R"({"properties": {"o": {"propertyNames": {"maxLength": 1}}}})", R"({"o": {"ab": 1}})",
       {{"maxLength", "string is too long", "/o"},
        {"propertyNames", "property name ab is invalid", "/o"},
        {"properties", "property o is invalid", ""}}},
      {R"({"allOf": [true, {"required": ["a"]}]})", "{}",
       {{"required", "Required property 'a' is missing", ""}, {"allOf", "Value does not match every schema of allOf", ""}}},
  });
}

// Of alternatives that all fail, one that refuses the one value it admits for the value or a
// member of it is written for another kind of value, and so, less plainly, is one that requires
// a member the value lacks: only the alternatives least plainly written for another kind speak.
// Several admitted values tell no kind; a refusal deeper down tells one less plainly than a
// missing member. Alternatives that list
// alternatives of their own are written for another kind only as plainly as the least plain
// of those.
TEST(ValidationIssues, AlternativesWrittenForAnotherKindOfValueSayNothing) {
  // Three alternatives told apart by "kind", each with another type for "n". The first admits its
  // value through const, the others through an enum of one entry, which must count the same.
  constexpr const char* kinds =
      R"({"oneOf": [{"properties": {"kind": {"const": "a"}, "n": {"type": "string"}}},)"
      R"( {"properties": {"kind": {"enum": ["b"]}, "n": {"type": "integer"}}},)"
      R"( {"properties": {"kind": {"enum": ["c"]}, "n": {"type": "boolean"}}}]})";
  // With kind "b" the alternatives for "a" and "c" fall silent and only the mismatch at "/n"
  // remains. With kind "z" all three refuse equally plainly, so all speak: four issues each and
  // one for oneOf, 13 in all. A const at "/o/k" is two levels down and so outranked by the missing
  // "m", which silences the required alternative. In the last case the inner oneOf counts only as
  // plainly as its missing "a", which ties with the missing "b", so both are reported.
  checkIssues("2020-12", {
      {kinds, R"({"kind": "b", "n": "x"})",
       {{"type", "type mismatch", "/n"}, {"properties", "property n is invalid", ""},
        {"oneOf", "Value matches no schema of oneOf", ""}}},
      {kinds, R"({"kind": "a", "n": 1})",
       {{"type", "type mismatch", "/n"}, {"properties", "property n is invalid", ""},
        {"oneOf", "Value matches no schema of oneOf", ""}}},
      {kinds, R"({"kind": "z", "n": null})",
       {{"const", "value does not match const", "/kind"}, {"properties", "property kind is invalid", ""},
        {"type", "type mismatch", "/n"}, {"properties", "property n is invalid", ""},
        {"enum", "Value is not one of the allowed values", "/kind"}, {"properties", "property kind is invalid", ""},
        {"type", "type mismatch", "/n"}, {"properties", "property n is invalid", ""},
        {"enum", "Value is not one of the allowed values", "/kind"}, {"properties", "property kind is invalid", ""},
        {"type", "type mismatch", "/n"}, {"properties", "property n is invalid", ""},
        {"oneOf", "Value matches no schema of oneOf", ""}}},
      {R"({"anyOf": [{"enum": ["a"]}, {"type": "integer", "minimum": 5}]})", "3",
       {{"minimum", "value is less than minimum", ""}, {"anyOf", "Value matches no schema of anyOf", ""}}},
      {R"({"anyOf": [{"properties": {"k": {"enum": ["a", "b"]}}}, {"required": ["m"]}]})", R"({"k": "c"})",
       {{"enum", "Value is not one of the allowed values", "/k"}, {"properties", "property k is invalid", ""},
        {"anyOf", "Value matches no schema of anyOf", ""}}},
      {R"({"oneOf": [{"properties": {"o": {"properties": {"k": {"const": 1}}}}}, {"required": ["m"]}]})",
       R"({"o": {"k": 2}})",
       {{"const", "value does not match const", "/o/k"}, {"properties", "property k is invalid", "/o"},
        {"properties", "property o is invalid", ""}, {"oneOf", "Value matches no schema of oneOf", ""}}},
      {R"({"oneOf": [{"properties": {"meta": {"properties": {"kind": {"const": "a"}}}, "n": {"type": "string"}}}, )"
       R"({"properties": {"meta": {"properties": {"kind": {"const": "b"}}}, "n": {"type": "integer"}}}]})",
       R"({"meta": {"kind": "b"}, "n": true})",
       {{"type", "type mismatch", "/n"}, {"properties", "property n is invalid", ""},
        {"oneOf", "Value matches no schema of oneOf", ""}}},
      {R"({"anyOf": [{"required": ["a"]}, {"required": ["b"], "properties": {"k": {"const": 1}}}]})", R"({"k": 1})",
       {{"required", "Required property 'a' is missing", ""}, {"required", "Required property 'b' is missing", ""},
        {"anyOf", "Value matches no schema of anyOf", ""}}},
      {R"({"oneOf": [{"anyOf": [{"properties": {"kind": {"const": "c"}, "n": {"type": "boolean"}}}]}, )"
       R"({"$ref": "#/$defs/ab"}], "$defs": {"ab": {"oneOf": [)"
       R"({"properties": {"kind": {"const": "a"}, "n": {"type": "string"}}}, )"
       R"({"properties": {"kind": {"const": "b"}, "n": {"type": "integer"}}}]}}})",
       R"({"kind": "b", "n": true})",
       {{"type", "type mismatch", "/n"}, {"properties", "property n is invalid", ""},
        {"oneOf", "Value matches no schema of oneOf", ""}, {"oneOf", "Value matches no schema of oneOf", ""}}},
      {R"({"anyOf": [{"oneOf": [{"required": ["a"]}, {"properties": {"k": {"const": 1}}}]}, {"required": ["b"]}]})",
       R"({"k": 2})",
       {{"required", "Required property 'a' is missing", ""}, {"oneOf", "Value matches no schema of oneOf", ""},
        {"required", "Required property 'b' is missing", ""}, {"anyOf", "Value matches no schema of anyOf", ""}}},
  });
}

TEST(ValidationIssues, BranchesThatDoNotDecideLeaveNone) {
  // Each instance passes although some sub-schema fails on the way: 1 is no string, is not in the
  // enum under not, fails if and so selects else, and is the item that contains passes over before
  // it finds 2. Issues gathered from such attempts must be gone from the result.
  testing::checkCases("2020-12", {
      {R"({"anyOf": [{"type": "string"}, {"type": "integer"}]})", "1", true, {}},
      {R"({"oneOf": [{"type": "string"}, {"type": "integer"}]})", "1", true, {}},
      {R"({"not": {"enum": [2]}})", "1", true, {}},
      {R"({"if": {"const": 2}, "else": {"type": "integer"}})", "1", true, {}},
      {R"({"contains": {"const": 2}})", "[1, 2]", true, {}},
  });
}

TEST(ValidationIssues, FormatsInStrictModeNameTheFormat) {
  // The registry is one shared instance, so the setting reaches the schemas compiled inside
  // checkIssues, and would reach later tests too if it were not switched off below.
  JVDialectRegistry::instance().setStrictFormat(true);
  // "2024-02-30" has the shape of a date, but February 2024 ends on the 29th, so checking the
  // pattern alone would accept it.
  checkIssues("2020-12", {
      {R"({"format": "date"})", R"("2024-02-30")", {{"format", "Value is not a valid date", ""}}},
      {R"({"format": "email"})", R"("@")", {{"format", "Value is not a valid email", ""}}},
  });
  JVDialectRegistry::instance().setStrictFormat(false);
}

}  // namespace
}  // namespace zarvane::jv::schema
