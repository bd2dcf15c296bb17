/*
 * Checks how nodes of an OpenAPI document keep their extensions, their references and their place
 * in the tree. A reference is known from both ends: it gives its target through node(), and the
 * target lists it in references(), so most tests change one end and then check the other. Nodes
 * hang under parents up to a root, and the later tests climb from a node to that root to find its
 * document and the document's tags. The tests reach the nodes they add through plain pointers,
 * which stop being usable once the owning node removes them.
 */
#include "openapi/src/node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "jv/src/jv.h"
#include "openapi/src/components.h"
#include "openapi/src/info.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi/src/reference.h"
#include "openapi/src/schema.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi {
namespace {

// Compares addresses, so it tells whether this very reference is listed by the target. What the
// reference itself points at is checked apart, through node().
bool refersTo(const Node& target, const Reference* reference) {
  const auto& references = target.references();
  return std::find(references.begin(), references.end(), reference) != references.end();
}

TEST(NodeExtensions, StoreCopiesOrTakeOwnershipAndKeepNameOrder) {
  OpenAPI document;
  Node* node = document.info();
  jv::JV value(std::string_view("first"));
  // Given a plain pointer, the node stores a copy: changing value on the next line must not show
  // in the extension.
  node->setExtension("x-b", &value);
  value.setString("changed");
  EXPECT_EQ(node->extension("x-b")->string(), "first");

  node->setExtension("x-a", std::make_unique<jv::JV>(true));
  EXPECT_TRUE(node->extension("x-a")->boolean());
  // Setting a name already held replaces its value and adds no second entry.
  node->setExtension("x-b", &value);
  EXPECT_EQ(node->extension("x-b")->string(), "changed");

  // Adding a taken name returns the value held, while a new name starts as Null.
  EXPECT_EQ(node->addExtension("x-b")->string(), "changed");
  EXPECT_EQ(node->addExtension("x-c")->type(), jv::JV::Type::Null);
  ASSERT_EQ(node->extensions().size(), 3u);
  // The order is by name and not by time of adding: x-b was set first, yet x-a leads.
  EXPECT_EQ(node->extensions()[0].first, "x-a");
  EXPECT_EQ(node->extensions()[2].first, "x-c");

  // Removing a name that was never set does nothing.
  node->removeExtension("x-unknown");
  EXPECT_FALSE(node->hasExtension("x-unknown"));
  node->removeExtension("x-a");
  EXPECT_FALSE(node->hasExtension("x-a"));
  node->clearExtensions();
  EXPECT_TRUE(node->extensions().empty());
}

// Members are initialized in the order declared, so document must stay first, then components,
// before the two schemas made from them.
class References : public ::testing::Test {
 protected:
  OpenAPI document;
  Components& components = *document.components();
  Schema* pet = components.addSchema("Pet");
  Schema* owner = components.addSchema("Owner");
};

TEST_F(References, ResolveToTheirTargetAndFollowRepointing) {
  Reference* items = owner->setItemsRef(pet);
  EXPECT_EQ(owner->items(), pet);
  EXPECT_TRUE(refersTo(*pet, items));

  // A reference made from a reference points at the target itself.
  Reference* viaReference = owner->setNotRef(items);
  EXPECT_EQ(viaReference->node(), pet);
  // Both references count: the one in items and the one made from it.
  EXPECT_EQ(pet->references().size(), 2u);

  // Repointing takes the reference off the old target's list and puts it on the new one's.
  items->setNode(owner);
  EXPECT_FALSE(refersTo(*pet, items));
  EXPECT_TRUE(refersTo(*owner, items));
  // Setting the target it already has must not list the reference twice.
  items->setNode(owner);
  EXPECT_EQ(owner->references().size(), 1u);

  owner->removeItems();
  EXPECT_TRUE(owner->references().empty());
  // Only the reference held under not is left, as it was never repointed.
  EXPECT_EQ(pet->references().size(), 1u);
}

TEST_F(References, LoseTheirTargetWhenItDies) {
  Schema* holder = components.addSchema("Holder");
  Reference* reference = holder->setItemsRef(pet);
  // The schema dies here, while the reference lives on under holder with its target set to null.
  // From then on items() resolves to nothing, but itemsNode() still gives the reference itself.
  components.removeSchema("Pet");
  EXPECT_EQ(reference->node(), nullptr);
  EXPECT_EQ(holder->items(), nullptr);
  EXPECT_EQ(holder->itemsNode(), reference);
  EXPECT_THROW(reference->addReference(holder), std::runtime_error);
  holder->removeItems();  // must not touch the dead target
}

TEST_F(References, ClearReferencesForgetsWithoutRepointing) {
  Reference* first = owner->setItemsRef(pet);
  Reference* second = owner->setNotRef(pet);
  // Only the target's list is emptied; both references still point at pet.
  pet->clearReferences();
  EXPECT_TRUE(pet->references().empty());
  EXPECT_EQ(first->node(), pet);
  // Repointing must also work for a reference that its old target no longer lists.
  first->setNode(owner);
  EXPECT_EQ(owner->references().size(), 1u);
  EXPECT_EQ(second->node(), pet);
  // The caller repoints what it made the target forget before the target can die.
  second->setNode(owner);
}

TEST_F(References, ManyReferencesLeaveInAnyOrder) {
  std::vector<Schema*> holders;
  for (int index = 0; index < 6; ++index) {
    holders.push_back(owner->addAllOf());
    holders.back()->setItemsRef(pet);
  }
  // Takes one from the middle, then the first, then the last, so that three of the six remain.
  for (int index : {3, 0, 5}) {
    holders[index]->removeItems();
  }
  EXPECT_EQ(pet->references().size(), 3u);
  for (const Reference* reference : pet->references()) {
    EXPECT_EQ(reference->node(), pet);
  }
}

// A target's extra block is made for its references; extensions set afterwards live in it too.
TEST_F(References, TargetGetsExtensionsAfterItsReferences) {
  owner->setItemsRef(pet);
  // Having references must not make extensions appear, and asking for one gives null.
  EXPECT_TRUE(pet->extensions().empty());
  EXPECT_EQ(pet->extension("x-a"), nullptr);
  pet->setExtension("x-a", std::make_unique<jv::JV>(true));
  ASSERT_EQ(pet->extensions().size(), 1u);
  EXPECT_TRUE(pet->extension("x-a")->boolean());
  EXPECT_EQ(pet->parent(), &components);
  // Removing the last extension must leave the list of references intact.
  pet->removeExtension("x-a");
  EXPECT_TRUE(pet->extensions().empty());
  EXPECT_EQ(pet->references().size(), 1u);
}

// A reference keeps its texts with its extensions, apart from the list of references.
TEST_F(References, KeepTheirTextsBesideTheirExtensions) {
  Reference* reference = owner->setItemsRef(pet);
  EXPECT_EQ(reference->referenceSummary(), std::nullopt);
  reference->setExtension("x-a", std::make_unique<jv::JV>(true));
  reference->setReferenceSummary("s");
  reference->setReferenceDescription("d");
  // Clears the extensions alone: the summary and description stay.
  reference->clearExtensions();
  EXPECT_EQ(reference->referenceSummary(), "s");
  EXPECT_EQ(reference->referenceDescription(), "d");
  EXPECT_TRUE(reference->extensions().empty());
  reference->setNode(owner);
  EXPECT_EQ(reference->referenceSummary(), "s");
  EXPECT_TRUE(refersTo(*owner, reference));
}

TEST(NodeTypes, WordsAndFolding) {
  EXPECT_STREQ(nodeTypeToString(NodeType::HttpSecurityScheme), "HttpSecurityScheme");
  EXPECT_STREQ(nodeTypeToString(NodeType::MutualTlsSecurityScheme), "MutualTlsSecurityScheme");
  EXPECT_STREQ(nodeTypeToString(NodeType::SecurityRequirement), "SecurityRequirement");
  struct Case {
    NodeType in, out;
  };
  // A subtype folds to its general type, and a type without one, such as Reference, comes back
  // unchanged.
  for (auto [in, out] : std::initializer_list<Case>{{NodeType::MutualTlsSecurityScheme, NodeType::SecurityScheme},
                                                    {NodeType::PathParameter, NodeType::Parameter},
                                                    {NodeType::AuthorizationCodeOAuthFlow, NodeType::OAuthFlow},
                                                    {NodeType::Reference, NodeType::Reference}}) {
    EXPECT_EQ(normalizeSubtypes(in), out);
  }
}

TEST(NodeRoot, OfAnOperationIsTheDocument) {
  OpenAPI document;
  Operation* operation = document.paths()->addItem("/pets")->addOperation(HttpMethod::Get);
  EXPECT_EQ(operation->root(), &document);
  // Two steps up: the operation's parent is the path item, whose parent is the paths object.
  EXPECT_EQ(operation->parent()->parent(), document.paths());
}

// A node's document is found from any node in it, and a node outside any document has none:
// tags are then not found. A tag the document does not declare is its tag all the same, and
// declaring it later declares that very tag.
TEST(NodeDocument, IsTheRootWhenTheRootIsADocument) {
  OpenAPI document;
  Tag* pets = document.addTag("pets");
  Operation* operation = document.paths()->addItem("/pets")->addOperation(HttpMethod::Get);
  EXPECT_EQ(documentOf(operation), &document);
  EXPECT_EQ(documentOf(static_cast<const Node*>(&document)), &document);
  EXPECT_EQ(operation->addTag("pets"), pets);
  // The document has not declared this tag, so it is kept among the undeclared ones and the
  // declared count stays at one.
  Tag* cats = operation->addTag("cats");
  ASSERT_NE(cats, nullptr);
  EXPECT_EQ(cats->name(), "cats");
  EXPECT_EQ(document.tags().size(), 1u);
  ASSERT_EQ(document.undeclaredTags().size(), 1u);
  EXPECT_EQ(document.operationTag("cats"), cats);
  // The same object moves from undeclared to declared, so the pointer the operation holds stays
  // valid.
  EXPECT_EQ(document.addTag("cats"), cats);
  EXPECT_TRUE(document.undeclaredTags().empty());
  EXPECT_EQ(operation->tags().back(), cats);

  // Without a parent the path item is itself the root, and it is no document.
  PathItem loose(nullptr);
  Operation* outside = loose.addOperation(HttpMethod::Get);
  EXPECT_EQ(documentOf(outside), nullptr);
  EXPECT_EQ(outside->addTag("pets"), nullptr);
  // The parent given is enough to find the document: the schema is never added to the components.
  Schema schema(document.components());
  EXPECT_EQ(documentOf(&schema), &document);
  Schema alone(&loose);
  EXPECT_EQ(documentOf(&alone), nullptr);
}

}  // namespace
}  // namespace zarvane::openapi
