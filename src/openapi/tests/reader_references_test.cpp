// "$ref" into the document's own components: each kind, targets read later, cycles, and
// references that find nothing.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "jv/src/jv.h"
#include "openapi/src/callback.h"
#include "openapi/src/components.h"
#include "openapi/src/encoding.h"
#include "openapi/src/example.h"
#include "openapi/src/header.h"
#include "openapi/src/info.h"
#include "openapi/src/link.h"
#include "openapi/src/media_type.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/tests/reader_test_support.h"
#include "openapi/src/operation.h"
#include "openapi/src/parameter.h"
#include "openapi/src/path_item.h"
#include "openapi/src/paths.h"
#include "openapi/src/reference.h"
#include "openapi/src/request_body.h"
#include "openapi/src/response.h"
#include "openapi/src/responses.h"
#include "openapi/src/schema.h"

namespace zarvane::openapi {
namespace {

// Reads small JSON descriptions with readJson and checks where their "$ref" texts lead, through
// three views of the result: the list from issuesOf, the model under result->api, and the mappings
// from nodes to JSON values. Two nodes count as the same when their addresses are equal, so a
// reference must share its target, not hold an equal one. targetOf gives the node a Reference aims
// at, and null both for an unresolved Reference and for a node that is no Reference. Nodes are
// reached by raw pointer, so each test keeps its result alive while it looks at them.
const Node* targetOf(const Node* node) {
  const auto* reference = dynamic_cast<const Reference*>(node);
  return reference ? reference->node() : nullptr;
}

// One document holds a component of each kind with a reference to it from a place that expects
// that kind. Each target stands earlier in the text than its references; later targets have tests
// of their own below.
TEST(ReaderReferences, EveryComponentKindIsFound) {
  auto result = readJson(R"({
    "components": {
      "examples": {"E": {"value": 1}},
      "schemas": {"S": {"type": "string"}},
      "parameters": {"P": {"name": "p", "in": "query"}},
      "headers": {"H": {"schema": {"$ref": "#/components/schemas/S"}}},
      "links": {"L": {"operationId": "op"}},
      "responses": {"R": {"description": "r", "headers": {"h": {"$ref": "#/components/headers/H"}},
                          "links": {"l": {"$ref": "#/components/links/L"}}}},
      "requestBodies": {"B": {"content": {"application/json": {"examples": {"e": {"$ref": "#/components/examples/E"}}}}}},
      "callbacks": {"C": {"{$url}": {}}},
      "pathItems": {"I": {"get": {}}}
    },
    "paths": {
      "/a": {"$ref": "#/components/pathItems/I", "summary": "via reference"},
      "/b": {"post": {
        "parameters": [{"$ref": "#/components/parameters/P"}],
        "requestBody": {"$ref": "#/components/requestBodies/B"},
        "responses": {"200": {"$ref": "#/components/responses/R"}},
        "callbacks": {"c": {"$ref": "#/components/callbacks/C"}}}}
    },
    "webhooks": {"w": {"$ref": "#/components/pathItems/I"}}
  })");
  // ASSERT rather than EXPECT: the lines below follow long chains of getters without null checks,
  // so the test has to stop here when the read reported something.
  ASSERT_EQ(issuesOf(*result), std::vector<std::string>{});
  const OpenAPI& api = *result->api;
  const Components& components = *api.components();
  // itemNode gives what stands at the path, here the Reference itself, while item as used for "/b"
  // below gives a PathItem. The cast result is kept because the text beside the "$ref" is checked
  // on it too.
  const auto* path = dynamic_cast<const Reference*>(api.paths()->itemNode("/a"));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->node(), components.pathItem("I"));
  EXPECT_EQ(path->referenceSummary(), "via reference");
  // "I" is now the target of two references, from "/a" and from the webhook; both must give the
  // one component.
  EXPECT_EQ(targetOf(api.webhookNode("w")), components.pathItem("I"));
  const Operation* post = api.paths()->item("/b")->operation(HttpMethod::Post);
  EXPECT_EQ(targetOf(post->parameters()[0].get()), components.parameter("P"));
  EXPECT_EQ(targetOf(post->requestBodyNode()), components.requestBody("B"));
  EXPECT_EQ(targetOf(post->responses()->responseNode("200")), components.response("R"));
  EXPECT_EQ(targetOf(post->callbackNode("c")), components.callback("C"));
  EXPECT_EQ(targetOf(components.response("R")->headerNode("h")), components.header("H"));
  EXPECT_EQ(targetOf(components.response("R")->linkNode("l")), components.link("L"));
  // The header says its type by "schema" and not by "content", so schemaNode is the side of
  // schemaOrContent that is filled.
  EXPECT_EQ(targetOf(components.header("H")->schemaOrContent().schemaNode()), components.schema("S"));
  const MediaType* json = components.requestBody("B")->mediaType("application/json");
  EXPECT_EQ(targetOf(json->examples().externalExampleNode("e")), components.example("E"));
}

