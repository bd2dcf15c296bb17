/*
 * Checks which schemas siteResources lists and under what names: components by their key, then
 * other schemas that references lead to, by their JSON pointer. Each test reads a small YAML
 * document, passes its API and a function from node to place, and compares the result as the one
 * line of text that listed makes.
 */
#include "openapi_generator_doc_html/src/site_resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "openapi/src/schema.h"
#include "openapi_generator_doc_html/tests/doc_test_documents.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

using testing::TestDocument;

// The names of the document's resources in their order, each with the title of its schema
// when it has one, so that a name is seen to stand for the right schema.
std::string listed(const std::vector<SiteResource>& resources) {
  std::string text;
  for (const auto& [schema, name] : resources) {
    text += (text.empty() ? "" : ", ") + name;
    // An untitled schema shows as its bare name, as Alias does below, whose schema holds only a
    // $ref.
    if (schema->title()) text += " (" + *schema->title() + ")";
  }
  return text;
}

TEST(SiteResources, ComponentsThenEveryOtherSchemaAReferenceLeadsToByPlace) {
  struct Case {
    std::string what, document, resources;
  };
  const std::string head = "openapi: 3.1.0\ninfo: {title: t, version: '1'}\n";
  // Stops inside the quoted $ref: each case adds its pointer, then closes the quote and the three
  // braces opened here.
  const std::string answer = "paths:\n  /a:\n    get:\n      responses:\n        '200':\n          description: o\n"
                             "          content: {application/json: {schema: {$ref: '";
  // In the first case the response leads to x-b, both its properties to x-a, and that to $defs/E,
  // so each is listed once, while nothing refers to Unused. In a pointer ~1 stands for a slash, so
  // ~1b is the path /b. In the last case the name is already the component's, so A gets no entry.
  for (const auto& [what, document, resources] : std::vector<Case>{
           {"places in byte order, after the components, each once however often named",
            head + answer + "#/x-b'}}}\n" +
                "x-b: {title: B, type: object, properties: {c: {$ref: '#/x-a'}, d: {$ref: '#/x-a'}}}\n"
                "x-a: {title: A, type: object, properties: {e: {$ref: '#/components/schemas/Z/$defs/E'}}}\n"
                "components:\n  schemas:\n    Z:\n      title: Z\n      $defs: {E: {title: E}, Unused: {title: U}}\n",
            "Z (Z), #/components/schemas/Z/$defs/E (E), #/x-a (A), #/x-b (B)"},
           {"a property of a component and a schema inside an operation",
            head + answer + "#/components/schemas/P/properties/q'}}}\n" +
                "  /b:\n    get:\n      responses:\n        '200':\n          description: o\n"
                "          content: {application/json: {schema: {title: Inline}}}\n"
                "components:\n  schemas:\n    P: {title: P, properties: {q: {title: Q}, r: {$ref: "
                "'#/paths/~1b/get/responses/200/content/application~1json/schema'}}}\n",
            "P (P), #/components/schemas/P/properties/q (Q), "
            "#/paths/~1b/get/responses/200/content/application~1json/schema (Inline)"},
           {"a component that only refers elsewhere is a schema of its own, beside the one it names",
            head + answer + "#/x-a'}}}\n" + "x-a: {title: A}\ncomponents:\n  schemas:\n    Alias: {$ref: '#/x-a'}\n",
            "Alias, #/x-a (A)"},
           {"a place whose name a component's key has is left where it is used",
            head + answer + "#/x-a'}}}\n" + "x-a: {title: A}\ncomponents:\n  schemas:\n    '#/x-a': {title: K}\n",
            "#/x-a (K)"},
       }) {
    SCOPED_TRACE(what);
    const TestDocument read(document);
    EXPECT_EQ(listed(siteResources(read.api(), testing::pointersOf(*read.read))), resources);
  }
}

TEST(SiteResources, WithoutPlacesOnlyTheComponents) {
  const TestDocument read(R"(openapi: 3.1.0
info: {title: t, version: '1'}
paths: {}
x-a: {title: A}
components: {schemas: {B: {title: B, properties: {a: {$ref: '#/x-a'}}}}}
)");
  EXPECT_EQ(listed(siteResources(read.api(), {})), "B (B)");
  // A function that gives every node an empty place has the same result as passing none.
  EXPECT_EQ(listed(siteResources(read.api(), [](const openapi::Node*) { return std::string(); })), "B (B)");
  // The same document with real places, showing that B's reference could be followed all along.
  EXPECT_EQ(listed(siteResources(read.api(), testing::pointersOf(*read.read))), "B (B), #/x-a (A)");
}

}  // namespace
}  // namespace zarvane::openapi_generator::doc_html
