#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string petsYaml =
    "openapi: 3.1.0\n"
    "info:\n"
    "  title: ''\n"
    "  summary: Pets in short\n"
    "  description: All about pets\n"
    "  contact: {name: Pet desk, email: desk@example.com}\n"
    "  license: {name: MIT, url: 'https://opensource.org/licenses/MIT'}\n"
    "servers:\n"
    "- url: 'https://{region}.example.com'\n"
    "  description: Production\n"
    "  variables: {region: {default: eu, description: Where it runs}}\n"
    "externalDocs: {url: 'https://example.com', description: The guide}\n"
    "tags:\n"
    "- name: pets\n"
    "  description: Pet operations\n"
    "paths:\n"
    "  /pets:\n"
    "    get:\n"
    "      summary: Same\n"
    "      x-note: not taken\n"
    "      responses:\n"
    "        '200':\n"
    "          description: ok\n"
    "          content:\n"
    "            application/json:\n"
    "              schema:\n"
    "                $ref: '#/components/schemas/Pet'\n"
    "    post:\n"
    "      summary: Same\n"
    "      responses:\n"
    "        default:\n"
    "          $ref: '#/components/responses/Missing'\n"
    "components:\n"
    "  schemas:\n"
    "    Pet:\n"
    "      title: Pet\n"
    "      description: A pet\n"
    "      properties:\n"
    "        name:\n"
    "          description: Its name\n"
    "  securitySchemes:\n"
    "    key: {type: apiKey, name: X-Key, in: header, description: A key of the desk}\n";

// Titles, summaries and descriptions of objects of many kinds, and the contact's and the
// license's names; no other name (a tag's, an API key's header), URL or e-mail.
const std::string petsTexts =
    "{\n"
    "  \"/components/schemas/Pet/description\": \"A pet\",\n"
    "  \"/components/schemas/Pet/properties/name/description\": \"Its name\",\n"
    "  \"/components/schemas/Pet/title\": \"Pet\",\n"
    "  \"/components/securitySchemes/key/description\": \"A key of the desk\",\n"
    "  \"/externalDocs/description\": \"The guide\",\n"
    "  \"/info/contact/name\": \"Pet desk\",\n"
    "  \"/info/description\": \"All about pets\",\n"
    "  \"/info/license/name\": \"MIT\",\n"
    "  \"/info/summary\": \"Pets in short\",\n"
    "  \"/info/title\": \"\",\n"
    "  \"/paths/~1pets/get/responses/200/description\": \"ok\",\n"
    "  \"/paths/~1pets/get/summary\": \"Same\",\n"
    "  \"/paths/~1pets/post/summary\": \"Same\",\n"
    "  \"/servers/0/description\": \"Production\",\n"
    "  \"/servers/0/variables/region/description\": \"Where it runs\",\n"
    "  \"/tags/0/description\": \"Pet operations\"\n"
    "}\n";

// What the judge of i18n's texts, which reads the document with PyYAML, printed; "failed"
// after what it printed when it did not end with 0.
std::string judge(const std::filesystem::path& workDir, const std::string& arguments) {
  const std::string command = "cd '" + workDir.string() + "' && /usr/bin/python3 '" +
                              std::string(ZARVANE_SOURCE_DIR) + "/tests/e2e/i18n_texts_oracle.py' " + arguments;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "failed to start";
  std::string printed;
  char buffer[4096];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) printed.append(buffer, got);
  return pclose(pipe) == 0 ? printed : printed + "failed";
}

}  // namespace

using I18NRun = ZarvaneRun;

TEST_F(I18NRun, WritesTheTextsByPointerToStandardOutputOrAFile) {
  writeFile("pets.yaml", petsYaml);
  RunResult result = run({"i18n", "pets.yaml"});
  EXPECT_EQ(result.out, petsTexts);
  EXPECT_EQ(result.status, 0);
  result = run({"i18n", "pets.yaml", "--output", "texts.json"});
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile("texts.json"), petsTexts);
  EXPECT_EQ(judge(workDir, "texts pets.yaml texts.json"), "");
}

TEST_F(I18NRun, ADocumentWithoutInfoGivesItsOtherTexts) {
  writeFile("bare.json", R"({"openapi": "3.0.3", "paths": {"/a": {"summary": "A"}}})");
  const RunResult result = run({"i18n", "bare.json"});
  EXPECT_THAT(result.out, ::testing::HasSubstr("\"/paths/~1a/summary\": \"A\""));
  EXPECT_EQ(result.status, 0);
}

