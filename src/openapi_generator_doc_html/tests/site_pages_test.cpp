/*
 * Generates whole documentation sites from small documents and compares the written files with
 * expected text. The DocSite fixture keeps its input files in a temporary directory, runs the
 * generator with the plugin, and copies the output from memory into a map that the assertions
 * read. Tests on that map cover the choice of pages, grouping and order, search, escaping of
 * document texts, and locales. Two tests need no generated site: one calls the JSON escaping
 * function directly, the other drives the changelog parts by hand.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "code_morph/src/astro_project.h"
#include "foundation/src/memory_file_system.h"
#include "openapi_generator/src/generator.h"
#include "openapi_generator_doc_html/src/overview.h"
#include "openapi_generator_doc_html/src/plugin.h"
#include "openapi_generator_doc_html/src/site_pages.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

// Runs `generate doc html` on a document with an optional doc_html configuration section and
// translation files, writing the site into memory under "out".
class DocSite : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so the template has to be a string of its own that
    // can be changed, and it holds the real directory name only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "zarvane-site-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the generator runs.
  void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }

  // The section is pasted below "doc_html:" as it is, so its lines must be indented by six spaces
  // or more to belong to it. An empty section writes no configuration file and leaves the path
  // unset.
  void generate(const std::string& document, const std::string& section = "",
                const std::vector<std::pair<std::string, std::string>>& translations = {}) {
    const std::string input = (dir / "api.yaml").string();
    write("api.yaml", document);
    Generator generator;
    auto memory = std::make_unique<MemoryFileSystem>();
    // The generator takes ownership of the file system below, so this plain pointer is the way
    // back to the output. It is good only while the generator lives, which is why the files are
    // copied out before this method returns.
    MemoryFileSystem* output = memory.get();
    // The document is put into the memory file system under the same path as on disk, so it later
    // turns up among the output's files and has to be left out there.
    output->write(input, document);
    generator.setFS(std::move(memory));
    generator.setInputPath(input);
    if (!section.empty()) {
      write("config.yaml", "commands:\n  generate:\n    doc_html:\n" + section);
      generator.setConfigFilePath((dir / "config.yaml").string());
    }
    for (const auto& [locale, texts] : translations) {
      write(locale + ".json", texts);
      generator.addTranslationFile(locale, (dir / (locale + ".json")).string());
    }
    // The output path set here is why the expected names start with "out/". It is set on the
    // plugin after the generator has taken it over, and before the run.
    generator.addPlugin(std::make_unique<Plugin>(generator))->setOutputPath("out");
    generator.run();
    // A second call in one test replaces the first site. References that text() returned earlier
    // are dead from here on.
    files.clear();
    for (const std::string& path : output->files()) {
      if (path != input) files[path] = output->read(path);
    }
  }

  std::set<std::string> paths() const {
    std::set<std::string> names;
    for (const auto& [path, text] : files) names.insert(path);
    return names;
  }
  const std::string& text(const std::string& path) {
    // A missing file fails the test without stopping it. The lookup below then adds an empty
    // entry, so the returned reference is still usable, but paths() would list that name from then
    // on.
    EXPECT_TRUE(files.contains(path)) << path;
    return files[path];
  }

  std::filesystem::path dir;
  // The last generated site, each file's text by its path, without the input document. Adding
  // entries to a map leaves references to the others intact, so a test can hold several texts at
  // once.
  std::map<std::string, std::string> files;
};

std::string readFixture(const char* name) {
  // A fixture that can't be opened reads as an empty string rather than failing here, so a wrong
  // name shows up only as a generator error or a mismatch later.
  std::ifstream in(std::string(ZARVANE_TEST_DATA) + "/" + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Several tests depend on the gaps and the order here: getA has two tags, postA has no summary,
// getB has no tag, pets is declared before Store, and there are no schemas. The text ends inside
// no open block, so a caller can append another top-level key.
const char* const taggedDocument = R"(openapi: 3.1.0
info: {title: Shop, version: '2'}
tags: [{name: pets}, {name: Store}]
paths:
  /a:
    get: {operationId: getA, summary: Get a, tags: [pets, Store], responses: {'200': {description: ok}}}
    post: {operationId: postA, tags: [Store], responses: {'200': {description: ok}}}
  /b:
    get: {operationId: getB, summary: Get b, responses: {'200': {description: ok}}}
  /c:
    delete: {operationId: deleteC, summary: Drop c, tags: [pets], responses: {'200': {description: ok}}}
)";

TEST_F(DocSite, PetsSiteHasItsComponentsPagesAndProjectFiles) {
  generate(readFixture("pets.yaml"));
  // The sets are compared whole, so an extra file fails as much as a missing one. File names come
  // from path and method, with the slash and braces turned into underscores: post on /pets/{petId}
  // gives _pets__petId__post.
  EXPECT_EQ(paths(),
            (std::set<std::string>{"out/astro.config.mjs", "out/package.json", "out/src/components/Overview.astro",
                                   "out/src/components/Sidebar.astro",
                                   "out/src/components/operation_usage/_pets__petId__post.ts",
                                   "out/src/components/operation_usage/_pets__petId__put.ts",
                                   "out/src/components/operation_usage/_pets_get.ts",
                                   "out/src/components/operation_usage/_pets_head.ts",
                                   "out/src/components/operations/_pets__petId__post.astro",
                                   "out/src/components/operations/_pets__petId__put.astro",
                                   "out/src/components/operations/_pets_get.astro",
                                   "out/src/components/operations/_pets_head.astro",
                                   "out/src/components/schema_usage/Pet.ts", "out/src/components/schemas/Pet.astro",
                                   "out/src/components/sidebar/Operations.astro",
                                   "out/src/components/sidebar/Resources.astro", "out/src/components/usage_links.ts",
                                   "out/src/pages/index.astro", "out/src/pages/search.astro", "out/tailwind.config.cjs",
                                   "out/tsconfig.json"}));
  // The page is compared to the letter, line breaks and indentation included. Each component is
  // imported under a name made from its file name, with Operation_ or Resource_ in front, and the
  // markup uses them in the order of the imports.
  EXPECT_EQ(text("out/src/pages/index.astro"), R"(---
import Layout from '@tolvern/zarvane-doc-html-template/src/layouts/Layout.astro';
import Header from '@tolvern/zarvane-doc-html-template/src/components/Header.astro';
import Group from '@tolvern/zarvane-doc-html-template/src/components/Group.astro';
import Sidebar from '@components/Sidebar.astro';
import Overview from '@components/Overview.astro';
import Operation__pets_get from '@components/operations/_pets_get.astro';
import Operation__pets_head from '@components/operations/_pets_head.astro';
import Operation__pets__petId__put from '@components/operations/_pets__petId__put.astro';
import Operation__pets__petId__post from '@components/operations/_pets__petId__post.astro';
import Resource_Pet from '@components/schemas/Pet.astro';

---

<Layout
    title="Pets"
>
    <Header
        slot="header"
        title="Pets"
        home="/#overview"
        search="/search"
    />
    <Sidebar slot="sidebar" />
    <Overview />
    <Operation__pets_get />
    <Operation__pets_head />
    <Operation__pets__petId__put />
    <Operation__pets__petId__post />
    <Group name="Resources">
        <Resource_Pet />
    </Group>
</Layout>
)");
  EXPECT_EQ(text("out/src/components/Sidebar.astro"), R"(---
import SidebarBase from '@tolvern/zarvane-doc-html-template/src/components/Sidebar.astro';
import OverviewItem from '@tolvern/zarvane-doc-html-template/src/components/sidebar/OverviewItem.astro';
import Operations from '@components/sidebar/Operations.astro';
import Resources from '@components/sidebar/Resources.astro';

---

<SidebarBase slot="sidebar">
    <OverviewItem href="/#overview" />
    <Operations />
    <Resources />
</SidebarBase>
)");
  // The link's target is the resource's anchor on the index page, as this site has its resources
  // there and not on pages of their own.
  EXPECT_EQ(text("out/src/components/sidebar/Resources.astro"), R"(---
import ResourceWrapper from '@tolvern/zarvane-doc-html-template/src/components/sidebar/ResourcesWrapper.astro';
import ResourceItem from '@tolvern/zarvane-doc-html-template/src/components/sidebar/ResourceItem.astro';
---

<ResourceWrapper>
    <ResourceItem
        title="Pet"
        url="/#resource_Pet"
    />
</ResourceWrapper>
)");
  EXPECT_EQ(text("out/src/components/Overview.astro"), R"(---
import OverviewBase from '@tolvern/zarvane-doc-html-template/src/components/Overview.astro';
import Server from '@tolvern/zarvane-doc-html-template/src/components/overview/Server.astro';
---

<OverviewBase>
    <Fragment slot="title">Pets</Fragment>
    <Fragment slot="version">1</Fragment>
    <Server
        url="/api"
        slot="servers"
    ></Server>
</OverviewBase>
)");
}

TEST_F(DocSite, ConfigurationChoosesThePages) {
  struct Case {
    std::string section;
    std::set<std::string> pages;
    // Text that index.astro must contain. Empty skips the check, which the case without pages
    // needs, since text() would fail on the missing file.
    std::string indexHolds;
  };
  // Where operations or resources move to other pages, the index must have "</Layout>" right after
  // the overview, which shows that nothing else is left on it. Page names are in lower case: the
  // tag Store gives groups/store.astro and the schema Pet gives resources/pet.astro. The untagged
  // getB adds no group page.
  for (const auto& [section, pages, indexHolds] : std::vector<Case>{
           {"", {"index.astro", "search.astro"}, "<Group name=\"Resources\">"},
           {"      search: false\n      changelog: true\n", {"changelog.astro", "index.astro"}, "<Overview />"},
           {"      pages: false\n", {}, ""},
           {"      operations: group\n",
            {"groups/pets.astro", "groups/store.astro", "index.astro", "operations.astro", "resources.astro",
             "search.astro"},
            "    <Overview />\n</Layout>"},
           {"      resources: separate\n", {"index.astro", "operations.astro", "resources/pet.astro", "search.astro"},
            "    <Overview />\n</Layout>"},
       }) {
    SCOPED_TRACE(section);
    // The added schema gives the index a Resources group to show and the separate layout a
    // resource page to write; the tagged document alone has neither.
    generate(taggedDocument + std::string("components: {schemas: {Pet: {type: object}}}\n"), section);
    std::set<std::string> written;
    for (const std::string& path : paths()) {
      // Only pages are kept, with their common folder cut off, so that components and project
      // files don't matter here.
      if (path.starts_with("out/src/pages/")) written.insert(path.substr(std::string("out/src/pages/").size()));
    }
    EXPECT_EQ(written, pages);
    if (!indexHolds.empty()) {
      EXPECT_NE(text("out/src/pages/index.astro").find(indexHolds), std::string::npos);
    }
  }
}

TEST_F(DocSite, OperationsAreGroupedByFirstTagInNameOrderThenUngrouped) {
  generate(taggedDocument,
           "      sidebar:\n        operation_item_layout: summary\n        items:\n          - overview\n"
           "          - {type: group, text: 'Guides \"1\"', items: [{text: Start, href: /start}]}\n"
           "          - operations\n          - resources\n");
  // Store comes before pets although the document declares it second, because upper case sorts
  // before lower case. getA is tagged pets and Store but is listed under pets alone. postA has no
  // summary, so the summary layout shows an escaped <absent> in its place. Only the ungrouped getB
  // names a slot itself, as it stands directly in the wrapper.
  EXPECT_EQ(text("out/src/components/sidebar/Operations.astro"), R"(---
import OperationsWrapper from '@tolvern/zarvane-doc-html-template/src/components/sidebar/OperationsWrapper.astro';
import OperationItem from '@tolvern/zarvane-doc-html-template/src/components/sidebar/OperationItem.astro';
import OperationItemGroup from '@tolvern/zarvane-doc-html-template/src/components/sidebar/OperationItemGroup.astro';
---

<OperationsWrapper>
    <OperationItemGroup summary="Store">
        <OperationItem
            href="/#operation__a_post"
            method="post"
            url="/a"
            summary="&lt;absent&gt;"
            layout="summary"
        />
    </OperationItemGroup>
    <OperationItemGroup summary="pets">
        <OperationItem
            href="/#operation__a_get"
            method="get"
            url="/a"
            summary="Get a"
            layout="summary"
        />
        <OperationItem
            href="/#operation__c_delete"
            method="delete"
            url="/c"
            summary="Drop c"
            layout="summary"
        />
    </OperationItemGroup>
    <OperationItem
        href="/#operation__b_get"
        method="get"
        url="/b"
        summary="Get b"
        layout="summary"
        slot="operations"
    />
</OperationsWrapper>
)");
  const std::string& sidebar = text("out/src/components/Sidebar.astro");
  EXPECT_NE(sidebar.find("import CustomItemGroup from"), std::string::npos);
  EXPECT_NE(sidebar.find("import CustomItem from"), std::string::npos);
  // The custom group must appear between the overview and the operations, as configured, with the
  // quotes in its text escaped because it is written as an attribute.
  EXPECT_NE(sidebar.find(R"(    <OverviewItem href="/#overview" />
    <CustomItemGroup text="Guides &quot;1&quot;">
        <CustomItem
            text="Start"
            href="/start"
            nested
        />
    </CustomItemGroup>
    <Operations />
)"),
            std::string::npos)
      << sidebar;
  const std::string& single = text("out/src/pages/index.astro");
  // Here the operations have an operationId, and it names the component instead of path and
  // method: getA becomes GetA. The imports follow the order of the groups, not that of the
  // document.
  EXPECT_NE(single.find(R"(import Operation_PostA from '@components/operations/PostA.astro';
import Operation_GetA from '@components/operations/GetA.astro';
import Operation_DeleteC from '@components/operations/DeleteC.astro';
import Operation_GetB from '@components/operations/GetB.astro';

---)"),
            std::string::npos)
      << single;
  // The page has the same groups as the sidebar, with the untagged operation after them.
  // "</Layout>" follows at once because a document without schemas gets no Resources group.
  EXPECT_NE(single.find(R"(
    <Group name="Store">
        <Operation_PostA />
    </Group>
    <Group name="pets">
        <Operation_GetA />
        <Operation_DeleteC />
    </Group>
    <Operation_GetB />
</Layout>
)"),
            std::string::npos)
      << single;
}

TEST_F(DocSite, SearchListsOperationsInPathOrderWithTheirMethods) {
  generate(taggedDocument);
  const std::string& search = text("out/src/pages/search.astro");
  EXPECT_NE(search.find("import SearchEntry from"), std::string::npos);
  // The methods are in alphabetical order and each is listed once, although two operations use
  // GET.
  EXPECT_NE(search.find(R"(<SearchForm allowedMethods={ ["DELETE","GET","POST"] } />)"), std::string::npos) << search;
  std::vector<std::string> entries;
  // Collects the method and url lines of each entry, in page order. The search form's
  // allowedMethods= is not picked up, since it has a capital M and an s before the equals sign.
  for (std::size_t at = search.find("method="); at != std::string::npos; at = search.find("method=", at + 1)) {
    entries.push_back(
        search.substr(at, search.find("\n", at) - at) + " " +
        search.substr(search.find("url=", at), search.find("\n", search.find("url=", at)) - search.find("url=", at)));
  }
  // Tags play no part in this order: post /a comes second here, while in the sidebar the Store
  // group puts it first.
  EXPECT_EQ(entries, (std::vector<std::string>{R"(method="GET" url="/a")", R"(method="POST" url="/a")",
                                               R"(method="GET" url="/b")", R"(method="DELETE" url="/c")"}));
  // A missing summary stays empty in the search, unlike the sidebar's summary layout, which writes
  // <absent>.
  EXPECT_NE(search.find(R"(href="/#operation__a_post"
            summary=""
)"),
            std::string::npos)
      << search;

  // Without operations the entry component must not even be imported, and the form gets an empty
  // list rather than no attribute.
  generate("openapi: 3.1.0\ninfo: {title: Empty, version: '1'}\npaths: {}\n");
  const std::string& empty = text("out/src/pages/search.astro");
  EXPECT_EQ(empty.find("SearchEntry"), std::string::npos) << empty;
  EXPECT_NE(empty.find("<SearchForm allowedMethods={ [] } />"), std::string::npos) << empty;
  EXPECT_EQ(text("out/src/pages/index.astro").find("<Group"), std::string::npos);
}

// Texts of the document reach the pages only as escaped text or attributes: Astro would
// run "{...}" at build time and a quote would end an attribute.
// The text without its expressions of JSON (`={ ` up to the closing ` }`), each skipped by
// its brackets outside strings.
std::string withoutJsonExpressions(const std::string& text) {
  std::string rest;
  std::size_t from = 0;
  for (std::size_t start; (start = text.find("={ ", from)) != std::string::npos;) {
    rest.append(text, from, start - from);
    int depth = 0;
    bool inString = false;
    // Starts behind the three characters of "={ ", so the expression's own brace is not counted in
    // the depth.
    std::size_t at = start + 3;
    for (; at < text.size(); ++at) {
      const char c = text[at];
      if (inString) {
        // Skips the escaped character, so that \" does not end the string and expose the brackets
        // after it.
        if (c == '\\') ++at;
        else if (c == '"') inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        // At depth zero a closing bracket is the expression's own. For ={ {"a": [1]} } the depth
        // goes 1, 2, 1, 0, and the last brace then ends the loop.
        if (depth-- == 0) break;
      }
    }
    from = at + 1;
  }
  // An expression that is never closed leaves the position past the end of the text, where substr
  // would throw; the limit makes the remainder empty instead.
  return rest + text.substr(std::min(from, text.size()));
}

TEST_F(DocSite, HostileTextsStayTextInEveryFile) {
  // Markup, braces, quotes and "../" are put into titles, links, tags, an operationId and a schema
  // name, so that each way from the document into a file or a file name meets at least one of
  // them.
  generate(R"(openapi: 3.1.0
info:
  title: 'Pets <script>alert(1)</script> {process.exit(3)}'
  version: '1 {x}'
  summary: 'a"b'
  description: '<script>alert(1)</script> {process.exit(3)}'
  termsOfService: 'https://example.com/"{t}'
  contact: {name: 'a"b {c}', email: 'x@example.com'}
  license: {name: 'MIT {m}', identifier: MIT}
externalDocs: {url: 'https://example.com/{d}', description: 'More "{e}"'}
servers: [{url: 'https://{region}.example.com', description: '{s}'}]
tags: [{name: '../t', description: '{t}'}, {name: 'a"b {g}'}]
paths:
  '/p/{id}':
    get: {operationId: "x'y/../../z", summary: 'a"b {s}', tags: ['a"b {g}'], responses: {'200': {description: ok}}}
components:
  securitySchemes:
    key: {type: apiKey, name: 'K"}{', in: header, description: '{k}'}
    oauth:
      type: oauth2
      flows: {implicit: {authorizationUrl: 'https://example.com/}', scopes: {read: 'Read </script> {r}'}}}
  schemas:
    '../Pet {x}': {type: object}
)",
           "      changelog: true\n      sidebar:\n        items: [overview, operations, resources, "
           "{text: 'a\"b {i}', href: 'https://example.com/{h}'}]\n");
  for (const auto& [path, content] : files) {
    SCOPED_TRACE(path);
    // Tag, operationId and schema name all contain "..", and each can end up in a file name, so no
    // path may keep it.
    EXPECT_TRUE(path.starts_with("out/") && path.find("..") == std::string::npos);
    if (!path.ends_with(".astro")) continue;
    EXPECT_EQ(content.find("<script"), std::string::npos) << content;
    // Outside the front matter braces open only the expressions this generator writes,
    // JSON whose strings escape them (checked below), and the usage list's, which names
    // modules the front matter imports.
    const std::regex usageList(R"(<UsageList\s+links=\{\w+\}\s+entries=\{ \w+ \}\s+slot="usages"\s+/>)");
    // The search for "---" starts at 3 to pass the opening marker and find the one that closes the
    // front matter. The usage lists go first because links={name} has no space after its brace, so
    // the JSON skipping below would not recognise it.
    const std::string body = std::regex_replace(content.substr(content.find("---", 3) + 3), usageList, "");
    EXPECT_EQ(withoutJsonExpressions(body).find_first_of("{}"), std::string::npos) << body;
  }
  const std::string& overview = text("out/src/components/Overview.astro");
  EXPECT_NE(
      overview.find(
          R"(<Fragment slot="title">Pets &lt;script&gt;alert(1)&lt;/script&gt; &lcub;process.exit(3)&rcub;</Fragment>)"),
      std::string::npos)
      << overview;
  EXPECT_NE(overview.find(R"(
    <Contact
        slot="contact"
        name="a&quot;b &lcub;c&rcub;"
        email="x@example.com"
    />
)"),
            std::string::npos)
      << overview;
  EXPECT_NE(
      overview.find(
          R"(
    <SecurityScheme
        slot="security"
        name="key"
        data={ {
          "description": "\u003cp\u003e\u0026lcub;k\u0026rcub;\u003c/p\u003e",
          "in": "header",
          "name": "K\"\u007d\u007b",
          "type": "apiKey"
        } }
    />
)"),
      std::string::npos)
      << overview;
  EXPECT_NE(text("out/src/pages/index.astro").find(R"(<Group name="a&quot;b &lcub;g&rcub;">)"), std::string::npos);
  // The usage lists' links are JSON in a module of their own: each text a string of it.
  const std::string& links = text("out/src/components/usage_links.ts");
  const std::size_t operations = links.find("export const operationLinks = ");
  const std::size_t resources = links.find("export const resourceLinks = ");
  // Stops the test here, because the helper below searches from these positions and would cut out
  // the wrong text if either were missing.
  ASSERT_TRUE(operations != std::string::npos && resources != std::string::npos) << links;
  // Takes the text between " = " and the next ";\n" after a declaration. It has to parse as strict
  // JSON, so a text that broke out of its string would throw here.
  const auto object = [&links](std::size_t declaration) {
    const std::size_t start = links.find(" = ", declaration) + 3;
    return nlohmann::json::parse(links.substr(start, links.find(";\n", start) - start));
  };
  // Parsing undoes the escapes, so the label must equal the document's summary exactly, quote and
  // braces included. The key comes from path and method, not from the operationId.
  EXPECT_EQ(object(operations), nlohmann::json::parse(
                                   R"({"operation__p__id__get": {"href": "/#operation__p__id__get", "label": "a\"b {s}"}})"));
  EXPECT_EQ(object(resources),
            nlohmann::json::parse(R"({"resource_PetX": {"href": "/#resource_PetX", "label": "../Pet {x}"}})"));
  // The loop above looks for script tags in .astro files only, so this module gets its own check
  // that angle brackets stay escaped.
  EXPECT_EQ(links.find_first_of("<>"), std::string::npos) << links;
}

TEST_F(DocSite, ExpressionJsonEscapesMarkupOnlyInsideStrings) {
  struct Case {
    nlohmann::json value;
    std::string expected;
  };
  for (const auto& [value, expected] : std::vector<Case>{
           {{{"a", "x"}}, "{\n  \"a\": \"x\"\n}"},
           {{{"a", "}{<>&"}}, "{\n  \"a\": \"\\u007d\\u007b\\u003c\\u003e\\u0026\"\n}"},
           {{{"q\"}", "\\"}, {"b", {1, 2}}},
            "{\n  \"b\": [\n    1,\n    2\n  ],\n  \"q\\\"\\u007d\": \"\\\\\"\n}"},
       }) {
    SCOPED_TRACE(expected);
    const std::string text = toAstroExpressionJson(value);
    EXPECT_EQ(text, expected);
    // The escapes must change only the spelling: parsed again, the text gives the same value.
    EXPECT_EQ(nlohmann::json::parse(text), value);
  }
  // The text is escaped as it is made, a piece at a time: an escaped quote or a brace is
  // escaped the same wherever a piece ends.
  for (std::size_t length = 500; length < 530; ++length) {
    SCOPED_TRACE(length);
    const std::string padding(length, 'x');
    const nlohmann::json value = {{"a", padding + "\"}<\\"}};
    EXPECT_EQ(toAstroExpressionJson(value), "{\n  \"a\": \"" + padding + R"(\"\u007d\u003c\\")" + "\n}");
  }
}

TEST_F(DocSite, EachLocaleGetsItsOwnTranslatedComponentsAndPages) {
  // The translation keys are JSON pointers, in which ~1 stands for a slash: /paths/~1a/get/summary
  // is the summary of get on /a. English has no translation file and uses the document's own
  // texts.
  generate(taggedDocument, "      changelog: true\n      i18n: {locales: [en, de], default_locale: en}\n",
           {{"de", R"({"/info/title": "Laden", "/paths/~1a/get/summary": "Hole a"})"}});
  // The default locale's files have no folder of their own; the other locale's sit under de/ in
  // both components and pages.
  for (const std::string prefix : {"", "de/"}) {
    for (const std::string& file :
         {"components/" + prefix + "Overview.astro", "components/" + prefix + "Sidebar.astro",
          "components/" + prefix + "sidebar/Operations.astro", "components/" + prefix + "sidebar/Resources.astro",
          "pages/" + prefix + "index.astro", "pages/" + prefix + "search.astro",
          "pages/" + prefix + "changelog.astro"}) {
      EXPECT_TRUE(files.contains("out/src/" + file)) << file;
    }
  }
  EXPECT_NE(text("out/src/components/Overview.astro").find(">Shop<"), std::string::npos);
  EXPECT_NE(text("out/src/components/de/Overview.astro").find(">Laden<"), std::string::npos);
  // The locale goes in front of the link, while the anchor stays the same in each language.
  EXPECT_NE(text("out/src/components/de/sidebar/Operations.astro").find(R"(href="/de/#operation__a_get")"),
            std::string::npos)
      << text("out/src/components/de/sidebar/Operations.astro");
  EXPECT_NE(text("out/src/pages/de/search.astro").find(R"(summary="Hole a")"), std::string::npos);
  const std::string& changelog = text("out/src/pages/de/changelog.astro");
  // The options link to this same page in each locale, and the value is the current one's address.
  // This JSON is on one line, unlike the indented JSON of the security schemes, so the comparison
  // depends on its compact form.
  EXPECT_EQ(changelog, R"(---
import Layout from '@tolvern/zarvane-doc-html-template/src/layouts/Layout.astro';
import Header from '@tolvern/zarvane-doc-html-template/src/components/Header.astro';
import Sidebar from '@components/de/Sidebar.astro';

---

<Layout
    lang="de"
    title="Changelog"
>
    <Header
        slot="header"
        title="Laden"
        home="/de#overview"
        search="/de/search"
        i18n={ {"options":[{"href":"/changelog","label":"en"},{"href":"/de/changelog","label":"de"}],"value":"/de/changelog"} }
    />
    <Sidebar slot="sidebar" />
</Layout>
)");
}

// The changelog components wait for content: each renders an empty front matter.
TEST(DocChangelog, PlaceholdersRenderAnEmptyComponent) {
  // The context, files and project are declared before the parts that are given pointers into
  // them, so they are destroyed after them.
  Context context;
  MemoryFileSystem files;
  code_morph::astro::Project project(&files);
  Changelog changelog(&context, project.addComponentFile("Changelog"), std::nullopt);
  ResourceChangelog resource(&context, nullptr, "Pet", project.addComponentFile("PetChangelog"), "de");
  // No generator runs here, so the test makes the two calls itself, collecting before writing,
  // through the base class both parts share.
  for (Part* part : std::initializer_list<Part*>{&changelog, &resource}) {
    part->collectData();
    part->generateCode();
  }
  // The files must exist and hold just the two front matter markers. The second part's locale
  // leaves no trace: its path comes only from the name given to addComponentFile.
  EXPECT_EQ(files.read("src/components/Changelog.astro"), "---\n---");
  EXPECT_EQ(files.read("src/components/PetChangelog.astro"), "---\n---");
}

}  // namespace
}  // namespace zarvane::openapi_generator::doc_html
