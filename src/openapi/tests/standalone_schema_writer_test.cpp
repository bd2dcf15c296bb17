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

// A schema reached through a reference stands as its component's name.
std::string componentName(const Schema* schema) {
  return "#/" + dynamic_cast<const OpenAPI*>(schema->root())->components()->nodeKey(schema).value_or("?");
}

std::string compactText(const Schema* schema) {
  std::string text;
  writeToString(schema, text, FileFormat::JSON, componentName);
  auto doc = jv::readString(text, FileFormat::JSON);
  jv::writeString(*doc, text, jv::StreamWriteOptions{FileFormat::JSON, 0, {}});
  return text;
}

// Each place a reference leads from is written as the caller names its target, the schema
// itself included: a schema that holds itself, or one shared along many paths, is written once.
TEST(StandaloneSchemaWriter, AReferenceIsWrittenAsTheCallerNamesItsTarget) {
  OpenAPI api;
  Schema* node = api.components()->addSchema("Node");
  node->addType(SchemaType::Object);
  Schema* children = node->addProperty("children");
  children->addType(SchemaType::Array);
  children->setItemsRef(node);
  Schema* shared = api.components()->addSchema("Shared");
  shared->setTitle("shared");
  node->addPropertyRef("b", shared);
  node->addPropertyRef("a", shared);
  EXPECT_EQ(compactText(node), R"({"properties":{"a":{"$ref":"#/Shared"},"b":{"$ref":"#/Shared"},)"
                               R"("children":{"items":{"$ref":"#/Node"},"type":"array"}},"type":"object"})");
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

// A schema written on its own keeps the dialect an enclosing schema declares.
TEST(StandaloneSchemaWriter, ASubschemaKeepsTheDialectItWasReadIn) {
  OpenAPI api;
  api.setSpecVersion("3.1.0");
  Schema* outer = api.components()->addSchema("s");
  outer->setDialect(&SchemaDialect::Draft7);
  Schema* inner = outer->addProperty("p");
  inner->setMaximum(9);
  inner->keepExclusiveMaximumFlag(true);
  EXPECT_EQ(compactText(inner), R"({"$schema":"http://json-schema.org/draft-07/schema#","exclusiveMaximum":9})");
}

}  // namespace
}  // namespace zarvane::openapi
