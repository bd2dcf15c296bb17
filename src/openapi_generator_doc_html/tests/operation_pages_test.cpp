/*
 * Renders the operation pages of small documents and checks which page files come out, what each
 * one imports and places, and where its locale links lead. The same tagged document runs through
 * the three granularities: merge puts all operations on one page, group makes a page per tag plus
 * one for the untagged, and separate makes a page per operation. Every test builds a site from a
 * document and a configuration section, renders just the page parts, and looks at the resulting
 * texts by path.
 */
#include "openapi_generator_doc_html/src/operation_pages.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "openapi_generator_doc_html/tests/site_parts.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

using testing::holds;
using testing::SiteFixture;
using testing::TestDocument;

// Each entry stands for one case: listPets has two tags, /three has neither tag nor operationId,
// two has a single tag, and no operation uses "Pet Store". The untagged path stands between the
// tagged ones, so that moving it to the end of a page is visible.
const char* const taggedDocument = R"(openapi: 3.1.0
info: {title: t, version: '1'}
servers: [{url: /api}]
tags: [{name: a}, {name: b}, {name: Pet Store}]
paths:
  /one: {get: {operationId: listPets, summary: List pets, tags: [a, b], responses: {}}}
  /three: {get: {responses: {}}}
  /two: {get: {operationId: two, tags: [b], responses: {}}}
)";

TEST(DocOperationPages, IndexPageGroupsByFirstTagThenListsTheUngrouped) {
  // The prefix holds a quote and braces to show that the title attribute escapes them.
  SiteFixture site(TestDocument(taggedDocument), "{operations: merge, html_title_prefix: 'A\"{b}'}");
  const auto texts = site.render({addOperationPageParts});
  EXPECT_EQ(testing::paths(texts), std::vector<std::string>{"src/pages/operations.astro"});
  // Compared whole, because order and indentation matter here. ListPets stands once, under "a",
  // its first tag, although it also has "b"; "Pet Store" gets no group since it would be empty;
  // and the untagged operation follows the groups although it is second in the document.
  EXPECT_EQ(texts.at("src/pages/operations.astro"),
            "---\n"
            "import Layout from '@tolvern/zarvane-doc-html-template/src/layouts/Layout.astro';\n"
            "import Header from '@tolvern/zarvane-doc-html-template/src/components/Header.astro';\n"
            "import Group from '@tolvern/zarvane-doc-html-template/src/components/Group.astro';\n"
            "import Sidebar from '@components/Sidebar.astro';\n"
            "import Operation_ListPets from '@components/operations/ListPets.astro';\n"
            "import Operation_Two from '@components/operations/Two.astro';\n"
            "import Operation__three_get from '@components/operations/_three_get.astro';\n"
            "\n"
            "---\n"
            "\n"
            "<Layout\n"
            "    title=\"A&quot;&lcub;b&rcub; - Operations\"\n"
            ">\n"
            "    <Header\n"
            "        slot=\"header\"\n"
            "        title=\"t\"\n"
            "        home=\"/#overview\"\n"
            "        search=\"/search\"\n"
            "    />\n"
            "    <Sidebar slot=\"sidebar\" />\n"
            "    <Group name=\"a\">\n"
            "        <Operation_ListPets />\n"
            "    </Group>\n"
            "    <Group name=\"b\">\n"
            "        <Operation_Two />\n"
            "    </Group>\n"
            "    <Operation__three_get />\n"
            "</Layout>\n");
}

TEST(DocOperationPages, IndexPageWithoutTagsHasNoGroup) {
  SiteFixture site(TestDocument("openapi: 3.1.0\ninfo: {title: t, version: '1'}\n"
                                "paths: {/a: {get: {responses: {}}}}\n"));
  const std::string text = site.render({addOperationPageParts}).at("src/pages/operations.astro");
  // Searching for the bare word covers the import as well as the element, so an unused import
  // fails too.
  EXPECT_FALSE(holds(text, "Group"));
  // The four spaces place the operation directly inside the layout, as its last child.
  EXPECT_TRUE(holds(text, "    <Operation__a_get />\n</Layout>"));
}

