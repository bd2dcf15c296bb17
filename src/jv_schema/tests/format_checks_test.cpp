#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "schema_test_support.h"

namespace zarvane::jv::schema {
namespace {

// Formats are checked only by schemas compiled while strict-format mode is on.
class StrictFormat : public ::testing::Test {
 protected:
  void SetUp() override { JVDialectRegistry::instance().setStrictFormat(true); }
  void TearDown() override { JVDialectRegistry::instance().setStrictFormat(false); }
};

TEST_F(StrictFormat, ChecksKnownFormatsOnValuesOfTheirKind) {
  struct Case {
    const char* format;
    const char* instance;
    bool valid;
  };
  for (auto [format, instance, valid] : std::initializer_list<Case>{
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
       }) {
    SCOPED_TRACE(std::string(format) + " " + instance);
    auto schema = testing::compileDraft4(std::string(R"({"format": ")") + format + "\"}");
    EXPECT_EQ(testing::validateText(*schema, instance).valid, valid);
  }
}

TEST(FormatChecks, PassEverythingOutsideStrictMode) {
  auto schema = testing::compileDraft4(R"({"format": "date-time"})");
  EXPECT_TRUE(testing::validateText(*schema, "\"yesterday\"").valid);
}

}  // namespace
}  // namespace zarvane::jv::schema