// Schema references may aim at something not read yet, so the links can only be complete once
// reading ends. "A" names "B" before it appears, "B" leads back to "A", and "Tree" is named from
// inside itself.
TEST(ReaderReferences, SchemasMayReferToLaterSchemasToThemselvesAndInCycles) {
  auto result = readJson(R"({"components": {"schemas": {
    "A": {"properties": {"b": {"$ref": "#/components/schemas/B"}}},
    "B": {"items": {"$ref": "#/components/schemas/A"}},
    "Tree": {"properties": {"children": {"type": "array", "items": {"$ref": "#/components/schemas/Tree"}}}}
  }}})");
  ASSERT_EQ(issuesOf(*result), std::vector<std::string>{});
  const Components& components = *result->api->components();
  // property and items lead through the Reference to the schema it aims at, so the results compare
  // directly with the components, without targetOf.
  EXPECT_EQ(components.schema("A")->property("b"), components.schema("B"));
  EXPECT_EQ(components.schema("B")->items(), components.schema("A"));
  const Schema* tree = components.schema("Tree");
  // From the tree through "children" to its items is back at the same object: the cycle is a link
  // between nodes, not an endless copy.
  EXPECT_EQ(tree->property("children")->items(), tree);
}

// A missing schema might still turn up later in the document, so it can be reported only at the
// end, as one summary followed by a line for each reference.
TEST(ReaderReferences, SchemaReferencesThatFindNothingAreReportedOnceReadingEnds) {
  auto result = readJson(R"({"paths": {"/a": {"get": {"responses": {"200": {"description": "d", "content": {
    "application/json": {"schema": {"$ref": "#/components/schemas/Missing"}},
    "text/plain": {"schema": {"items": {"$ref": "#/components/schemas/Missing"}}},
    "application/xml": {"schema": {"$ref": "#/components/responses/R"}}}}}}}}})");
  EXPECT_EQ(issuesOf(*result), (std::vector<std::string>{
                                   "Unresolved references found at (4, 35)",
                                   "Unresolved reference: #/components/responses/R at (4, 35)",
                                   "Unresolved reference: #/components/schemas/Missing at (2, 36)",
                                   "Unresolved reference: #/components/schemas/Missing at (3, 40)",
                               }));
  // The summary names the components: the placeholder the references aimed at is gone.
  EXPECT_EQ(result->issues[0].node, result->api->components());
  const Response* response = result->api->paths()->item("/a")->operation(HttpMethod::Get)->responses()->response("200");
  // An unresolved schema reference stays in the model as a Reference with a null node, unlike
  // references of other kinds, which the next test shows leave no entry. Code that walks schemas
  // has to expect that null.
  const auto* reference = dynamic_cast<const Reference*>(response->mediaType("application/json")->schemaNode());
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->node(), nullptr);
  // Index 0 is the summary, so index 2 is the first "Missing" line, the one for
  // "application/json", and index 3 the one for "text/plain".
  EXPECT_EQ(result->issues[2].node, reference);
  // A slot's reference keeps the link to its "$ref" object, which still holds the text.
  EXPECT_EQ(result->jsonPointer(result->issues[3].node),
            "/paths/~1a/get/responses/200/content/text~1plain/schema/items");
}