TEST(DocOperationPages, GroupPagesListEveryTaggedOperationAndTheUngroupedOnesApart) {
  SiteFixture site(TestDocument(taggedDocument), "{operations: group}");
  const auto texts = site.render({addOperationPageParts});
  // Every declared tag gets a page, even "Pet Store" without operations, whose name turns into
  // pet_store for the file. The untagged operation goes to operations.astro.
  EXPECT_EQ(testing::paths(texts), (std::vector<std::string>{"src/pages/groups/a.astro", "src/pages/groups/b.astro",
                                                             "src/pages/groups/pet_store.astro",
                                                             "src/pages/operations.astro"}));
  struct Case {
    std::string path, title;
    std::vector<std::string> placed, absent;
  };
  // Unlike on the merged page, an operation is placed under each of its tags, so ListPets is on
  // both a and b. In the row for the empty group, "Operation_" with its underscore matches
  // component names but not the title "Operations Pet Store".
  for (const Case& each : std::vector<Case>{
           {"src/pages/groups/a.astro", "Operations a", {"Operation_ListPets"}, {"Operation_Two", "_three_get"}},
           {"src/pages/groups/b.astro", "Operations b", {"Operation_ListPets", "Operation_Two"}, {"_three_get"}},
           {"src/pages/groups/pet_store.astro", "Operations Pet Store", {}, {"Operation_", "Group"}},
           {"src/pages/operations.astro",
            "Operations (ungrouped)",
            {"Operation__three_get"},
            {"Operation_ListPets", "Operation_Two", "Group"}},
       }) {
    SCOPED_TRACE(each.path);
    const std::string& text = texts.at(each.path);
    EXPECT_TRUE(holds(text, "title=\"" + each.title + "\""));
    EXPECT_TRUE(holds(text, "import Sidebar from '@components/Sidebar.astro';"));
    // No locales are configured, so the header must not carry a selector.
    EXPECT_FALSE(holds(text, "i18n"));
    for (const std::string& name : each.placed) {
      EXPECT_TRUE(holds(text, "import " + name + " from '@components/operations/"));
      EXPECT_TRUE(holds(text, "<" + name + " />"));
    }
    for (const std::string& name : each.absent) EXPECT_FALSE(holds(text, name));
  }
}

TEST(DocOperationPages, SeparatePagesPerLocaleWithTheirSelector) {
  SiteFixture site(TestDocument(taggedDocument), "{operations: separate, i18n: {locales: [en, de]}}");
  const auto texts = site.render({addOperationPageParts});
  // The first locale, en, is the default and has no folder of its own, while de gets one. File
  // names come from the operationId, listPets giving list-pets, or from path and method where
  // there is none, as in three-get.
  EXPECT_EQ(testing::paths(texts), (std::vector<std::string>{
                                       "src/pages/de/operations/list-pets.astro", "src/pages/de/operations/three-get.astro",
                                       "src/pages/de/operations/two.astro", "src/pages/operations/list-pets.astro",
                                       "src/pages/operations/three-get.astro", "src/pages/operations/two.astro"}));
  struct Case {
    std::string path;
    std::vector<std::string> lines;
  };
  // The page address follows the operationId but the anchor follows path and method, hence
  // /operations/list-pets#operation__one_get. Titles take the summary first, then the operationId;
  // with neither, the word "Operation" and its trailing space remain. The selector's value has to
  // equal the href of the page's own locale.
  for (const Case& each : std::vector<Case>{
           {"src/pages/de/operations/list-pets.astro",
            {"import Sidebar from '@components/de/Sidebar.astro';",
             "import Operation_ListPets from '@components/de/operations/ListPets.astro';", "lang=\"de\"",
             "title=\"Operation List pets\"",
             " i18n={ {\"options\":[{\"href\":\"/operations/list-pets#operation__one_get\","
             "\"label\":\"en\"},{\"href\":\"/de/operations/list-pets#operation__one_get\",\"label\":\"de\"}],"
             "\"value\":\"/de/operations/list-pets#operation__one_get\"} }\n    />",
             "    <Operation_ListPets />\n</Layout>\n"}},
           {"src/pages/operations/two.astro",
            {"import Operation_Two from '@components/operations/Two.astro';", "title=\"Operation two\"",
             "\"value\":\"/operations/two#operation__two_get\""}},
           {"src/pages/operations/three-get.astro", {"title=\"Operation \""}},
       }) {
    SCOPED_TRACE(each.path);
    for (const std::string& line : each.lines) EXPECT_TRUE(holds(texts.at(each.path), line)) << line;
  }
}

