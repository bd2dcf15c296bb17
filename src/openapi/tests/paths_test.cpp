/*
 * Builds small documents in memory and checks how path items and operations are stored, found and
 * walked. Paths are kept sorted by key, beside an index from an entry's node back to its path, and
 * adding, renaming and removing must keep the two in step. Operation lookups separate what stands
 * under the paths from what webhooks and components hold. The later tests turn to an operation's
 * optional parts, the method words and the merging of parameters. Pointers returned by the add
 * calls serve as identities, so many checks compare addresses rather than contents.
 */
#include "openapi/src/paths.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "openapi/src/callback.h"
#include "openapi/src/components.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/http_method_format.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/operation_iterator.h"
#include "openapi/src/path_item.h"
#include "openapi/src/reference.h"
#include "openapi/src/server.h"

namespace zarvane::openapi {
namespace {

// Turns the iteration into strings such as "/a get", path first and then the method word, so that
// one vector comparison checks content and order together.
std::vector<std::string> walk(const OpenAPI& document) {
  std::vector<std::string> seen;
  for (const OperationInfo& info : OperationIterator(&document)) {
    seen.push_back(fmt::format("{} {}", info.path, info.method));
  }
  return seen;
}

TEST(OperationIteration, PathsInByteOrderThenMethodsInTheirOrder) {
  OpenAPI document;
  Paths& paths = *document.paths();
  EXPECT_TRUE(walk(document).empty());
  // "/a" has no operation until "/b" has one; filling it later shows that the order comes from the
  // keys and not from when an operation was added.
  paths.addItem("/a");
  paths.addItem("/b")->addOperation(HttpMethod::Get);
  PathItem* a = paths.item("/a");
  a->addOperation(HttpMethod::Post);
  a->addOperation(HttpMethod::Get);
  paths.addItem("/c");
  PathItem* shared = document.components()->addPathItem("Shared");
  shared->addOperation(HttpMethod::Trace);
  // One path item stands under two keys, so its single trace operation must come out twice, once
  // with each path.
  paths.addItemRef("/d", shared);
  paths.addItemRef("/B", shared);
  // Upper case sorts first in byte order: 'B' is 0x42 and 'a' is 0x61. "/c" has no operation and
  // leaves no entry, and get precedes post although post was added first.
  EXPECT_EQ(walk(document), (std::vector<std::string>{"/B trace", "/a get", "/a post", "/b get", "/d trace"}));

  OperationIterator range(&document);
  auto position = range.begin();
  // Post-increment hands back the position before the step: old stays on "/B trace" while position
  // moves to "/a get".
  auto old = position++;
  EXPECT_NE(old, position);
  EXPECT_EQ(old->path, "/B");
  EXPECT_EQ(position->operation, a->operation(HttpMethod::Get));
  EXPECT_EQ(position->pathItem, a);
}

// Whether an operation has an info depends on where it is held, not on its id: the webhook's
// operation has an id and is still not found. Null and an unknown id give an empty result rather
// than an error.
TEST(OperationIteration, InfoOnlyForOperationsUnderThePaths) {
  OpenAPI document;
  Operation* get = document.paths()->addItem("/pets")->addOperation(HttpMethod::Get);
  get->setOperationId("listPets");
  Operation* hook = document.addWebhook("hook")->addOperation(HttpMethod::Get);
  hook->setOperationId("hook");
  Operation* component = document.components()->addPathItem("P")->addOperation(HttpMethod::Put);

  auto info = operationInfo(get);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->path, "/pets");
  EXPECT_EQ(info->method, HttpMethod::Get);
  EXPECT_EQ(info->pathItem, document.paths()->item("/pets"));
  EXPECT_FALSE(operationInfo(hook));
  EXPECT_FALSE(operationInfo(component));
  EXPECT_FALSE(operationInfo(nullptr));
  EXPECT_TRUE(operationInfoByOperationId(&document, "listPets"));
  EXPECT_FALSE(operationInfoByOperationId(&document, "hook"));
  EXPECT_FALSE(operationInfoByOperationId(&document, "unknown"));
}

TEST(Paths, RenameKeepsTheNodeAndChecksFirst) {
  OpenAPI document;
  Paths& paths = *document.paths();
  PathItem* a = paths.addItem("/a");
  paths.addItem("/b");
  // Equal names return quietly even though "/x" does not exist, so this comparison must come
  // before the existence check.
  paths.replaceUrl("/x", "/x");
  struct Case {
    const char *from, *to, *message;
  };
  // The first case breaks two rules at once, since "/x" is missing and "/b" is taken; its message
  // shows that the source is checked first.
  for (auto [from, to, message] : std::initializer_list<Case>{{"/x", "/b", "Path does not exist /x"},
                                                              {"/a", "", "New path URL cannot be empty"},
                                                              {"/a", "/b", "Path already exists /b"}}) {
    SCOPED_TRACE(message);
    try {
      paths.replaceUrl(from, to);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
  // This works only if the refused renames above left "/a" in place. The item must be the same
  // object afterwards, because pointers to it may be held elsewhere, as a is here.
  paths.replaceUrl("/a", "/c");
  EXPECT_EQ(paths.item("/c"), a);
  EXPECT_EQ(paths.item("/a"), nullptr);
  EXPECT_EQ(paths.itemPaths().at(a), "/c");
  paths.removeItem("/c");
  // From its removal on, a serves only as a lookup key and is not dereferenced.
  EXPECT_FALSE(paths.itemPaths().contains(a));
}

// Entries are placed by trying the end first (readers add keys in order): keys added in
// any order must still come out in byte order, a taken key anywhere must be refused, and
// each item must know its own path.
TEST(Paths, ItemsAddedInAnyOrderStayInByteOrderAndKnowTheirPaths) {
  Paths paths(nullptr);
  // "/z" belongs at the end, after "/m", whereas "/a", "/n" and "/b" have to be placed before keys
  // already there.
  for (const char* path : {"/m", "/z", "/a", "/n", "/b"}) paths.addItem(path);
  // The taken keys stand last, first and in between, so a duplicate must be noticed at the end as
  // well as further in.
  for (const char* taken : {"/z", "/a", "/n"}) EXPECT_THROW(paths.addItem(taken), std::runtime_error) << taken;
  std::vector<std::string> keys;
  for (const auto& [path, item] : paths.items()) {
    keys.push_back(path);
    EXPECT_EQ(paths.itemPaths().at(item.get()), path);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"/a", "/b", "/m", "/n", "/z"}));
}

// The path index is made on the first question and kept up to date from then on.
TEST(Paths, ItemPathsFollowChangesAfterTheFirstQuestion) {
  Paths paths(nullptr);
  PathItem* a = paths.addItem("/a");
  EXPECT_EQ(paths.itemPaths().at(a), "/a");
  PathItem* b = paths.addItem("/b");
  EXPECT_EQ(paths.itemPaths().at(b), "/b");
  paths.replaceUrl("/b", "/c");
  EXPECT_EQ(paths.itemPaths().at(b), "/c");
  paths.removeItem("/a");
  EXPECT_FALSE(paths.itemPaths().contains(a));
  paths.clearItems();
  EXPECT_TRUE(paths.itemPaths().empty());
}

TEST(Paths, ReferencedPathItemsResolve) {
  OpenAPI document;
  PathItem* shared = document.components()->addPathItem("Shared");
  Reference* reference = document.paths()->addItemRef("/pets", shared);
  EXPECT_EQ(document.paths()->item("/pets"), shared);
  // item() follows the reference to the shared path item, while itemNode() gives the reference
  // itself. The index is keyed by that node, not by the item it points to.
  EXPECT_EQ(document.paths()->itemNode("/pets"), reference);
  EXPECT_EQ(document.paths()->itemPaths().at(reference), "/pets");
  // With its target removed the reference resolves to null, so callers of item() must allow for
  // null even under a key that was added.
  document.components()->removePathItem("Shared");
  EXPECT_EQ(document.paths()->item("/pets"), nullptr);
}

// Documentation, callbacks, requirements and servers live in a block made on first use:
// absent parts read as empty, removing them first changes nothing, and what a callback
// holds still reaches the document's operation index.
TEST(Operations, SeldomUsedPartsReadEmptyUntilAdded) {
  OpenAPI document;
  Operation* operation = document.paths()->addItem("/pets")->addOperation(HttpMethod::Post);
  EXPECT_EQ(operation->externalDocs(), nullptr);
  EXPECT_TRUE(operation->callbacks().empty());
  EXPECT_EQ(operation->callbackNode("onAdded"), nullptr);
  EXPECT_TRUE(operation->securityRequirements().empty());
  EXPECT_TRUE(operation->servers().empty());
  operation->removeExternalDocs();
  operation->removeCallback("onAdded");
  operation->setInheritsSecurity(true);
  EXPECT_TRUE(operation->inheritsSecurity());

  ExternalDocumentation* docs = operation->addExternalDocs("https://example.com/a");
  // A second add returns the existing object and ignores the new URL, unlike addCallback below,
  // which throws when its name is taken.
  EXPECT_EQ(operation->addExternalDocs("https://example.com/b"), docs);
  EXPECT_EQ(docs->url(), "https://example.com/a");
  EXPECT_EQ(operation->addServer("https://api.example.com")->url(), "https://api.example.com");
  Callback* callback = operation->addCallback("onAdded");
  EXPECT_EQ(operation->callback("onAdded"), callback);
  EXPECT_THROW(operation->addCallback("onAdded"), std::runtime_error);
  Operation* notified = callback->addItem("{$request.body#/url}")->addOperation(HttpMethod::Post);
  notified->setOperationId("petAdded");
  EXPECT_EQ(document.operationById("petAdded"), notified);

  // Removing the callback must take the ids of the operations beneath it out of the index;
  // otherwise the lookup would return an operation that has left the document.
  operation->removeCallback("onAdded");
  EXPECT_EQ(document.operationById("petAdded"), nullptr);
  operation->removeExternalDocs();
  EXPECT_EQ(operation->externalDocs(), nullptr);
  // The server shares the block with the removed parts and must outlast them.
  EXPECT_EQ(operation->servers().size(), 1U);
}

TEST(HttpMethods, WordsAndValidity) {
  EXPECT_EQ(operationMethodToString(HttpMethod::Delete), "delete");
  try {
    // 9 names no method, so the conversion throws and puts the number in its message.
    operationMethodToString(static_cast<HttpMethod>(9));
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "invalid operation key 9");
  }
  // The words match in lower case only, and connect, though an HTTP method, is not an operation
  // key here.
  EXPECT_TRUE(isValidOperationMethod("patch"));
  EXPECT_FALSE(isValidOperationMethod("PATCH"));
  EXPECT_FALSE(isValidOperationMethod("connect"));
  EXPECT_EQ(fmt::format("[{:>8}]", HttpMethod::Options), "[options]");
}

// A parameter is identified by name and location together. Of the item's four, the path "id" is
// overridden by the operation's own, the query "id" stays because its location differs, and the
// second header "x" gives way to the first: one own parameter plus two makes three.
TEST(EffectiveParameters, OwnFirstThenPathLevelNotOverridden) {
  OpenAPI document;
  PathItem* item = document.paths()->addItem("/pets/{id}");
  Operation* operation = item->addOperation(HttpMethod::Get);
  operation->addPathParameter("id");
  item->addPathParameter("id");
  Parameter* queryId = item->addQueryParameter("id");
  Parameter* firstHeader = item->addHeaderParameter("x");
  item->addHeaderParameter("x");
  auto effective = operation->effectiveParameters();
  ASSERT_EQ(effective.size(), 3u);
  EXPECT_EQ(effective[0], operation->parameter(0));
  EXPECT_EQ(effective[1], queryId);
  EXPECT_EQ(effective[2], firstHeader);
  EXPECT_EQ(item->parameter("x", Parameter::Location::Header), firstHeader);
  // The item holds four parameters, at 0 to 3, so index 5 must throw rather than read past the
  // end.
  EXPECT_THROW(item->parameter(5), std::out_of_range);
}

}  // namespace
}  // namespace zarvane::openapi
