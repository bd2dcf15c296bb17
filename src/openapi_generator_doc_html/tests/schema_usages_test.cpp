#include "openapi_generator_doc_html/src/schema_usages.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zarvane::openapi_generator::doc_html