TEST(DocOperationPages, GroupPagesPerLocaleSelectTheGroupPageWhole) {
  // A group page holds its operations, no anchor of the tag's own: each locale's link leads to
  // the page itself.
  SiteFixture site(TestDocument(taggedDocument), "{operations: group, i18n: {locales: [en, de]}}");
  const auto texts = site.render({addOperationPageParts});
  struct Case {
    std::string path, selector;
  };
  // The group without operations still has a page in both locales, so its links have a target, and
  // the page of untagged operations gets a selector in the same way.
  for (const Case& each : std::vector<Case>{
           {"src/pages/de/groups/pet_store.astro",
            " i18n={ {\"options\":[{\"href\":\"/groups/pet_store\",\"label\":\"en\"},"
            "{\"href\":\"/de/groups/pet_store\",\"label\":\"de\"}],\"value\":\"/de/groups/pet_store\"} }\n    />"},
           {"src/pages/groups/a.astro", "\"value\":\"/groups/a\"} }\n    />"},
           {"src/pages/de/operations.astro", "\"value\":\"/de/operations\"} }\n    />"},
       }) {
    SCOPED_TRACE(each.path);
    EXPECT_TRUE(holds(texts.at(each.path), each.selector)) << texts.at(each.path);
    EXPECT_FALSE(holds(texts.at(each.path), "#tag_"));
  }
}

TEST(DocOperationPages, HostileNamesStayTextAndInsideThePagesFolder) {
  // The tag and the operationId contain "../" to try the file paths, and quotes and braces to try
  // attributes and expressions.
  const char* const hostile = R"(openapi: 3.1.0
info: {title: t, version: '1'}
tags: [{name: ../t}, {name: '{g}"'}]
paths:
  /a: {get: {operationId: x'y/../../z, summary: 'a"b {s}', tags: [../t, '{g}"'], responses: {}}}
)";
  // Within a name neither dots nor slashes are allowed, so a path that climbs out of its folder
  // cannot match.
  const std::regex pagePath("src/pages/(operations|groups/[a-z0-9_]+|operations/[a-z0-9-]+)\\.astro");
  for (const char* section : {"{operations: merge}", "{operations: group}", "{operations: separate}"}) {
    SCOPED_TRACE(section);
    SiteFixture site(TestDocument(hostile), section);
    for (const auto& [path, text] : site.render({addOperationPageParts})) {
      SCOPED_TRACE(path);
      EXPECT_TRUE(std::regex_match(path, pagePath));
      for (const char* raw : {"a\"b", "{s}", "{g}", "g}\"", "x'y"}) EXPECT_FALSE(holds(text, raw)) << raw;
      // The operation has tags, so in group mode the page of untagged operations must not place
      // it, whereas the page with the same path in merge mode must. Pages at other paths are its
      // group pages or its own page, and they all place it.
      const bool placesTheOperation = path != "src/pages/operations.astro" || std::string(section) == "{operations: merge}";
      EXPECT_EQ(holds(text, "import Operation_X_y____Z from '@components/operations/X_y____Z.astro';"),
                placesTheOperation);
    }
  }
}

}  // namespace
}  // namespace zarvane::openapi_generator::doc_html
