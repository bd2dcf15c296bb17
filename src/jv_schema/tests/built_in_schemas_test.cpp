/*
 * Checks the built-in schemas: whether they judge OpenAPI 3.0 documents rightly, whether repeated
 * lookups give back one compiled object, and how loaders and dialect ids are matched. Documents go
 * through validate, which fills a JVValidationResult whose issues are then compared by text and
 * position. Loaders are registered by name outside the test body, so a test that adds one has to
 * remove it again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "jv_schema/src/built_in_schemas.h"
#include "jv_schema/src/draft4_dialect.h"
#include "jv_schema_resources.h"
#include "schema_test_support.h"

namespace zarvane::jv::schema {
namespace {

using ::testing::ElementsAre;

TEST(BuiltInSchemas, OpenApi30AcceptsAValidDocument) {
  auto document = testing::readFixture("openapi30/valid.json");
  JVValidationResult result;
  EXPECT_TRUE(openapi30MetaSchema()->validate(document.get(), result));
  EXPECT_TRUE(result.issues.empty());
}

TEST(BuiltInSchemas, OpenApi30ExplainsABrokenDocument) {
  auto document = testing::readFixture("openapi30/broken.json");
  JVValidationResult result;
  EXPECT_FALSE(openapi30MetaSchema()->validate(document.get(), result));
  std::vector<std::string> messages;
  for (const auto& issue : result.issues) messages.push_back(issue.message);
  EXPECT_THAT(messages, ::testing::Contains("Required property 'version' is missing"));
  EXPECT_THAT(messages, ::testing::Contains("Required property 'description' is missing"));
  // front() on an empty vector is undefined, so the test has to stop here when there are no
  // issues.
  ASSERT_FALSE(result.issues.empty());
  EXPECT_EQ(result.issues.front().message, "Required property 'version' is missing");
  EXPECT_EQ(result.issues.front().pos.line, 3);  // the info object
}

TEST(BuiltInSchemas, AreCompiledOncePerDocumentWhateverTheSpelling) {
  EXPECT_EQ(openapi30MetaSchema(), openapi30MetaSchema());
  EXPECT_EQ(loadBuiltInSchema("http://json-schema.org/draft-04/schema#"),
            loadBuiltInSchema("http://json-schema.org/draft-04/schema"));
  // The second "#" is no empty fragment: the canonical form in schema_url.cpp would keep it as the
  // fragment "%23". This spelling therefore needs its own check beside the one with a single "#".
  EXPECT_EQ(loadBuiltInSchema("http://json-schema.org/draft-04/schema##"),
            loadBuiltInSchema("http://json-schema.org/draft-04/schema"));
  EXPECT_EQ(draft4::Draft4Dialect::metaSchema(), loadBuiltInSchema("http://json-schema.org/draft-04/schema"));
  // The scheme counts: https in place of http names a different, unknown schema, and unknown URLs
  // give nullptr, not an exception.
  EXPECT_EQ(loadBuiltInSchema("https://json-schema.org/draft-04/schema"), nullptr);
  EXPECT_EQ(loadBuiltInSchema("https://example.com/unknown"), nullptr);
}

TEST(BuiltInSchemas, Draft4MetaSchemaValidatesItselfAndTheOpenApi30Schema) {
  JVSchema* meta = draft4::Draft4Dialect::metaSchema();
  for (const char* resource : {"draft4_meta_schema.json", "openapi_30_meta_schema.json"}) {
    SCOPED_TRACE(resource);
    auto document = testing::parseJson(std::string(resources::jv_schema(resource)));
    JVValidationResult result;
    EXPECT_TRUE(meta->validate(document.get(), result));
  }
  // Breaks two rules of draft 4 at once: "text" is not a type name, and "required" must hold at
  // least one name.
  auto broken = testing::parseJson(R"({"type": "text", "required": []})");
  JVValidationResult result;
  EXPECT_FALSE(meta->validate(broken.get(), result));
}

TEST(BuiltInSchemas, LoadersAnswerUnknownUrlsAndAreAskedEveryTime) {
  auto answer = testing::compileDraft4("{\"type\": \"string\"}");
  int asked = 0;
  // The lambda holds references to `asked` and `answer`, so it must be unregistered before they go
  // out of scope. The checks below are EXPECT, not ASSERT, so a failure still reaches that call.
  registerSchemaLoader("test", [&](const std::string& url) {
    ++asked;
    return url == "https://example.com/loaded" ? answer.get() : nullptr;
  });
  // A second loader under the same name must not hide the first, whose answer is still expected
  // below.
  registerSchemaLoader("test", [](const std::string&) -> JVSchema* { return nullptr; });
  EXPECT_EQ(loadBuiltInSchema("https://example.com/loaded"), answer.get());
  EXPECT_EQ(loadBuiltInSchema("https://example.com/loaded"), answer.get());
  EXPECT_EQ(asked, 2);
  unregisterSchemaLoader("test");
  EXPECT_EQ(loadBuiltInSchema("https://example.com/loaded"), nullptr);
}

// Dialect ids are compared as written, unlike the URLs of loadBuiltInSchema: leaving out the final
// "#" already makes the id unknown.
TEST(DialectRegistry, ChoosesTheDialectByExactId) {
  struct Case {
    const char* schema;
    const char* message;
  };
  for (auto [schemaText, message] : std::initializer_list<Case>{
           {R"({"$schema": "http://json-schema.org/draft-04/schema"})",
            "Unknown schema dialect: http://json-schema.org/draft-04/schema"},
           {R"({"$schema": "https://json-schema.org/draft-04/schema#"})",
            "Unknown schema dialect: https://json-schema.org/draft-04/schema#"},
           {R"({"$schema": 7})", "Schema dialect must be a string"},
       }) {
    SCOPED_TRACE(schemaText);
    try {
      testing::compileDraft4(schemaText);
      ADD_FAILURE() << "compiled";
    } catch (const JVError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
  EXPECT_NO_THROW(testing::compileDraft4(R"({"$schema": "http://json-schema.org/draft-04/schema#"})"));
  EXPECT_THROW(JVDialectRegistry::instance().setDefaultDialect("draft4"), std::runtime_error);
  // The refused name above must leave the default as it was.
  EXPECT_EQ(JVDialectRegistry::instance().defaultDialect(), draft4DialectId);
}

}  // namespace
}  // namespace zarvane::jv::schema
