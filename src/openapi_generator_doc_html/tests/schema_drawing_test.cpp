#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "openapi_generator_doc_html/src/resource.h"
#include "openapi_generator_doc_html/tests/site_parts.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

using testing::Expected;
using testing::holds;
using testing::SiteFixture;
using testing::TestDocument;

// One description in both versions: aliases (chains of two, keywords beside one at a
// component's top) used as a parameter, a property, an alternative and a response; allOf
// members written inline, as a "$ref" and as a "$ref" with keywords, of strings, numbers and
// arrays; tuples with inline and "$ref" positions, further items and a tuple within a tuple;
// and the texts beside a schema's "$ref" that a page shows or leaves out.
const char* const drawnDocument = R"(
info: {title: t, version: '1'}
paths:
  /entries/{state}:
    get:
      parameters:
        - {name: state, in: path, required: true, schema: {$ref: '#/components/schemas/EntryState'}}
        - {name: legacy, in: query, schema: {$ref: '#/components/schemas/LegacyState'}}
        - {name: cents, in: query, schema: {$ref: '#/components/schemas/Cents'}}
        - {name: pair, in: query, schema: {type: array, prefixItems: [{type: string, format: uuid}, {$ref: '#/components/schemas/Cents'}]}}
        - {name: noted, in: query, description: Own text., schema: {$ref: '#/components/schemas/Settlement', description: Beside a parameter.}}
      requestBody:
        description: Own body text.
        content: {application/json: {schema: {$ref: '#/components/schemas/Entry', description: Beside a body.}}}
      responses:
        '200': {description: o, content: {application/json: {schema: {$ref: '#/components/schemas/LegacyState'}}}}
        '201': {description: o, content: {application/json: {schema: {$ref: '#/components/schemas/Settlement', description: Beside a response.}}}}
components:
  schemas:
    Settlement: {type: string, enum: [pending, settled], maxLength: 12, pattern: '^[a-z]+$', description: How an entry settles.}
    EntryState: {$ref: '#/components/schemas/Settlement'}
    LegacyState: {$ref: '#/components/schemas/EntryState', maxLength: 8, title: Legacy state, description: An old state.}
    Amount: {type: integer, format: int64, minimum: 1, maximum: 500}
    Cents: {$ref: '#/components/schemas/Amount'}
    Entry:
      type: object
      properties:
        state: {$ref: '#/components/schemas/EntryState'}
        legacy: {$ref: '#/components/schemas/LegacyState'}
        either: {oneOf: [{$ref: '#/components/schemas/LegacyState'}, {$ref: '#/components/schemas/Cents'}]}
        code: {allOf: [{type: string, minLength: 6, maxLength: 9}]}
        count: {allOf: [{type: integer, minimum: 2}, {maximum: 40}]}
        tighter: {allOf: [{$ref: '#/components/schemas/Amount'}, {minimum: 5, maximum: 900, multipleOf: 5}]}
        quiet: {allOf: [{type: string, default: abc, deprecated: true}, {maxLength: 3}]}
        narrowed: {allOf: [{$ref: '#/components/schemas/Settlement', maxLength: 7}]}
        tags: {allOf: [{type: array, items: {type: string, enum: [a, b], minLength: 1}, maxItems: 5}, {minItems: 1, uniqueItems: true}]}
        codes: {type: array, items: {$ref: '#/components/schemas/Settlement', maxLength: 4}}
        wrapped: {allOf: [{$ref: '#/components/schemas/EntryState'}], description: Wrapped.}
        noted: {$ref: '#/components/schemas/Settlement', description: Beside a property.}
    Node: {type: object, properties: {id: {type: string}}}
    Graph:
      type: object
      properties:
        edge: {type: array, prefixItems: [{type: string, format: uuid}, {$ref: '#/components/schemas/Node'}], minItems: 2}
        nodes: {type: array, items: {type: array, prefixItems: [{type: string, format: uuid}, {$ref: '#/components/schemas/Node'}]}}
        scored: {type: array, prefixItems: [{type: string}], items: {type: number}}
        nested: {type: array, prefixItems: [{type: array, prefixItems: [{type: boolean}, {$ref: '#/components/schemas/Node'}]}]}
        linked: {type: array, prefixItems: [{$ref: '#/components/schemas/Node'}], items: {$ref: '#/components/schemas/Node'}}
    Pair: {type: array, prefixItems: [{type: string}, {$ref: '#/components/schemas/Pair'}], items: false}
)";

