/*
 * Checks that operationById follows operation ids as they are set, changed and removed, and which
 * events an Operation raises to its parent on the way. The fixture changes operations inside a
 * document and asks the document for them by id; RecordingPathItem stands as parent of a single
 * Operation and notes the events as text, in the order they come.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "openapi/src/callback.h"
#include "openapi/src/components.h"
#include "openapi/src/node_event.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"

namespace zarvane::openapi {
namespace {

// Records every event that reaches the path item it is put under.
class RecordingPathItem : public PathItem {
 public:
  using PathItem::PathItem;
  void handleEvent(NodeEvent& event) override {
    std::ostringstream text;
    text << event;
    // Cuts the text at the parenthesis, since the address behind it changes from run to run.
    // Below, an id that is not set shows as -, and held is the id the operation still has during
    // the event.
    std::string seen = text.str().substr(0, text.str().find('('));
    if (auto* changed = std::get_if<OperationIdChangedEvent>(&event)) {
      seen += " " + changed->oldOperationId.value_or("-") + ">" + changed->newOperationId.value_or("-") +
              " held:" + changed->operation->operationId().value_or("-");
    }
    events.push_back(seen);
  }
  std::vector<std::string> events;
};

// Members are built in order of declaration, and each initializer uses one above it, so document
// has to stay first.
class OperationIndex : public ::testing::Test {
 protected:
  OpenAPI document;
  PathItem* pets = document.paths()->addItem("/pets");
  Operation* list = pets->addOperation(HttpMethod::Get);
  Operation* create = pets->addOperation(HttpMethod::Post);
};

TEST_F(OperationIndex, FollowsIdChangesAndRemovals) {
  EXPECT_EQ(document.operationById("listPets"), nullptr);
  list->setOperationId("listPets");
  EXPECT_EQ(document.operationById("listPets"), list);

  // The first operation to claim an id keeps it; removing either drops the entry.
  create->setOperationId("listPets");
  EXPECT_EQ(document.operationById("listPets"), list);
  pets->removeOperation(HttpMethod::Post);
  EXPECT_EQ(document.operationById("listPets"), nullptr);
  EXPECT_EQ(list->operationId(), "listPets");

  // The id listPets had no entry left although list still carried it; a change of id enters list
  // anew.
  list->setOperationId("findPets");
  EXPECT_EQ(document.operationById("listPets"), nullptr);
  EXPECT_EQ(document.operationById("findPets"), list);

  // An empty id is refused before anything changes, so the old entry still answers.
  EXPECT_THROW(list->setOperationId(""), std::runtime_error);
  EXPECT_EQ(document.operationById("findPets"), list);
  list->removeOperationId();
  EXPECT_EQ(document.operationById("findPets"), nullptr);
  EXPECT_FALSE(list->operationId());
}

TEST_F(OperationIndex, CoversWebhooksComponentsAndCallbacks) {
  Operation* hook = document.addWebhook("newPet")->addOperation(HttpMethod::Post);
  hook->setOperationId("hook");
  Operation* shared = document.components()->addPathItem("Shared")->addOperation(HttpMethod::Get);
  shared->setOperationId("shared");
  Callback* callback = create->addCallback("onEvent");
  Operation* called = callback->addItem("{$request.body#/url}")->addOperation(HttpMethod::Post);
  called->setOperationId("called");
  EXPECT_EQ(document.operationById("hook"), hook);
  EXPECT_EQ(document.operationById("shared"), shared);
  EXPECT_EQ(document.operationById("called"), called);
  // Removing a callback has to take out the operations nested in it, or the index would still hand
  // out a removed one.
  create->removeCallback("onEvent");
  EXPECT_EQ(document.operationById("called"), nullptr);
}

TEST(OperationEvents, RaisedInOrderWithTheOldIdStillHeld) {
  OpenAPI document;
  RecordingPathItem recorder(&document);
  {
    // Declared after recorder and in a block of its own, so that its destructor raises the last
    // event while recorder still lives.
    Operation operation(&recorder);
    operation.setOperationId("a");
    // Setting the same id again, the refused empty id and the second removal raise nothing, which
    // leaves six events.
    operation.setOperationId("a");
    operation.setOperationId("b");
    EXPECT_THROW(operation.setOperationId(""), std::runtime_error);
    operation.removeOperationId();
    operation.removeOperationId();
    operation.setOperationId("c");
  }
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"OperationAddedEvent", "OperationIdChangedEvent ->a held:-",
                                      "OperationIdChangedEvent a>b held:a", "OperationIdChangedEvent b>- held:b",
                                      "OperationIdChangedEvent ->c held:-", "OperationRemovedEvent"}));
  EXPECT_EQ(document.operationById("c"), nullptr);
}

TEST(OperationEvents, PrintTheirKindAndOperation) {
  OpenAPI document;
  Operation* operation = document.paths()->addItem("/")->addOperation(HttpMethod::Get);
  std::ostringstream pointer, added, removed;
  pointer << static_cast<const void*>(operation);
  added << NodeEvent(OperationAddedEvent{operation});
  removed << NodeEvent(OperationRemovedEvent(operation));
  EXPECT_EQ(added.str(), "OperationAddedEvent(" + pointer.str() + ")");
  EXPECT_EQ(removed.str(), "OperationRemovedEvent(" + pointer.str() + ")");
}

}  // namespace
}  // namespace zarvane::openapi