// For kinds other than schemas an unresolved reference gives a single line without a summary. The
// table also covers targets of the wrong kind and components that name themselves.
TEST(ReaderReferences, OtherReferencesThatFindNothingMakeNoReference) {
  // The views point at string literals, which live as long as the program, so copying a Case into
  // the vector leaves them valid.
  struct Case {
    std::string_view name, document;
    std::vector<std::string> issues;
  };
  // A target of the wrong kind is named by what it is and what was expected. When the reference
  // gets there through another component, the message adds the final place in brackets, and the
  // component in between is reported at its own position as well. The case with differing bytes
  // shows that matching respects case and needs the whole prefix; its lines are in byte order, so
  // "#/Components" precedes "#/components", and "schem" precedes "schemaS".
  const std::vector<Case> cases = {
      {"path item of a document without components", R"({"paths": {"/a": {"$ref": "#/components/pathItems/P"}}})",
       {"Unresolved reference: #/components/pathItems/P at (1, 18)"}},
      {"parameter", R"({"paths": {"/a": {"parameters": [{"$ref": "#/components/parameters/Q"}]}}})",
       {"Unresolved reference: #/components/parameters/Q at (1, 34)"}},
      {"response of another kind",
       R"({"components": {"requestBodies": {"R": {}}}, "paths": {"/a": {"get": {"responses": {"200": {"$ref": "#/components/requestBodies/R"}}}}}})",
       {"Reference #/components/requestBodies/R points to a request body where a response is expected at (1, 92)"}},
      {"response of another kind through a response",
       R"({"components": {"schemas": {"S": {}}, "responses": {"R": {"$ref": "#/components/schemas/S"}}}, "paths": {"/a": {"get": {"responses": {"200": {"$ref": "#/components/responses/R"}}}}}})",
       {"Reference #/components/schemas/S points to a schema where a response is expected at (1, 58)",
        "Reference #/components/responses/R points to a schema (#/components/schemas/S) where a response is expected "
        "at (1, 142)"}},
      {"schema of another kind",
       R"({"components": {"schemas": {"S": {"$ref": "#/components/headers/H"}}, "headers": {"H": {}}}})",
       {"Reference #/components/headers/H points to a header where a schema is expected at (1, 34)"}},
      {"component to itself, and a webhook to it",
       R"({"components": {"pathItems": {"P": {"$ref": "#/components/pathItems/P"}}}, "webhooks": {"w": {"$ref": "#/components/pathItems/P"}}})",
       {"Reference cycle: #/components/pathItems/P -> #/components/pathItems/P at (1, 36)",
        "Reference cycle: #/components/pathItems/P -> #/components/pathItems/P at (1, 94)"}},
      {"text that differs from the kind's prefix in a byte, or ends inside it",
       R"({"components": {"schemas": {"S": {}, "c": {"properties": {"x": {"$ref": "#/components/schemaS/S"}, "y": {"$ref": "#/Components/schemas/S"}, "z": {"$ref": "#/components/schem"}}}}}})",
       {"Unresolved references found at (1, 105)", "Unresolved reference: #/Components/schemas/S at (1, 105)",
        "Unresolved reference: #/components/schem at (1, 146)", "Unresolved reference: #/components/schemaS/S at (1, 64)"}},
      {"component of another kind read later",
       R"({"components": {"headers": {"A": {"$ref": "#/components/links/B"}}, "links": {"B": {}}}})",
       {"Reference #/components/links/B points to a link where a header is expected at (1, 34)"}},
  };
  for (const Case& testCase : cases) {
    // The name goes into the message of a failure inside this pass, which would otherwise not tell
    // which document was read.
    SCOPED_TRACE(testCase.name);
    EXPECT_EQ(issuesOf(*readJson(testCase.document)), testCase.issues);
  }
  // The failed path item is left out of the map altogether instead of being kept as an empty
  // entry, so of two paths only "/b" is counted.
  auto result = readJson(R"({"paths": {"/a": {"$ref": "#/components/pathItems/P"}, "/b": {}}})");
  EXPECT_EQ(result->api->paths()->items().size(), 1U);
}

// Component entries other than schemas may be a "$ref" to a component of their kind; the
// getters give the component it leads to, through other such entries too.
TEST(ReaderReferences, ComponentsThatAreReferencesLeadToTheirTargets) {
  auto result = readJson(R"({"components": {"responses": {"A": {"$ref": "#/components/responses/B"},)"
                         R"("B": {"$ref": "#/components/responses/C"}, "C": {"description": "c"}},)"
                         R"("parameters": {"Q": {"$ref": "#/components/parameters/P"}, "P": {"name": "p", "in": "query"}},)"
                         R"("headers": {"X": {"$ref": "#/components/headers/Missing"}}}})");
  EXPECT_EQ(issuesOf(*result), std::vector<std::string>{"Unresolved reference: #/components/headers/Missing at (1, 254)"});
  const Components* components = result->api->components();
  EXPECT_EQ(components->response("A"), components->response("C"));
  EXPECT_EQ(components->response("B"), components->response("C"));
  // The map keeps the entry as it was written, a Reference; only the getter response("A") follows
  // it to "C". Both views are needed, since the entry is also what the pointer
  // "/components/responses/A" has to find.
  EXPECT_EQ(findNode(components->responses(), "A")->nodeType(), NodeType::Reference);
  EXPECT_EQ(components->parameter("Q"), components->parameter("P"));
  // A component whose reference finds nothing gets no entry, so a lookup by name cannot meet a
  // Reference without a target.
  EXPECT_FALSE(components->headers().contains("X"));
  EXPECT_EQ(result->findNode("/components/responses/A"), findNode(components->responses(), "A"));
}

// Each entry of a long chain names the one before it in key order, so reading them only
// once their targets exist would take a pass per entry; a cycle is reported, not followed.
TEST(ReaderReferences, ChainsOfComponentReferencesAreReadInOneWalk) {
  // Long enough for the cost to show: with a pass per entry, 20000 entries would need about 20000
  // * 20000 / 2, or 200 million, visits.
  constexpr int length = 20000;
  std::string responses = R"("r00000": {"description": "end"})";
  for (int index = 1; index < length; ++index) {
    // Five digits with leading zeros make key order equal number order up to 99999; a larger
    // length would need a wider format. Doubled braces stand for single ones in fmt, so index 1
    // adds "r00001" with a "$ref" to "#/components/responses/r00000".
    responses += fmt::format(R"(, "r{:05}": {{"$ref": "#/components/responses/r{:05}"}})", index, index - 1);
  }
  auto result = readJson(R"({"components": {"responses": {)" + responses +
                         R"(}, "links": {"a": {"$ref": "#/components/links/b"}, "b": {"$ref": "#/components/links/a"}}}})");
  const Components* components = result->api->components();
  // The last entry, r19999, is 19999 references away from the only real response, and the getter
  // must still give that very object.
  EXPECT_EQ(components->response(fmt::format("r{:05}", length - 1)), components->response("r00000"));
  EXPECT_EQ(components->responses().size(), static_cast<std::size_t>(length));
  // Both issues come from the links: "a" and "b" each start the same cycle. The chain itself may
  // add none.
  EXPECT_EQ(issuesOf(*result).size(), 2U);
  EXPECT_TRUE(components->links().empty());
}

TEST(ReaderReferences, ReplacedContentLeavesNothingBehind) {
  // A header keeps one media type: the first one read goes, and with it its waiting schema
  // reference (which would otherwise be reported on a destroyed node) and its mappings.
  auto result = readJson(R"({"components": {"headers": {"H": {"content": {
    "a/a": {"schema": {"$ref": "#/components/schemas/Gone"}},
    "b/b": {"schema": {"$ref": "#/components/schemas/S"}}}}},
    "schemas": {"S": {}}}})");
  // Nothing defines "Gone", so an empty list proves that the waiting reference went together with
  // its media type.
  ASSERT_EQ(issuesOf(*result), std::vector<std::string>{});
  const Header* header = result->api->components()->header("H");
  EXPECT_EQ(header->schemaOrContent().mediaType().first, "b/b");
  // "S" stands after the headers in the document, so the reference that was kept still had to be
  // linked after the other one was dropped.
  EXPECT_EQ(header->schemaOrContent().mediaType().second->schema(), result->api->components()->schema("S"));
  // Only the value side is looked at; the key is not followed. The name "a/a" is written a~1a in a
  // pointer, because "/" separates its parts.
  for (const auto& [node, value] : result->mappings) {
    EXPECT_NE(value->pointer(), "/components/headers/H/content/a~1a");
  }
}