// A row holds in the versions it names ("3.0.3", "3.1.0", or both when empty).
struct Row {
  std::string version;
  Expected expected;
};

TEST(DocSchemaDrawing, AliasesAllOfMembersAndTuplesAreDrawnWhereverTheyAreUsed) {
  const std::string operation = "src/components/operations/_entries__state__get.astro";
  const std::string entry = "src/components/schemas/Entry.astro";
  const std::string graph = "src/components/schemas/Graph.astro";
  const std::string settlementValues =
      "maxLength={ \"12\" } pattern={ \"^[a-z]+$\" } allowedValues={ [\"\\\"pending\\\"\",\"\\\"settled\\\"\"] }";
  const std::string legacyValues = "pattern={ \"^[a-z]+$\" } allowedValues={ [\"\\\"pending\\\"\",\"\\\"settled\\\"\"] }";
  const std::vector<Row> rows = {
      // An alias is drawn as its target (types, format, bounds, pattern, enum), a chain of two
      // too, as a parameter, a property, an alternative, a response and on its own entry.
      {"",
       {operation,
        {"<Parameter name=\"state\" type=\"string\" required " + settlementValues,
         "<Parameter name=\"cents\" type=\"integer(int64)\" minimum={ \"1\" } maximum={ \"500\" }"},
        {}}},
      {"",
       {entry,
        {"<Property name=\"state\" type=\"EntryState\" " + settlementValues,
         "{\"href\":\"/#resource_Cents\",\"kind\":\"one of\",\"label\":\"Cents\",\"maximum\":\"500\",\"minimum\":\"1\","
         "\"type\":\"integer(int64)\"}"},
        {}}},
      // A component's entry shows its own description alone.
      {"",
       {"src/components/schemas/EntryState.astro",
        {"<Resource id=\"resource_EntryState\" name=\"EntryState\" type=\"string\" " + settlementValues},
        {"How an entry settles."}}},
      // In 3.0 the keywords beside a component's "$ref" are not drawn; its own title and
      // description are. In 3.1 the keywords apply with the target's.
      {"3.0.3",
       {operation,
        {"<Parameter name=\"legacy\" type=\"string\" " + settlementValues,
         "<ResponseSchema status=\"200\" mediaType=\"application/json\" type=\"Legacy state\" " + settlementValues},
        {"maxLength={ \"8\" }"}}},
      {"3.1.0",
       {operation,
        {"<Parameter name=\"legacy\" type=\"string\" maxLength={ \"8\" } " + legacyValues,
         "<ResponseSchema status=\"200\" mediaType=\"application/json\" type=\"Legacy state\" maxLength={ \"8\" } " +
             legacyValues},
        {}}},
      {"3.0.3",
       {entry,
        {"<Property name=\"legacy\" type=\"Legacy state\" " + settlementValues +
             " href={ \"/#resource_LegacyState\" } slot=\"properties\"><Fragment slot=\"description\"><p>An old state.</p>",
         "\"kind\":\"one of\",\"label\":\"Legacy state\",\"maxLength\":\"12\""},
        {}}},
      {"3.1.0",
       {entry,
        {"<Property name=\"legacy\" type=\"Legacy state\" maxLength={ \"8\" } " + legacyValues +
             " href={ \"/#resource_LegacyState\" } slot=\"properties\"><Fragment slot=\"description\"><p>An old state.</p>",
         "\"kind\":\"one of\",\"label\":\"Legacy state\",\"maxLength\":\"8\""},
        {}}},
      {"3.0.3",
       {"src/components/schemas/LegacyState.astro",
        {"<Resource id=\"resource_LegacyState\" name=\"Legacy state\" type=\"string\" " + settlementValues +
         "><Fragment slot=\"description\"><p>An old state.</p>"},
        {}}},
      // allOf members merged: each bound the tighter of the members', enum and pattern where a
      // member gives them; inline, "$ref" and "$ref" with keywords; strings, numbers, arrays.
      {"",
       {entry,
        {"<Property name=\"code\" type=\"string\" minLength={ \"6\" } maxLength={ \"9\" } slot=",
         "<Property name=\"count\" type=\"integer\" minimum={ \"2\" } maximum={ \"40\" } slot=",
         "<Property name=\"tighter\" type=\"integer(int64)\" minimum={ \"5\" } maximum={ \"500\" } multipleOf={ \"5\" } "
         "slot=",
         "<Property name=\"tags\" type=\"array of strings\" minItems={ \"1\" } maxItems={ \"5\" } uniqueItems={ true } "
         "allowedItemValues={ [\"\\\"a\\\"\",\"\\\"b\\\"\"] } slot=",
         "<Property name=\"wrapped\" type=\"EntryState\" " + settlementValues + " href={ \"/#resource_EntryState\" }",
         // A member's default and flags are not the schema's.
         "<Property name=\"quiet\" type=\"string\" maxLength={ \"3\" } slot="},
        {}}},
      {"3.0.3", {entry, {"<Property name=\"narrowed\" type=\"Settlement\" " + settlementValues + " href="}, {}}},
      {"3.1.0", {entry, {"<Property name=\"narrowed\" type=\"string\" maxLength={ \"7\" } " + legacyValues}, {}}},
      // A tuple: each position's type, a "$ref" position named and linked to its entry with its
      // members, as further items after "..." are named, an array of tuples and a tuple within a
      // tuple; a parameter shows the positions in its type.
      {"",
       {graph,
        {"<Property name=\"edge\" type=\"array [string(uuid), Node]\" minItems={ \"2\" } members={ {\"alternatives\":["
         "{\"kind\":\"items in order\",\"label\":\"string(uuid)\",\"type\":\"string(uuid)\"},{\"href\":\"/#resource_Node\","
         "\"kind\":\"items in order\",\"label\":\"Node\",\"members\":{\"properties\":[{\"name\":\"id\"",
         "<Property name=\"nodes\" type=\"array of arrays [string(uuid), Node]\" members={ {\"alternatives\":["
         "{\"kind\":\"items in order\",\"label\":\"string(uuid)\"",
         "<Property name=\"scored\" type=\"array [string, ...numbers]\" members={ {\"alternatives\":[{\"kind\":\"items "
         "in order\",\"label\":\"string\",\"type\":\"string\"}]} }",
         "<Property name=\"nested\" type=\"array [array [boolean, Node]]\" members={ {\"alternatives\":[{\"kind\":"
         "\"items in order\",\"label\":\"array [boolean, Node]\",\"members\":{\"alternatives\":[{\"kind\":\"items in "
         "order\",\"label\":\"boolean\",\"type\":\"boolean\"},{\"href\":\"/#resource_Node\"",
         "<Property name=\"linked\" type=\"array [Node, ...Node]\" members={ {\"alternatives\":[{\"href\":"
         "\"/#resource_Node\",\"kind\":\"items in order\",\"label\":\"Node\""},
        {}}},
      // A parameter lists a tuple's positions as it lists alternatives.
      {"",
       {operation,
        {"<Parameter name=\"pair\" type=\"array [string(uuid), Cents]\" members={ {\"alternatives\":[{\"kind\":"
         "\"items in order\",\"label\":\"string(uuid)\",\"type\":\"string(uuid)\"},{\"href\":\"/#resource_Cents\""},
        {}}},
      // A tuple within its own positions reads as its entry's name there; no further items, no "...".
      {"",
       {"src/components/schemas/Pair.astro",
        {"<Resource id=\"resource_Pair\" name=\"Pair\" type=\"array [string, Pair]\" alternatives="},
        {}}},
      // Of the items, the allowed values are drawn, not the bounds, inline or beside a "$ref".
      {"",
       {entry,
        {"<Property name=\"codes\" type=\"array of Settlement\" allowedItemValues={ [\"\\\"pending\\\"\",\"\\\"settled\\\"\"] "
         "} href="},
        {"minLength={ \"1\" }", "maxLength={ \"4\" }"}}},
      // A description beside a property's "$ref" is shown in 3.1 (in 3.0 the target's is); a
      // parameter and a response show their own, never their schema's.
      {"3.1.0", {entry, {"<p>Beside a property.</p>"}, {}}},
      {"3.0.3", {entry, {"<Property name=\"noted\" type=\"Settlement\" " + settlementValues}, {"Beside a property."}}},
      {"",
       {operation,
        {"<Parameter name=\"noted\" type=\"string\" " + settlementValues +
         " slot=\"query_parameters\"><Fragment slot=\"description\"><p>Own text.</p></Fragment></Parameter>"},
        {"Beside a parameter.", "Beside a response.", "Beside a body."}}},
      {"",
       {operation,
        {"<RequestBody mediaType=\"application/json\" type=\"object\" slot=\"request_body\"><Fragment "
         "slot=\"description\"><p>Own body text.</p></Fragment><Property"},
        {}}},
  };
  for (const std::string version : {"3.0.3", "3.1.0"}) {
    SCOPED_TRACE(version);
    SiteFixture site(TestDocument("openapi: " + version + drawnDocument));
    const auto texts = site.render({addOperationComponentParts, addResourceComponentParts});
    for (const Row& row : rows) {
      if (row.version.empty() || row.version == version) testing::expectFiles(texts, {row.expected});
    }
  }
}

