/*
 * Checks which values the "format" keyword accepts in strict-format mode, and that it refuses
 * nothing outside it. The fixture switches the mode in the shared dialect registry around each of
 * its tests. Rows of format, instance and verdict go through one helper, which compiles a schema
 * for each row, validates the instance and compares verdict and message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "schema_test_support.h"

namespace zarvane::jv::schema {
namespace {

// Formats are checked only by schemas compiled while strict-format mode is on.
class StrictFormat : public ::testing::Test {
 protected:
  void SetUp() override { JVDialectRegistry::instance().setStrictFormat(true); }
  // The registry outlives the test, so the mode must be switched off again; the last test here
  // relies on finding it off.
  void TearDown() override { JVDialectRegistry::instance().setStrictFormat(false); }
};

// The instance is JSON text, so a string carries its own quotes: "1" is the number one, "\"1\""
// would be a string.
struct FormatCase {
  const char* format;
  const char* instance;
  bool valid;
};

// Each case under a schema of its format alone; a refusal names the format.
void checkFormats(std::initializer_list<FormatCase> cases) {
  for (auto [format, instance, valid] : cases) {
    SCOPED_TRACE(std::string(format) + " " + instance);
    // The name is pasted in unescaped between two pieces of JSON: date gives {"format": "date"}.
    auto schema = testing::compileDraft4(std::string(R"({"format": ")") + format + "\"}");
    auto outcome = testing::validateText(*schema, instance);
    EXPECT_EQ(outcome.valid, valid);
    if (!valid) {
      // ElementsAre asks for exactly this one issue, so a second message fails the row too.
      EXPECT_THAT(outcome.messages, ::testing::ElementsAre(std::string("Value is not a valid ") + format));
    }
  }
}

TEST_F(StrictFormat, ChecksKnownFormatsOnValuesOfTheirKind) {
  // Many rows sit at a limit: 2024 is a leap year, so 29 February stands and the 30th does not;
  // 2147483647 is the largest int32 and one more is refused. A value of another kind passes, as
  // the number 1 does for date.
  checkFormats({
      {"date", "\"2024-02-30\"", false},
      {"date", "\"2024-02-29\"", true},
      {"date", "1", true},
      {"byte", "\"%%%\"", true},
      {"int32", "2147483647", true},
      {"int32", "2147483648", false},
      {"int32", "-2147483648", true},
      {"int32", "1.5", false},
      {"int64", "9223372036854775808", false},
      {"float", "3.4028234663852886e38", true},
      {"float", "3.5e38", false},
      {"password", "\"\"", false},
      {"password", "\" \"", true},
      {"idn-hostname", "\"-bad\"", false},
      {"hostname", "\"example.com\"", true},
      {"uri", "\"https://example.com/a\"", true},
      {"uri", "\"not a uri\"", false},
      {"email", "\"a@example.com\"", true},
  });
}

// Formats whose checks follow their RFCs closely: each refusal names the format.
TEST_F(StrictFormat, FollowTheirStandards) {
  checkFormats({
      {"hostname", R"("xn--bcher-kva.example")", true},
      {"hostname", R"("xn--X.example")", false},
      {"hostname", R"("xn--a-wbb.example")", false},  // Punycode of a label that starts with a mark
      {"idn-hostname", R"("b\u00fccher.example")", true},
      {"idn-hostname", R"("\uc2e4\ub840.\ud14c\uc2a4\ud2b8")", true},
      {"idn-hostname", R"("B\u00dcCHER.example")", false},
      {"idn-hostname", R"("a\u00b7b")", false},  // a middle dot only between two "l"
      {"idn-email", R"("\uc2e4\ub840@\uc2e4\ub840.\ud14c\uc2a4\ud2b8")", true},
      {"idn-email", R"("user@\u0640x.example")", false},
      {"email", R"("user@[127.0.0.1]")", true},
      {"email", R"("user@[IPv6:::1]")", true},
      {"email", R"("user@[300.0.0.1]")", false},
      {"duration", R"("P1Y2M")", true},
      {"duration", R"("P1Y2D")", false},
      {"duration", R"("PT1H2S")", false},
      {"uri", R"("http://example.com:80a/")", false},
      {"uri", R"("http://a@b@example.com/")", false},
      {"uri-reference", R"("//host:port/")", false},
      {"uri-template", R"("/{a.b}")", true},
      {"uri-template", R"("/{a..b}")", false},
      {"uri-template", R"("/it's/{a}")", false},
      {"iri", R"("http://2001:db8::1/")", false},
      {"iri", R"("http://[2001:db8::1]/")", true},
      {"uuid", R"("123e4567-e89b-12d3-f456-426614174000")", true},
      {"relative-json-pointer", R"("0#")", true},
      {"relative-json-pointer", R"("0#/a")", false},
      {"regex", R"("\\a")", false},
      {"regex", R"("(?<year>\\d{4})-\\k<year>")", true},
      {"regex", R"("^\\p{Letter}+$")", true},
  });
}

TEST(FormatChecks, PassEverythingOutsideStrictMode) {
  // Compiled without the fixture, so the mode is off when the format is read.
  auto schema = testing::compileDraft4(R"({"format": "date-time"})");
  EXPECT_TRUE(testing::validateText(*schema, "\"yesterday\"").valid);
}

}  // namespace
}  // namespace zarvane::jv::schema
