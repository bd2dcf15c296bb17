#include "openapi_generator_doc_html/src/schema_usages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "openapi/src/schema.h"
#include "openapi_generator_doc_html/tests/doc_test_documents.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

using testing::TestDocument;

std::string listed(const UsageSet& usages) {
  std::string text;
  for (const auto& usage : usages) {
    text += (text.empty() ? "" : ", ") + openapi::operationMethodToString(usage.method) + " " + usage.path;
  }
  return text;
}

std::string listed(const ResourceUsageSet& usages) {
  std::string names;
  for (const auto& [name, schema] : usages) names += (names.empty() ? "" : " ") + name;
  return names;
}

TEST(CollectSchemaUsages, ClimbsParentsAndReferencesToTheOperations) {
  const auto document = TestDocument::fromFile("usages.yaml");
  struct Case {
    std::string schema, operations;
  };
  for (const auto& [schema, operations] : std::vector<Case>{
           {"Pet", "get /pets, post /pets"},  // a response's items; a request body in the components
           {"Tag", "get /pets, post /pets"},  // a property of Pet
           {"Filter", "put /a/x"},            // a query parameter given with content
           {"Node", "delete /b"},             // refers to itself
           {"Unused", ""},
           {"Orphan", ""},                    // only a property of an unused schema
           {"Hook", ""},                      // webhook operations have no record
           {"PathLevel", ""},                 // a path item's parameter climbs to the paths
       }) {
    SCOPED_TRACE(schema);
    UsageSet usages;
    collectSchemaUsages(document.schema(schema), usages);
    EXPECT_EQ(listed(usages), operations);
  }
}

TEST(CollectSchemaUsages, GathersIntoOneSetByPathThenMethod) {
  const auto document = TestDocument::fromFile("usages.yaml");
  UsageSet usages;
  for (const char* schema : {"Pet", "Node", "Filter"}) collectSchemaUsages(document.schema(schema), usages);
  EXPECT_EQ(listed(usages), "put /a/x, delete /b, get /pets, post /pets");
}

TEST(CollectUsages, ANodeVisitedBeforeIsNotWalkedAgain) {
  const auto document = TestDocument::fromFile("usages.yaml");
  UsageSet usages;
  VisitedNodes visited{document.schema("Pet")};
  collectUsages(document.schema("Tag"), usages, visited);
  collectUsages(nullptr, usages, visited);
  EXPECT_EQ(listed(usages), "");
}

TEST(CollectOperationResourceUsage, ListsTheComponentSchemasAnOperationReaches) {
  const auto document = TestDocument::fromFile("usages.yaml");
  struct Case {
    std::string operation, schemas;
  };
  for (const auto& [operation, schemas] : std::vector<Case>{
           {"get /pets", "PathLevel Pet Tag"},  // the path item's parameter counts here
           {"post /pets", "PathLevel Pet Tag"},
           {"put /a/x", "Filter"},
           {"delete /b", "Node"},
       }) {
    SCOPED_TRACE(operation);
    ResourceUsageSet usages;
    collectOperationResourceUsage(document.operation(operation), usages);
    std::string names;
    for (const auto& [name, schema] : usages) {
      names += (names.empty() ? "" : " ") + name;
      EXPECT_EQ(schema, document.schema(name));
    }
    EXPECT_EQ(names, schemas);
  }
}

// Schemas that refer to each other, a schema two operations share through them, and a
// component schema that only refers to another: a schema of its own, which nothing shows.
constexpr std::string_view kCycles = R"(openapi: 3.1.0
info: {title: Cycles, version: '1'}
paths:
  /a:
    get:
      responses:
        '200': {description: A., content: {application/json: {schema: {$ref: '#/components/schemas/A'}}}}
  /b:
    post:
      requestBody: {content: {application/json: {schema: {$ref: '#/components/schemas/B'}}}}
      responses: {'204': {description: None.}}
  /c:
    get:
      responses:
        '200': {description: C., content: {application/json: {schema: {$ref: '#/components/schemas/C'}}}}
components:
  schemas:
    A: {type: object, properties: {b: {$ref: '#/components/schemas/B'}}}
    B: {type: object, properties: {a: {$ref: '#/components/schemas/A'}, leaf: {$ref: '#/components/schemas/Leaf'}}}
    C: {type: array, items: {$ref: '#/components/schemas/Leaf'}}
    Leaf: {type: string}
    Alias: {$ref: '#/components/schemas/Leaf'}
)";

// One set of answers serves the whole run, so it must answer every schema as the walk of that
// schema alone does, whichever schema was asked before.
TEST(SchemaUsages, AnswersEverySchemaAsItsOwnWalkInAnyOrder) {
  for (const TestDocument& document :
       {TestDocument::fromFile("usages.yaml"), TestDocument::fromFile("pets.yaml"), TestDocument(kCycles)}) {
    std::vector<std::string> names;
    for (const auto& [name, schema] : document.api()->components()->schemas()) names.push_back(name);
    const std::vector<SiteResource> components = siteResources(document.api(), {});
    for (const bool reversed : {false, true}) {
      if (reversed) std::reverse(names.begin(), names.end());
      SchemaUsages shared(components);
      for (const std::string& name : names) {
        SCOPED_TRACE(name);
        UsageSet alone, together;
        collectSchemaUsages(document.schema(name), alone);
        shared.addOperationsShowing(document.schema(name), together);
        EXPECT_EQ(listed(together), listed(alone));
      }
    }
  }
  const TestDocument cycles(kCycles);
  const std::vector<SiteResource> components = siteResources(cycles.api(), {});
  SchemaUsages shared(components);
  for (const auto& [schema, operations] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Leaf", "get /a, post /b, get /c"}, {"A", "get /a, post /b"}, {"B", "get /a, post /b"}, {"Alias", ""}}) {
    SCOPED_TRACE(schema);
    UsageSet usages;
    shared.addOperationsShowing(cycles.schema(schema), usages);
    EXPECT_EQ(listed(usages), operations);
  }
  for (const auto& [operation, schemas] : std::initializer_list<std::pair<const char*, const char*>>{
           {"get /c", "C Leaf"}, {"get /a", "A B Leaf"}}) {
    SCOPED_TRACE(operation);
    ResourceUsageSet usages;
    shared.addResourcesShown(cycles.operation(operation), usages);
    EXPECT_EQ(listed(usages), schemas);
  }
}

// The component schemas an operation reaches are worked out once for the run and shared by
// every operation: each gets what a walk for it alone finds, whichever operations came before.
TEST(SchemaUsages, ListsEveryOperationsResourcesAsItsOwnWalkInAnyOrder) {
  for (const TestDocument& document :
       {TestDocument::fromFile("usages.yaml"), TestDocument::fromFile("pets.yaml"), TestDocument(kCycles)}) {
    std::vector<openapi::OperationInfo> operations;
    for (const auto& info : openapi::OperationIterator(document.api())) operations.push_back(info);
    const std::vector<SiteResource> components = siteResources(document.api(), {});
    for (const bool reversed : {false, true}) {
      if (reversed) std::reverse(operations.begin(), operations.end());
      SchemaUsages shared(components);
      for (const auto& operation : operations) {
        SCOPED_TRACE(operation.path);
        ResourceUsageSet alone, together;
        collectOperationResourceUsage(operation, alone);
        shared.addResourcesShown(operation, together);
        EXPECT_EQ(listed(together), listed(alone));
      }
    }
  }
}

}  // namespace
}  // namespace zarvane::openapi_generator::doc_html