TEST_F(I18NRun, ASchemaWithListedExamplesLeavesTheComponentsAfterItRead) {
  writeFile("listed.yaml",
            "openapi: 3.1.0\n"
            "info: {title: T, version: '1'}\n"
            "paths: {}\n"
            "components:\n"
            "  schemas:\n"
            "    Pet: {type: object, properties: {price: {type: number, examples: [1299.99]}}}\n"
            "  responses:\n"
            "    Error: {description: Something went wrong.}\n");
  const RunResult result = run({"i18n", "listed.yaml"});
  EXPECT_THAT(result.out,
              ::testing::HasSubstr("\"/components/responses/Error/description\": \"Something went wrong.\""));
  EXPECT_EQ(result.status, 0);
}

TEST_F(I18NRun, FailsWhenTheOutputCannotBeWritten) {
  writeFile("pets.yaml", petsYaml);
  for (const char* output : {"missing/texts.json", "."}) {
    SCOPED_TRACE(output);
    const RunResult result = run({"i18n", "pets.yaml", "--output", output});
    EXPECT_THAT(result.err, ::testing::StartsWith(std::string("Failed to open file for writing: ") + output));
    EXPECT_EQ(result.status, 1);
  }
  EXPECT_FALSE(std::filesystem::exists(workDir / "missing"));
}

TEST_F(I18NRun, TakesExactlyOneFile) {
  writeFile("pets.yaml", petsYaml);
  const RunResult result = run({"i18n", "pets.yaml", "pets.yaml"});
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.out + result.err, ::testing::HasSubstr("pets.yaml"));
}

// Texts of something that is no OpenAPI object would all land under the empty key.
TEST_F(I18NRun, RefusesADocumentThatIsNoOpenAPIObject) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const auto& [text, message] : std::initializer_list<Case>{
           {"", "Cannot extract texts from doc.yaml: the document root is not an object"},
           {"just text\n", "Cannot extract texts from doc.yaml: the document root is not an object"},
           {"- openapi: 3.1.0\n", "Cannot extract texts from doc.yaml: the document root is not an object"},
           {"info: {title: T}\n",
            "doc.yaml at line 1, column 1: this is not an OpenAPI document: it has no \"openapi\" member; "
            "Zarvane reads OpenAPI 3.0 and 3.1 documents"},
           {"openapi: 3.1\n",
            "doc.yaml at line 1, column 10: the \"openapi\" member must be a version text such as \"3.1.0\"; "
            "Zarvane reads OpenAPI 3.0 and 3.1 documents"},
           {"openapi: 3.1.0\ninfo: [T]\n", "Cannot extract texts from doc.yaml at line 2, column 7: \"info\" is not an object"},
       }) {
    SCOPED_TRACE(text);
    writeFile("doc.yaml", text);
    const RunResult result = run({"i18n", "doc.yaml", "--output", "texts.json"});
    EXPECT_EQ(result.err, std::string(message) + "\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(std::filesystem::exists(workDir / "texts.json"));
  }
}

// In 3.1 a reference may carry its own "summary" and "description", and a schema "$ref" a
// "description": they are texts of the document. 3.0 gives them no meaning, but for a Path
// Item's, which are its own fields.
TEST_F(I18NRun, TakesTheTextsBesideA31Reference) {
  const std::string document =
      "info: {title: T, version: '1'}\n"
      "paths:\n"
      "  /a:\n"
      "    $ref: '#/components/pathItems/A'\n"
      "    summary: Rpathsummary\n"
      "  /b:\n"
      "    get:\n"
      "      parameters:\n"
      "        - {$ref: '#/components/parameters/Q', description: Rparameter}\n"
      "      requestBody: {$ref: '#/components/requestBodies/B', summary: Rbodysummary}\n"
      "      responses:\n"
      "        '200': {$ref: '#/components/responses/R', summary: Rresponsesummary, description: Rresponse}\n"
      "        '201':\n"
      "          description: created\n"
      "          headers: {X-Id: {$ref: '#/components/headers/H', description: Rheader}}\n"
      "          content:\n"
      "            application/json:\n"
      "              schema: {$ref: '#/components/schemas/S', description: Rmediaschema}\n"
      "components:\n"
      "  schemas:\n"
      "    S:\n"
      "      properties:\n"
      "        next: {$ref: '#/components/schemas/S', description: Rproperty}\n"
      "        all: {items: {$ref: '#/components/schemas/S', description: Ritems}}\n"
      "  parameters:\n"
      "    Q: {name: q, in: query, schema: {$ref: '#/components/schemas/S', description: Rparamschema}}\n"
      "  requestBodies: {B: {content: {}}}\n"
      "  responses: {R: {description: the response}}\n"
      "  headers: {H: {schema: {type: string}}}\n"
      "  pathItems: {A: {}}\n";
  writeFile("v31.yaml", "openapi: 3.1.0\n" + document);
  RunResult result = run({"i18n", "v31.yaml"});
  EXPECT_EQ(result.out,
            "{\n"
            "  \"/components/parameters/Q/schema/description\": \"Rparamschema\",\n"
            "  \"/components/responses/R/description\": \"the response\",\n"
            "  \"/components/schemas/S/properties/all/items/description\": \"Ritems\",\n"
            "  \"/components/schemas/S/properties/next/description\": \"Rproperty\",\n"
            "  \"/info/title\": \"T\",\n"
            "  \"/paths/~1a/summary\": \"Rpathsummary\",\n"
            "  \"/paths/~1b/get/parameters/0/description\": \"Rparameter\",\n"
            "  \"/paths/~1b/get/requestBody/summary\": \"Rbodysummary\",\n"
            "  \"/paths/~1b/get/responses/200/description\": \"Rresponse\",\n"
            "  \"/paths/~1b/get/responses/200/summary\": \"Rresponsesummary\",\n"
            "  \"/paths/~1b/get/responses/201/content/application~1json/schema/description\": \"Rmediaschema\",\n"
            "  \"/paths/~1b/get/responses/201/description\": \"created\",\n"
            "  \"/paths/~1b/get/responses/201/headers/X-Id/description\": \"Rheader\"\n"
            "}\n");
  EXPECT_EQ(result.status, 0);
  writeFile("v30.yaml", "openapi: 3.0.3\n" + document);
  result = run({"i18n", "v30.yaml"});
  const std::string pathSummary = "\"/paths/~1a/summary\": \"Rpathsummary\"";
  std::string others = result.out;
  ASSERT_NE(others.find(pathSummary), std::string::npos);
  others.erase(others.find(pathSummary), pathSummary.size());
  EXPECT_THAT(others, ::testing::Not(::testing::HasSubstr("\": \"R")));
  EXPECT_EQ(result.status, 0);
}

