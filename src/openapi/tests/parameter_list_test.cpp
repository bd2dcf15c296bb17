/*
 * Checks that parameter() and the refusal of duplicates keep up with renames, repointed references
 * and removals, on operations and on path items, and that the reader finds a duplicate. Each test
 * runs once for every entry of listLengths, with filler parameters making up the length, so that
 * the scanned and the indexed form of lookup face the same steps.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>

#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi/src/reference.h"
#include "reader_test_support.h"

namespace zarvane::openapi {
namespace {

constexpr auto query = Parameter::Location::Query;

// Short lists are scanned and long ones indexed: both must answer alike.
constexpr std::size_t listLengths[] = {2, 40};

// The names filler0, filler1 and so on clash with no name under test; they only make the list
// longer.
void addFiller(Operation* operation, std::size_t count) {
  for (std::size_t index = 0; index < count; ++index) {
    operation->addQueryParameter("filler" + std::to_string(index));
  }
}

TEST(ParameterLookup, FollowsRenamesOfOwnAndReferencedParameters) {
  for (std::size_t length : listLengths) {
    SCOPED_TRACE(length);
    OpenAPI document;
    Operation* operation = document.paths()->addItem("/a")->addOperation(HttpMethod::Get);
    QueryParameter* own = operation->addQueryParameter("limit");
    QueryParameter* shared = document.components()->addQueryParameter("Shared", "page");
    operation->addParameterRef(shared);
    addFiller(operation, length);

    // After a rename the new name must be found and refused as a duplicate, and the old one must
    // be free to use again.
    own->setName("size");
    EXPECT_EQ(operation->parameter("size", query), own);
    EXPECT_EQ(operation->parameter("limit", query), nullptr);
    EXPECT_THROW(operation->addQueryParameter("size"), std::runtime_error);
    EXPECT_NE(operation->addQueryParameter("limit"), nullptr);

    // The rename happens in components; the operation holds just a reference, yet its lookup has
    // to go by the target's current name.
    shared->setName("offset");
    EXPECT_EQ(operation->parameter("offset", query), shared);
    EXPECT_THROW(operation->addQueryParameter("offset"), std::runtime_error);
    EXPECT_NE(operation->addQueryParameter("page"), nullptr);
    // The location is part of the identity.
    EXPECT_NE(operation->addHeaderParameter("offset"), nullptr);
  }
}

TEST(ParameterLookup, FollowsRepointedReferencesAndRemovals) {
  for (std::size_t length : listLengths) {
    SCOPED_TRACE(length);
    OpenAPI document;
    Components* components = document.components();
    Operation* operation = document.paths()->addItem("/a")->addOperation(HttpMethod::Get);
    operation->addQueryParameter("first");
    Reference* reference = operation->addParameterRef(components->addQueryParameter("A", "a"));
    QueryParameter* b = components->addQueryParameter("B", "b");
    addFiller(operation, length);

    // The same reference now answers to b and no longer to a.
    reference->setNode(b);
    EXPECT_EQ(operation->parameter("b", query), b);
    EXPECT_EQ(operation->parameter("a", query), nullptr);
    EXPECT_THROW(operation->addQueryParameter("b"), std::runtime_error);

    // This leaves the reference without a target, so it no longer claims any name and b can be
    // added.
    components->removeParameter("B");
    EXPECT_EQ(operation->parameter("b", query), nullptr);
    EXPECT_NE(operation->addQueryParameter("b"), nullptr);

    // The parameter named first was added before the others, so it stands at position 0.
    operation->removeParameter(0);
    EXPECT_EQ(operation->parameter("first", query), nullptr);
    EXPECT_NE(operation->addQueryParameter("first"), nullptr);
    operation->clearParameters();
    EXPECT_EQ(operation->parameter("filler0", query), nullptr);
  }
}

// A path item keeps repeated names; the first entry of a name is the one found.
TEST(ParameterLookup, PathItemFindsTheFirstOfRepeatedNames) {
  for (std::size_t length : listLengths) {
    SCOPED_TRACE(length);
    OpenAPI document;
    PathItem* item = document.paths()->addItem("/a");
    Operation* operation = item->addOperation(HttpMethod::Get);
    QueryParameter* first = item->addQueryParameter("x");
    // An operation refuses a second parameter of the same name and location, a path item takes it.
    QueryParameter* second = item->addQueryParameter("x");
    QueryParameter* shared = document.components()->addQueryParameter("S", "s");
    item->addParameterRef(shared);
    item->addParameterRef(shared);
    for (std::size_t index = 0; index < length; ++index) {
      item->addQueryParameter("filler" + std::to_string(index));
    }
    EXPECT_EQ(item->parameter("x", query), first);

    // Once the first x has another name, the next one takes over, so a lookup must not stop at the
    // renamed entry.
    first->setName("y");
    EXPECT_EQ(item->parameter("x", query), second);
    EXPECT_EQ(item->parameter("y", query), first);
    // Position 0 is now y, so position 1 is the remaining x.
    item->removeParameter(1);
    EXPECT_EQ(item->parameter("x", query), nullptr);

    // Twice the same component at path level counts once for the operation.
    std::size_t sharedCount = 0;
    for (const Parameter* parameter : operation->effectiveParameters()) {
      // Compares addresses, so it counts this very component and not parameters that merely share
      // its name.
      sharedCount += parameter == shared ? 1 : 0;
    }
    EXPECT_EQ(sharedCount, 1U);
  }
}

// The reader's check against the earlier parameters gives the same issue at the same place
// however long the list.
TEST(ParameterLookup, ReaderReportsADuplicateAmongManyParameters) {
  for (std::size_t length : listLengths) {
    SCOPED_TRACE(length);
    std::string json = R"({"paths": {"/a": {"get": {"parameters": [{"name": "p", "in": "query"})";
    for (std::size_t index = 0; index < length; ++index) {
      json += R"(, {"name": "f)" + std::to_string(index) + R"(", "in": "query"})";
    }
    json += ", ";
    // Columns count from 1 and the whole text is on one line, so the object appended next starts
    // at size plus one.
    const std::size_t column = json.size() + 1;
    json += R"({"name": "p", "in": "query"}]}}}})";
    EXPECT_EQ(issuesOf(*readJson(json)),
              std::vector<std::string>{"Parameter already exists at (1, " + std::to_string(column) + ")"});
  }
}

}  // namespace
}  // namespace zarvane::openapi
