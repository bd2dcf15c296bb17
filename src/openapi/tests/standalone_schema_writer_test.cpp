#include "openapi/src/standalone_schema_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"

namespace zarvane::openapi {
namespace {

std::string compactText(const Schema* schema) {
  std::string text;
  writeToString(schema, text, FileFormat::JSON);
  auto doc = jv::readString(text, FileFormat::JSON);
  jv::writeString(*doc, text, jv::StreamWriteOptions{FileFormat::JSON, 0, {}});
  return text;
}

TEST(StandaloneSchemaWriter, ARecursiveSchemaStopsAtItself) {
  OpenAPI api;
  Schema* node = api.components()->addSchema("Node");
  node->addType(SchemaType::Object);
  Schema* children = node->addProperty("children");
  children->addType(SchemaType::Array);
  children->setItemsRef(node);
  EXPECT_EQ(compactText(node), R"({"properties":{"children":{"items":{},"type":"array"}},"type":"object"})");
}

TEST(StandaloneSchemaWriter, ASharedSchemaIsWrittenInFullAtEachPlace) {
  OpenAPI api;
  Schema* shared = api.components()->addSchema("Shared");
  shared->setTitle("shared");
  Schema* holder = api.components()->addSchema("Holder");
  holder->addPropertyRef("b", shared);
  holder->addPropertyRef("a", shared);
  holder->setDescription("d");
  EXPECT_EQ(compactText(holder), R"({"description":"d","properties":{"a":{"title":"shared"},"b":{"title":"shared"}}})");
}

TEST(StandaloneSchemaWriter, LeavesOutWhatAStandaloneSchemaDoesNotShow) {
  OpenAPI api;
  Schema* schema = api.components()->addSchema("s");
  schema->addEnum("x");
  schema->addDefinition("d")->setTitle("definition");
  schema->setComment("comment");
  schema->addType(SchemaType::String);
  schema->addType(SchemaType::Null);
  EXPECT_EQ(compactText(schema), R"({"enum":["x"],"type":["string","null"]})");
}

// Values are judged against this schema, so every assertion and applicator is written.
TEST(StandaloneSchemaWriter, WritesEveryKeywordAValueMustMeet) {
  OpenAPI api;
  Schema* schema = api.components()->addSchema("s");
  schema->setIfSchema()->setTitle("if");
  schema->setThenSchema()->setTitle("then");
  schema->setElseSchema()->setTitle("else");
  schema->setContains()->setTitle("contains");
  schema->setMinContains(2);
  schema->addDependentRequired("a", "b");
  schema->addDependentRequired("c", "d");
  schema->addDependentRequired("a", "c");
  EXPECT_EQ(compactText(schema),
            R"({"contains":{"title":"contains"},"dependentRequired":{"a":["b","c"],"c":["d"]},)"
            R"("else":{"title":"else"},"if":{"title":"if"},"minContains":2,"then":{"title":"then"}})");
}

// Validators read "exclusiveMinimum" as the bound itself, so OpenAPI 3.0's flag is folded in.
TEST(StandaloneSchemaWriter, ExclusiveBoundsAreWrittenAsNumbers) {
  struct Case {
    std::string_view version;
    void (*build)(Schema&);
    std::string_view text;
  };
  for (const auto& [version, build, text] : std::initializer_list<Case>{
           {"3.0.3", [](Schema& s) { s.setMinimum(0), s.setExclusiveMinimum(true), s.setMaximum(5); },
            R"({"exclusiveMinimum":0,"maximum":5})"},
           {"3.0.3", [](Schema& s) { s.setMaximum(5), s.setExclusiveMaximum(false); }, R"({"maximum":5})"},
           {"3.0.3", [](Schema& s) { s.setExclusiveMaximum(true); }, "{}"},
           {"3.1.0", [](Schema& s) { s.setMinimum(1), s.setExclusiveMinimum(2), s.setMultipleOf(3); },
            R"({"exclusiveMinimum":2,"minimum":1,"multipleOf":3})"},
           // Drafts 4 and 5 read no number bound: the schema is named as draft 6.
           {"3.1.0", [](Schema& s) { s.setDialect(&SchemaDialect::Draft5), s.setMinimum(0), s.setExclusiveMinimum(true); },
            R"({"$schema":"http://json-schema.org/draft-06/schema#","exclusiveMinimum":0})"},
           // A flag read in a later draft's schema.
           {"3.1.0", [](Schema& s) { s.setDialect(&SchemaDialect::Draft7), s.setMaximum(9), s.keepExclusiveMaximumFlag(true); },
            R"({"$schema":"http://json-schema.org/draft-07/schema#","exclusiveMaximum":9})"},
       }) {
    SCOPED_TRACE(text);
    OpenAPI api;
    api.setSpecVersion(std::string(version));
    Schema* schema = api.components()->addSchema("s");
    build(*schema);
    EXPECT_EQ(compactText(schema), text);
  }
}

// Schemas "level0" to "level40", each referring twice to the next, so that 2^40 paths lead
// to the last level; gives level0.
Schema* exponentialLevels(OpenAPI& api) {
  Schema* next = api.components()->addSchema("level40");
  next->addPropertyRef("end", api.components()->addSchema("end"));
  for (int level = 39; level >= 0; --level) {
    Schema* schema = api.components()->addSchema("level" + std::to_string(level));
    schema->addPropertyRef("left", next);
    schema->addPropertyRef("right", next);
    next = schema;
  }
  return next;
}

TEST(StandaloneSchemaWriter, ASchemaSharedAlongExponentiallyManyPathsIsBounded) {
  OpenAPI api;
  Schema* next = exponentialLevels(api);
  std::string text;
  writeToString(next, text, FileFormat::JSON);
  EXPECT_LT(text.size(), 10'000'000u);
  // Past the bound a reference is cut short to {}: a reference to the component would lead
  // nowhere in a standalone schema.
  EXPECT_EQ(text.find("$ref"), std::string::npos);
  EXPECT_NE(compactText(next).find(R"("right":{})"), std::string::npos);
  // A second schema written by the same call starts with a fresh bound.
  EXPECT_EQ(compactText(api.components()->schema("level38")).find(R"("right":{})"), std::string::npos);
}

TEST(StandaloneSchemaWriter, ALongChainOfSchemasIsCutShort) {
  OpenAPI api;
  // 600 schemas, each linking to the next: written in full, they would nest past what a JSON
  // text may.
  Schema* next = api.components()->addSchema("link600");
  for (int link = 599; link >= 0; --link) {
    Schema* schema = api.components()->addSchema("link" + std::to_string(link));
    schema->addPropertyRef("next", next);
    next = schema;
  }
  EXPECT_NE(compactText(next).find(R"("next":{})"), std::string::npos);
}

// Linked, each schema reached is written once and referred to, however many paths lead to
// it; the whole text is linked only where the copied one would be cut short.
TEST(StandaloneSchemaWriter, LinkedSchemasAreWrittenOnceEach) {
  OpenAPI api;
  Schema* next = exponentialLevels(api);
  std::string linked;
  writeLinkedToString(next, linked);
  const auto doc = jv::readString(linked, FileFormat::JSON);
  EXPECT_EQ(doc->root()->property("$defs")->size(), 42U);
  EXPECT_EQ(doc->root()->property("$ref")->string(), "#/$defs/s0");
  const jv::JV* first = doc->root()->property("$defs")->property("s0")->property("properties");
  EXPECT_EQ(first->property("left")->property("$ref")->string(), "#/$defs/s1");
  EXPECT_EQ(first->property("right")->property("$ref")->string(), "#/$defs/s1");

  std::string whole;
  writeWholeToString(next, whole);
  EXPECT_EQ(whole, linked);
  writeWholeToString(api.components()->schema("level38"), whole);
  EXPECT_EQ(whole.find("$defs"), std::string::npos);
}

}  // namespace
}  // namespace zarvane::openapi