// Objects that a "$ref" brings in from an extension member are read there and nowhere else:
// their texts are taken where they stand, as are those of the schemas in them, once however
// often they are named.
TEST_F(I18NRun, TakesTheTextsOfObjectsReferencedFromExtensionMembersWhereTheyStand) {
  const std::string document =
      "info: {title: T, version: '1'}\n"
      "paths:\n"
      "  /a:\n"
      "    get:\n"
      "      parameters: [{$ref: '#/x-shared/Query'}]\n"
      "      requestBody: {$ref: '#/x-shared/Body'}\n"
      "      responses:\n"
      "        '200': {$ref: '#/x-shared/Found'}\n"
      "        '404':\n"
      "          description: Missing\n"
      "          headers: {X-Id: {$ref: '#/x-shared/Id'}}\n"
      "          links: {self: {$ref: '#/x-shared/Self'}}\n"
      "          content: {application/json: {examples: {one: {$ref: '#/x-shared/One'}}}}\n"
      "  /b:\n"
      "    get:\n"
      "      responses: {'200': {$ref: '#/x-shared/Found'}}\n"
      "  /c: {$ref: '#/x-shared/Item'}\n"
      "x-shared:\n"
      "  Query: {name: q, in: query, description: Xquery, schema: {type: string, description: Xqueryschema}}\n"
      "  Body: {description: Xbody, content: {}}\n"
      "  Found: {description: Xfound}\n"
      "  Id: {description: Xheader, schema: {type: string}}\n"
      "  Self: {operationId: x, description: Xlink}\n"
      "  One: {summary: Xexamplesummary, description: Xexample, value: 1}\n"
      "  Item: {summary: Xpathsummary}\n";
  for (const char* version : {"3.0.3", "3.1.0"}) {
    SCOPED_TRACE(version);
    writeFile("doc.yaml", "openapi: " + std::string(version) + "\n" + document);
    const RunResult result = run({"i18n", "doc.yaml"});
    EXPECT_EQ(result.out,
              "{\n"
              "  \"/info/title\": \"T\",\n"
              "  \"/paths/~1a/get/responses/404/description\": \"Missing\",\n"
              "  \"/x-shared/Body/description\": \"Xbody\",\n"
              "  \"/x-shared/Found/description\": \"Xfound\",\n"
              "  \"/x-shared/Id/description\": \"Xheader\",\n"
              "  \"/x-shared/Item/summary\": \"Xpathsummary\",\n"
              "  \"/x-shared/One/description\": \"Xexample\",\n"
              "  \"/x-shared/One/summary\": \"Xexamplesummary\",\n"
              "  \"/x-shared/Query/description\": \"Xquery\",\n"
              "  \"/x-shared/Query/schema/description\": \"Xqueryschema\",\n"
              "  \"/x-shared/Self/description\": \"Xlink\"\n"
              "}\n");
    EXPECT_EQ(result.status, 0);
  }
}

