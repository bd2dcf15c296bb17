/*
 * Runs small schema and instance pairs through the draft-06 and draft-07 dialects and compares
 * verdicts and issue messages. Cases are rows of schema text, instance text, expected verdict and
 * expected messages, which two thin helpers hand to the shared checker under the dialect's name.
 * Schemas that must not compile stand outside these tables, because they are expected to throw
 * before there is anything to validate. The last test turns the dialects' meta-schemas on the
 * meta-schema documents themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "jv_schema/src/draft6_dialect.h"
#include "jv_schema/src/draft7_dialect.h"
#include "jv_schema_resources.h"
#include "schema_test_support.h"

namespace zarvane::jv::schema {
namespace {

void checkDraft6(const std::vector<testing::KeywordCase>& cases) { testing::checkCases("draft-06", cases); }
void checkDraft7(const std::vector<testing::KeywordCase>& cases) { testing::checkCases("draft-07", cases); }

TEST(Draft6Keywords, ConstAndNumericBounds) {
  // Numbers compare by value, not by spelling, so 1.0 equals the const 1. A bound leaves values of
  // other kinds alone: the string "4" passes minimum 5. In the last row 1 satisfies minimum 1 and
  // fails only exclusiveMinimum 1, which is a number of its own here and not a flag on minimum.
  checkDraft6({
      {R"({"const": 1})", "1.0", true, {}},
      {R"({"const": [1]})", "[1.0000001]", false, {"value does not match const"}},
      {R"({"minimum": 5})", "4", false, {"value is less than minimum"}},
      {R"({"minimum": 5})", "5", true, {}},
      {R"({"minimum": 5})", "\"4\"", true, {}},
      {R"({"exclusiveMaximum": 5})", "5", false, {"value is not less than exclusiveMaximum"}},
      {R"({"exclusiveMaximum": 5})", "4.5", true, {}},
      {R"({"minimum": 1, "exclusiveMinimum": 1})", "1", false, {"value is not greater than exclusiveMinimum"}},
  });
}

TEST(Draft6Keywords, Contains) {
  // An empty array holds no match and fails, while 7 is no array and passes. With minContains 0 no
  // match is needed, so [] passes; minContains without contains checks nothing, so [] passes even
  // where 2 are asked for. Under maxContains 1 the two matches in [1, 1] are one too many.
  checkDraft6({
      {R"({"contains": {"type": "string"}})", "[]", false,
       {"array item does not match schema", "array item does not match schema"}},
      {R"({"contains": {"type": "string"}})", "[1, \"a\"]", true, {}},
      {R"({"contains": {"type": "string"}})", "7", true, {}},
      {R"({"contains": {"type": "string"}, "minContains": 0})", "[]", true, {}},
      {R"({"contains": {"const": 1}, "maxContains": 1})", "[1, 1]", false,
       {"array contains too many items matching schema", "array item does not match schema"}},
      {R"({"minContains": 2})", "[]", true, {}},
  });
}

TEST(Draft6Keywords, PropertyNamesAndRefSiblings) {
  // The issue from the name's own schema comes before the one naming the property: "abcd" has four
  // characters where three are allowed. In the second row "s" passes although "type" beside "$ref"
  // asks for a number, because only the referenced schema applies.
  checkDraft6({
      {R"({"propertyNames": {"maxLength": 3}})", R"({"ab": 1, "abcd": 2})", false,
       {"string is too long", "property name abcd is invalid"}},
      {R"({"$ref": "#/definitions/a", "definitions": {"a": {"type": "string"}}, "type": "number"})", "\"s\"", true,
       {}},
      {R"({"$ref": "#/definitions/a", "definitions": {"a": {"type": "string"}}})", "1", false, {"type mismatch"}},
  });
}

TEST(Draft6Keywords, BadSchemasStopCompilation) {
  // The two failures differ in kind: a negative count is reported as the library's own error,
  // while an "$id" that is no string surfaces from reading the value as the wrong type.
  EXPECT_THROW(testing::compile(R"({"minContains": -1})", "draft-06"), JVError);
  EXPECT_THROW(testing::compile(R"({"$id": 1})", "draft-06"), std::bad_variant_access);
}

TEST(Draft7Keywords, Conditional) {
  // A failed "if" is no error in itself: 5 is no string, there is no "else", and no issue remains.
  // With "else" present, 1 takes that branch and falls below 2. A "then" without "if" is ignored,
  // even when it is false.
  checkDraft7({
      {R"({"if": {"type": "string"}, "then": {"minLength": 2}})", "\"a\"", false,
       {"string is too short", "values does not match the then schema"}},
      {R"({"if": {"type": "string"}, "then": {"minLength": 2}})", "5", true, {}},
      {R"({"if": {"type": "string"}, "else": {"minimum": 2}})", "1", false,
       {"value is less than minimum", "values does not match the else schema"}},
      {R"({"then": false})", "1", true, {}},
  });
}

TEST(Draft7Keywords, Content) {
  // Both keywords look only at strings, so 5 passes. Encoding and media type report separately,
  // which is why "%%%" yields two issues, the encoding's first.
  checkDraft7({
      {R"({"contentEncoding": "base64"})", "\"not base64!\"", false, {"invalid base64 string"}},
      {R"({"contentEncoding": "base64"})", "5", true, {}},
      {R"({"contentMediaType": "application/json"})", "\"{\"", false, {"invalid JSON string"}},
      {R"({"contentMediaType": "application/json"})", R"("{\"a\": 1}")", true, {}},
      {R"({"contentEncoding": "base64", "contentMediaType": "application/json"})", "\"%%%\"", false,
       {"invalid base64 string", "invalid JSON string"}},
      {R"({"contentEncoding": "base64", "contentMediaType": "application/json"})", "\"eyJhIjogMX0=\"", true, {}},
      {R"({"contentMediaType": "text/plain"})", "\"anything\"", true, {}},
      // Encodings are named in any case; the content is read from base64 decoded or from text
      // as it is, and under another encoding (whose text is no JSON) not at all.
      {R"({"contentEncoding": "BASE64"})", "\"not base64!\"", false, {"invalid base64 string"}},
      {R"({"contentEncoding": "Base64", "contentMediaType": "application/json"})", "\"eyJhIjogMX0=\"", true, {}},
      {R"({"contentEncoding": "7BIT", "contentMediaType": "application/json"})", "\"{\"", false,
       {"invalid JSON string"}},
      {R"({"contentEncoding": "base64url", "contentMediaType": "application/json"})", "\"eyJhIjoxfQ\"", true, {}},
      {R"({"contentEncoding": "base32hex", "contentMediaType": "application/json"})", "\"FCH628HQ65UG====\"", true, {}},
      // Beside "$ref" nothing applies, yet its definitions can be referred to.
      {R"({"$ref": "#/definitions/a", "$comment": "x", "definitions": {"a": {"type": "string"}}, "minimum": 2})",
       "1", false, {"type mismatch"}},
  });
  // The encoding's name is checked during compilation, so no instance is needed to provoke the
  // error.
  try {
    testing::compile(R"({"contentEncoding": "gzip"})", "draft-07");
    // Reached only if nothing was thrown; without it a schema that compiled would let the test
    // pass unnoticed.
    ADD_FAILURE() << "compiled";
  } catch (const JVError& error) {
    EXPECT_STREQ(error.what(), "Invalid encoding: gzip");
  }
}

TEST(Draft6And7, MetaSchemasValidateThemselves) {
  // Each meta-schema judges both documents, its own and the other draft's, with a fresh result for
  // each run.
  for (JVSchema* meta : {draft6::Draft6Dialect::metaSchema(), draft7::Draft7Dialect::metaSchema()}) {
    for (const char* resource : {"draft6_meta_schema.json", "draft7_meta_schema.json"}) {
      SCOPED_TRACE(resource);
      auto document = testing::parseJson(std::string(resources::jv_schema(resource)));
      JVValidationResult result;
      EXPECT_TRUE(meta->validate(document.get(), result));
    }
  }
  // The wrong type name sits inside a property's schema, so refusing it takes a meta-schema that
  // descends into subschemas; the accepting runs above could not show that.
  auto broken = testing::parseJson(R"({"properties": {"a": {"type": "text"}}})");
  JVValidationResult result;
  EXPECT_FALSE(draft7::Draft7Dialect::metaSchema()->validate(broken.get(), result));
}

}  // namespace
}  // namespace zarvane::jv::schema
