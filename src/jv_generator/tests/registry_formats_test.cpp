/*
 * Tests the registry formats from two sides: the functions that judge a text, and the values the
 * generator makes for schemas naming such a format. The first test calls the checks directly on
 * fixed texts and compares verdicts. The second wraps each schema in a small OpenAPI document,
 * draws values from a seeded generator, writes them as JSON and matches that text against a
 * regular expression, or expects a SchemaError where no value can exist. Both are tables of rows,
 * and the generator is seeded anew for each row, so a row's draws do not depend on the rows before
 * it.
 */
#include "jv_generator/src/registry_formats.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>

#include "foundation/src/validators.h"
#include "jv_generator/src/schema_error.h"
#include "jv_generator/tests/generator_test_support.h"

namespace zarvane::jv_generator {
namespace {

// The checks a pattern's strings and shaped texts are judged by tell each format's texts from
// near misses.
TEST(RegistryFormats, ChecksTellTheirShapesFromNearMisses) {
  using Check = bool (*)(std::string_view);
  // One row pairs a check with a text and the verdict expected. The checks share one signature, so
  // a plain function pointer lets a single table cover them.
  struct Case {
    Check check;
    std::string_view text;
    bool accepted;
  };
  // Near misses differ from a good text in one respect. Base64url: "abcde" leaves one character
  // after a group of four, too few bits for a byte, while "aGVsbG8=" is seven characters plus the
  // one pad that completes eight. Decimal128: 34 significant digits pass and 35 fail, yet a 1 with
  // a longer run of zeros passes, since those zeros do not count. HTTP dates: the weekday must
  // agree with the date, so 6 November 1994 passes as Sun and fails as Mon. Char: "\xc3\xa9" is
  // two bytes but one character.
  for (const auto& [check, text, accepted] : std::initializer_list<Case>{
           {&isBase64UrlText, "aGVsbG8", true},
           {&isBase64UrlText, "a-_b", true},
           {&isBase64UrlText, "aGVsbG8=", true},
           {&isBase64UrlText, "a+/b", false},
           {&isBase64UrlText, "abcde", false},
           {&isBase64UrlText, "abc==", false},
           {&isSfBinaryText, ":aGVsbG8=:", true},
           {&isSfBinaryText, "::", true},
           {&isSfBinaryText, "aGVsbG8=", false},
           {&isSfBinaryText, ":abc:", false},
           {&isSfBinaryText, ":", false},
           {&isDecimalText, "-12.50", true},
           {&isDecimalText, "0", true},
           {&isDecimalText, "1.", false},
           {&isDecimalText, ".5", false},
           {&isDecimalText, "1e3", false},
           {&isDecimalText, "", false},
           {&isDecimal128Text, "1234567890123456789012345678901234", true},
           {&isDecimal128Text, "12345678901234567890123456789012345", false},
           {&isDecimal128Text, "1000000000000000000000000000000000000000", true},
           {&isDecimal128Text, "0.000000000000000000000000000000000000001", true},
           {&isDateTimeLocalText, "2026-02-28T23:59:59", true},
           {&isDateTimeLocalText, "2026-02-29T10:00:00", false},
           {&isDateTimeLocalText, "2026-02-28T10:00:00Z", false},
           {&isDateTimeLocalText, "2026-02-28t10:00:00", false},
           {&isDateTimeLocalText, "2026-02-28T10:00:00+01:00", false},
           {&isTimeLocalText, "08:49:37", true},
           {&isTimeLocalText, "24:00:00", false},
           {&isTimeLocalText, "08:49:37Z", false},
           {&isHttpDateText, "Sun, 06 Nov 1994 08:49:37 GMT", true},
           {&isHttpDateText, "Wed, 16 Dec 2026 09:00:00 GMT", true},
           {&isHttpDateText, "Thu, 01 Jan 1970 00:00:00 GMT", true},
           {&isHttpDateText, "Tue, 29 Feb 2028 12:00:00 GMT", true},
           {&isHttpDateText, "Sat, 01 Jan 2000 00:00:00 GMT", true},
           {&isHttpDateText, "Mon, 06 Nov 1994 08:49:37 GMT", false},
           {&isHttpDateText, "Sun, 6 Nov 1994 08:49:37 GMT", false},
           {&isHttpDateText, "Sun, 06 Nov 1994 08:49:37 UTC", false},
           {&isHttpDateText, "Thu, 31 Feb 2000 00:00:00 GMT", false},
           {&isCharText, "x", true},
           {&isCharText, "\xc3\xa9", true},
           {&isCharText, "", false},
           {&isCharText, "xy", false},
           {&isMediaRange, "*/*", true},
           {&isMediaRange, "text/*", true},
           {&isMediaRange, "text/html;charset=utf-8", true},
           {&isMediaRange, "text/html ; level=1; q=\"a;b\"", true},
           {&isMediaRange, "text", false},
           {&isMediaRange, "*/html", false},
           {&isMediaRange, "text/html;charset", false},
           {&isMediaRange, "text/html ", false},
           {&isSfTokenText, "foo123/456", true},
           {&isSfTokenText, "*bar", true},
           {&isSfTokenText, "1abc", false},
           {&isSfTokenText, "", false},
           {&isSfTokenText, "a b", false},
           {&isSfStringText, "any text ~!", true},
           {&isSfStringText, "tab\there", false},
           {&isSfStringText, "caf\xc3\xa9", false},
       }) {
    SCOPED_TRACE(text);
    // EXPECT rather than ASSERT, so one wrong verdict does not hide the rows after it.
    EXPECT_EQ(check(text), accepted);
  }
}

// Every format of the Format Registry with each of its types gets values of its shape, alone
// and beside bounds or a pattern (e2e: tests/e2e/data/registry_formats.yaml has other readers
// judge the same with every format the program knows).
TEST(RegistryFormats, ValuesHaveTheirFormatsShape) {
  struct Case {
    std::string_view schema;
    // Regular expression for the whole JSON text, quotes included for strings. Empty means that
    // the generator must refuse the schema.
    const char* json;
  };
  const std::string days = "(Mon|Tue|Wed|Thu|Fri|Sat|Sun)", months = "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)";
  // Kept in a named string because the table below holds only its c_str() pointer, which must stay
  // valid through the loop.
  const std::string httpDate = "\"" + days + ", \\d{2} " + months + " \\d{4} \\d{2}:\\d{2}:\\d{2} GMT\"";
  // Bounds and format range apply together. For int8 with -1000 to -120, only -128 to -120 remain.
  // For double-int from 9007199254740990, the values end at 2^53, 9007199254740992, so a minimum
  // of 1e300 leaves none. Lengths count the format's own marks: sf-binary with minLength 30 needs
  // at least 28 letters between its two colons. Base64url of exactly 5 characters is refused
  // because no encoding has that length.
  for (const auto& [schema, json] : std::initializer_list<Case>{
           {R"({"type": "integer", "format": "int8", "minimum": -1000, "maximum": -120})", "-1[2][0-8]"},
           {R"({"type": "integer", "format": "uint8", "minimum": -50})", "\\d{1,3}"},
           {R"({"type": "number", "format": "double-int", "minimum": 1e300})", ""},
           {R"({"type": "number", "format": "double-int", "minimum": 9007199254740990})", "900719925474099[0-2]"},
           {R"({"type": "number", "format": "sf-decimal", "minimum": 0, "maximum": 2})", "[012](\\.\\d{1,3})?"},
           {R"({"type": "integer", "format": "sf-integer", "minimum": 999999999999990})", "99999999999999\\d"},
           {R"({"type": "string", "format": "decimal"})", "\"-?\\d{1,4}\\.\\d{2}\""},
           {R"({"type": "string", "format": "decimal128"})", "\"[1-9]\\d*(\\.\\d+)?\""},
           {R"({"type": "string", "format": "decimal", "minLength": 12})", "\"10{11,21}\""},
           {R"({"type": "string", "format": "date-time-local"})", "\"\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\""},
           {R"({"type": "string", "format": "time-local"})", "\"\\d{2}:\\d{2}:\\d{2}\""},
           {R"({"type": "string", "format": "http-date"})", httpDate.c_str()},
           {R"({"type": "string", "format": "char"})", "\"[A-Za-z]\""},
           {R"({"type": "string", "format": "char", "pattern": "^[0-9]$"})", "\"[0-9]\""},
           {R"({"type": "string", "format": "byte", "pattern": "^.{0,262144}$"})", "\"([A-Za-z0-9+/]{4})*\""},
           {R"({"type": "string", "format": "base64url", "pattern": "^.{0,10}$"})", "\"[A-Za-z0-9_-]{2,10}\""},
           {R"({"type": "string", "format": "base64url", "minLength": 1, "maxLength": 3})", "\"[A-Za-z]{2,3}\""},
           {R"({"type": "string", "format": "base64url", "minLength": 5, "maxLength": 5})", ""},
           {R"({"type": "string", "format": "sf-binary"})", "\":[A-Za-z0-9+/]{2,16}={0,2}:\""},
           {R"({"type": "string", "format": "sf-binary", "minLength": 30})", "\":[A-Za-z]{28,40}:\""},
           {R"({"type": "string", "format": "sf-token"})", "\"[A-Za-z]{1,8}\""},
           {R"({"type": "string", "format": "media-range"})", "\"[a-z*]+/[a-z*+-]+(; ?[a-z]+=[a-z0-9-]+)?\""},
           {R"({"type": "string", "format": "media-range", "pattern": "^application/"})",
            "\"application/[a-z+-]+\""},
       }) {
    SCOPED_TRACE(schema);
    // Owns the parsed schemas that the generator is given a pointer into, so it has to outlive the
    // generator.
    const auto document = testing::oneSchema(schema);
    // Covers construction as well as drawing, so a refusal counts at whichever step it is thrown.
    try {
      auto generator = testing::seededGenerator(document.schema("S"));
      // Repeated draws from one generator, since a single value could fit by chance.
      for (int i = 0; i < 40; ++i) {
        const std::string text = testing::jsonText(generator.generate());
        // regex_match demands that the whole text fit, and the optional newline allows for one the
        // JSON writer may end with.
        EXPECT_TRUE(std::regex_match(text, std::regex("(" + std::string(json) + ")\n?"))) << text;
      }
      // Reached only when nothing was thrown, so a row that expects a refusal fails here.
      EXPECT_STRNE(json, "") << "no refusal";
    } catch (const SchemaError& error) {
      // Bounds beyond a format's range leave no value.
      EXPECT_STREQ(json, "") << error.what();
    }
  }
}

}  // namespace
}  // namespace zarvane::jv_generator
