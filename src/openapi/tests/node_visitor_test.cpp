/*
 * Walks OpenAPI models with visitNodes and checks which nodes reach the handler, in what order and
 * how often. Each test builds a document in memory, passes it to visitNodes together with a Trace,
 * and compares the words Trace has collected. Shared schemas, a self-reference, a removed target
 * and a very deep chain show that the walk ends and handles a shared node once.
 */
#include "openapi/src/node_visitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "openapi/src/components.h"
#include "openapi/src/header.h"
#include "openapi/src/media_type.h"
#include "openapi/src/oauth_flows.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"
#include "openapi/src/security_scheme.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi {
namespace {

// Writes each node's type word as handleNode sees it, and checks that the typed handle
// came first with the same node.
class Trace : public NodeVisitHandler {
 public:
  void handle(const Schema* node) override { typed(node); }
  void handle(const Parameter* node) override { typed(node); }
  void handle(const Operation* node) override { typed(node); }
  void handle(const SecurityScheme* node) override { typed(node); }
  void handle(const OAuthFlow* node) override { typed(node); }
  void handle(const Header* node) override { typed(node); }
  void handle(const Tag* node) override { typed(node); }
  void handleNode(const Node* node) override {
    // Trace overrides the typed handle for seven node types only. For others, such as Info or
    // Paths, last is still null here, so null has to pass.
    EXPECT_TRUE(last == nullptr || last == node);
    // Without the reset, a node of a type with no typed override would be compared with the node
    // before it.
    last = nullptr;
    words.push_back(nodeTypeToString(node->nodeType()));
  }
  void typed(const Node* node) { last = node; }

  const Node* last = nullptr;
  std::vector<std::string> words;
};

TEST(NodeVisitor, VisitsEveryNodeOnceInTheFixedOrder) {
  OpenAPI document;
  Components& components = *document.components();
  Schema* pet = components.addSchema("Pet");
  // Pet points at itself, so a walk that did not remember handled nodes would go round forever.
  pet->addPropertyRef("parent", pet);
  components.addSchema("Unused");
  Header* rate = components.addHeader("Rate");
  rate->schemaOrContent().setSchema();
  OAuthFlows* flows = components.addOAuth2Scheme("oauth")->flows();
  // Password is added first but expected after implicit: the order of flows does not follow the
  // calls.
  flows->addPassword("https://token");
  flows->addImplicit("https://auth");
  Tag* pets = document.addTag("pets");
  document.addTag("unused");

  PathItem* item = document.paths()->addItem("/pets");
  item->addQueryParameter("limit");
  Operation* list = item->addOperation(HttpMethod::Get);
  list->addTag("pets");
  Response* ok = list->responses()->addResponse("200");
  ok->addHeaderRef("X-Rate", rate);
  ok->addMediaType("application/json")->setSchemaRef(pet);
  Operation* create = item->addOperation(HttpMethod::Post);
  create->addTag("pets");
  create->setRequestBody()->addMediaType("application/json")->setSchemaRef(pet);
  // The webhook shares the path item already reached through paths, so no second PathItem may
  // appear.
  document.addWebhookRef("hook", item);
  (void)pets;

  Trace trace;
  visitNodes(&document, trace);
  // Pet is handled under the get response, so the one Schema after Components is Unused. Likewise
  // the last Tag is unused, as pets came up at the first operation.
  EXPECT_EQ(trace.words, (std::vector<std::string>{
                             "OpenAPI", "Info", "Paths", "PathItem",
                             // get: its tag, the path item's parameter, responses with header, content
                             "Operation", "Tag", "QueryParameter", "Responses", "Response", "Header", "Schema",
                             "MediaType", "Schema",
                             // post: the request body's schema was handled already
                             "Operation", "RequestBody", "MediaType", "Responses", "Components", "Schema",
                             "OAuth2SecurityScheme", "OAuthFlows", "ImplicitOAuthFlow", "PasswordOAuthFlow", "Tag"}));
}

TEST(NodeVisitor, ReferencesWithoutTargetAreSkipped) {
  OpenAPI document;
  Schema* gone = document.components()->addSchema("Gone");
  Operation* operation = document.paths()->addItem("/")->addOperation(HttpMethod::Get);
  operation->setRequestBody()->addMediaType("a/b")->setSchemaRef(gone);
  // Leaves the media type's reference without a target, hence no Schema between MediaType and
  // Responses.
  document.components()->removeSchema("Gone");
  Trace trace;
  visitNodes(&document, trace);
  EXPECT_EQ(trace.words, (std::vector<std::string>{"OpenAPI", "Info", "Paths", "PathItem", "Operation", "RequestBody",
                                                   "MediaType", "Responses", "Components"}));
}

TEST(NodeVisitor, DeeplyNestedSchemasAreWalkedWithoutRecursion) {
  OpenAPI document;
  Schema* schema = document.components()->addSchema("Deep");
  for (int depth = 0; depth < 20000; ++depth) {
    schema = schema->setItems();
  }
  Trace trace;
  visitNodes(&document, trace);
  // OpenAPI, Info, Paths and Components make 4; Deep and its 20000 nested items schemas make
  // 20001.
  EXPECT_EQ(trace.words.size(), 4u + 20001u);
}

}  // namespace
}  // namespace zarvane::openapi