TEST(ReaderReferences, MappingsOutliveTheNodesTheyName) {
  // A schema removed after the read leaves its entry behind; the map growing afterwards
  // must not look at that node again (the sanitizers would see it).
  auto result = readJson(R"({"components": {"schemas": {"Gone": {}, "Kept": {"type": "string"}}}})");
  Components* components = result->api->components();
  const Schema* kept = components->schema("Kept");
  // Fetched before the map changes, to show below that the entry of "Kept" is still the same after
  // the growth.
  const jv::JV* keptValue = result->mappings.at(kept);
  components->removeSchema("Gone");
  // Taken after the removal, so the count below measures only what the loop adds.
  const std::size_t before = result->mappings.size();
  for (int made = 0; made < 2000; ++made) {
    // The new schemas have no JSON of their own, so all of them borrow the value of "Kept":
    // several nodes may map to one value.
    result->addMapping(components->addSchema(fmt::format("S{}", made)), keptValue);
  }
  // Each new schema must add an entry of its own; none may fall together with the entry left by
  // the removed one.
  EXPECT_EQ(result->mappings.size(), before + 2000);
  EXPECT_EQ(result->mappings.at(kept), keptValue);
  EXPECT_EQ(result->jsonPointer(kept), "/components/schemas/Kept");
  EXPECT_EQ(result->mappings.at(components->schema("S1999")), keptValue);
}