// A rendered file with each run of white space one space: the rows below read the elements and
// their attributes however the templates lay them out over lines.
std::string squeezed(const std::string& text) {
  std::string result;
  for (const char each : text) {
    const bool space = each == ' ' || each == '\n' || each == '\t';
    if (!space || result.empty() || result.back() != ' ') result += space ? ' ' : each;
  }
  return result;
}

// An array stands as a property, a parameter, a body, a response, a component and an
// alternative: wherever it is, its type names every type it holds with its items (their entry
// named and linked, their alternatives named, linked and drawn), in 3.1's type lists and 3.0's
// nullable alike.
TEST(DocSchemaDrawing, ArraysNameLinkAndDrawTheirItemsWhereverTheyStand) {
  const std::string nullablePets31 = "{type: [array, 'null'], items: {$ref: '#/components/schemas/Pet'}}";
  const std::string nullablePets30 = "{type: array, nullable: true, items: {$ref: '#/components/schemas/Pet'}}";
  const std::string animals = "{type: array, items: {oneOf: [{$ref: '#/components/schemas/Cat'}, "
                              "{$ref: '#/components/schemas/Dog'}]}}";
  const auto document = [&](const std::string& version, const std::string& pets) {
    return "openapi: " + version + R"(
info: {title: t, version: '1'}
paths:
  /pets:
    post:
      parameters: [{name: listed, in: query, schema: )" + pets + R"(}]
      requestBody: {content: {application/json: {schema: )" + pets + R"(}}}
      responses: {'200': {description: o, content: {application/json: {schema: )" + pets + R"(}}}}
  /animals:
    post:
      requestBody: {content: {application/json: {schema: )" + animals + R"(}}}
      responses: {'200': {description: o, content: {application/json: {schema: )" + animals + R"(}}}}
components:
  schemas:
    Pet: {type: object, properties: {name: {type: string}}}
    Cat: {type: object, properties: {purrs: {type: boolean}}}
    Dog: {type: object, properties: {barks: {type: boolean}}}
    Pets: )" + pets + R"(
    Animals: )" + animals + R"(
    Owner:
      type: object
      properties:
        pets: )" + pets + R"(
        animals: )" + animals + R"(
        either: {anyOf: [)" + animals + R"(, {type: string}]}
)";
  };
  const std::string pets = "type=\"array of Pet or null\"[^<]*href=\\{ \"/#resource_Pet\" \\}";
  const std::string drawnChoices =
      "\"href\":\"/#resource_Cat\",\"kind\":\"one of\",\"label\":\"Cat\",\"members\":\\{\"properties\":\\[\\{\"name\":"
      "\"purrs\"[^<]*\"href\":\"/#resource_Dog\",\"kind\":\"one of\",\"label\":\"Dog\",\"members\":\\{\"properties\":"
      "\\[\\{\"name\":\"barks\"";
  const std::string linkedChoices =
      "\"href\":\"/#resource_Cat\",\"kind\":\"one of\",\"label\":\"Cat\",\"type\":\"object\"\\},\\{\"href\":\"/#resource_"
      "Dog\",\"kind\":\"one of\",\"label\":\"Dog\",\"type\":\"object\"\\}";
  struct Row {
    std::string file, pattern;
  };
  const std::string owner = "src/components/schemas/Owner.astro";
  const std::vector<Row> rows = {
      {owner, "<Property name=\"pets\" " + pets},
      {"src/components/operations/_pets_post.astro", "<Parameter name=\"listed\" " + pets},
      {"src/components/operations/_pets_post.astro", "<RequestBody mediaType=\"application/json\" " + pets},
      {"src/components/operations/_pets_post.astro", "<ResponseSchema status=\"200\" mediaType=\"application/json\" " +
                                                         pets},
      {"src/components/schemas/Pets.astro", "<Resource id=\"resource_Pets\" name=\"Pets\" " + pets},
      {"src/components/schemas/Animals.astro",
       "<Resource id=\"resource_Animals\" name=\"Animals\" type=\"array of \\(Cat or Dog\\)\"[^<]*" + drawnChoices},
      {"src/components/operations/_animals_post.astro",
       "<RequestBody mediaType=\"application/json\" type=\"array of \\(Cat or Dog\\)\"[^<]*" + drawnChoices},
      {"src/components/operations/_animals_post.astro",
       "<ResponseSchema status=\"200\" mediaType=\"application/json\" type=\"array of \\(Cat or Dog\\)\"[^<]*" +
           drawnChoices},
      {owner, "<Property name=\"animals\" type=\"array of \\(Cat or Dog\\)\"[^<]*" + drawnChoices},
      // Within a property's alternative, resources among the alternatives are links.
      {owner, "<Property name=\"either\" type=\"array of \\(Cat or Dog\\) or string\"[^<]*\\{\"kind\":\"any of\","
              "\"label\":\"array of \\(Cat or Dog\\)\",\"members\":\\{\"alternatives\":\\[\\{" + linkedChoices},
  };
  for (const auto& [version, nullablePets] :
       std::vector<std::pair<std::string, std::string>>{{"3.1.0", nullablePets31}, {"3.0.3", nullablePets30}}) {
    SCOPED_TRACE(version);
    SiteFixture site(TestDocument(document(version, nullablePets)));
    const auto texts = site.render({addOperationComponentParts, addResourceComponentParts});
    for (const auto& [file, pattern] : rows) {
      const std::string text = squeezed(texts.at(file));
      EXPECT_TRUE(std::regex_search(text, std::regex(pattern))) << pattern << "\n" << text;
    }
  }
}