namespace {

// Two paths of eight texts, one request schema standing in for the cases below.
std::string twoPaths(std::string_view version, std::string_view schema) {
  return "openapi: " + std::string(version) +
         "\n"
         "info:\n"
         "  title: Pets\n"
         "  description: A pet store.\n"
         "  version: 1.0.0\n"
         "paths:\n"
         "  /pets:\n"
         "    post:\n"
         "      summary: Add a pet\n"
         "      requestBody:\n"
         "        content:\n"
         "          application/json:\n"
         "            schema: " +
         std::string(schema) +
         "\n"
         "      responses:\n"
         "        '200':\n"
         "          description: Added\n"
         "  /zoo:\n"
         "    summary: The zoo\n"
         "    get:\n"
         "      summary: List animals\n"
         "      responses:\n"
         "        '200':\n"
         "          description: The animals\n";
}

}  // namespace

// Runs i18n on a document it must read whole: a silent run whose every key, judged by
// PyYAML, names the text that stands there, and no text of the document left out.
class I18NTextsRun : public ZarvaneRun {
 protected:
  void expectEveryTextTaken(const std::string& document) {
    writeFile("doc.yaml", document);
    std::filesystem::remove(workDir / "texts.json");
    const RunResult result = run({"i18n", "doc.yaml", "--output", "texts.json"});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(judge(workDir, "texts doc.yaml texts.json"), "");
  }
};

// One schema keyword of a wrong form loses that keyword's value alone: every text of the
// document is taken, those after the keyword and beside the schema included.
TEST_F(I18NTextsRun, ASchemaKeywordOfAWrongFormCostsNoText) {
  for (const char* schema : {
           "{type: object, required: true, properties: {name: {type: string, description: The name}}, "
           "additionalProperties: {description: A note}}",
           "{type: object, properties: [a], description: A pet, additionalProperties: {description: A note}}",
           "{type: object, minimum: 'a', properties: {name: {description: The name}}, "
           "additionalProperties: {description: A note}}",
           "{type: string, nullable: 'yes', properties: {name: {description: The name}}, "
           "additionalProperties: {description: A note}}",
           "{type: objekt, properties: {name: {description: The name}}, additionalProperties: {description: A note}}",
           "{type: [object, strin], properties: {name: {description: The name}}}",
       }) {
    SCOPED_TRACE(schema);
    expectEveryTextTaken(twoPaths("3.0.3", schema));
  }
}

// Documents that i18n reads whole although lint refuses them, and places where the model
// holds a text that does not stand there in the document: every key names a text that
// stands under it.
TEST_F(I18NTextsRun, EveryKeyNamesTheTextThatStandsThere) {
  for (const std::string& document : {
           // A format no configuration declares, as published descriptions use.
           twoPaths("3.0.3", "{type: string, format: money, description: A price}"),
           // A boolean schema, which 3.1 allows wherever a schema goes.
           twoPaths("3.1.0", "true"),
           // Texts shaped like numbers whose exponent has a sign but no digits: strings.
           twoPaths("3.0.3", "{type: string, title: 7E-, description: -01e+}"),
           // A required title and a response description that are missing.
           std::string("openapi: 3.0.3\n"
                       "info: {version: '1', description: No title}\n"
                       "paths: {/a: {get: {summary: A, responses: {'200': {content: {}}}}}}\n"),
           // A parameter and a response that are only a "$ref" to an object elsewhere in the
           // document, read in their place.
           std::string("openapi: 3.0.3\n"
                       "info: {title: T, version: '1'}\n"
                       "paths:\n"
                       "  /a:\n"
                       "    get:\n"
                       "      parameters: [{name: q, in: query, description: The query}]\n"
                       "      responses: {'200': {description: ok}}\n"
                       "  /b:\n"
                       "    get:\n"
                       "      parameters: [{$ref: '#/paths/~1a/get/parameters/0'}]\n"
                       "      responses: {'200': {$ref: '#/paths/~1a/get/responses/200'}}\n"),
           // Texts of another kind beside 3.0 references, which 3.0 gives no meaning.
           twoPaths("3.0.3", "{$ref: '#/components/schemas/S', description: 42}") +
               "components:\n  schemas: {S: {type: string}}\n"
               "  responses: {R: {$ref: '#/components/responses/Q', summary: [s]}, Q: {description: q}}\n",
       }) {
    SCOPED_TRACE(document);
    expectEveryTextTaken(document);
  }
}

