// Real-shaped documents of both versions read without a problem, from either format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/callback.h"
#include "openapi/src/components.h"
#include "openapi/src/discriminator.h"
#include "openapi/src/encoding.h"
#include "openapi/src/link.h"
#include "openapi/src/media_type.h"
#include "openapi/src/oauth_flows.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi/src/reference.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"
#include "openapi/src/security_scheme.h"
#include "openapi/src/server.h"

namespace zarvane::openapi {
namespace {

// ZARVANE_TEST_DATA has to be defined by the build as a string with the test data directory.
const std::filesystem::path corpus = std::filesystem::path(ZARVANE_TEST_DATA) / "corpus";

// The same document in the other format, written beside the test's temporary files.
std::filesystem::path inOtherFormat(const std::filesystem::path& file) {
  // The format found while reading decides the target, so one function converts both ways.
  auto [doc, format] = jv::readFileAndFormat(file);
  const FileFormat other = format == FileFormat::JSON ? FileFormat::YAML : FileFormat::JSON;
  // "petstore_30.yaml" becomes "petstore_30_converted" with the extension for JSON. The name is
  // the same on every run, and removing the file is left to the caller.
  std::filesystem::path converted = std::filesystem::temp_directory_path() /
                                    (file.stem().string() + "_converted" + jv::extensionForFormat(other));
  jv::writeFile(*doc, converted);
  return converted;
}

// Runs on the original and on the converted document, so it may check only what both formats can
// carry, and no positions.
void expectPetStore(const OpenAPIReadResult& result) {
  const OpenAPI& api = *result.api;
  const Components& components = *api.components();
  EXPECT_EQ(api.specVersion(), "3.0.3");
  EXPECT_EQ(components.securitySchemes().size(), 6U);
  // The cast gives null for another kind of scheme. ASSERT_NE then leaves this function before the
  // pointer is used, but the calling test goes on with its next step.
  const auto* oauth = dynamic_cast<const OAuth2SecurityScheme*>(components.securityScheme("oauth"));
  ASSERT_NE(oauth, nullptr);
  EXPECT_NE(oauth->flows()->authorizationCode(), nullptr);
  EXPECT_TRUE(oauth->flows()->authorizationCode()->hasExtension("x-flow"));
  const PathItem* pets = api.paths()->item("/pets");
  EXPECT_EQ(pets->parameters().size(), 2U);
  const Operation* list = pets->operation(HttpMethod::Get);
  // The undeclared tag is kept beside the declared one.
  EXPECT_EQ(list->tags().size(), 2U);
  const Response* page = list->responses()->response("200");
  EXPECT_NE(page->link("first"), nullptr);
  // Comparing addresses shows that the header is the component itself, reached through a
  // reference, and not an equal copy.
  EXPECT_EQ(page->header("X-Rate-Limit"), components.header("RateLimit"));
  const Operation* add = pets->operation(HttpMethod::Post);
  EXPECT_EQ(add->callback("adopted"), components.callback("Adopted"));
  // The inline callback has no component to compare with, so it is enough that it exists.
  EXPECT_NE(add->callback("inline"), nullptr);
  EXPECT_FALSE(add->inheritsSecurity());
  // The link carries a server of its own, read from inside a response, which shows that nested
  // servers are not lost.
  EXPECT_EQ(add->responses()->response("201")->link("self")->server()->url(), "https://api.example.com");
  EXPECT_TRUE(api.paths()->item("/pets/{petId}")->operation(HttpMethod::Delete)->securityRequirements().empty());
  const MediaType* upload =
      api.paths()->item("/store/upload")->operation(HttpMethod::Post)->requestBody()->mediaType("multipart/form-data");
  EXPECT_EQ(upload->encoding("meta")->style(), Encoding::Style::DeepObject);
  EXPECT_NE(upload->encoding("file")->header("X-Checksum"), nullptr);
  const Schema* owner = components.schema("Owner");
  // OpenAPI 3.0 has no null type and writes nullable instead, yet the schema is asked here in the
  // manner of 3.1, as one type among others.
  EXPECT_TRUE(owner->hasType(SchemaType::Null));
  EXPECT_EQ(components.schema("Pet")->discriminator()->mapping().size(), 2U);
}

void expectPlatform(const OpenAPIReadResult& result) {
  const OpenAPI& api = *result.api;
  const Components& components = *api.components();
  EXPECT_EQ(api.jsonSchemaDialect(), "https://json-schema.org/draft/2020-12/schema");
  // itemNode() gives the entry as written, so the cast succeeds only if the path is a reference
  // and not an inline item. Its target must then be the component's own object.
  const auto* account = dynamic_cast<const Reference*>(api.paths()->itemNode("/accounts/{id}"));
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->node(), components.pathItem("Account"));
  EXPECT_EQ(api.webhooks().size(), 2U);
  const Schema* schema = components.schema("Account");
  // The schema contains itself: its "parent" property resolves to the same object. Code that walks
  // properties must therefore expect cycles.
  EXPECT_EQ(schema->property("parent"), schema);
  EXPECT_EQ(schema->property("status")->enumValues().size(), 1U);
  EXPECT_EQ(schema->definitions().size(), 2U);
  // A definition may also be a reference, here to another component schema, and reading it gives
  // the target.
  EXPECT_EQ(schema->definition("Shared"), components.schema("Filter"));
  const Schema* event = components.schema("Event");
  EXPECT_EQ(event->oneOf(0), schema);
  EXPECT_EQ(event->contentEncoding(), "base64");
  const Operation* list = api.paths()->item("/accounts")->operation(HttpMethod::Get);
  EXPECT_EQ(list->parameters().size(), 3U);
}

TEST(ReaderCorpus, DocumentsOfBothVersionsReadCleanInBothFormats) {
  struct Case {
    const char* file;
    // A plain function pointer lets the same expectations run twice for each file, once per
    // format.
    void (*expect)(const OpenAPIReadResult&);
  };
  // "binary" is no built-in format: real 3.0 documents need it from the configuration.
  SchemaFormatRegistry formats;
  formats.add("binary", SchemaType::String);
  for (const Case& testCase : {Case{"petstore_30.yaml", expectPetStore}, Case{"platform_31.json", expectPlatform}}) {
    SCOPED_TRACE(testCase.file);
    const std::filesystem::path file = corpus / testCase.file;
    // The checked reader throws when there is any issue, so getting a result at all already shows
    // that the document had none.
    auto result = checkedReadFromFile(file, &formats);
    EXPECT_EQ(result->path, file);
    testCase.expect(*result);
    const std::filesystem::path converted = inOtherFormat(file);
    // The result is a temporary that lives until the end of this statement, long enough for the
    // checks to follow its pointers.
    testCase.expect(*checkedReadFromFile(converted, &formats));
    std::filesystem::remove(converted);
  }
}

}  // namespace
}  // namespace zarvane::openapi