// A oneOf or anyOf of values (consts, enums of one value) reads as the values it allows, with
// their titles, and is not listed again as alternatives, wherever it stands: a parameter, a
// property, a body, a response, a component and items. An alternative with a description
// keeps the list, which shows it.
TEST(DocSchemaDrawing, ChoicesAmongValuesAreDrawnAsTheValuesTheyAllow) {
  const std::string order = "{type: string, oneOf: [{title: NEWEST, const: newest-first}, "
                            "{title: OLDEST, const: oldest-first}]}";
  const std::string kinds = "{anyOf: [{const: like}, {enum: [love]}]}";
  SiteFixture site(TestDocument(R"(openapi: 3.1.0
info: {title: t, version: '1'}
paths:
  /posts:
    post:
      parameters:
        - {name: sort, in: query, schema: )" + order + R"(}
        - {name: kind, in: query, schema: )" + kinds + R"(}
      requestBody: {content: {application/json: {schema: )" + kinds + R"(}}}
      responses: {'200': {description: o, content: {application/json: {schema: )" + order + R"(}}}}
components:
  schemas:
    Order: )" + order + R"(
    Post:
      type: object
      properties:
        sort: )" + order + R"(
        kinds: {type: array, items: )" + kinds + R"(}
        channel: {type: integer, oneOf: [{title: TEXT, const: 0, description: A text channel.}, {title: VOICE, const: 2}]}
)"));
  const auto texts = site.render({addOperationComponentParts, addResourceComponentParts});
  const std::string orderValues = R"j(allowedValues={ ["\"newest-first\" (NEWEST)","\"oldest-first\" (OLDEST)"] })j";
  const std::string kindValues = R"(allowedValues={ ["\"like\"","\"love\""] })";
  const std::string operation = "src/components/operations/_posts_post.astro";
  const std::string post = "src/components/schemas/Post.astro";
  testing::expectFiles(
      texts,
      {{operation,
        {"<Parameter name=\"sort\" type=\"string\" " + orderValues + " slot=",
         "<Parameter name=\"kind\" type=\"string\" " + kindValues + " slot=",
         "<RequestBody mediaType=\"application/json\" type=\"string\" " + kindValues + " slot=",
         "<ResponseSchema status=\"200\" mediaType=\"application/json\" type=\"string\" " + orderValues + ">"},
        {"NEWEST or OLDEST", "\"alternatives\""}},
       {"src/components/schemas/Order.astro",
        {"<Resource id=\"resource_Order\" name=\"Order\" type=\"string\" " + orderValues + ">"},
        {"alternatives"}},
       {post,
        {"<Property name=\"sort\" type=\"string\" " + orderValues + " slot=",
         "<Property name=\"kinds\" type=\"array of strings\" allowedItemValues={ [\"\\\"like\\\"\",\"\\\"love\\\"\"] } slot=",
         // Described, the alternatives are listed too.
         "<Property name=\"channel\" type=\"integer\" allowedValues={ [\"0 (TEXT)\",\"2 (VOICE)\"] } members={ "
         "{\"alternatives\":[{\"allowedValues\":[\"0\"],\"description\":\"\\u003cp\\u003eA text channel."},
        {}}});
}