// In 3.1 the texts beside a "$ref" are taken wherever it leads: into another operation of the
// paths, into an extension member, to a place inside a component, or from a component itself,
// for every kind of object a reference may stand for, the first reference to a place and any
// later one alike. 3.0 gives them no meaning.
TEST_F(I18NTextsRun, TakesTheTextsBesideAReferenceWhereverItLeads) {
  const std::string document =
      "info: {title: T, version: '1'}\n"
      "paths:\n"
      "  /a:\n"
      "    get:\n"
      "      parameters:\n"
      "        - {name: q, in: query, description: Aquery}\n"
      "        - {$ref: '#/paths/~1d/get/parameters/1', description: Bforward}\n"
      "      requestBody: {description: Abody, content: {}}\n"
      "      responses:\n"
      "        '200':\n"
      "          description: Aok\n"
      "          headers: {X-Id: {description: Aheader, schema: {type: string}}}\n"
      "          links: {self: {operationId: x, description: Alink}}\n"
      "          content: {application/json: {examples: {one: {summary: Aexample, value: 1}}}}\n"
      "  /b:\n"
      "    get:\n"
      "      parameters:\n"
      "        - {$ref: '#/paths/~1a/get/parameters/0', description: Bparameter}\n"
      "        - {$ref: '#/x-shared/Query', description: Bxparameter}\n"
      "        - {$ref: '#/components/pathItems/I/get/parameters/0', description: Bcomponentplace}\n"
      "      requestBody: {$ref: '#/paths/~1a/get/requestBody', summary: Bbodysummary, description: Bbody}\n"
      "      responses:\n"
      "        '200': {$ref: '#/paths/~1a/get/responses/200', summary: Bresponsesummary, description: Bresponse}\n"
      "        '201': {$ref: '#/x-shared/Found', description: Bxresponse}\n"
      "        '202':\n"
      "          description: accepted\n"
      "          headers:\n"
      "            X-Id: {$ref: '#/paths/~1a/get/responses/200/headers/X-Id', description: Bheader}\n"
      "            X-Shared: {$ref: '#/x-shared/Id', description: Bxheader}\n"
      "            X-Component: {$ref: '#/components/responses/R/headers/H', description: Bcomponentheader}\n"
      "          links: {self: {$ref: '#/paths/~1a/get/responses/200/links/self', description: Blink}}\n"
      "          content:\n"
      "            application/json:\n"
      "              examples:\n"
      "                one: {$ref: '#/paths/~1a/get/responses/200/content/application~1json/examples/one',\n"
      "                      summary: Bexamplesummary, description: Bexample}\n"
      "                two: {$ref: '#/x-shared/One', summary: Bxexamplesummary}\n"
      "  /c: {$ref: '#/paths/~1a', summary: Cpathsummary, description: Cpath}\n"
      "  /d:\n"
      "    get:\n"
      "      parameters:\n"
      "        - {$ref: '#/paths/~1a/get/parameters/0', description: Dparameter}\n"
      "        - {name: d, in: query, description: Edquery}\n"
      "      responses: {'200': {$ref: '#/paths/~1a/get/responses/200', description: Dresponse}}\n"
      "components:\n"
      "  parameters:\n"
      "    Q: {$ref: '#/paths/~1a/get/parameters/0', description: Cparameter}\n"
      "    X: {$ref: '#/x-shared/Query', summary: Cxparameter}\n"
      "  responses:\n"
      "    R: {description: Rr, headers: {H: {description: Rh, schema: {type: string}}}}\n"
      "    S: {$ref: '#/paths/~1a/get/responses/200', description: Cresponse}\n"
      "  pathItems:\n"
      "    I: {get: {parameters: [{name: i, in: query, description: Ii}], responses: {'200': {description: Iok}}}}\n"
      "x-shared:\n"
      "  Query: {name: x, in: query, description: Xquery}\n"
      "  Found: {description: Xfound}\n"
      "  Id: {description: Xheader, schema: {type: string}}\n"
      "  One: {summary: Xexample, value: 2}\n";
  expectEveryTextTaken("openapi: 3.1.0\n" + document);
  const std::string texts = readFile("texts.json");
  for (const char* key : {"/paths/~1a/get/parameters/1/description", "/paths/~1b/get/parameters/0/description",
                          "/paths/~1b/get/parameters/1/description",
                          "/paths/~1b/get/parameters/2/description", "/paths/~1b/get/requestBody/description",
                          "/paths/~1b/get/responses/200/summary", "/paths/~1b/get/responses/201/description",
                          "/paths/~1b/get/responses/202/headers/X-Id/description",
                          "/paths/~1b/get/responses/202/headers/X-Component/description",
                          "/paths/~1b/get/responses/202/links/self/description",
                          "/paths/~1b/get/responses/202/content/application~1json/examples/one/summary",
                          "/paths/~1c/description", "/paths/~1d/get/parameters/0/description",
                          "/components/parameters/Q/description", "/components/parameters/X/summary",
                          "/components/responses/S/description"}) {
    EXPECT_THAT(texts, ::testing::HasSubstr(std::string("\"") + key + "\": \"")) << key;
  }
  expectEveryTextTaken("openapi: 3.0.3\n" + document);
  const std::string texts30 = readFile("texts.json");
  EXPECT_THAT(texts30, ::testing::HasSubstr("\"/paths/~1c/description\": \"Cpath\""));
  EXPECT_THAT(texts30, ::testing::Not(::testing::ContainsRegex("\": \"([BD][a-z]|C[a-oq-z])")));
}