TEST(ReaderReferences, MappingsLeadFromNodesToTheirValuesAndBack) {
  auto result = readJson(R"({"info": {"title": "T", "version": "1"},
    "components": {"schemas": {"b": {}, "a/~": {}}}})");
  const OpenAPI* api = result->api.get();
  EXPECT_EQ(result->jsonPointer(api), "");
  EXPECT_EQ(result->jsonPointer(api, "info"), "/info");
  // The second argument is a plain member name, which is escaped here: "/" becomes ~1 and "~"
  // becomes ~0. The member need not exist in the document for its pointer to be built.
  EXPECT_EQ(result->jsonPointer(api->info(), "a/b~c"), "/info/a~1b~0c");
  EXPECT_EQ(result->findNode(""), api);
  EXPECT_EQ(result->findNode("/info"), static_cast<const Node*>(api->info()));
  // The title exists in the JSON, but it is a plain text held by the info node and not a node
  // itself, so there is nothing to find.
  EXPECT_EQ(result->findNode("/info/title"), nullptr);
  // The other direction: a~1~0 is unescaped to the name a/~ before the schema is looked up.
  EXPECT_EQ(result->findNode("/components/schemas/a~1~0"), static_cast<const Node*>(api->components()->schema("a/~")));
  // Counted from 1: the outer brace, the 6 characters of "info" in quotes, a colon and a space
  // fill columns 1 to 9, so the object opens at 10.
  EXPECT_EQ(result->nodePos(api->info()), (Pos{1, 10}));
  EXPECT_EQ(result->propOrder(api), (std::vector<std::string>{"info", "components"}));
  // Names come in document order, not sorted: "b" stays before "a/~". The second argument asks for
  // the order inside a member that is a map and has no node of its own.
  EXPECT_EQ(result->propOrder(api->components(), "schemas"), (std::vector<std::string>{"b", "a/~"}));
  result->clearPropOrder(api);
  EXPECT_TRUE(result->propOrder(api).empty());
  // The document has no "paths", and asking for an order there must give an empty list.
  EXPECT_TRUE(result->propOrder(api->paths()).empty());
}

}  // namespace
}  // namespace zarvane::openapi

namespace zarvane::openapi {
namespace {

// A "$ref" may point anywhere in the document. A schema reference leads to the schema read
// there; any other reference has the object there read in its place, unless it is a
// component of its kind, which it then shares, read before it or after.
TEST(ReaderLocalReferences, LeadAnywhereInTheDocument) {
  // Three things are mixed here. "/b" leads to "/a", which is itself a reference to "/y". The
  // pointer to "/c{x}" writes its braces as %7B and %7D, so it matches only after percent decoding
  // as well as ~1. The schema "circular" is reached from within itself, from a sibling through
  // "Alias", and from the components, which stand before it.
  auto result = readJson(R"({
    "components": {"headers": {"A": {"content": {"m": {"encoding": {"e": {"headers": {"x": {"$ref": "#/components/headers/B"}}}}}}},
                               "B": {"description": "later"}},
                   "schemas": {"Alias": {"properties": {"p": {"$ref": "#/paths/~1z/post/requestBody/content/application~1json/schema/properties/circular"}}}}},
    "paths": {
      "/a": {"$ref": "#/paths/~1y"},
      "/b": {"$ref": "#/paths/~1a"},
      "/y": {"post": {"summary": "read in two more places"}},
      "/c{x}": {"get": {"parameters": [{"$ref": "#/paths/~1c%7Bx%7D/parameters/0"}]}, "parameters": [{"name": "q", "in": "query"}]},
      "/z": {"post": {"requestBody": {"content": {"application/json": {"schema": {"properties": {
        "circular": {"properties": {"again": {"$ref": "#/paths/~1z/post/requestBody/content/application~1json/schema/properties/circular"}}},
        "viaAlias": {"$ref": "#/components/schemas/Alias/properties/p"}}}}}}}}
    }
  })");
  ASSERT_EQ(issuesOf(*result), std::vector<std::string>{});
  const OpenAPI& api = *result->api;
  for (const char* path : {"/a", "/b"}) {
    SCOPED_TRACE(path);
    const PathItem* item = api.paths()->item(path);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->operation(HttpMethod::Post), nullptr);
  }
  // Read once, in place of the first reference that leads to it.
  EXPECT_EQ(api.paths()->item("/b"), api.paths()->item("/a"));
  // "/a" holds the path item read in its place, so "/b", coming later, only needs a Reference to
  // that object.
  EXPECT_EQ(targetOf(api.paths()->itemNode("/b")), api.paths()->itemNode("/a"));
  const Schema* body =
      api.paths()->item("/z")->operation(HttpMethod::Post)->requestBody()->mediaType("application/json")->schema();
  const Schema* circular = body->property("circular");
  ASSERT_NE(circular, nullptr);
  // Each of these three references aims at the schema itself and not at a reference on the way:
  // "viaAlias" passes through property "p" of "Alias" and still ends at "circular".
  EXPECT_EQ(targetOf(findNode(circular->properties(), "again")), circular);
  EXPECT_EQ(targetOf(findNode(body->properties(), "viaAlias")), circular);
  EXPECT_EQ(targetOf(findNode(api.components()->schema("Alias")->properties(), "p")), circular);
  const Operation* get = api.paths()->item("/c{x}")->operation(HttpMethod::Get);
  ASSERT_EQ(get->parameters().size(), 1U);
  // The node type is that of a real parameter and not Reference, which shows that the object was
  // read in place, even though the path's own list stands after the operation.
  EXPECT_EQ(get->parameters()[0]->nodeType(), NodeType::QueryParameter);
  const MediaType* content = api.components()->header("A")->schemaOrContent().mediaType().second;
  ASSERT_NE(content, nullptr);
  // "B" is a component of the expected kind, so it is shared and not read again, and its pointer
  // below stays at its own place although "A" refers to it first.
  EXPECT_EQ(targetOf(content->encoding("e")->headerNode("x")), api.components()->header("B"));
  EXPECT_EQ(result->jsonPointer(api.components()->header("B")), "/components/headers/B");
  // The copy read in place of a reference stands at the reference, which it is written back as.
  EXPECT_EQ(result->jsonPointer(api.paths()->item("/a")), "/paths/~1a");
}