// An alternative that is an array is one alternative, its items' alternatives grouped in its
// type, and shows its own bounds, as a parameter's alternative and as a property's.
TEST(DocSchemaDrawing, AnArrayAlternativeIsGroupedAndShowsItsBounds) {
  const std::string ids = "{oneOf: [{type: string}, {type: array, maxItems: 100, items: {oneOf: [{type: 'null'}, "
                          "{$ref: '#/components/schemas/Snowflake'}]}}]}";
  SiteFixture site(TestDocument(R"(openapi: 3.1.0
info: {title: t, version: '1'}
paths:
  /messages:
    get:
      parameters: [{name: ids, in: query, schema: )" + ids + R"(}]
      responses: {'200': {description: o}}
components:
  schemas:
    Snowflake: {type: string, pattern: '^[0-9]+$'}
    Filter: {type: object, properties: {ids: )" + ids + R"(}}
)"));
  const auto texts = site.render({addOperationComponentParts, addResourceComponentParts});
  const std::string alternatives =
      R"(members={ {"alternatives":[{"kind":"one of","label":"string","type":"string"},{"kind":"one of","label":)"
      R"j("array of (nulls or Snowflake)","maxItems":"100","members":{"alternatives":[{"kind":"one of","label":"null",)j"
      R"("type":"null"},{"href":"/#resource_Snowflake","kind":"one of","label":"Snowflake","pattern":"^[0-9]+$",)";
  testing::expectFiles(
      texts, {{"src/components/operations/_messages_get.astro",
               {"<Parameter name=\"ids\" type=\"string or array of (nulls or Snowflake)\" " + alternatives},
               {}},
              {"src/components/schemas/Filter.astro",
               {"<Property name=\"ids\" type=\"string or array of (nulls or Snowflake)\" " + alternatives},
               {}}});
}

// Inline schemas are drawn to their end, the members eight objects down as those at the top,
// and as deep as a document nests them; a resource drawn in place within itself again links to
// its entry instead.
TEST(DocSchemaDrawing, InlineSchemasAreDrawnToTheirEnd) {
  std::string deep = "{type: object, properties: {bottom: {type: string, enum: [auto, static], maxLength: 9}, "
                     "strategy: {oneOf: [{title: Auto, type: object, properties: {kind: {const: auto}}}, "
                     "{title: Static, type: object, properties: {size: {type: integer, minimum: 100, maximum: 4096}}}]}}}";
  for (int level = 8; level > 0; --level) {
    deep = "{type: object, properties: {level" + std::to_string(level) + ": " + deep + "}}";
  }
  // The reader takes collections 1000 deep: a property is two of them.
  std::string deepest = "{type: integer, maximum: 7}";
  for (int level = 0; level < 490; ++level) deepest = "{properties: {down: " + deepest + "}}";
  SiteFixture site(TestDocument("openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths: {}\ncomponents:\n  schemas:\n"
                                "    Deep: " + deep + "\n    Deepest: " + deepest + "\n    Node:\n      allOf:\n"
                                "        - {type: object, properties: {id: {type: string}}}\n"
                                "        - properties: {next: {allOf: [{$ref: '#/components/schemas/Node'}], "
                                "properties: {weight: {type: integer}}}}\n"));
  const auto texts = site.render({addResourceComponentParts});
  const std::string& drawn = texts.at("src/components/schemas/Deep.astro");
  for (const std::string& part :
       {std::string("\"name\":\"level8\""),
        std::string("\"allowedValues\":[\"\\\"auto\\\"\",\"\\\"static\\\"\"],\"maxLength\":\"9\",\"name\":\"bottom\""),
        std::string("{\"kind\":\"one of\",\"label\":\"Static\",\"members\":{\"properties\":[{\"maximum\":\"4096\","
                    "\"minimum\":\"100\",\"name\":\"size\"")}) {
    EXPECT_TRUE(holds(drawn, part)) << part << "\n" << drawn;
  }
  const std::string& deepestText = texts.at("src/components/schemas/Deepest.astro");
  EXPECT_TRUE(holds(deepestText, "{\"maximum\":\"7\",\"name\":\"down\",\"required\":false,\"type\":\"integer\"}"));
  // Node's next joins Node, drawn around it already: its own member is drawn, Node's are linked.
  EXPECT_TRUE(holds(texts.at("src/components/schemas/Node.astro"),
                    "name=\"next\" type=\"object\" href={ \"/#resource_Node\" } members={ {\"properties\":[{\"name\":"
                    "\"weight\",\"required\":false,\"type\":\"integer\"}]} }"));
}

// Each level of nested members is a constant of its own, declared before the level that names
// it and checked against the template package's type: written in place, the levels would nest
// the page's text and its type check as deep as the schema, and grow the page with the square
// of the depth.
TEST(DocSchemaDrawing, DeepMembersAreDeclaredAFewLevelsEach) {
  const auto component = [](int depth) {
    std::string deep = "{type: string, description: innermost}";
    for (int level = depth; level > 0; --level) {
      deep = "{type: object, properties: {level" + std::to_string(level) + ": " + deep + "}}";
    }
    SiteFixture site(TestDocument("openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths: {}\ncomponents:\n"
                                  "  schemas:\n    Deep: " + deep + "\n"));
    site.asWritten = true;
    return site.render({addResourceComponentParts}).at("src/components/schemas/Deep.astro");
  };
  // The deepest line of a text: how far its literals nest.
  const auto deepestIndentation = [](const std::string& text) {
    std::size_t deepest = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (const std::size_t indentation = line.find_first_not_of(' '); indentation != std::string::npos) {
        deepest = std::max(deepest, indentation);
      }
    }
    return deepest;
  };
  // Shallow members stand in place, as the markup names no declaration.
  const std::string shallow = component(9);
  EXPECT_FALSE(holds(shallow, "MembersData")) << shallow;
  EXPECT_TRUE(holds(shallow, "\"name\": \"level9\""));

  const std::string drawn = component(400);
  EXPECT_TRUE(holds(drawn, "import type { MembersData } from "
                           "'@tolvern/zarvane-doc-html-template/src/lib/schema.ts';"));
  // The first levels stand in place under the top property; further down, each declaration
  // names the one past it, declared before it, and the first holds the innermost member.
  EXPECT_TRUE(holds(drawn, "            name=\"level1\"\n            type=\"object\"\n"
                           "            members={ {\n              \"properties\": [\n"));
  EXPECT_TRUE(holds(drawn, "const members0: MembersData = {\n"));
  EXPECT_TRUE(holds(drawn.substr(drawn.find("const members0:"), drawn.find("\n};\n", drawn.find("const members0:"))),
                    "\"name\": \"level400\""));
  const std::regex reference(R"("members": (members\d+))");
  std::size_t declared = 0;
  for (std::size_t start = 0; (start = drawn.find("\nconst members", start)) != std::string::npos; ++declared) {
    const std::string declaration = drawn.substr(start, drawn.find("\n};\n", start) - start);
    EXPECT_TRUE(holds(declaration, "const members" + std::to_string(declared) + ": MembersData = {"));
    std::smatch named;
    if (std::regex_search(declaration, named, reference)) {
      EXPECT_EQ(named[1].str(), "members" + std::to_string(declared - 1)) << declaration;
    }
    start += declaration.size();
  }
  EXPECT_GT(declared, 1u);
  EXPECT_LT(declared, 100u);
  // However deep the schema, its literals nest no deeper than the shallow one's.
  EXPECT_LE(deepestIndentation(drawn), deepestIndentation(component(30)));
  EXPECT_LE(deepestIndentation(component(30)), deepestIndentation(shallow) + 6);
  // Twice as deep, twice as long (the names of the levels aside).
  EXPECT_LT(static_cast<double>(drawn.size()) / static_cast<double>(component(200).size()), 2.1);
}