// One rule for the texts beside a "$ref", in every place and both versions, as the judge
// encodes it: for each text, whether 3.0 and 3.1 take it where it stands.
TEST_F(I18NTextsRun, TakesTheTextsBesideAReferenceByOneRuleInEveryPlace) {
  const std::string code = "{$ref: '#/components/schemas/Code', ";
  const std::string document =
      "info: {title: T, version: '1'}\n"
      "paths:\n"
      "  /b:\n"
      "    get:\n"
      "      parameters:\n"
      "        - {$ref: '#/components/parameters/Q', summary: Sparameter, description: Dparameter, title: Tparameter}\n"
      "        - {name: s, in: query, schema: " + code + "summary: Sparameterschema, description: Dparameterschema}}\n"
      "      requestBody:\n"
      "        content:\n"
      "          application/json:\n"
      "            schema: {$ref: '#/components/schemas/Body', summary: Sbody, description: Dbody}\n"
      "      responses:\n"
      "        '200': {$ref: '#/components/responses/R', summary: Sresponse, description: Dresponse, title: Tresponse}\n"
      "        '201':\n"
      "          description: created\n"
      "          content:\n"
      "            application/json:\n"
      "              schema: " + code + "summary: Sanswer, title: Tanswer, minLength: 1}\n"
      "  /c: {$ref: '#/paths/~1b', summary: Spath, description: Dpath}\n"
      "components:\n"
      "  schemas:\n"
      "    Code: {type: string, description: code}\n"
      "    Body:\n"
      "      type: object\n"
      "      properties:\n"
      "        plain: " + code + "summary: Sproperty, description: Dproperty}\n"
      "        titled: " + code + "title: Ttitled}\n"
      "        bounded: " + code + "summary: Sbounded, description: Dbounded, title: Tbounded, maxLength: 8}\n"
      "        list: {type: array, items: " + code + "summary: Sitems, description: Ditems}}\n"
      "        choice: {oneOf: [" + code + "summary: Salternative, description: Dalternative}]}\n"
      "    Alias: " + code + "summary: Salias, description: Dalias, title: Talias}\n"
      "    Late:\n"
      "      $schema: https://json-schema.org/draft/2020-12/schema\n"
      "      properties:\n"
      "        described: " + code + "description: Dlate}\n"
      "        summed: " + code + "summary: Slate}\n"
      "        titled: " + code + "title: Tlate}\n"
      "    Early:\n"
      "      $schema: http://json-schema.org/draft-07/schema#\n"
      "      properties: {described: " + code + "description: Dearly}}\n"
      "  parameters:\n"
      "    Q: {name: q, in: query, description: q}\n"
      "  responses:\n"
      "    R: {description: r}\n";
  struct Text {
    std::string key, text;
    bool in30, in31;
  };
  const std::string body = "/components/schemas/Body/properties/";
  const std::string answer = "/paths/~1b/get/responses/201/content/application~1json/schema/";
  const std::vector<Text> table{
      {"/paths/~1c/summary", "Spath", true, true},
      {"/paths/~1c/description", "Dpath", true, true},
      {"/paths/~1b/get/parameters/0/summary", "Sparameter", false, true},
      {"/paths/~1b/get/parameters/0/description", "Dparameter", false, true},
      {"/paths/~1b/get/parameters/0/title", "Tparameter", false, false},
      {"/paths/~1b/get/parameters/1/schema/summary", "Sparameterschema", false, true},
      {"/paths/~1b/get/parameters/1/schema/description", "Dparameterschema", false, true},
      {"/paths/~1b/get/requestBody/content/application~1json/schema/summary", "Sbody", false, true},
      {"/paths/~1b/get/requestBody/content/application~1json/schema/description", "Dbody", false, true},
      {"/paths/~1b/get/responses/200/summary", "Sresponse", false, true},
      {"/paths/~1b/get/responses/200/title", "Tresponse", false, false},
      {answer + "summary", "Sanswer", false, true},
      {answer + "title", "Tanswer", false, true},
      {body + "plain/summary", "Sproperty", false, true},
      {body + "plain/description", "Dproperty", false, true},
      {body + "titled/title", "Ttitled", false, true},
      {body + "bounded/summary", "Sbounded", false, true},
      {body + "bounded/description", "Dbounded", false, true},
      {body + "bounded/title", "Tbounded", false, true},
      {body + "list/items/summary", "Sitems", false, true},
      {body + "list/items/description", "Ditems", false, true},
      {body + "choice/oneOf/0/summary", "Salternative", false, true},
      {body + "choice/oneOf/0/description", "Dalternative", false, true},
      {"/components/schemas/Alias/summary", "Salias", false, true},
      {"/components/schemas/Alias/description", "Dalias", true, true},
      {"/components/schemas/Alias/title", "Talias", true, true},
      // Under a dialect whose keywords beside a "$ref" apply with it, 3.0 has a description
      // beside it alone as the schema's own, as a title; under an earlier one, no text.
      {"/components/schemas/Late/properties/described/description", "Dlate", true, true},
      {"/components/schemas/Late/properties/summed/summary", "Slate", false, true},
      {"/components/schemas/Late/properties/titled/title", "Tlate", true, true},
      {"/components/schemas/Early/properties/described/description", "Dearly", false, true},
  };
  for (const char* version : {"3.0.3", "3.1.0"}) {
    SCOPED_TRACE(version);
    expectEveryTextTaken("openapi: " + std::string(version) + "\n" + document);
    const std::string texts = readFile("texts.json");
    for (const Text& text : table) {
      SCOPED_TRACE(text.key);
      const bool taken = std::string_view(version).starts_with("3.0") ? text.in30 : text.in31;
      EXPECT_EQ(texts.find("\"" + text.key + "\": \"" + text.text + "\"") != std::string::npos, taken);
    }
  }
}

