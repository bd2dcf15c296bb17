/*
 * Checks the parts of a document that describe what is sent and received: examples, schemas, media
 * types, bodies, responses, headers, links and parameter styles. Several of these are holders that
 * can be in one state at a time, and the tests drive them from state to state to see which calls
 * are allowed, which throw and what is released. References into the components are followed in
 * both directions, from the user to the target and from the target's list of references back. The
 * last tests need little or no document and check how words and media type names are recognised.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "jv/src/jv.h"
#include "openapi/src/components.h"
#include "openapi/src/encoding.h"
#include "openapi/src/example.h"
#include "openapi/src/examples.h"
#include "openapi/src/header.h"
#include "openapi/src/link.h"
#include "openapi/src/media_type.h"
#include "openapi/src/open_api.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi/src/reference.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_or_media_type.h"
#include "openapi/src/server.h"

namespace zarvane::openapi {
namespace {

// Members are initialised in the order they are declared, so document must stay first: the others
// point into it. GoogleTest makes a new fixture for every test, so references to pet counted in
// one test cannot come from another.
class Payload : public ::testing::Test {
 protected:
  OpenAPI document;
  Components& components = *document.components();
  Operation* operation = document.paths()->addItem("/pets")->addOperation(HttpMethod::Post);
  Schema* pet = components.addSchema("Pet");
};

TEST_F(Payload, ExamplesHolderMovesBetweenItsStates) {
  QueryParameter* parameter = operation->addQueryParameter("limit");
  // The reference stays valid through all the state changes below, since the parameter keeps one
  // holder and only its content changes.
  Examples& examples = parameter->examples();
  EXPECT_EQ(examples.exampleMode(), ExampleMode::None);
  EXPECT_EQ(examples.externalExampleCount(), 0u);

  Example* b = examples.addExternalExample("b");
  Example* shared = components.addExample("Shared");
  examples.addExternalExampleRef("a", shared);
  // The parent of an example is the parameter and not the holder between them.
  EXPECT_EQ(b->parent(), parameter);
  EXPECT_EQ(examples.exampleMode(), ExampleMode::External);
  std::vector<std::string> order;
  for (auto position = examples.externalExamplesBegin(); position != examples.externalExamplesEnd(); ++position) {
    order.push_back((*position).first);
  }
  // The order comes from the names, not from when they were added: "b" went in first. An entry
  // that is a reference takes part like an inline one.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(examples.externalExample("a"), shared);

  // Removing the last external example must bring the mode back to None; otherwise the holder
  // would claim examples it no longer has.
  examples.removeExternalExample("a");
  examples.removeExternalExample("b");
  EXPECT_EQ(examples.exampleMode(), ExampleMode::None);
  // Removing a name that is not there is accepted in the None state. The same call throws further
  // down, once an embedded example is set.
  examples.removeExternalExample("b");

  examples.addExternalExample("c");
  jv::JV value(42);
  // Setting an embedded example replaces the external ones without a clear in between.
  examples.setEmbeddedExample(&value);
  EXPECT_EQ(examples.exampleMode(), ExampleMode::Embedded);
  EXPECT_TRUE(examples.embeddedExample()->equal(value));
  EXPECT_THROW(examples.removeExternalExample("c"), std::runtime_error);
  // Clearing is the way out of the embedded state: afterwards external examples are accepted
  // again, even under the earlier name "c".
  examples.clearExamples();
  EXPECT_NO_THROW(examples.addExternalExample("c"));
}

TEST_F(Payload, SchemaOrMediaTypeHoldsOneChoice) {
  HeaderParameter* parameter = operation->addHeaderParameter("X-Id");
  SchemaOrMediaType& holder = parameter->schemaOrContent();
  EXPECT_EQ(holder.schemaMode(), SchemaMode::None);
  // With nothing chosen the two getters differ: schema() gives null, while mediaType() throws.
  // Once a media type is set, schema() throws as well, so callers should look at schemaMode()
  // first or use effectiveSchema().
  EXPECT_EQ(holder.schema(), nullptr);
  EXPECT_THROW(holder.mediaType(), std::runtime_error);

  MediaType* json = holder.setMediaType("application/json");
  EXPECT_EQ(json->parent(), parameter);
  EXPECT_THROW(holder.schema(), std::runtime_error);
  // effectiveSchema() looks through the media type to its schema. It gives null while the media
  // type has none and pet once one is set.
  EXPECT_EQ(holder.effectiveSchema(), nullptr);
  json->setSchemaRef(pet);
  EXPECT_EQ(holder.effectiveSchema(), pet);
  // Setting another media type drops the old one together with its schema reference, which is why
  // pet ends up with no references.
  holder.setMediaType("text/plain");
  EXPECT_EQ(holder.mediaType().first, "text/plain");
  EXPECT_TRUE(pet->references().empty());

  Reference* reference = holder.setSchemaRef(pet);
  EXPECT_EQ(holder.schemaNode(), reference);
  EXPECT_EQ(holder.schema(), pet);
  // The argument is the very reference the holder already has. Setting it again must leave pet
  // with exactly one reference, neither two nor none.
  holder.setSchemaRef(reference);
  EXPECT_EQ(pet->references().size(), 1u);
  holder.clearSchemaAndMediaType();
  EXPECT_TRUE(pet->references().empty());
}

TEST_F(Payload, RequestBodiesAndResponses) {
  RequestBody* body = operation->setRequestBody();
  // The setter creates a body only when there is none; a second call returns the same object, so
  // what was added to it is kept.
  EXPECT_EQ(operation->setRequestBody(), body);
  MediaType* json = body->addMediaType("application/json");
  EXPECT_EQ(body->mediaTypeKey(json), "application/json");
  // A media type held by another body has no key here, and the result is empty rather than an
  // error.
  EXPECT_FALSE(components.addRequestBody("Other")->mediaTypeKey(json));

  Schema* inline_ = json->setSchema(SchemaType::String);
  EXPECT_EQ(inline_->typeCount(), 1u);
  // The reference takes the place of the inline schema, so inline_ is not used after this point.
  // Going back to an inline schema must in turn remove the entry from pet's references.
  json->setSchemaRef(pet);
  EXPECT_EQ(json->schema(), pet);
  json->setSchema(SchemaType::Object);
  EXPECT_TRUE(pet->references().empty());

  RequestBody* sharedBody = components.addRequestBody("Body");
  operation->setRequestBodyRef(sharedBody);
  // When the body is a reference, the setter follows it and returns the shared body, so changes
  // made through the result reach the component.
  EXPECT_EQ(operation->setRequestBody(), sharedBody);

  Responses* responses = operation->responses();
  for (const char* key : {"default", "2XX", "200", ""}) {
    responses->addResponse(key);
  }
  std::vector<std::string> keys;
  for (const auto& [key, node] : responses->responses()) {
    keys.push_back(key);
  }
  // Keys sort by byte: "200" comes before "2XX" because '0' is 0x30 and 'X' is 0x58, and "default"
  // follows the digits. The empty key is accepted and sorts first.
  EXPECT_EQ(keys, (std::vector<std::string>{"", "200", "2XX", "default"}));
  Response* notFound = components.addResponse("NotFound");
  responses->addResponseRef("404", notFound);
  EXPECT_EQ(responses->response("404"), notFound);
  // Looking up by key follows the reference, but looking up the key of a response does not:
  // notFound stands under "404" only through a reference and so has no key.
  EXPECT_FALSE(responses->responseKey(notFound));
  EXPECT_EQ(responses->responseKey(responses->response("200")), "200");

  Response* ok = responses->response("200");
  EXPECT_EQ(ok->addMediaType("application/json"), ok->addMediaType("application/json"));
  Header* rate = components.addHeader("Rate");
  ok->addHeaderRef("X-Rate", rate);
  // Removing the component leaves the entry in the response. Its node is still there, but it
  // resolves to null, so finding a node does not promise a header.
  components.removeHeader("Rate");
  EXPECT_NE(ok->headerNode("X-Rate"), nullptr);
  EXPECT_EQ(ok->header("X-Rate"), nullptr);
}

// HTTP header names are case-insensitive: a response's and an encoding's headers are found
// by a name in any letter case, the entry spelled exactly so first.
TEST_F(Payload, HeadersAreFoundByNameInAnyLetterCase) {
  Response* response = operation->responses()->addResponse("429");
  Encoding* encoding = operation->setRequestBody()->addMediaType("multipart/form-data")->addEncoding("file");
  Header* retry = response->addHeader("Retry-After");
  Header* limit = components.addHeader("Limit");
  response->addHeaderRef("x-ratelimit-limit", limit);
  // Two names that differ only in letter case may stand side by side. Each is found by its exact
  // spelling, and "X-ID", which matches neither exactly, gives "X-Id".
  Header* title = response->addHeader("X-Id");
  Header* lower = response->addHeader("x-id");
  Header* disposition = encoding->addHeader("Content-Disposition");
  struct Case {
    const char* name;
    const Header* found;
  };
  // The last three names check that only letter case is forgiven: a trailing space, another
  // separator or a missing letter finds nothing.
  for (const Case& c : std::initializer_list<Case>{{"Retry-After", retry},
                                                   {"retry-after", retry},
                                                   {"RETRY-AFTER", retry},
                                                   {"rEtRy-aFtEr", retry},
                                                   {"X-RateLimit-Limit", limit},
                                                   {"X-RATELIMIT-LIMIT", limit},
                                                   {"X-Id", title},
                                                   {"x-id", lower},
                                                   {"X-ID", title},
                                                   {"Retry-After ", nullptr},
                                                   {"Retry_After", nullptr},
                                                   {"Retry-Afte", nullptr}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(response->header(c.name), c.found);
    EXPECT_EQ(response->hasHeader(c.name), c.found != nullptr);
  }
  EXPECT_EQ(encoding->header("content-disposition"), disposition);
  EXPECT_EQ(encoding->headerNode("CONTENT-DISPOSITION"), disposition);
  EXPECT_EQ(encoding->header("Content-Type"), nullptr);
}

TEST_F(Payload, LinksCopyTheirValues) {
  Link* link = components.addLink("Next");
  jv::JV number(1);
  link->setParameter("id", &number);
  jv::JV text(std::string_view("x"));
  // Setting a name that is taken replaces its value, here the number by a text. The later
  // addParameter call instead returns the value already there.
  link->setParameter("id", &text);
  // Changing the caller's value must not reach the link, which still answers "x".
  text.setString("changed");
  EXPECT_EQ(link->parameter("id")->string(), "x");
  EXPECT_EQ(link->addParameter("id")->string(), "x");
  Server* server = link->setServer("https://a");
  // The second call returns the existing server and ignores its argument, so the URL stays the
  // first one.
  EXPECT_EQ(link->setServer("https://b"), server);
  EXPECT_EQ(server->url(), "https://a");
}

TEST(Words, ParameterAndEncodingStyles) {
  EXPECT_EQ(parameterLocationFromString("cookie"), Parameter::Location::Cookie);
  EXPECT_EQ(parameterLocationFromString("query"), Parameter::Location::Query);
  // Words a listed one begins or ends, and one with a zero byte after a listed word, name none.
  for (std::string_view word : {std::string_view("body"), std::string_view("Query"), std::string_view("quer"),
                                std::string_view("querys"), std::string_view(""), std::string_view("query\0", 6)}) {
    try {
      parameterLocationFromString(word);
      ADD_FAILURE() << word;
    } catch (const std::runtime_error& error) {
      // The comparison stops at a zero byte, so for the last word only the text up to "query" is
      // checked; that the word is refused at all is shown by the exception.
      EXPECT_STREQ(error.what(), ("Invalid parameter location: " + std::string(word)).c_str());
    }
  }
  OpenAPI document;
  Operation* operation = document.paths()->addItem("/")->addOperation(HttpMethod::Get);
  PathParameter* path = operation->addPathParameter("id");
  EXPECT_TRUE(path->required());
  path->setStyle("label");
  // "form" is no style for a path parameter. A refused style must leave the earlier one, so the
  // parameter still has label.
  EXPECT_THROW(path->setStyle("form"), std::runtime_error);
  EXPECT_EQ(path->style(), PathParameter::Style::Label);
  QueryParameter* query = operation->addQueryParameter("id");
  EXPECT_TRUE(query->explode());
  EXPECT_FALSE(query->required());
  EXPECT_THROW(query->setStyle("simple"), std::runtime_error);
  EXPECT_EQ(queryParameterStyleToString(QueryParameter::Style::DeepObject), "deepObject");
  EXPECT_EQ(operation->addCookieParameter("c")->nodeType(), NodeType::CookieParameter);
  EXPECT_EQ(operation->addPathParameter("Id")->name(), "Id");

  // explode's default follows the style; only what the document gave makes a serialisation.
  Encoding encoding(nullptr);
  // Nothing has been given yet, so explode() is false while effectiveExplode() is true by the
  // default style. deepObject turns that default to false, and an explicit value then wins over
  // it.
  EXPECT_FALSE(encoding.serialisationGiven());
  EXPECT_TRUE(encoding.effectiveExplode());
  EXPECT_FALSE(encoding.explode());
  encoding.setStyle("deepObject");
  EXPECT_TRUE(encoding.serialisationGiven());
  EXPECT_FALSE(encoding.effectiveExplode());
  encoding.setExplode(true);
  EXPECT_TRUE(encoding.effectiveExplode());
  try {
    encoding.setStyle("matrix");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Invalid encoding style: matrix");
  }
  EXPECT_EQ(encoding.style(), Encoding::Style::DeepObject);
}

// JSON by name under any top type and in any letter case, parameters aside; a range, a
// subtype that only starts or ends like json, or a suffix of another syntax is not.
TEST(Words, JsonMediaTypes) {
  // Spaces and tabs around the name are ignored, and so is whatever follows the semicolon. A bare
  // "+json" suffix with nothing before it still counts.
  for (const char* json : {"application/json", "text/json", "Text/JSON; charset=utf-8", "application/problem+json",
                           "text/vnd.note+json ; v=1", "image/json", "application/+json",
                           "\tapplication/json\t; charset=utf-8"}) {
    EXPECT_TRUE(isJsonMediaType(json)) << json;
  }
  for (const char* other : {"*/*", "application/*", "text/*", "application/*+json", "application/jsonl", "application/json-seq",
                            "application/x-json", "application/vnd.json.v1", "application/xml", "json",
                            "text/plain; format=application/json", ""}) {
    EXPECT_FALSE(isJsonMediaType(other)) << other;
  }
}

}  // namespace
}  // namespace zarvane::openapi
