/*
 * Checks the names that a documentation context derives from an OpenAPI document: component, usage
 * and page files, URLs, anchors and import identifiers. A shared fixture owns the parsed document
 * and hands it to the context, and each test then sets a configuration and compares what the
 * context returns with literal strings. Nothing is rendered or written to disk, since the
 * expectations concern path text alone. The document has to be in place before an operation,
 * schema or tag is looked up, and the configuration before a path is asked for, because the same
 * operation gets different paths under different settings.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "code_morph/src/typescript_names.h"
#include "foundation/src/file_format.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/components.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/operation_iterator.h"
#include "openapi/src/reader_result.h"
#include "openapi/src/schema.h"
#include "openapi/src/tag.h"
#include "openapi_generator/src/output_path.h"
#include "openapi_generator_doc_html/src/context.h"
#include "openapi_generator_doc_html/tests/doc_test_documents.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

const char* const petsDocument = R"(openapi: 3.1.0
info: {title: Pets, version: '1'}
tags: [{name: Pet Store}, {name: pets}]
paths:
  /pets:
    get: {operationId: listPets, tags: [Pet Store, pets], responses: {'200': {description: ok}}}
    post: {responses: {'201': {description: ok}}}
  /pets/{id}:
    get: {tags: [pets], responses: {'200': {description: ok}}}
components:
  schemas:
    Pet: {type: object}
    pet.Owner: {type: object}
    Titled: {title: Pet Owner}
)";

class SitePaths : public ::testing::Test {
 protected:
  void SetUp() override { use(petsDocument); }

  // Replaces the document, which ends the life of the previous one, so schema and tag pointers
  // taken earlier must not be used afterwards. The new result is stored first because the context
  // is given raw pointers into it. The configuration is left as it was.
  void use(const char* text) {
    read = openapi::checkedReadFromString(text, FileFormat::YAML);
    context.setOpenAPI(read->api.get(), testing::pointersOf(*read));
  }
  // A fresh configuration read from the text of a "doc_html" section.
  void configure(const std::string& section) {
    const auto doc = jv::readString(section, FileFormat::YAML);
    // Starting from a default object keeps settings of an earlier section from leaking into the
    // next row of a table. The document isn't set again here, so a test can switch configurations
    // on one document and expect the paths to follow.
    context.configuration() = Configuration();
    context.configuration().fromJV(doc->root());
  }
  // Takes the path template exactly as the document writes it, braces included, and returns a copy
  // of the first match.
  openapi::OperationInfo operation(const std::string& path, HttpMethod method) const {
    for (const openapi::OperationInfo& info : openapi::OperationIterator(read->api.get())) {
      if (info.path == path && info.method == method) return info;
    }
    // A helper that returns a value can't use the fatal ASSERT macros, so a mistyped path or
    // method ends the test with an exception instead.
    throw std::logic_error("no such operation in the fixture");
  }
  std::vector<openapi::OperationInfo> operations() const {
    std::vector<openapi::OperationInfo> all;
    for (const openapi::OperationInfo& info : openapi::OperationIterator(read->api.get())) all.push_back(info);
    return all;
  }
  // The pointer belongs to the document held by the fixture and is valid until the next call of
  // use(). The document needs a components section, as the result of components() is dereferenced
  // unchecked.
  const openapi::Schema* schema(const std::string& name) const {
    return read->api->components()->schema(name);
  }
  // Counts tags from zero in the order of the document, so in the pets document 0 is "Pet Store"
  // and 1 is "pets". An index past the end throws.
  const openapi::Tag* tag(std::size_t index) const { return read->api->tags().at(index).get(); }

  // Owns the document that the context is given pointers to. Being declared before the context, it
  // is destroyed after it.
  std::unique_ptr<openapi::OpenAPIReadResult> read;
  Context context;
};

TEST_F(SitePaths, OperationFilesAndUrlsFollowLocaleAndGranularity) {
  // Both fragments end in a comma so that another setting can follow; where none does, YAML still
  // accepts the trailing comma before the closing brace.
  const std::string enDe = "i18n: {locales: [en, de]}, ";
  const std::string enDePrefixed = "i18n: {locales: [en, de], prefix_default_locale: true}, ";
  struct Case {
    std::string section;
    Locale locale;
    std::string path;
    HttpMethod method;
    std::string component, page, url;
  };
  // The component name comes from the operationId where there is one (listPets gives ListPets),
  // else from path and method: /pets/{id} with GET turns each slash and brace into an underscore
  // and gives _pets__id__get. The anchor uses path and method even when there is an operationId.
  // With grouping, the first tag picks the page, so listPets lands on /groups/pet_store, while the
  // untagged POST goes to /operations. The default locale en has no folder unless
  // prefix_default_locale is set, and an absent locale gives the same paths as en without that
  // setting.
  for (const Case& c : std::vector<Case>{
           {"{}", {}, "/pets", HttpMethod::Get, "src/components/operations/ListPets.astro", "src/pages/index.astro",
            "/#operation__pets_get"},
           {"{}", {}, "/pets", HttpMethod::Post, "src/components/operations/_pets_post.astro",
            "src/pages/index.astro", "/#operation__pets_post"},
           {"{resources: separate}", {}, "/pets", HttpMethod::Get, "src/components/operations/ListPets.astro",
            "src/pages/index.astro", "/operations#operation__pets_get"},
           {"{operations: separate}", {}, "/pets/{id}", HttpMethod::Get,
            "src/components/operations/_pets__id__get.astro", "src/pages/operations/pets-id-get.astro",
            "/operations/pets-id-get#operation__pets__id__get"},
           {"{operations: separate}", {}, "/pets", HttpMethod::Get, "src/components/operations/ListPets.astro",
            "src/pages/operations/list-pets.astro", "/operations/list-pets#operation__pets_get"},
           {"{operations: group}", {}, "/pets", HttpMethod::Get, "src/components/operations/ListPets.astro",
            "src/pages/index.astro", "/groups/pet_store#operation__pets_get"},
           {"{operations: group}", {}, "/pets", HttpMethod::Post, "src/components/operations/_pets_post.astro",
            "src/pages/index.astro", "/operations#operation__pets_post"},
           {"{" + enDe + "}", "de", "/pets", HttpMethod::Post, "src/components/de/operations/_pets_post.astro",
            "src/pages/de/index.astro", "/de/#operation__pets_post"},
           {"{" + enDe + "}", "en", "/pets", HttpMethod::Post, "src/components/operations/_pets_post.astro",
            "src/pages/index.astro", "/#operation__pets_post"},
           {"{" + enDe + "}", {}, "/pets", HttpMethod::Post, "src/components/operations/_pets_post.astro",
            "src/pages/index.astro", "/#operation__pets_post"},
           {"{" + enDePrefixed + "operations: separate}", "en", "/pets", HttpMethod::Get,
            "src/components/en/operations/ListPets.astro", "src/pages/en/operations/list-pets.astro",
            "/en/operations/list-pets#operation__pets_get"},
           {"{" + enDePrefixed + "operations: group}", "de", "/pets/{id}", HttpMethod::Get,
            "src/components/de/operations/_pets__id__get.astro", "src/pages/de/index.astro",
            "/de/groups/pets#operation__pets__id__get"},
       }) {
    SCOPED_TRACE(c.section + " " + c.locale.value_or("-") + " " + c.path);
    configure(c.section);
    const openapi::OperationInfo info = operation(c.path, c.method);
    EXPECT_EQ(context.operationComponentFile(info, c.locale), c.component);
    EXPECT_EQ(context.operationPageFile(info, c.locale), c.page);
    EXPECT_EQ(context.operationNavigationUrl(info, c.locale), c.url);
  }
}

TEST_F(SitePaths, ResourceFilesAndUrlsFollowLocaleAndGranularity) {
  struct Case {
    std::string section;
    Locale locale;
    std::string name;
    std::string component, page, url;
  };
  // Resources move off the index page as soon as operations are grouped, even without a setting of
  // their own: they then share /resources. Only "resources: separate" gives each its own page,
  // whose file name is in lower case with hyphens, so PetOwner becomes pet-owner while the anchor
  // keeps resource_PetOwner.
  for (const Case& c : std::vector<Case>{
           {"{}", {}, "Pet", "src/components/schemas/Pet.astro", "src/pages/index.astro", "/#resource_Pet"},
           {"{i18n: {locales: [en, de]}}", "de", "Pet", "src/components/de/schemas/Pet.astro",
            "src/pages/de/index.astro", "/de/#resource_Pet"},
           {"{resources: separate}", {}, "Pet", "src/components/schemas/Pet.astro", "src/pages/resources/pet.astro",
            "/resources/pet#resource_Pet"},
           {"{operations: group}", {}, "pet.Owner", "src/components/schemas/PetOwner.astro",
            "src/pages/resources.astro", "/resources#resource_PetOwner"},
           {"{operations: separate, resources: separate}", {}, "pet.Owner", "src/components/schemas/PetOwner.astro",
            "src/pages/resources/pet-owner.astro", "/resources/pet-owner#resource_PetOwner"},
       }) {
    SCOPED_TRACE(c.section + " " + c.name);
    configure(c.section);
    const openapi::Schema* pet = schema(c.name);
    EXPECT_EQ(context.resourceComponentFile(pet, c.name, c.locale), c.component);
    EXPECT_EQ(context.resourcePageFile(pet, c.name, c.locale), c.page);
    EXPECT_EQ(context.resourceNavigationUrl(pet, c.name, c.locale), c.url);
  }
  // A schema without a component name is named by its title.
  EXPECT_EQ(context.resourceName(schema("Titled"), ""), "PetOwner");
  // The name passed is empty although the document has this schema under the key Titled, so the
  // title "Pet Owner" has to come from the node itself.
  EXPECT_EQ(context.resourceUsageFile(schema("Titled"), "", std::nullopt),
            "src/components/schema_usage/PetOwner.ts");
}

TEST_F(SitePaths, ImportsAnchorsAndPageUrls) {
  configure("{operations: group, i18n: {locales: [en, de]}}");
  const openapi::OperationInfo listPets = operation("/pets", HttpMethod::Get);
  const Locale de = "de";
  struct Case {
    ComponentImport actual, expected;
  };
  // The actual values are computed while the table is built, so the configuration must already be
  // set at this point. Import paths use @components where file paths have src/components, and
  // prefixes such as Operation_ and OperationUsage_ keep the component and the usage module of one
  // operation apart within a file that imports both.
  for (const auto& [actual, expected] : std::vector<Case>{
           {context.componentImport("Overview", de), {"Overview", "@components/de/Overview.astro"}},
           {context.componentImport("Overview", "en"), {"Overview", "@components/Overview.astro"}},
           {context.sidebarComponentImport("Operations", {}), {"Operations", "@components/sidebar/Operations.astro"}},
           {context.operationComponentImport(listPets, de), {"Operation_ListPets", "@components/de/operations/ListPets.astro"}},
           {context.operationUsageImport(listPets, {}),
            {"OperationUsage_ListPets", "@components/operation_usage/ListPets.ts"}},
           {context.resourceComponentImport(schema("pet.Owner"), "pet.Owner", {}),
            {"Resource_PetOwner", "@components/schemas/PetOwner.astro"}},
           {context.resourceUsageImport(schema("Pet"), "Pet", de),
            {"ResourceUsage_Pet", "@components/de/schema_usage/Pet.ts"}},
       }) {
    EXPECT_EQ(actual, expected) << actual.name << " " << actual.path;
  }
  struct Text {
    std::string actual, expected;
  };
  // The page "index" maps to its folder, with or without a leading slash, so for de it gives /de/,
  // whereas the overview URL has no slash before its anchor: /de#overview. The results of pageFile
  // and componentFile carry neither the src folder nor an extension, unlike
  // operationGroupPageFile, which gives the whole path.
  for (const auto& [actual, expected] : std::vector<Text>{
           {context.operationNavigationId(operation("/pets/{id}", HttpMethod::Get)), "operation__pets__id__get"},
           {context.resourceNavigationId(schema("Pet"), "Pet"), "resource_Pet"},
           {context.overviewNavigationUrl({}), "/#overview"},
           {context.overviewNavigationUrl(de), "/de#overview"},
           {context.operationGroupPageUrl(tag(0), {}), "/groups/pet_store"},
           {context.operationGroupPageUrl(tag(1), de), "/de/groups/pets"},
           {context.operationGroupPageFile(tag(0), de), "src/pages/de/groups/pet_store.astro"},
           {context.pageNavigationUrl("index", {}), "/"},
           {context.pageNavigationUrl("/index", de), "/de/"},
           {context.pageNavigationUrl("search", {}), "/search"},
           {context.pageNavigationUrl("search", de), "/de/search"},
           {context.pageFile("search", de), "de/search"},
           {context.componentFile("sidebar/Operations", {}), "sidebar/Operations"},
       }) {
    EXPECT_EQ(actual, expected);
  }
}

TEST_F(SitePaths, ALocaleWithoutConfiguredLocalesIsRefused) {
  configure("{}");
  EXPECT_EQ(context.localePrefix(std::nullopt), std::nullopt);
  // Written out rather than with EXPECT_THROW because the message matters too. FAIL records a
  // failure and returns, so a call that doesn't throw can't pass unnoticed.
  try {
    context.pageFile("index", "de");
    FAIL() << "expected an error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Not in multi-language mode");
  }
}

TEST_F(SitePaths, HostileAndCollidingNamesGiveUniqueIdentifiersUnderTheOutputFolder) {
  use(R"(openapi: 3.1.0
info: {title: Hostile, version: '1'}
tags: [{name: ../t}, {name: t}, {name: '!'}, {name: 'a"b'}]
paths:
  /a:
    get: {operationId: "x'y/../../z", responses: {'200': {description: ok}}}
    put: {operationId: ../t, responses: {'200': {description: ok}}}
    post: {operationId: 'a"b', responses: {'200': {description: ok}}}
    delete: {operationId: getPet, responses: {'200': {description: ok}}}
    options: {operationId: get_pet, responses: {'200': {description: ok}}}
    head: {operationId: GETPET, responses: {'200': {description: ok}}}
    patch: {operationId: '-', responses: {'200': {description: ok}}}
  /../../b'{c}:
    get: {responses: {'200': {description: ok}}}
  /a/b:
    get: {responses: {'200': {description: ok}}}
  /a_b:
    get: {responses: {'200': {description: ok}}}
components:
  schemas:
    x'y/../../z: {}
    ../t: {}
    a"b: {}
    T: {}
    '...': {}
)");
  // Every file and identifier made from a name: identifiers of [A-Za-z0-9_], paths the
  // checked join takes, and no two alike within a kind.
  std::set<std::string> files;
  // The set is captured by reference and shared by all calls in this test, so a resource's file
  // may not coincide with an operation's or a group page either.
  const auto checkPaths = [&files](const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
      EXPECT_TRUE(isUnderOutputRoot("out", joinOutputPath("out", path))) << path;
      EXPECT_TRUE(files.insert(path).second) << "a second " << path;
    }
  };
  // The caller passes the set, so names must be unique among operations and among resources, but
  // one of each may be alike. The bare name is only checked for its characters; the prefixed
  // import name must be a complete TypeScript identifier.
  const auto checkName = [](std::set<std::string>& names, const std::string& name, const std::string& importName) {
    EXPECT_TRUE(names.insert(name).second) << "a second " << name;
    EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_"),
              std::string::npos)
        << name;
    EXPECT_TRUE(code_morph::typescript::isIdentifier(importName)) << importName;
  };
  // Separate pages are needed for the uniqueness check: in the default mode every operation would
  // report the same index page, and the second insertion would fail.
  configure("{operations: separate, resources: separate, i18n: {locales: [en, de]}}");
  std::set<std::string> operationNames, resourceNames;
  for (const openapi::OperationInfo& info : operations()) {
    checkName(operationNames, context.operationName(info), context.operationComponentImport(info, "de").name);
    checkPaths({context.operationComponentFile(info, "de"), context.operationUsageFile(info, "de"),
                context.operationPageFile(info, "de")});
  }
  for (const auto& [name, node] : read->api->components()->schemas()) {
    const openapi::Schema* resource = schema(name);
    checkName(resourceNames, context.resourceName(resource, name),
              context.resourceUsageImport(resource, name, {}).name);
    checkPaths({context.resourceComponentFile(resource, name, {}),
                context.resourceUsageFile(resource, name, {}), context.resourcePageFile(resource, name, {})});
  }
  // Seven operations under /a and one under each of the other three paths. The counts also prove
  // that the loops above did run.
  EXPECT_EQ(operationNames.size(), 10u);
  EXPECT_EQ(resourceNames.size(), 5u);
  configure("{operations: group}");
  for (const auto& each : read->api->tags()) checkPaths({context.operationGroupPageFile(each.get(), {})});
  // The first two tags both reduce to "t", so the second is numbered, and "!" leaves nothing
  // usable and falls back to "tag".
  EXPECT_EQ(context.operationGroupPageFile(tag(0), {}), "src/pages/groups/t.astro");
  EXPECT_EQ(context.operationGroupPageFile(tag(1), {}), "src/pages/groups/t_2.astro");
  EXPECT_EQ(context.operationGroupPageFile(tag(2), {}), "src/pages/groups/tag.astro");

  // The first of colliding names keeps its plain form; later ones are numbered.
  EXPECT_EQ(context.operationName(operation("/a", HttpMethod::Delete)), "GetPet");
  EXPECT_EQ(context.operationName(operation("/a", HttpMethod::Options)), "GetPet_2");
  // GETPET differs from GetPet only in case yet still counts as the third of that name, which
  // keeps the files apart on file systems that ignore case.
  EXPECT_EQ(context.operationName(operation("/a", HttpMethod::Head)), "GETPET_3");
  // The operationId "-" has no letter or digit to build on, so the name falls back to path and
  // method.
  EXPECT_EQ(context.operationName(operation("/a", HttpMethod::Patch)), "_a_patch");
  // Anchors share a page, so they too are told apart.
  EXPECT_EQ(context.operationNavigationId(operation("/a/b", HttpMethod::Get)), "operation__a_b_get");
  // /a/b and /a_b both become _a_b once the slash is replaced, so the second one gets the suffix,
  // in its anchor as in its name.
  EXPECT_EQ(context.operationNavigationId(operation("/a_b", HttpMethod::Get)), "operation__a_b_get_2");
  EXPECT_EQ(context.operationName(operation("/a_b", HttpMethod::Get)), "_a_b_get_2");
}

}  // namespace
}  // namespace zarvane::openapi_generator::doc_html