// Runs i18n on a document it must refuse: the problems on standard error, each at its place as
// PyYAML finds it, and the text file written before left as it was.
class I18NRefusal : public I18NTextsRun {
 protected:
  struct Problem {
    std::string_view message, pointer;
  };

  // The document made from base by putting to in place of from.
  static std::string edited(std::string document, std::string_view from, std::string_view to) {
    document.replace(document.find(from), from.size(), to);
    return document;
  }

  // What i18n says of the document, written to doc.yaml: "Problems in doc.yaml:", the
  // problems in reading order, then after, and the line's end that ends every error.
  std::string refusal(const std::string& document, std::initializer_list<Problem> problems,
                      std::string_view after = "") {
    writeFile("doc.yaml", document);
    std::string expected = "Problems in doc.yaml:\n";
    for (const auto& [message, pointer] : problems) {
      // The judge prints the place on a line of its own.
      expected += std::string(message) + " at " + judge(workDir, "position doc.yaml '" + std::string(pointer) + "'");
    }
    return expected + std::string(after) + "\n";
  }

  void expectRefused(const std::string& expectedError) {
    writeFile("texts.json", "{\"/info/title\": \"Earlier\"}\n");
    const RunResult result = run({"i18n", "doc.yaml", "--output", "texts.json"});
    EXPECT_EQ(result.err, expectedError);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(readFile("texts.json"), "{\"/info/title\": \"Earlier\"}\n");
  }
};

// A problem that ends the reading of an operation, a parameter or a path early would lose the
// texts after it: the document is refused as lint refuses it, and no text file is written.
TEST_F(I18NRefusal, RefusesADocumentWhoseReadingAProblemCutShort) {
  struct Case {
    std::string_view from, to;
    Problem problem;
  };
  for (const auto& [from, to, problem] : std::initializer_list<Case>{
           {"      summary: Add a pet\n", "      summary: Add a pet\n      tags: pets\n",
            {"An array value is expected for 'tags'.", "/paths/~1pets/post/tags"}},
           {"      summary: Add a pet\n", "      summary: Add a pet\n      parameters: [{name: q, in: body}]\n",
            {"Invalid parameter location: body", "/paths/~1pets/post/parameters/0/in"}},
           {"  /zoo:\n", "  /yak: {get: list}\n  /zoo:\n",
            {"An object value is expected for 'get'.", "/paths/~1yak/get"}},
       }) {
    SCOPED_TRACE(problem.message);
    expectRefused(refusal(edited(twoPaths("3.0.3", "{type: object}"), from, to), {problem}));
  }
}

