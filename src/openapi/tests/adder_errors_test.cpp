/*
 * Checks that the document tree refuses bad calls with an exact message and the right family of
 * exception, and that a refused add leaves the earlier entry alone. The first test is a table:
 * each row holds a call that must throw, and one loop runs the rows and compares the outcome. The
 * other tests follow single nodes through refused adds, removals and clearing, by comparing
 * pointers and asking Components for their keys.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "openapi/src/callback.h"
#include "openapi/src/components.h"
#include "openapi/src/encoding.h"
#include "openapi/src/examples.h"
#include "openapi/src/external_documentation.h"
#include "openapi/src/header.h"
#include "openapi/src/info.h"
#include "openapi/src/link.h"
#include "openapi/src/media_type.h"
#include "openapi/src/oauth_flows.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi/src/reference.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"
#include "openapi/src/security_requirement.h"
#include "openapi/src/server.h"
#include "openapi/src/tag.h"

namespace zarvane::openapi {
namespace {

// Runtime stands for std::runtime_error and Logic for std::logic_error, types derived from them
// included, since the loop catches by base class. Neither family derives from the other, so a call
// that changes family lands in the other handler and fails the kind check there.
enum class Kind { Runtime, Logic };

// One row of the table. The kind may be left out, as it defaults to Runtime; only the contact,
// license and tag docs rows ask for Logic.
struct Case {
  const char* what;
  std::function<void(OpenAPI&)> call;
  std::string message;
  Kind kind = Kind::Runtime;
};

// Every adder that refuses a taken place does so before creating anything, with a fixed message.
TEST(AdderErrors, RefuseWithTheirMessages) {
  const std::vector<Case> cases = {
      {"webhook",
       [](OpenAPI& d) {
         d.addWebhook("w");
         d.addWebhook("w");
       },
       "Webhook already exists"},
      {"webhook reference", [](OpenAPI& d) { d.addWebhookRef("w", d.addWebhook("w")); }, "Path already exists"},
      {"external docs",
       [](OpenAPI& d) {
         d.addExternalDocs("u");
         // The document has one place for external docs, so a different URL does not help.
         d.addExternalDocs("v");
       },
       "ExternalDocs already exists"},
      {"contact",
       [](OpenAPI& d) {
         d.info()->addContact();
         d.info()->addContact();
       },
       "Contact already exists", Kind::Logic},
      {"license",
       [](OpenAPI& d) {
         d.info()->addLicense();
         d.info()->addLicense();
       },
       "License already exists", Kind::Logic},
      {"tag docs",
       [](OpenAPI& d) {
         Tag* t = d.addTag("t");
         t->addExternalDocs("u");
         // Tags refuse with their own wording and with a logic error, unlike the document's
         // external docs above.
         t->addExternalDocs("u");
       },
       "External docs already exist", Kind::Logic},
      {"path",
       [](OpenAPI& d) {
         d.paths()->addItem("/a");
         d.paths()->addItem("/a");
       },
       "Path already exists"},
      {"path reference", [](OpenAPI& d) { d.paths()->addItemRef("/a", d.paths()->addItem("/a")); },
       "Path already exists"},
      {"operation",
       [](OpenAPI& d) {
         auto* p = d.paths()->addItem("/");
         p->addOperation(HttpMethod::Get);
         // A path item takes one operation for each method, so the second Get is refused.
         p->addOperation(HttpMethod::Get);
       },
       "operation already exists"},
      {"operation id", [](OpenAPI& d) { d.paths()->addItem("/")->addOperation(HttpMethod::Get)->setOperationId(""); },
       "OperationId cannot be empty"},
      {"parameter",
       [](OpenAPI& d) {
         auto* o = d.paths()->addItem("/")->addOperation(HttpMethod::Get);
         o->addPathParameter("id");
         o->addPathParameter("id");
       },
       "Parameter already exists"},
      {"parameter reference",
       [](OpenAPI& d) {
         auto* o = d.paths()->addItem("/")->addOperation(HttpMethod::Get);
         o->addQueryParameter("limit");
         // The reference leads to a query parameter also named "limit", which clashes with the one
         // the operation already holds directly.
         o->addParameterRef(d.components()->addQueryParameter("limit", "limit"));
       },
       "Parameter already exists"},
      {"callback",
       [](OpenAPI& d) {
         auto* o = d.paths()->addItem("/")->addOperation(HttpMethod::Get);
         o->addCallback("c");
         o->addCallback("c");
       },
       "Callback already exists"},
      {"callback item",
       [](OpenAPI& d) {
         auto* c = d.components()->addCallback("c");
         c->addItem("e");
         // The expected message ends with the item's key, so the two must be changed together.
         c->addItem("e");
       },
       "Callback item already exists: e"},
      {"request content",
       [](OpenAPI& d) {
         auto* b = d.components()->addRequestBody("b");
         b->addMediaType("a/b");
         b->addMediaType("a/b");
       },
       "content already exists"},
      {"encoding",
       [](OpenAPI& d) {
         auto* m = d.components()->addRequestBody("b")->addMediaType("a/b");
         m->addEncoding("e");
         m->addEncoding("e");
       },
       "Encoding already exists"},
      {"encoding header",
       [](OpenAPI& d) {
         auto* e = d.components()->addRequestBody("b")->addMediaType("a/b")->addEncoding("e");
         e->addHeader("h");
         // The component header "H" is made first, as an argument. The clash is over "h", because
         // headers and header references share one set of names.
         e->addHeaderRef("h", d.components()->addHeader("H"));
       },
       "Header already exists"},
      {"response",
       [](OpenAPI& d) {
         auto* r = d.paths()->addItem("/")->addOperation(HttpMethod::Get)->responses();
         r->addResponse("200");
         r->addResponse("200");
       },
       "Response already exists: 200"},
      {"response reference",
       [](OpenAPI& d) {
         auto* r = d.paths()->addItem("/")->addOperation(HttpMethod::Get)->responses();
         r->addResponse("404");
         // Responses and response references share the status codes, and the message names the
         // code in dispute.
         r->addResponseRef("404", d.components()->addResponse("NotFound"));
       },
       "Response already exists: 404"},
      {"response header",
       [](OpenAPI& d) {
         auto* r = d.components()->addResponse("r");
         r->addHeader("h");
         r->addHeader("h");
       },
       "Header already exists"},
      {"link",
       [](OpenAPI& d) {
         auto* r = d.components()->addResponse("r");
         r->addLink("l");
         r->addLinkRef("l", d.components()->addLink("L"));
       },
       "Link already exists"},
      {"examples",
       [](OpenAPI& d) {
         auto& e = d.components()->addHeader("h")->examples();
         e.addExternalExample("a");
         e.addExternalExample("a");
       },
       "Example a already exists"},
      {"embedded example",
       [](OpenAPI& d) {
         auto& e = d.components()->addHeader("h")->examples();
         e.setEmbeddedExample();
         // The name "a" is free here; the add is refused because an embedded example rules out
         // external ones.
         e.addExternalExample("a");
       },
       "Embedded example already exists"},
      {"no embedded example", [](OpenAPI& d) { d.components()->addHeader("h")->examples().embeddedExample(); },
       "Embedded example does not exist"},
      {"no external examples", [](OpenAPI& d) { d.components()->addHeader("h")->examples().externalExample("a"); },
       "External examples do not exist"},
      {"schema component",
       [](OpenAPI& d) {
         d.components()->addSchema("Pet");
         d.components()->addSchema("Pet");
       },
       "Schema already exists"},
      {"response component",
       [](OpenAPI& d) {
         d.components()->addResponse("R");
         d.components()->addResponse("R");
       },
       "Response already exists"},
      {"parameter component",
       [](OpenAPI& d) {
         d.components()->addQueryParameter("p", "p");
         // The first argument is the component key and the second the parameter's name. Parameters
         // of different locations share one set of keys, so a header parameter cannot take "p"
         // from a query parameter.
         d.components()->addHeaderParameter("p", "p");
       },
       "Parameter already exists"},
      {"parameter key", [](OpenAPI& d) { d.components()->addPathParameter("", "id"); },
       "Parameter key cannot be empty"},
      {"example component",
       [](OpenAPI& d) {
         d.components()->addExample("E");
         d.components()->addExample("E");
       },
       "Example already exists"},
      {"request body component",
       [](OpenAPI& d) {
         d.components()->addRequestBody("B");
         d.components()->addRequestBody("B");
       },
       "Request body already exists"},
      {"header component",
       [](OpenAPI& d) {
         d.components()->addHeader("H");
         d.components()->addHeader("H");
       },
       "Header already exists"},
      {"scheme component",
       [](OpenAPI& d) {
         d.components()->addMutualTlsScheme("S");
         // Security schemes of different types share their keys as well.
         d.components()->addOAuth2Scheme("S");
       },
       "Security scheme already exists"},
      {"link component",
       [](OpenAPI& d) {
         d.components()->addLink("L");
         d.components()->addLink("L");
       },
       "Link already exists"},
      {"callback component",
       [](OpenAPI& d) {
         d.components()->addCallback("C");
         d.components()->addCallback("C");
       },
       "Callback already exists"},
      {"path item component",
       [](OpenAPI& d) {
         d.components()->addPathItem("P");
         d.components()->addPathItem("P");
       },
       "Path item already exists"},
      {"implicit flow",
       [](OpenAPI& d) {
         auto* f = d.components()->addOAuth2Scheme("o")->flows();
         f->addImplicit("a");
         // There is one place for each type of flow, whatever its URL; the three rows below check
         // the same for the other types.
         f->addImplicit("b");
       },
       "Implicit OAuth flow already exists"},
      {"password flow",
       [](OpenAPI& d) {
         auto* f = d.components()->addOAuth2Scheme("o")->flows();
         f->addPassword("a");
         f->addPassword("b");
       },
       "Password OAuth flow already exists"},
      {"client credentials flow",
       [](OpenAPI& d) {
         auto* f = d.components()->addOAuth2Scheme("o")->flows();
         f->addClientCredentials("a");
         f->addClientCredentials("b");
       },
       "Client credentials OAuth flow already exists"},
      {"authorization code flow",
       [](OpenAPI& d) {
         auto* f = d.components()->addOAuth2Scheme("o")->flows();
         f->addAuthorizationCode("a", "t");
         f->addAuthorizationCode("b", "t");
       },
       "Authorization code OAuth flow already exists"},
      {"requirement scheme", [](OpenAPI& d) { d.addSecurityRequirement()->addItem("missing"); },
       "Security scheme not found: missing"},
      {"server variable", [](OpenAPI& d) { d.addServer("https://{}.example.com"); }, "Empty variable name"},
      {"duplicate variable", [](OpenAPI& d) { d.addServer("https://{a}.{a}"); }, "Duplicate server variable name: a"},
      {"schema example",
       [](OpenAPI& d) {
         auto* s = d.components()->addSchema("S");
         s->addExample("e");
         s->addExample("e");
       },
       "Example already exists"},
      {"discriminator",
       [](OpenAPI& d) {
         auto* s = d.components()->addSchema("S");
         s->setDiscriminator("a");
         // A schema has a single discriminator, so the second call does not replace the first even
         // though the property name differs.
         s->setDiscriminator("b");
       },
       "Discriminator already set"},
      {"xml",
       [](OpenAPI& d) {
         auto* s = d.components()->addSchema("S");
         s->setXml();
         s->setXml();
       },
       "XML already set"},
      {"schema docs",
       [](OpenAPI& d) {
         auto* s = d.components()->addSchema("S");
         s->addExternalDocs("a");
         // A schema says "already set" where the document says "already exists", so the expected
         // texts are not interchangeable.
         s->addExternalDocs("b");
       },
       "ExternalDocs already set"},
  };
  for (const Case& test : cases) {
    // All rows fail on the same few source lines, so the trace is what names the row in a failure.
    SCOPED_TRACE(test.what);
    // A new document for each row lets rows reuse names such as "S" or "/" without clashing.
    OpenAPI document;
    try {
      test.call(document);
      // This records the failure and lets the remaining rows run. An exception outside both
      // families is not caught here and would end the whole test.
      ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
      EXPECT_EQ(test.kind, Kind::Logic);
      // The message is a std::string, so this compares the text and not the pointer that what()
      // returns.
      EXPECT_EQ(error.what(), test.message);
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(test.kind, Kind::Runtime);
      EXPECT_EQ(error.what(), test.message);
    }
  }
}

TEST(AdderErrors, LeaveTheFirstEntryInPlace) {
  OpenAPI document;
  Components& components = *document.components();
  QueryParameter* limit = components.addQueryParameter("limit", "limit");
  // The add must fail on the key alone, as the two parameters differ in location.
  EXPECT_THROW(components.addHeaderParameter("limit", "limit"), std::runtime_error);
  // Comparing pointers shows that the first node itself is still there, not an equal one made in
  // its place.
  EXPECT_EQ(components.parameter("limit"), limit);
  EXPECT_EQ(components.nodeKey(limit), "limit");
  EXPECT_FALSE(components.isEmpty());

  ExternalDocumentation* docs = document.addExternalDocs("first");
  EXPECT_THROW(document.addExternalDocs("second"), std::runtime_error);
  EXPECT_EQ(document.externalDocs(), docs);
  // The URL is checked as well, since the node could stay in place and still have its text
  // overwritten.
  EXPECT_EQ(docs->url(), "first");
}

// The name index is made on the first question: names stored before it and changes after it
// must both show.
TEST(ComponentNames, KnownBeforeAndAfterTheFirstQuestion) {
  OpenAPI document;
  Components& components = *document.components();
  EXPECT_TRUE(components.isEmpty());
  Schema* pet = components.addSchema("Pet");
  Response* gone = components.addResponse("Gone");
  EXPECT_FALSE(components.isEmpty());
  // The first nodeKey call comes after "Pet" and "Gone" were stored and before "Alias" is added.
  // The index therefore has to pick up existing entries and also follow later changes.
  EXPECT_EQ(components.nodeKey(pet), "Pet");
  EXPECT_EQ(components.nodeKey(gone), "Gone");
  Reference* alias = components.addResponseRef("Alias", gone);
  EXPECT_EQ(components.nodeKey(alias), "Alias");
  components.removeSchema("Pet");
  // After the removal the pointer serves only as a key to look up; the test does not read through
  // it.
  EXPECT_EQ(components.nodeKey(pet), std::nullopt);
  components.clearResponses();
  // Clearing the responses drops references among them too, so the alias loses its key. With the
  // schema already removed, the components count as empty again.
  EXPECT_EQ(components.nodeKey(alias), std::nullopt);
  EXPECT_TRUE(components.isEmpty());
}

}  // namespace
}  // namespace zarvane::openapi