// What the site leaves out of a schema changes nothing on its pages: each keyword below, on
// a component, its properties and a parameter, draws what the schema without it draws.
TEST(DocSchemaDrawing, KeywordsTheSiteLeavesOutChangeNothing) {
  const auto drawn = [](const std::string& keywords) {
    SiteFixture site(TestDocument(R"(openapi: 3.1.0
info: {title: t, version: '1'}
paths:
  /things:
    get:
      parameters:
        - {name: filter, in: query, schema: {)" + keywords + R"(type: [object, array, string], minItems: 1}}
      responses: {}
components:
  schemas:
    Thing:
      {)" + keywords + R"(type: object, properties: {
        list: {)" + keywords + R"(type: array, items: {type: string, minLength: 2, maxLength: 5, pattern: '^a', enum: [ab, abc]}, maxItems: 3},
        text: {)" + keywords + R"(type: string, maxLength: 4}}}
)"));
    auto texts = site.render({addOperationComponentParts, addResourceComponentParts});
    // The request example's value is no drawing of the schema: the parameter's element is.
    const std::string operation = texts.at("src/components/operations/_things_get.astro");
    const std::size_t parameter = operation.find("<Parameter ");
    texts["parameter"] = operation.substr(parameter, operation.find('>', parameter) - parameter);
    texts.erase("src/components/operations/_things_get.astro");
    return texts;
  };
  const auto without = drawn("");
  EXPECT_EQ(drawn("additionalProperties: {type: string}, patternProperties: {'^x-': {type: string}}, "
                  "propertyNames: {maxLength: 9}, dependentRequired: {a: [b]}, dependentSchemas: {a: {required: [c]}}, "
                  "unevaluatedProperties: false, contains: {type: string}, minContains: 1, maxContains: 2, "
                  "unevaluatedItems: false, contentEncoding: base64, contentMediaType: text/plain, "
                  "contentSchema: {type: string}, not: {type: boolean}, if: {required: [a]}, then: {required: [b]}, "
                  "else: {required: [c]}, "),
            without);
  EXPECT_EQ(without.at("parameter"), "<Parameter name=\"filter\" type=\"string, array or object\" minItems={ \"1\" } "
                                      "slot=\"query_parameters\"");
  // The items show their allowed values, not their bounds.
  EXPECT_TRUE(holds(without.at("src/components/schemas/Thing.astro"),
                    "<Property name=\"list\" type=\"array of strings\" maxItems={ \"3\" } allowedItemValues="));
}

}  // namespace
}  // namespace zarvane::openapi_generator::doc_html
