/*
 * Checks which texts a walk takes from a model and how they are stored. The first test builds a
 * small document and compares the whole JSON that texts makes of it, so a text taken by mistake
 * fails it as much as a missing one; the second calls addEntry directly to control order and
 * duplicates.
 */
#include "openapi_i18n/src/visitor_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/components.h"
#include "openapi/src/http_method.h"
#include "openapi/src/info.h"
#include "openapi/src/node_type.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi_i18n {
namespace {

// The texts of the document as JSON, each keyed by its node's type word and field name.
std::string texts(const openapi::OpenAPI& document) {
  jv::JVDoc out;
  jv::JV* target = out.setRoot(jv::JV::Type::Object);
  // The key leaves out the node's place in the document, so two nodes of one type with the same
  // field would share a key and only the later text would show. A test document needs distinct
  // type and field pairs.
  VisitorHandler handler(
      [](const openapi::Node* node, const std::string& field, const std::string&, VisitorHandler::TextPlace) {
        return std::string(openapi::nodeTypeToString(node->nodeType())) + "." + field;
      });
  openapi::visitNodes(&document, handler);
  handler.storeInto(*target);
  std::string text;
  jv::writeString(out, text, jv::StreamWriteOptions{FileFormat::JSON, 0, {}});
  return text;
}

TEST(I18NVisitorHandler, TakesRequiredTextsAlwaysAndOptionalOnesWhenPresent) {
  openapi::OpenAPI document;
  document.info()->setTitle("");
  document.info()->setDescription("About pets");
  document.info()->addContact()->setUrl("https://example.com");
  document.addTag("pets");
  openapi::Operation* list = document.paths()->addItem("/pets")->addOperation(HttpMethod::Get);
  list->setSummary("List pets");
  // Its description is never set, yet it appears in the result as an empty string because the
  // handler offers required texts without testing them.
  list->responses()->addResponse("200");
  openapi::Schema* pet = document.components()->addSchema("Pet");
  pet->setTitle("Pet");
  pet->addProperty("name")->setDescription("The pet's name");
  // No contact name, tag description or extension is taken; the empty title and the empty
  // response description are.
  EXPECT_EQ(texts(document),
            R"({"Info.description":"About pets","Info.title":"","Operation.summary":"List pets",)"
            R"("Response.description":"","Schema.description":"The pet's name","Schema.title":"Pet"})");
}

TEST(I18NVisitorHandler, StoresTextsInKeyOrderTheLastOfAKeyWinning) {
  openapi::OpenAPI document;
  // Named strings rather than literals in the calls: the handler keeps their addresses, and a
  // temporary made from a literal would be gone before storeInto reads it.
  const std::string first = "first", second = "second", other = "other";
  VisitorHandler handler(
      [](const openapi::Node*, const std::string& field, const std::string&, VisitorHandler::TextPlace) { return field; });
  handler.addEntry(document.info(), "b", first);
  handler.addEntry(document.info(), "a", other);
  // The entries come in as b, a, b and sort to a, b, b; the stable sort keeps "second" behind
  // "first", so it is the one stored.
  handler.addEntry(document.info(), "b", second);
  jv::JVDoc out;
  handler.storeInto(*out.setRoot(jv::JV::Type::Object));
  std::string text;
  jv::writeString(out, text, jv::StreamWriteOptions{FileFormat::JSON, 0, {}});
  EXPECT_EQ(text, R"({"a":"other","b":"second"})");
}

}  // namespace
}  // namespace zarvane::openapi_i18n