// An object read in place of a reference keeps the texts beside that reference apart from its
// own, as a Reference keeps its own; a later reference to the same place refers to it.
TEST(ReaderLocalReferences, AnObjectReadInPlaceKeepsTheTextsBesideItsReference) {
  auto result = readJson(R"({"openapi": "3.1.0",
    "paths": {
      "/a": {"get": {"parameters": [{"$ref": "#/paths/~1b/get/parameters/0", "description": "beside"}]}},
      "/b": {"get": {"parameters": [{"name": "q", "in": "query", "description": "own"}]}},
      "/c": {"get": {"parameters": [{"$ref": "#/paths/~1b/get/parameters/0", "summary": "again"}]}}
    }
  })");
  ASSERT_EQ(issuesOf(*result), std::vector<std::string>{});
  const auto parameterOf = [&](const char* path) {
    return result->api->paths()->item(path)->operation(HttpMethod::Get)->parameters()[0].get();
  };
  // The cast succeeds only because the entry at "/a" is a parameter read in place; for a Reference
  // it would give null.
  const auto* copy = dynamic_cast<const Parameter*>(parameterOf("/a"));
  ASSERT_NE(copy, nullptr);
  // Both descriptions live on one object: "own" comes from the place the reference names, "beside"
  // from the object that holds the "$ref". No summary stands there, so that text is absent rather
  // than empty.
  EXPECT_EQ(copy->description(), "own");
  EXPECT_EQ(copy->referenceDescription(), "beside");
  EXPECT_EQ(copy->referenceSummary(), std::nullopt);
  // The pointer names the parameter of "/b", yet the target is the object at "/a", the first one
  // read for that place.
  EXPECT_EQ(targetOf(parameterOf("/c")), copy);
  EXPECT_EQ(parameterOf("/c")->referenceSummary(), "again");
  // jsonPointer with a member name stays at the reference, so this is the place of "beside" and
  // not of "own".
  EXPECT_EQ(result->jsonPointer(copy, "description"), "/paths/~1a/get/parameters/0/description");
}