// A text that is no string cannot be taken: the document is refused at the text, whichever
// object holds it, and so is one beside a 3.1 "$ref" (3.0 gives those no meaning).
TEST_F(I18NRefusal, RefusesADocumentWithATextThatIsNoString) {
  struct Case {
    std::string_view version, from, to;
    Problem problem;
  };
  const std::string_view schema = "{type: object}";
  const std::string_view response = "        '200':\n          description: Added\n";
  for (const auto& [version, from, to, problem] : std::initializer_list<Case>{
           {"3.0.3", "      summary: Add a pet\n", "      summary: 42\n",
            {"A string value is expected for 'summary'.", "/paths/~1pets/post/summary"}},
           {"3.1.0", "    summary: The zoo\n", "    summary: [x]\n",
            {"A string value is expected for 'summary'.", "/paths/~1zoo/summary"}},
           {"3.0.3", "  title: Pets\n", "  title: 5\n", {"A string value is expected for 'title'.", "/info/title"}},
           {"3.1.0", "  description: A pet store.\n", "  description: {a: 1}\n",
            {"A string value is expected for 'description'.", "/info/description"}},
           {"3.0.3", "  version: 1.0.0\n", "  version: 1.0.0\n  contact: {name: 7}\n",
            {"A string value is expected for 'name'.", "/info/contact/name"}},
           {"3.0.3", "          description: Added\n", "          description: 42\n",
            {"A string value is expected for 'description'.", "/paths/~1pets/post/responses/200/description"}},
           {"3.0.3", schema, "{type: object, properties: {a: {title: [T]}}}",
            {"A string value is expected for 'title'.",
             "/paths/~1pets/post/requestBody/content/application~1json/schema/properties/a/title"}},
           {"3.1.0", schema, "{$ref: '#/components/schemas/S', description: 42}",
            {"A string value is expected for 'description'.",
             "/paths/~1pets/post/requestBody/content/application~1json/schema/description"}},
           {"3.1.0", response, "        '200': {$ref: '#/components/responses/R', summary: [s]}\n",
            {"A string value is expected for 'summary'.", "/paths/~1pets/post/responses/200/summary"}},
       }) {
    SCOPED_TRACE(std::string(version) + " " + std::string(to));
    const std::string document =
        twoPaths(version, schema) + "components:\n  schemas: {S: {type: string}}\n  responses: {R: {description: r}}\n";
    expectRefused(refusal(edited(document, from, to), {problem}));
  }
}

// A list where a schema stands (the tuple form of "items" that 2020-12 dropped, or any other
// slot) may hold schemas whose texts would go unread: i18n refuses the document as lint does,
// with the same words at the same place. A scalar there holds no text, and costs that
// keyword alone.
TEST_F(I18NRefusal, RefusesASchemaWrittenAsAListAsLintDoes) {
  struct Case {
    std::string_view version, schema, place;  // place: of the problem, below the schema
    bool refused;
  };
  const std::string schemaAt = "/paths/~1pets/post/requestBody/content/application~1json/schema";
  for (const Case& c : std::initializer_list<Case>{
           {"3.1.0", "{type: array, items: [{type: string, description: First}, {type: integer}]}", "/items", true},
           {"3.0.3", "{type: array, items: [{type: string, description: First}]}", "/items", true},
           {"3.1.0", "{not: [{description: Not}]}", "/not", true},
           {"3.1.0", "{type: object, properties: {a: [{description: A}]}}", "/properties/a", true},
           {"3.0.3", "{type: object, additionalProperties: [{description: More}]}", "/additionalProperties", true},
           {"3.1.0", "{allOf: [[{description: Member}]]}", "/allOf/0", true},
           {"3.1.0", "{$defs: {d: []}}", "/$defs/d", true},
           {"3.1.0", "{type: array, items: 5, description: Five}", "", false},
           {"3.0.3", "{type: object, properties: {a: text}, description: Text}", "", false},
       }) {
    SCOPED_TRACE(c.schema);
    const std::string document = twoPaths(c.version, c.schema);
    writeFile("doc.yaml", document);
    const RunResult lint = run({"lint", "doc.yaml"});
    EXPECT_EQ(lint.status, 2);
    if (!c.refused) {
      expectEveryTextTaken(document);
      continue;
    }
    const std::string expected =
        refusal(document, {{"Schema must be an object or boolean", schemaAt + std::string(c.place)}});
    EXPECT_EQ(lint.err, expected);
    expectRefused(expected);
  }
}

// i18n reads no configuration file, so the word on unknown formats after a refusal names no
// option but its own.
TEST_F(I18NRefusal, TheWordOnUnknownFormatsNamesOptionsI18nHas) {
  const std::string hint =
      "\nThe unknown formats above do not stop i18n, and it takes no configuration file to declare\n"
      "them: mend the other problems, then run zarvane i18n FILE --output TEXTS.json again.\n";
  std::string document = twoPaths("3.0.3", "{type: string, format: money, description: A price}");
  document = edited(document, "      summary: Add a pet\n", "      summary: [Add a pet]\n");
  expectRefused(refusal(document,
                        {{"A string value is expected for 'summary'.", "/paths/~1pets/post/summary"},
                         {"Unknown format: money in doc.yaml",
                          "/paths/~1pets/post/requestBody/content/application~1json/schema/format"}},
                        hint));
  const std::string help = run({"i18n", "--help"}).out;
  for (std::size_t option = hint.find("--"); option != std::string::npos; option = hint.find("--", option + 2)) {
    const std::string name = hint.substr(option, hint.find(' ', option) - option);
    SCOPED_TRACE(name);
    EXPECT_THAT(help, ::testing::HasSubstr(name + " "));
  }
}
