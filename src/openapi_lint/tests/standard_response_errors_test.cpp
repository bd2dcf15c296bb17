/*
 * Drives one lint rule through its public calls and judges it by how many issues it adds for a
 * fixed small API description. The tests share no state: each builds its own rule, changes its
 * options, then counts findings again to see which convention is in force.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/src/file_format.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi_lint/src/rules/standard_response_errors.h"

namespace zarvane::openapi_lint {
namespace {

// The number of findings of the rule on a document whose 404 response has no Problem JSON.
std::size_t findingsOnPlainError(StandardResponseErrors& rule) {
  const auto read = openapi::checkedReadFromString(
      "openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths:\n  /a:\n    get:\n"
      "      responses: {'404': {description: missing}}\n",
      FileFormat::YAML);
  // The context holds a plain pointer into the read result, so "read" has to stay alive until the
  // rule has run.
  Context context;
  context.readResult = read.get();
  rule.run(context);
  return context.result.issues.size();
}

void setOptions(StandardResponseErrors& rule, const std::string& json) {
  // The parsed JSON is a temporary that lives until the end of this statement, long enough for the
  // call to use its root.
  rule.setOptions(jv::readString(json, FileFormat::JSON)->root());
}

TEST(StandardResponseErrorsOptions, NameOneOfTwoConventions) {
  StandardResponseErrors rule(Severity::error);
  // A fresh rule behaves as if "problem-json" were set. Returning to that name at the end shows
  // that one instance can be switched both ways.
  EXPECT_EQ(findingsOnPlainError(rule), 1u);
  setOptions(rule, "\"json-api\"");
  EXPECT_EQ(findingsOnPlainError(rule), 0u);
  setOptions(rule, "\"problem-json\"");
  EXPECT_EQ(findingsOnPlainError(rule), 1u);
}

TEST(StandardResponseErrorsOptions, ARejectedValueKeepsTheConventionInForce) {
  struct Case {
    std::string options, message;
  };
  // The last three values show that names are matched exactly: a trailing space, other capitals or
  // an empty string are refused.
  for (const auto& [options, message] : std::initializer_list<Case>{
           {"null", "Options cannot be null"},
           {"true", "Options must be a string"},
           {"[\"problem-json\"]", "Options must be a string"},
           {"{\"convention\": \"problem-json\"}", "Options must be a string"},
           {"\"problem-json \"", "Unknown convention: problem-json "},
           {"\"Problem-JSON\"", "Unknown convention: Problem-JSON"},
           {"\"\"", "Unknown convention: "},
       }) {
    SCOPED_TRACE(options);
    StandardResponseErrors rule(Severity::error);
    // Starting from the convention that is not the default makes the final count telling: 0 means
    // it was kept, while a reset to the default would give 1.
    setOptions(rule, "\"json-api\"");
    try {
      setOptions(rule, options);
      ADD_FAILURE() << "accepted";
    } catch (const RuleConfigurationError& error) {
      EXPECT_EQ(std::string(error.what()), message);
      EXPECT_EQ(error.ruleId, StandardResponseErrors::Id);
    }
    EXPECT_EQ(findingsOnPlainError(rule), 0u);
  }
  StandardResponseErrors rule(Severity::error);
  // A null pointer, meaning no value at all, is a different input from the JSON null in the table
  // and must throw too.
  EXPECT_THROW(rule.setOptions(nullptr), RuleConfigurationError);
}

}  // namespace
}  // namespace zarvane::openapi_lint