// A chain of references that comes back on itself, or an object read in place of a reference
// inside it, is an error naming the references, at the reference that starts it.
TEST(ReaderLocalReferences, CyclesAreNamedWhereTheyStart) {
  struct Case {
    std::string_view name, document;
    std::vector<std::string> issues;
  };
  // Each message starts with the text of the reference reported and follows the chain until a text
  // repeats, so two entries naming each other give two messages with the same cycle turned round.
  // The continued lines of the JSON start in column 1, since indenting them would shift the
  // expected columns: "y" opens its object at (2, 6). "#/openapi" does exist but is a text and not
  // an object, so it counts as unresolved.
  for (const Case& testCase : std::vector<Case>{
           {"path items naming each other", R"({"paths": {"/a": {"$ref": "#/paths/~1b"}, "/b": {"$ref": "#/paths/~1a"}}})",
            {"Reference cycle: #/paths/~1b -> #/paths/~1a -> #/paths/~1b at (1, 18)",
             "Reference cycle: #/paths/~1a -> #/paths/~1b -> #/paths/~1a at (1, 49)"}},
           {"schemas naming each other",
            R"({"components": {"schemas": {"S": {"properties": {"x": {"$ref": "#/components/schemas/S/properties/y"},
"y": {"$ref": "#/components/schemas/S/properties/x"}}}}}})",
            {"Reference cycle: #/components/schemas/S/properties/y -> #/components/schemas/S/properties/x -> "
             "#/components/schemas/S/properties/y at (1, 55)",
             "Reference cycle: #/components/schemas/S/properties/x -> #/components/schemas/S/properties/y -> "
             "#/components/schemas/S/properties/x at (2, 6)"}},
           {"a path item holding a reference to itself",
            R"({"paths": {"/a": {"get": {"responses": {"200": {"$ref": "#/paths/~1a/get/responses/200"}}}}}})",
            {"Reference cycle: #/paths/~1a/get/responses/200 -> #/paths/~1a/get/responses/200 at (1, 48)"}},
           {"a response read in place of a reference inside it",
            R"({"paths": {"/a": {"get": {"responses": {"200": {"description": "d", "links": {}},
"default": {"$ref": "#/paths/~1b/get/responses/200"}}}}, "/b": {"get": {"responses": {"200": {"description": "e",
"headers": {"h": {"$ref": "#/paths/~1b/get/responses/200/headers/h"}}}}}}}})",
            // Read twice (through the reference and in place), the same problem is told once.
            {"Reference cycle: #/paths/~1b/get/responses/200/headers/h -> #/paths/~1b/get/responses/200/headers/h at (3, 18)"}},
           {"a reference to no object, to a missing place, to another file",
            R"({"paths": {"/a": {"$ref": "#/openapi"}, "/b": {"$ref": "#/paths/~1none"}, "/c": {"$ref": "other.yaml#/paths/~1a"}}, "openapi": "3.1.0"})",
            {"Unresolved reference: #/openapi at (1, 18)", "Unresolved reference: #/paths/~1none at (1, 47)",
             "Reference other.yaml#/paths/~1a refers to another file; zarvane reads one file: bundle the description "
             "first at (1, 81)"}},
       }) {
    SCOPED_TRACE(testCase.name);
    EXPECT_EQ(issuesOf(*readJson(testCase.document)), testCase.issues);
  }
}

