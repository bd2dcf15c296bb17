/*
 * Renders small OpenAPI documents written in YAML and compares pieces of the generated Astro and
 * TypeScript files with the texts expected of them. A test builds a SiteFixture from a document
 * and, where it matters, the site's options, then passes render the functions whose parts it needs
 * and gets back a map from file path to text. In expectFiles an entry gives a path, the pieces its
 * text must hold and the pieces it must not, so a test pins down the markup it is about and leaves
 * the rest open. The links from a resource to its users are read through usageLinks instead. The
 * fixtures are built afresh in each test, so the tests share the constant document below and no
 * other state.
 */
#include "openapi_generator_doc_html/src/resource.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "openapi_generator_doc_html/tests/site_parts.h"

namespace zarvane::openapi_generator::doc_html {
namespace {

using testing::Expected;
using testing::expectFiles;
using testing::holds;
using testing::SiteFixture;
using testing::TestDocument;

// Two tests render this document and count or list the files it gives, so adding a schema here
// changes both. Each schema has its part to play: Lonely is referred to by nothing and has braces
// in its description, Pet is used by one response and one request body, Id is reached through a
// property of Pet, and Loose has properties but no type. The put operation has no summary, so that
// its label has to come from elsewhere.
const char* const resourceDocument = R"(openapi: 3.1.0
info: {title: t, version: '1'}
paths:
  /pets:
    get:
      summary: List pets
      responses: {'200': {description: o, content: {application/json: {schema: {$ref: '#/components/schemas/Pet'}}}}}
  /pets/{id}:
    put:
      requestBody: {content: {application/json: {schema: {$ref: '#/components/schemas/Pet'}}}}
      responses: {}
components:
  schemas:
    Lonely: {type: string, description: 'Alone {x}', maxLength: 3}
    Pet:
      title: A pet
      type: object
      required: [id]
      properties:
        tag: {type: string}
        id: {$ref: '#/components/schemas/Id'}
    Id: {type: integer, minimum: 1}
    Loose: {properties: {a: {type: string}}}
)";

TEST(DocResource, ComponentsShowTheSchemasAndTheOperationsUsingThem) {
  SiteFixture site(TestDocument(resourceDocument), "{resources: merge}");
  // The first function gives a component and a usage file for each schema, the second the pages,
  // and the third usage_links.ts, which the components import as operationLinks.
  const auto texts = site.render({addResourceComponentParts, addResourcePageParts, addUsageLinksPart});
  // The whole list is compared, so a file too many fails as well as one missing: four schemas with
  // two files each, the links file and one page make ten. The order counts too. The paths are
  // sorted by character, which puts schema_usage before schemas, as the underscore sorts before
  // the letter s.
  EXPECT_EQ(testing::paths(texts),
            (std::vector<std::string>{
                "src/components/schema_usage/Id.ts", "src/components/schema_usage/Lonely.ts",
                "src/components/schema_usage/Loose.ts", "src/components/schema_usage/Pet.ts",
                "src/components/schemas/Id.astro", "src/components/schemas/Lonely.astro",
                "src/components/schemas/Loose.astro", "src/components/schemas/Pet.astro",
                "src/components/usage_links.ts", "src/pages/resources.astro"}));
  // Adjacent string literals join into one piece, so the elements for id and tag and the usage
  // list must follow one another with nothing between, and id must come first although the
  // document writes tag first. Pet's name is its title, while Lonely and Loose, which have none,
  // go by their keys; the anchors use the key in either case. Lonely must not hold the word
  // Property at all, which rules out an unneeded import as well as an element. Its braces become
  // entities because Astro reads a brace in markup as the start of an expression.
  expectFiles(
      texts,
      {{"src/components/schemas/Pet.astro",
        {"import Property from '@tolvern/zarvane-doc-html-template/src/components/schema/Property.astro';\n"
         "import UsageList from '@tolvern/zarvane-doc-html-template/src/components/schema/UsageList.astro';\n"
         "import { operationLinks } from '@components/usage_links.ts';\n"
         "import ResourceUsage_Pet from '@components/schema_usage/Pet.ts';",
         "<Resource id=\"resource_Pet\" name=\"A pet\" type=\"object\">",
         // A property given by a component's reference is named by it and links to it, with its bounds.
         "<Property name=\"id\" type=\"Id\" required minimum={ \"1\" } href={ \"/#resource_Id\" } "
         "slot=\"properties\"></Property>"
         "<Property name=\"tag\" type=\"string\" slot=\"properties\"></Property>"
         "<UsageList links={operationLinks} entries={ ResourceUsage_Pet } slot=\"usages\" /></Resource>"},
        {}},
       {"src/components/schemas/Lonely.astro",
        {"<Resource id=\"resource_Lonely\" name=\"Lonely\" type=\"string\" maxLength={ \"3\" }>",
         "<Fragment slot=\"description\"><p>Alone &lcub;x&rcub;</p></Fragment>"},
        {"Property"}},
       // Properties apply without the type object, which the schema then reads as.
       {"src/components/schemas/Loose.astro",
        {"<Resource id=\"resource_Loose\" name=\"Loose\" type=\"object\">",
         "<Property name=\"a\" type=\"string\" slot=\"properties\">"},
        {}},
       {"src/pages/resources.astro",
        {"import Group from", "import Sidebar from '@components/Sidebar.astro';",
         "import Resource_Pet from '@components/schemas/Pet.astro';", "title=\"Resources\"",
         "    <Group name=\"Resources\">\n"
         "        <Resource_Id />\n"
         "        <Resource_Lonely />\n"
         "        <Resource_Loose />\n"
         "        <Resource_Pet />\n"
         "    </Group>\n"},
        {"i18n"}}});  // An operation without summary is listed by its method and path.
  // Each string is a link's address, a space and its label. The anchor is made from path and
  // method, with every slash and brace turned into an underscore: /pets/{id} becomes _pets__id_,
  // and with _put after it and operation_ before it gives operation__pets__id__put.
  EXPECT_EQ(testing::usageLinks(texts, "src/components/schemas/Pet.astro"),
            (std::vector<std::string>{"/#operation__pets_get List pets", "/#operation__pets__id__put put /pets/{id}"}));
  // A schema without users still has its usage file, as the list of paths above shows; the file
  // just holds no links.
  EXPECT_EQ(testing::usageLinks(texts, "src/components/schemas/Lonely.astro"), std::vector<std::string>{});
}

// The resource components of a document without paths whose component schemas are these
// lines (each indented as an entry of components/schemas).
std::map<std::string, std::string> resourceComponents(const std::string& schemas) {
  // The text before the argument ends with the line break after "schemas:", so the first entry
  // must bring its own four spaces. That is why the raw strings passed in begin with them right
  // after the opening parenthesis.
  SiteFixture site(TestDocument("openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths: {}\ncomponents:\n  schemas:\n" +
                                schemas),
                   "{resources: merge}");
  // The map is returned by value and outlives the fixture, which ends here. It holds the
  // components and their usage files, but no page and no usage_links.ts.
  return site.render({addResourceComponentParts});
}

TEST(DocResource, MergesAllOfMembersAndListsAlternativesWithTheirProperties) {
  // Base is joined by reference and the second member is written inline, so both ways into allOf
  // are covered. The two alternatives differ in the same way: Cat is a component with a title, the
  // other has a title but no entry of its own.
  const auto texts = resourceComponents(R"(    Base: {type: object, required: [id], properties: {id: {type: string}}}
    Cat: {title: Housecat, type: object, properties: {purrs: {type: boolean}}}
    Pet:
      allOf:
        - $ref: '#/components/schemas/Base'
        - {properties: {name: {type: string}, owner: {type: object, properties: {street: {type: string}}}}}
      oneOf: [{$ref: '#/components/schemas/Cat'}, {type: string, title: Code}]
)");
  // The property id is marked required because Base's own required list is merged along with its
  // properties, and Pet reads as an object although it writes no type itself. The alternative Cat
  // is labelled by its title, Housecat, but linked by its key; Code has no entry and so gets no
  // href. An object nested in a property, such as owner, is handed over as JSON in members, and
  // the keys of that JSON come in alphabetical order, so a new key can split a piece expected
  // here.
  expectFiles(texts,
              {{"src/components/schemas/Pet.astro",
                {"<Resource id=\"resource_Pet\" name=\"Pet\" type=\"object\" alternatives={ [{\"href\":\"/#resource_Cat\","
                 "\"kind\":\"one of\",\"label\":\"Housecat\",\"members\":{\"properties\":[{\"name\":\"purrs\"",
                 "{\"kind\":\"one of\",\"label\":\"Code\",\"type\":\"string\"}] }>",
                 "<Property name=\"id\" type=\"string\" required slot=\"properties\">",
                 "<Property name=\"name\" type=\"string\" slot=\"properties\">",
                 "<Property name=\"owner\" type=\"object\" members={ {\"properties\":[{\"name\":\"street\","
                 "\"required\":false,\"type\":\"string\"}]} } slot=\"properties\">"},
                {}}});
}

// A property that several allOf members write is drawn as one schema that merges theirs, as
// members merge, however deep its objects nest; one that every member writes as the same
// resource still links to it.
TEST(DocResource, MergesAPropertySeveralMembersWriteIntoOneSchema) {
  // Each property of Base meets a different case in Scaler. The string len has bounds 1 to 10 on
  // one side and 2 to 5 on the other, and kind has three values against one. The object metrics
  // nests a second object, window, that both members write. A reference meets an inline schema in
  // shared and the same reference in linked, sizes merges through its items, and secret gets its
  // type from the second member and writeOnly from the third.
  const auto texts = resourceComponents(R"(    Metrics: {type: object, properties: {cpu: {type: integer}}}
    Base:
      type: object
      properties:
        len: {type: string, minLength: 1, maxLength: 10}
        kind: {type: string, enum: [a, b, c], description: The kind.}
        metrics:
          type: object
          properties:
            cpu: {type: integer}
            window: {type: object, properties: {seconds: {type: integer, maximum: 60}}}
        shared: {$ref: '#/components/schemas/Metrics'}
        linked: {$ref: '#/components/schemas/Metrics'}
        sizes: {type: array, items: {type: object, properties: {width: {type: integer}}}}
    Scaler:
      allOf:
        - $ref: '#/components/schemas/Base'
        - properties:
            len: {minLength: 2, maxLength: 5}
            kind: {enum: [a]}
            metrics:
              properties:
                rps: {type: integer, minimum: 1}
                window: {properties: {seconds: {minimum: 5}, steps: {type: integer}}}
            shared: {properties: {rps: {type: integer}}}
            linked: {$ref: '#/components/schemas/Metrics'}
            sizes: {items: {properties: {height: {type: integer}}}}
            secret: {type: string}
        - properties: {secret: {writeOnly: true}}
)");
  // In window, seconds has its maximum of 60 from Base and its minimum of 5 from the second
  // member, which shows that the merge reaches two objects down. Within members the properties
  // keep the order of the allOf members, those of Base first and the added ones after: cpu,
  // window, rps, and width before height. The check on Base at the end would fail if merging wrote
  // its result back into the schema it reads, as len would then show 2 and 5 there.
  expectFiles(
      texts,
      {{"src/components/schemas/Scaler.astro",
        {"<Property name=\"kind\" type=\"string\" allowedValues={ [\"\\\"a\\\"\"] } slot=\"properties\">"
         "<Fragment slot=\"description\"><p>The kind.</p></Fragment></Property>",
         "<Property name=\"len\" type=\"string\" minLength={ \"2\" } maxLength={ \"5\" } slot=\"properties\">",
         "<Property name=\"metrics\" type=\"object\" members={ {\"properties\":[{\"name\":\"cpu\",\"required\":false,"
         "\"type\":\"integer\"},{\"members\":{\"properties\":[{\"maximum\":\"60\",\"minimum\":\"5\",\"name\":\"seconds\","
         "\"required\":false,\"type\":\"integer\"},{\"name\":\"steps\",\"required\":false,\"type\":\"integer\"}]},"
         "\"name\":\"window\",\"required\":false,\"type\":\"object\"},{\"minimum\":\"1\",\"name\":\"rps\","
         "\"required\":false,\"type\":\"integer\"}]} } slot=\"properties\">",
         // A resource another member adds to is drawn out in place, with both members.
         "<Property name=\"shared\" type=\"object\" members={ {\"properties\":[{\"name\":\"cpu\",\"required\":false,"
         "\"type\":\"integer\"},{\"name\":\"rps\",\"required\":false,\"type\":\"integer\"}]} } slot=\"properties\">",
         "<Property name=\"linked\" type=\"Metrics\" href={ \"/#resource_Metrics\" } slot=\"properties\">",
         "<Property name=\"sizes\" type=\"array of objects\" members={ {\"properties\":[{\"name\":\"width\","
         "\"required\":false,\"type\":\"integer\"},{\"name\":\"height\",\"required\":false,\"type\":\"integer\"}]} }",
         "<Property name=\"secret\" type=\"string\" writeOnly={ true } slot=\"properties\">"},
        {}},
       // Base keeps its own.
       {"src/components/schemas/Base.astro",
        {"<Property name=\"len\" type=\"string\" minLength={ \"1\" } maxLength={ \"10\" } slot=\"properties\">",
         "allowedValues={ [\"\\\"a\\\"\",\"\\\"b\\\"\",\"\\\"c\\\"\"] }"},
        {"rps", "steps"}}});
}

// Properties that members write in terms of one another, each level again, are drawn until
// their resources come back within their own drawing, where they link to the entry that shows
// them: the one joining the other.
TEST(DocResource, PropertiesMergedLevelAfterLevelLinkWhereTheirResourcesRecur) {
  // The next of Chain is a Node and a Chain at once. Its own next is therefore the same merge
  // again, and drawing it out would never come to an end.
  const auto texts = resourceComponents(R"(    Node:
      type: object
      properties: {next: {$ref: '#/components/schemas/Node'}}
    Chain:
      allOf:
        - $ref: '#/components/schemas/Node'
        - properties: {next: {$ref: '#/components/schemas/Chain'}}
    Link:
      type: object
      properties: {chain: {allOf: [{$ref: '#/components/schemas/Chain'}], properties: {weight: {type: integer}}}}
)");
  // On Chain's own entry the recursion is met at once, so next is a link without members. Link
  // starts outside Chain: it draws the property chain with its own weight and the joined next, and
  // only that next becomes the link.
  expectFiles(texts,
              {{"src/components/schemas/Chain.astro",
                {"<Property name=\"next\" type=\"object\" href={ \"/#resource_Chain\" } slot=\"properties\">"},
                {}},
               // Drawn out within another entry, they go one level further.
               {"src/components/schemas/Link.astro",
                {"<Property name=\"chain\" type=\"object\" members={ {\"properties\":[{\"name\":\"weight\",\"required\":"
                 "false,\"type\":\"integer\"},{\"href\":\"/#resource_Chain\",\"name\":\"next\",\"required\":false,"
                 "\"type\":\"object\"}]} }"},
                {}}});
}

// A resource among the alternatives that is a choice among resources itself is a link only:
// drawn out, its alternatives would be too, level after level, along every path through them.
// One that chooses nothing is still drawn out with its properties.
TEST(DocResource, AlternativesChoosingAmongResourcesAreLinksOnly) {
  // Animal and Cat stand side by side in Pet so that one drawing shows both outcomes: Animal
  // chooses among resources, Cat chooses nothing.
  const auto texts = resourceComponents(R"(    Cat: {type: object, properties: {purrs: {type: boolean}}}
    Dog: {type: object, properties: {barks: {type: boolean}}}
    Animal: {anyOf: [{$ref: '#/components/schemas/Cat'}, {$ref: '#/components/schemas/Dog'}]}
    Pet: {oneOf: [{$ref: '#/components/schemas/Animal'}, {$ref: '#/components/schemas/Cat'}]}
)");
  // Animal keeps its type, Cat or Dog, but has no members, while Cat is listed with purrs. The
  // word barks can reach Pet only through a drawn Dog, so its absence shows that Animal was not
  // opened. With two such choices on each level, ten levels drawn out would already make 1024
  // copies. Animal's own entry does draw both, as neither Cat nor Dog is a choice.
  expectFiles(texts, {{"src/components/schemas/Pet.astro",
                       {"<Resource id=\"resource_Pet\" name=\"Pet\" type=\"Animal or Cat\" alternatives={ ["
                        "{\"href\":\"/#resource_Animal\",\"kind\":\"one of\",\"label\":\"Animal\",\"type\":\"Cat or Dog\"},"
                        "{\"href\":\"/#resource_Cat\",\"kind\":\"one of\",\"label\":\"Cat\",\"members\":{\"properties\":"
                        "[{\"name\":\"purrs\",\"required\":false,\"type\":\"boolean\"}]},\"type\":\"object\"}] }>"},
                       {"barks"}},
                      {"src/components/schemas/Animal.astro",
                       {"\"label\":\"Cat\",\"members\"", "\"label\":\"Dog\",\"members\""},
                       {}}});
}

// An alternative (or a property) that joins a resource through allOf shows its own members and
// the resource's properties, and links to the resource for the alternatives the resource brings: drawn out
// there, the next level's alternatives would be drawn out again within them, along every path.
// The resource's own entry, and a schema that joins it at the top, still draw them out.
TEST(DocResource, AlternativesAJoinedResourceBringsAreDrawnOnItsOwnEntry) {
  // Next is the resource with alternatives, and three places join it: a property of Top, an
  // alternative of Top, and Joined at its top level. Leaf has properties alone, which makes it the
  // counterpart joined inside Next.
  const auto texts = resourceComponents(R"(    Leaf: {type: object, properties: {leaf: {type: string}}}
    Next:
      type: object
      oneOf: [{allOf: [{$ref: '#/components/schemas/Leaf'}], properties: {a: {type: string}}}, {type: string, title: Code}]
    Top:
      type: object
      properties: {keeps: {allOf: [{$ref: '#/components/schemas/Next'}], properties: {b: {type: string}}}}
      oneOf: [{allOf: [{$ref: '#/components/schemas/Next'}], required: [own], properties: {own: {type: string}}}]
    Joined: {allOf: [{$ref: '#/components/schemas/Next'}]}
)");
  // The alternative in Top has neither a title nor a plain reference to be named by, so its label
  // is its type, object, and the link beside it leads to Next. The quotes around the letter a
  // belong to the text that must be missing, as a bare a would be found in any component. Joined
  // must hold that same quoted name, which proves that the alternatives are still drawn at the
  // top.
  expectFiles(texts,
              {{"src/components/schemas/Top.astro",
                {"alternatives={ [{\"href\":\"/#resource_Next\",\"kind\":\"one of\",\"label\":\"object\","
                 "\"members\":{\"properties\":[{\"name\":\"own\",\"required\":true,\"type\":\"string\"}]},"
                 "\"type\":\"object\"}] }>",
                 // A property joining it the same way links to it too.
                 "<Property name=\"keeps\" type=\"object\" href={ \"/#resource_Next\" } members={ {\"properties\":"
                 "[{\"name\":\"b\",\"required\":false,\"type\":\"string\"}]} } slot=\"properties\">"},
                {"Code", "\"a\"", "leaf"}},
               // An alternative joining a resource without alternatives takes its properties, as before.
               {"src/components/schemas/Next.astro",
                {"{\"kind\":\"one of\",\"label\":\"object\",\"members\":{\"properties\":[{\"name\":\"a\","
                 "\"required\":false,\"type\":\"string\"},{\"name\":\"leaf\",\"required\":false,\"type\":"
                 "\"string\"}]},\"type\":\"object\"}",
                 "\"label\":\"Code\""},
                {}},
               {"src/components/schemas/Joined.astro", {"\"label\":\"Code\"", "\"name\":\"a\""}, {}}});
}

// A schema that references share is shown once wherever it sits (an x- member, a $defs entry,
// a property of another component), under its place, and every use links to it.
TEST(DocResource, SchemasSharedOutsideTheComponentsAreResourcesLinkedFromEveryUse) {
  // Three schemas outside the component list are targets of references: x-pet at the root, Tag
  // under $defs and the property address. Each gets a name made from its pointer, with the parts
  // capitalized and the signs between them dropped, so x-pet becomes XPet and Owner/$defs/Tag ends
  // in OwnerDefsTag. Only x-pet has a title.
  SiteFixture site(TestDocument(R"(openapi: 3.1.0
info: {title: t, version: '1'}
servers: [{url: 'https://example.com'}]
paths:
  /pets:
    get:
      responses:
        '200': {description: o, content: {application/json: {schema: {type: array, items: {$ref: '#/x-pet'}}}}}
  /owners:
    post:
      requestBody: {content: {application/json: {schema: {$ref: '#/components/schemas/Owner'}}}}
      responses:
        '201': {description: o, content: {application/json: {schema: {$ref: '#/components/schemas/Owner/properties/address'}}}}
x-pet:
  title: Pet
  type: object
  properties:
    tag: {$ref: '#/components/schemas/Owner/$defs/Tag'}
components:
  schemas:
    Owner:
      type: object
      $defs: {Tag: {type: string, maxLength: 8}}
      properties:
        address: {type: object, properties: {street: {type: string}}}
        pets: {type: array, items: {$ref: '#/x-pet'}}
)"),
                   "{resources: merge}");
  // The operations are rendered too, since a shared schema can be used straight from a body or a
  // response and must be linked there in the same way.
  const auto texts =
      site.render({addOperationComponentParts, addResourceComponentParts, addResourcePageParts, addUsageLinksPart});
  const std::string tag = "href={ \"/#resource_ComponentsSchemasOwnerDefsTag\" }";
  // A shared schema without a title is shown under its full pointer, while the anchor needs the
  // name made from it.
  const std::string address = "type=\"#/components/schemas/Owner/properties/address\" "
                              "href={ \"/#resource_ComponentsSchemasOwnerPropertiesAddress\" }";
  // An array has no entry of its own here: it is named after its items and links to their
  // resource.
  const std::string pets = "type=\"array of Pet\" href={ \"/#resource_XPet\" }";
  // Owner, the one real component, stands before the three shared schemas on the page. In Owner
  // and in the request body of /owners, the text members= must be missing, as it would mean that
  // address was written out in place besides being linked. The bound of Tag is still shown beside
  // the link to it.
  expectFiles(
      texts,
      {{"src/pages/resources.astro",
        {"    <Group name=\"Resources\">\n"
         "        <Resource_Owner />\n"
         "        <Resource_ComponentsSchemasOwnerDefsTag />\n"
         "        <Resource_ComponentsSchemasOwnerPropertiesAddress />\n"
         "        <Resource_XPet />\n"
         "    </Group>\n"},
        {}},
       {"src/components/schemas/XPet.astro",
        {"<Resource id=\"resource_XPet\" name=\"Pet\" type=\"object\">",
         "<Property name=\"tag\" type=\"#/components/schemas/Owner/$defs/Tag\" maxLength={ \"8\" } " + tag},
        {}},
       {"src/components/schemas/ComponentsSchemasOwnerDefsTag.astro",
        {"<Resource id=\"resource_ComponentsSchemasOwnerDefsTag\" name=\"#/components/schemas/Owner/$defs/Tag\" "
         "type=\"string\" maxLength={ \"8\" }>"},
        {}},
       // The property is linked where it sits too, not written out there and on its own.
       {"src/components/schemas/Owner.astro",
        {"<Property name=\"address\" " + address, "<Property name=\"pets\" " + pets},
        {"members="}},
       {"src/components/schemas/ComponentsSchemasOwnerPropertiesAddress.astro",
        {"<Property name=\"street\" type=\"string\" slot=\"properties\">"},
        {}},
       {"src/components/operations/_pets_get.astro", {"mediaType=\"application/json\" " + pets}, {}},
       {"src/components/operations/_owners_post.astro",
        {"mediaType=\"application/json\" " + address, "<Property name=\"pets\" " + pets},
        {"members="}}});
  // The post on /owners never names x-pet itself; it counts as a user because its body is an
  // Owner, whose pets hold it. It comes before /pets although the document writes /pets first.
  EXPECT_EQ(testing::usageLinks(texts, "src/components/schemas/XPet.astro"),
            (std::vector<std::string>{"/#operation__owners_post post /owners", "/#operation__pets_get get /pets"}));
  // The schemas a resource shares from within, not the one holding them.
  EXPECT_EQ(testing::usageLinks(texts, "src/components/operations/_pets_get.astro"),
            (std::vector<std::string>{"/#resource_ComponentsSchemasOwnerDefsTag #/components/schemas/Owner/$defs/Tag",
                                      "/#resource_XPet Pet"}));
}

TEST(DocResource, IndexPageWithoutSchemasHasNoGroup) {
  SiteFixture site(TestDocument("openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths: {}\n"));
  const auto texts = site.render({addResourceComponentParts, addResourcePageParts});
  // The page is written even when there is nothing to list, and it is the only file.
  EXPECT_EQ(testing::paths(texts), std::vector<std::string>{"src/pages/resources.astro"});
  // The bare word covers both the import of Group and its element, so an empty group fails too.
  EXPECT_FALSE(holds(texts.at("src/pages/resources.astro"), "Group"));
}

TEST(DocResource, SeparatePagesAndTranslatedTextsPerLocale) {
  // The third argument gives the texts that the German pages show for the operation's summary and
  // the description of Lonely. It has braces of its own, so that escaping is checked on translated
  // text as well.
  SiteFixture site(TestDocument(resourceDocument), "{resources: separate, i18n: {locales: [en, de]}}",
                   "{summary: Alle Tiere, description: 'Allein {y}'}");
  const auto texts = site.render({addResourceComponentParts, addResourcePageParts, addUsageLinksPart});
  // For each of the two locales there are four components, four usage files, four pages and one
  // links file, which makes 13 and together 26. Separate pages come without an index page.
  EXPECT_EQ(texts.size(), 26u);
  // The default locale en has no folder of its own, while de appears in the page paths, the
  // imports and the addresses. A page's file name is in lower case, pet, but the anchor keeps the
  // case of the key, resource_Pet. The pairs Alone and Allein are checked both ways, so a text
  // leaking from one locale into the other fails.
  expectFiles(
      texts,
      {{"src/pages/de/resources/pet.astro",
        {"import Sidebar from '@components/de/Sidebar.astro';",
         "import Resource_Pet from '@components/de/schemas/Pet.astro';", "lang=\"de\"", "title=\"Resource Pet\"",
         "\"value\":\"/de/resources/pet#resource_Pet\"", "    <Resource_Pet />\n</Layout>"},
        {"Group"}},
       {"src/pages/resources/pet.astro",
        {"import Resource_Pet from '@components/schemas/Pet.astro';", "\"value\":\"/resources/pet#resource_Pet\""},
        {}},
       {"src/components/de/schemas/Lonely.astro",
        {"import ResourceUsage_Lonely from '@components/de/schema_usage/Lonely.ts';",
         "<p>Allein &lcub;y&rcub;</p>"},
        {"Alone"}},
       {"src/components/schemas/Lonely.astro", {"<p>Alone &lcub;x&rcub;</p>"}, {"Allein"}}});
  // The address starts with the locale and names the operations page, where the merged site of the
  // first test had only the anchor on the root page.
  EXPECT_EQ(testing::usageLinks(texts, "src/components/de/schemas/Pet.astro")[0],
            "/de/operations#operation__pets_get Alle Tiere");
  EXPECT_EQ(testing::usageLinks(texts, "src/components/schemas/Pet.astro"),
            (std::vector<std::string>{"/operations#operation__pets_get List pets",
                                      "/operations#operation__pets__id__put put /pets/{id}"}));
}

// Keywords beside a "$ref" in each place a schema stands: in 3.1 the schema is its target with
// them (a bound the tighter of the two, a readOnly one left out of the request), and a
// description alone beside it is that place's own; in 3.0 the page shows the target alone.
TEST(DocResource, KeywordsBesideAReferenceApplyIn31AndAreIgnoredIn30) {
  // The text starts with a line break and has no openapi line, because the loop below puts one in
  // front for each version. The numbers are chosen so that either side can win: code has 8 beside
  // a target of 40 and gets 8, loose has 50 beside the same 40 and stays at 40. The amount takes
  // its minimum of 0 from the target and its maximum of 100 from beside the reference.
  const std::string document = R"(
info: {title: t, version: '1'}
paths:
  /orders:
    post:
      parameters:
        - {name: code, in: query, schema: {$ref: '#/components/schemas/Code', minLength: 4, maxLength: 8, deprecated: true}}
      requestBody: {content: {application/json: {schema: {$ref: '#/components/schemas/Order', minProperties: 1}}}}
      responses:
        '200':
          description: ok
          content: {application/json: {schema: {$ref: '#/components/schemas/Order', maxProperties: 3}}}
components:
  schemas:
    Code: {type: string, maxLength: 40, description: A code.}
    Amount: {type: integer, minimum: 0}
    Alias: {$ref: '#/components/schemas/Code'}
    Order:
      type: object
      properties:
        id: {$ref: '#/components/schemas/Code', readOnly: true}
        code: {$ref: '#/components/schemas/Code', minLength: 4, maxLength: 8, pattern: '^[A-Z]+$', default: ABCD, example: WXYZ}
        loose: {$ref: '#/components/schemas/Code', maxLength: 50}
        aliased: {$ref: '#/components/schemas/Alias'}
        amount: {$ref: '#/components/schemas/Amount', maximum: 100, deprecated: true}
        described: {$ref: '#/components/schemas/Code', description: Merchant device information.}
        codes: {type: array, items: {$ref: '#/components/schemas/Code', enum: [AB, CD]}}
        choice:
          oneOf:
            - {$ref: '#/components/schemas/Code', maxLength: 5}
            - {$ref: '#/components/schemas/Amount', description: An amount.}
)";
  struct Case {
    std::string version;
    std::vector<Expected> files;
  };
  const std::string operation = "src/components/operations/_orders_post.astro";
  const std::string order = "src/components/schemas/Order.astro";
  // The same files are expected to differ by version. In 3.1 the readOnly beside the reference
  // takes id out of the request body, while in 3.0 it is ignored and id must be there. An
  // alternative with a bound beside its reference is labelled string in 3.1, as it is no longer
  // just Code, and Code with a link in 3.0. The pieces forbidden for 3.0 are keywords and texts
  // that occur in this document only beside a reference, so finding one means that it was applied.
  for (const auto& [version, files] : std::vector<Case>{
           {"3.1.0",
            {{operation,
              {"<Parameter name=\"code\" type=\"string\" minLength={ \"4\" } maxLength={ \"8\" } deprecated={ true } "
               "slot=\"query_parameters\">",
               "<RequestBody mediaType=\"application/json\" type=\"object\" minProperties={ \"1\" } "
               "slot=\"request_body\">",
               "<Property name=\"amount\" type=\"Amount\" minimum={ \"0\" } maximum={ \"100\" } deprecated={ true }",
               "<ResponseSchema status=\"200\" mediaType=\"application/json\" type=\"Order\" maxProperties={ \"3\" } "
               "href={ \"/#resource_Order\" }>"},
              {"name=\"id\""}},
             {order,
              {"<Property name=\"id\" type=\"Code\" maxLength={ \"40\" } readOnly={ true }",
               "<Property name=\"code\" type=\"Code\" minLength={ \"4\" } maxLength={ \"8\" } pattern={ \"^[A-Z]+$\" } "
               "defaultValue={ \"\\\"ABCD\\\"\" } example={ \"\\\"WXYZ\\\"\" }",
               "<Property name=\"loose\" type=\"Code\" maxLength={ \"40\" }",
               "<Property name=\"aliased\" type=\"Alias\" maxLength={ \"40\" }",
               "<Property name=\"described\" type=\"Code\" maxLength={ \"40\" } href={ \"/#resource_Code\" } "
               "slot=\"properties\"><Fragment slot=\"description\"><p>Merchant device information.</p>",
               "<Property name=\"codes\" type=\"array of Code\" allowedItemValues={ [\"\\\"AB\\\"\",\"\\\"CD\\\"\"] }",
               "\"kind\":\"one of\",\"label\":\"string\",\"maxLength\":\"5\",\"type\":\"string\"}",
               "{\"description\":\"\\u003cp\\u003eAn amount.\\u003c/p\\u003e\",\"href\":\"/#resource_Amount\""},
              {}}}},
           {"3.0.3",
            {{operation,
              {"<Parameter name=\"code\" type=\"string\" maxLength={ \"40\" } slot=\"query_parameters\">",
               "<RequestBody mediaType=\"application/json\" type=\"object\" slot=\"request_body\">",
               "<Property name=\"amount\" type=\"Amount\" minimum={ \"0\" } href=",
               "<Property name=\"id\" type=\"Code\" maxLength={ \"40\" } href=",
               "<ResponseSchema status=\"200\" mediaType=\"application/json\" type=\"Order\" "
               "href={ \"/#resource_Order\" }>"},
              {"deprecated", "minLength"}},
             {order,
              {"<Property name=\"code\" type=\"Code\" maxLength={ \"40\" } href={ \"/#resource_Code\" } "
               "slot=\"properties\"><Fragment slot=\"description\"><p>A code.</p>",
               "<Property name=\"described\" type=\"Code\" maxLength={ \"40\" } href={ \"/#resource_Code\" } "
               "slot=\"properties\"><Fragment slot=\"description\"><p>A code.</p>",
               "<Property name=\"codes\" type=\"array of Code\" href=",
               // An alias is drawn as its target.
               "<Property name=\"aliased\" type=\"Alias\" maxLength={ \"40\" } href=",
               "{\"description\":\"\\u003cp\\u003eA code.\\u003c/p\\u003e\",\"href\":\"/#resource_Code\","
               "\"kind\":\"one of\",\"label\":\"Code\",\"maxLength\":\"40\""},
              {"readOnly", "minLength", "Merchant", "An amount", "allowedItemValues"}}}},
       }) {
    // Both versions fail on the same line below, so the trace tells them apart in the output.
    SCOPED_TRACE(version);
    SiteFixture site(TestDocument("openapi: " + version + document));
    expectFiles(site.render({addOperationComponentParts, addResourceComponentParts}), files);
  }
}

