// Every keyword that fails leaves an issue naming it, the place of the failing value and a
// message for users; branches that do not decide the answer leave none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema_test_support.h"

namespace zarvane::jv::schema {
namespace {

struct Found {
  std::string keyword, message, location;
  bool operator==(const Found&) const = default;
};

void PrintTo(const Found& found, std::ostream* out) {
  *out << found.keyword << " at '" << found.location << "': " << found.message;
}

struct IssueCase {
  const char* schema;
  const char* instance;
  std::vector<Found> issues;
};

void checkIssues(const std::string& dialect, const std::vector<IssueCase>& cases) {
  for (const IssueCase& c : cases) {
    SCOPED_TRACE(std::string(c.schema) + " on " + c.instance);
    auto schema = testing::compile(c.schema, dialect);
    auto instance = testing::parseJson(c.instance);
    JVValidationResult result;
    EXPECT_FALSE(schema->validate(instance.get(), result));
    std::vector<Found> found;
    for (const auto& issue : result.issues)
      found.push_back({std::string(issue.keyword), issue.message, issue.instanceLocation()});
    EXPECT_THAT(found, ::testing::ElementsAreArray(c.issues));
  }
}

TEST(ValidationIssues, KeywordsThatFailedSilentlyNameThemselves) {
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

TEST(ValidationIssues, BranchesThatDoNotDecideLeaveNone) {
  testing::checkCases("2020-12", {
      {R"({"anyOf": [{"type": "string"}, {"type": "integer"}]})", "1", true, {}},
      {R"({"oneOf": [{"type": "string"}, {"type": "integer"}]})", "1", true, {}},
      {R"({"not": {"enum": [2]}})", "1", true, {}},
      {R"({"if": {"const": 2}, "else": {"type": "integer"}})", "1", true, {}},
      {R"({"contains": {"const": 2}})", "[1, 2]", true, {}},
  });
}

TEST(ValidationIssues, FormatsInStrictModeNameTheFormat) {
  JVDialectRegistry::instance().setStrictFormat(true);
  checkIssues("2020-12", {
      {R"({"format": "date"})", R"("2024-02-30")", {{"format", "Value is not a valid date", ""}}},
      {R"({"format": "email"})", R"("@")", {{"format", "Value is not a valid email", ""}}},
  });
  JVDialectRegistry::instance().setStrictFormat(false);
}

}  // namespace
}  // namespace zarvane::jv::schema