// Extension members hold no model of their own: a "$ref" into one has the value there read as
// the kind its place expects, with that kind's problems, at the value. An object read in place
// of the reference stands for it, but its own members stand where it was read from.
TEST(ReaderLocalReferences, LeadIntoExtensionMembers) {
  // The two pointers agree for schemas, which are linked to where they were read. They differ for
  // a parameter or response, which is read in place of its reference.
  struct Case {
    std::string_view name, document;
    // The node read for the place the reference leads to, its pointer, and where its own
    // members (its texts) stand.
    std::function<const Node*(const OpenAPI&)> reached;
    std::string_view pointer, membersPointer;
  };
  // These helpers are captured by reference in the table below, so they have to be declared before
  // it and stay in scope while it is used.
  const auto operation = [](const OpenAPI& api) { return api.paths()->item("/a")->operation(HttpMethod::Get); };
  const auto response = [&](const OpenAPI& api, const char* status) {
    return findNode(operation(api)->responses()->responses(), status);
  };
  const std::vector<Case> cases = {
      {"a media type's schema",
       R"({"openapi": "3.1.0", "x-defs": {"S": {"type": "string"}}, "paths": {"/a": {"get": {"responses": {"200": {"description": "d", "content": {"m": {"schema": {"$ref": "#/x-defs/S"}}}}}}}}})",
       [&](const OpenAPI& api) {
         // The cast is unchecked, which is enough because this document writes its "200" response
         // out instead of referring to one.
         return targetOf(static_cast<const Response*>(response(api, "200"))->mediaType("m")->schemaNode());
       },
       "/x-defs/S", "/x-defs/S"},
      {"a property of a 3.0 component, into an extension of the components, through another reference",
       R"({"openapi": "3.0.3", "components": {"x-shared": {"S": {"$ref": "#/x-defs/T"}}, "schemas": {"C": {"properties": {"p": {"$ref": "#/components/x-shared/S"}}}}}, "x-defs": {"T": {"type": "object", "nullable": true}}})",
       [](const OpenAPI& api) { return targetOf(findNode(api.components()->schema("C")->properties(), "p")); },
       "/x-defs/T", "/x-defs/T"},
      {"a schema in an extension that refers to itself",
       R"({"x-defs": {"Tree": {"properties": {"child": {"$ref": "#/x-defs/Tree"}}}}, "components": {"schemas": {"C": {"items": {"$ref": "#/x-defs/Tree/properties/child"}}}}})",
       [](const OpenAPI& api) {
         // The items lead through "child", itself a reference, to "Tree". Taking the target of
         // "child" from there must give "Tree" once more, so one wrong link in the loop would
         // change the pointer.
         const auto* tree = static_cast<const Schema*>(targetOf(api.components()->schema("C")->itemsNode()));
         return targetOf(findNode(tree->properties(), "child"));
       },
       "/x-defs/Tree", "/x-defs/Tree"},
      {"a parameter",
       R"({"x-defs": {"P": {"name": "q", "in": "query"}}, "paths": {"/a": {"get": {"parameters": [{"$ref": "#/x-defs/P"}]}}}})",
       [&](const OpenAPI& api) { return static_cast<const Node*>(operation(api)->parameters()[0].get()); },
       "/paths/~1a/get/parameters/0", "/x-defs/P"},
      {"a response, from an extension of the components",
       R"({"components": {"x-responses": {"R": {"description": "ok"}}}, "paths": {"/a": {"get": {"responses": {"200": {"$ref": "#/components/x-responses/R"}}}}}})",
       [&](const OpenAPI& api) { return response(api, "200"); }, "/paths/~1a/get/responses/200",
       "/components/x-responses/R"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    auto result = readJson(testCase.document);
    EXPECT_EQ(issuesOf(*result), std::vector<std::string>{});
    // The node belongs to this pass's result, so it must not be kept beyond the end of the loop
    // body.
    const Node* reached = testCase.reached(*result->api);
    ASSERT_NE(reached, nullptr);
    EXPECT_EQ(result->jsonPointer(reached), testCase.pointer);
    // memberPointer follows the members to where they were read, while jsonPointer gives where the
    // object stands. For the parameter these are "/x-defs/P/description" and
    // "/paths/~1a/get/parameters/0". The name is only appended, so it also works for values
    // without a description.
    EXPECT_EQ(result->memberPointer(reached, "description"), std::string(testCase.membersPointer) + "/description");
  }
}

// A value of the wrong kind there is refused as it would be in the place itself.
TEST(ReaderLocalReferences, IntoExtensionMembersMeetTheProblemsOfTheirKind) {
  struct Case {
    std::string_view name, document;
    std::vector<std::string> issues;
  };
  // Problems within the value are placed at the value: both the text in "S" and the parameter
  // object in "P" begin at (1, 18), inside "x-defs". When there is nothing to read as the expected
  // kind, as with a list for a response or a place that does not exist, the problem is placed at
  // the reference, and a schema again brings the summary line with it.
  for (const Case& testCase : std::vector<Case>{
           {"a schema that is a text",
            R"({"x-defs": {"S": "text"}, "components": {"schemas": {"C": {"items": {"$ref": "#/x-defs/S"}}}}})",
            {"Schema must be an object or boolean at (1, 18)"}},
           {"a parameter without a name",
            R"({"x-defs": {"P": {"in": "query"}}, "paths": {"/a": {"get": {"parameters": [{"$ref": "#/x-defs/P"}]}}}})",
            {"Required property 'name' is missing. at (1, 18)"}},
           {"a response that is a list",
            R"({"x-defs": {"R": []}, "paths": {"/a": {"get": {"responses": {"200": {"$ref": "#/x-defs/R"}}}}}})",
            {"Unresolved reference: #/x-defs/R at (1, 69)"}},
           {"a schema of no place",
            R"({"components": {"schemas": {"C": {"items": {"$ref": "#/x-defs/None"}}}}})",
            {"Unresolved references found at (1, 44)", "Unresolved reference: #/x-defs/None at (1, 44)"}},
       }) {
    SCOPED_TRACE(testCase.name);
    EXPECT_EQ(issuesOf(*readJson(testCase.document)), testCase.issues);
  }
}

}  // namespace
}  // namespace zarvane::openapi