TEST(DocResource, HostileSchemaTextsStayText) {
  // Each value tries another way out of its place: quotes would end an attribute, a tag would
  // become markup, and braces would become an expression that Astro evaluates while it builds the
  // site, so the process.exit call would end the build. The key has a dot and a hyphen, which a
  // file path may hold but an import name such as Resource_Pet may not.
  SiteFixture site(TestDocument(R"(openapi: 3.1.0
info: {title: t, version: '1'}
paths: {}
components:
  schemas:
    a.b-c:
      title: 'a"b {t} <script>'
      type: object
      description: '<script>alert(1)</script> {process.exit(3)}'
      properties:
        '"}{p': {type: string, enum: ['{e}'], description: '{d}'}
)"),
                   "{resources: separate}");
  const auto texts = site.render({addResourceComponentParts, addResourcePageParts});
  // regex_match needs the whole path to fit, not a part of it. Components and usage files may use
  // letters, digits and underscores; page names may use lower case letters, digits and hyphens.
  const std::regex path(
      "src/(components/schemas/[A-Za-z0-9_]+\\.astro|components/schema_usage/[A-Za-z0-9_]+\\.ts|"
      "pages/resources/[a-z0-9-]+\\.astro)");
  for (const auto& [name, text] : texts) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::regex_match(name, path));
    // The templates write braces of their own, as in links={operationLinks}, so the pieces looked
    // for are ones that only the document's texts can bring in. The piece is added to the message
    // because the loop hides which one was found.
    for (const char* raw : {"<script", "{t}", "{p", "{e}", "{d}", "{process", "a\"b"}) EXPECT_FALSE(holds(text, raw)) << raw;
  }
  // One schema gives a component, a usage file and a page. Without this count the loop would also
  // pass on an empty map, having checked nothing.
  EXPECT_EQ(texts.size(), 3u);
}

}  // namespace
}  // namespace zarvane::openapi_generator::doc_html
