/*
 * Drives the generate command, and at one point lint and diff, from the command line down to the
 * files written. A test writes its document and configuration into the work directory, calls run
 * with the argument words, and compares the streams and exit status, then often the output folder.
 * Many tests are tables: a local Case pairs an input with its expected text, and SCOPED_TRACE
 * names the failing row. Runs within one test share the work directory, so what one run leaves
 * behind is visible to the next unless it is removed. Several expected messages carry a line and
 * column, so the spacing of the inline YAML matters.
 */
#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "openapi_generator_doc_html/tests/site_layout.h"

using zarvane::openapi_generator::doc_html::testing::withoutLayout;
using ::testing::HasSubstr;

namespace {

// Other tests depend on what this document has and lacks: the title Pets is the text that gets
// translated, and the absence of components makes /components/schemas/Pet a missing schema. It
// ends with a line break so that a further top-level key can be appended.
const std::string petsYaml =
    "openapi: 3.1.0\n"
    "info: {title: Pets, version: '1'}\n"
    "paths:\n"
    "  /pets:\n"
    "    get:\n"
    "      responses:\n"
    "        '200': {description: ok}\n";

}  // namespace

using GenerateRun = ZarvaneRun;

TEST_F(GenerateRun, TargetsWithoutAGeneratorAnnounceThemselvesAndWriteNothing) {
  writeFile("pets.yaml", petsYaml);
  struct Case {
    std::vector<std::string> target;
    std::string line;
  };
  for (const auto& [target, line] : std::vector<Case>{{{"doc", "markdown"}, "Running DocMarkdownPlugin"},
                                                      {{"client", "cpp"}, "Running ClientCPPPlugin"},
                                                      {{"client", "python"}, "Running ClientPythonPlugin"},
                                                      {{"client", "swift"}, "Running ClientSwiftPlugin"},
                                                      {{"client", "kotlin"}, "Running ClientKotlinPlugin"},
                                                      {{"client", "elixir"}, "Running ClientElixirPlugin"},
                                                      {{"client", "rust"}, "Running ClientRustPlugin"},
                                                      {{"mock", "miragejs"}, "Running MockMirageJS plugin"},
                                                      {{"mock", "msw"}, "Running MockMSW plugin"},
                                                      {{"server", "cpp"}, "Running ServerCPPPlugin"},
                                                      {{"server", "fastapi"}, "Running ServerFastAPIPlugin"},
                                                      {{"server", "fastify"}, "Running ServerFastifyPlugin"},
                                                      {{"server", "csharp"}, "Running ServerCSharpPlugin"},
                                                      {{"server", "elixir"}, "Running ServerElixirPlugin"},
                                                      {{"server", "rust"}, "Running ServerRustPlugin"},
                                                      {{"server", "rails"}, "Running ServerRailsPlugin"},
                                                      {{"server", "go"}, "Running ServerGoPlugin"},
                                                      {{"server", "php"}, "Running ServerPHPPlugin"}}) {
    SCOPED_TRACE(line);
    // The output is nested so that the check on out also catches a run that creates just the
    // parent folder. Only the first two target words are passed on, so a row must hold exactly
    // two.
    std::vector<std::string> arguments{"generate", target[0], target[1], "pets.yaml", "-o", "out/deeper"};
    const RunResult result = run(arguments);
    EXPECT_EQ(result.out, line + "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(std::filesystem::exists(workDir / "out"));
  }
}

TEST_F(GenerateRun, TheDocumentIsReadBeforeTheTargetRuns) {
  writeFile("bad.yaml", "openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths: {/a: {get: {responses: 7}}}\n");
  const RunResult result = run({"generate", "server", "go", "bad.yaml", "-o", "out"});
  EXPECT_EQ(result.out, "");
  EXPECT_THAT(result.err, HasSubstr("at (3, "));
  EXPECT_EQ(result.status, 1);
}

TEST_F(GenerateRun, ConfigurationErrorsNameTheirLine) {
  writeFile("pets.yaml", petsYaml);
  struct Case {
    std::string config;
    // Despite its name, this is the text expected on the error stream; standard output must stay
    // empty.
    std::string out;
  };
  // The position is where the offending value starts, counted from 1. In the first row two spaces,
  // "custom_formats:" and a space fill 18 columns, so the brace is at 19. In the second, two
  // spaces, the dash and a space put the list item's brace at column 5, and the path ends in its
  // index, 0.
  for (const auto& [config, out] : std::vector<Case>{
           {"version: '1.0'\nopenapi:\n  custom_formats: {name: stamp}\n",
            "Invalid configuration file config.yaml at line 3, column 19 (/openapi/custom_formats): "
            "An array value is expected for 'custom_formats'.\n"},
           {"version: '1.0'\nopenapi:\n  custom_formats:\n  - {name: stamp}\n",
            "Invalid configuration file config.yaml at line 4, column 5 (/openapi/custom_formats/0): "
            "Required property 'type' is missing.\n"},
       }) {
    SCOPED_TRACE(config);
    writeFile("config.yaml", config);
    const RunResult result = run({"generate", "server", "fastify", "pets.yaml", "-o", "out", "-c", "config.yaml"});
    EXPECT_EQ(result.err, out);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 1);
  }
}

// The file passes the same checks as for every other command, whichever target reads it.
TEST_F(GenerateRun, EveryTargetRefusesAConfigurationWithoutItsVersion) {
  writeFile("pets.yaml", petsYaml);
  struct Case {
    std::string config;
    std::string message;
  };
  for (const auto& [config, message] : std::vector<Case>{
           {"", "Invalid configuration file config.yaml: Missing configuration version."},
           {"# nothing but a comment\n", "Invalid configuration file config.yaml: Missing configuration version."},
           {"commands: {}\n", "Invalid configuration file config.yaml at line 1, column 1: Missing configuration version."},
           {"version: '9.9'\n",
            "Invalid configuration file config.yaml at line 1, column 10: Unsupported configuration version: '9.9'."},
           {"- version: '1.0'\n",
            "Invalid configuration file config.yaml at line 1, column 1: Missing configuration version."},
           {"null\n", "Invalid configuration file config.yaml at line 1, column 1: Missing configuration version."},
           {"just words\n", "Invalid configuration file config.yaml at line 1, column 1: Missing configuration version."},
           {"version: '1.0'\ncommands: {generate: []}\n",
            "Invalid configuration file config.yaml at line 2, column 22 (/commands/generate): An object is expected "
            "for 'generate'"},
       }) {
    // Eight configurations meet seven targets, which makes 56 runs. The data target writes a
    // single file and takes a pointer, so its row has options of its own, and both possible
    // outputs are checked after every run.
    for (const std::vector<std::string>& target : std::vector<std::vector<std::string>>{
             {"data", "-p", "/info", "-o", "out.json"},
             {"doc", "html", "-o", "out"},
             {"client", "fetch", "-o", "out"},
             {"server", "express", "-o", "out"},
             {"server", "nestjs", "-o", "out"},
             {"server", "spring", "-o", "out"},
             {"server", "fastify", "-o", "out"}}) {
      SCOPED_TRACE(config + " " + target[0] + " " + target[1]);
      writeFile("config.yaml", config);
      std::vector<std::string> arguments{"generate"};
      arguments.insert(arguments.end(), target.begin(), target.end());
      arguments.insert(arguments.end(), {"pets.yaml", "-c", "config.yaml"});
      const RunResult result = run(arguments);
      // The streams are joined, so the message may arrive on either of them; only its text is
      // fixed here.
      EXPECT_THAT(result.out + result.err, HasSubstr(message));
      EXPECT_EQ(result.status, 1);
      EXPECT_FALSE(std::filesystem::exists(workDir / "out")) << "written despite the configuration";
      EXPECT_FALSE(std::filesystem::exists(workDir / "out.json")) << "written despite the configuration";
    }
  }
}

TEST_F(GenerateRun, TheConfigurationsCustomFormatsServeTheDocument) {
  writeFile("stamped.yaml", petsYaml + "components: {schemas: {When: {type: string, format: stamp}}}\n");
  writeFile("config.yaml", "version: '1.0'\nopenapi:\n  custom_formats: [{name: stamp, type: string}]\n");
  RunResult result = run({"generate", "server", "fastify", "stamped.yaml", "-o", "out", "-c", "config.yaml"});
  EXPECT_EQ(result.out, "Running ServerFastifyPlugin\n");
  EXPECT_EQ(result.status, 0);
  // The same document without the configuration: the format stamp is then unknown and the run
  // fails, which shows that the first run passed because of custom_formats.
  result = run({"generate", "server", "fastify", "stamped.yaml", "-o", "out"});
  EXPECT_THAT(result.err, HasSubstr("stamp"));
  EXPECT_EQ(result.status, 1);
  // This test writes no pets.yaml itself, yet the expected error names the configuration, so the
  // configuration has to be opened before the document.
  result = run({"generate", "server", "fastify", "pets.yaml", "-o", "out", "-c", "missing.yaml"});
  EXPECT_EQ(result.err, "Cannot open file: missing.yaml\n");
  EXPECT_EQ(result.status, 1);
}

TEST_F(GenerateRun, ArgumentErrorsEndTheRunBeforeAnyGeneratorRuns) {
  writeFile("pets.yaml", petsYaml);
  writeFile("express.yaml", "version: '1.0'\ncommands:\n  generate:\n    server_express: {openapi_schema: 3}\n");
  writeFile("a.json", "{}");
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  // The text in each row is compared with the error stream. Even go, which writes nothing, must be
  // given an output. One bad --i18n spoils the run although the one before it is well formed. For
  // express.yaml the column is counted to the value: four spaces, "server_express: {" and
  // "openapi_schema: " fill 37 columns, so the 3 is at 38.
  for (const auto& [arguments, out] : std::vector<Case>{
           {{"generate", "server", "go", "pets.yaml"}, "--output is required\n"},
           {{"generate", "client", "fetch", "pets.yaml"}, "--output is required\n"},
           {{"generate", "data", "pets.yaml", "-o", "data.json"}, "--pointer is required\n"},
           {{"generate", "doc", "html", "pets.yaml", "-o", "out", "--i18n", "en"}, "Invalid --i18n argument\n"},
           {{"generate", "doc", "html", "pets.yaml", "-o", "out", "--i18n=en=a.json", "--i18n=de"},
            "Invalid --i18n argument\n"},
           // "--i18n" takes one word, as two words or joined, leaves the input alone, and splits
           // at the first "=": the second file is named docs/de=x.json.
           {{"generate", "doc", "html", "--i18n", "en=a.json", "pets.yaml", "-o", "out", "--i18n=de=docs/de=x.json"},
            "Cannot open file: docs/de=x.json\n"},
           {{"generate", "data", "pets.yaml", "-o", "data.json", "-p", "/components/schemas/Pet"},
            "Schema not found at /components/schemas/Pet in pets.yaml\n"},
           {{"generate", "server", "express", "pets.yaml", "-o", "out", "--package-name", "pets", "-c", "express.yaml"},
            "Invalid configuration file express.yaml at line 4, column 38 (/commands/generate/server_express/openapi_schema): "
            "openapi_schema must be a boolean or a string\n"},
           {{"generate", "server", "spring", "pets.yaml", "-o", "out", "--package-name", "com.Example"},
            "Invalid package name: 'com.Example'\n"},
       }) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const RunResult result = run(arguments);
    EXPECT_EQ(result.err, out);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(std::filesystem::exists(workDir / "out"));
  }
}

TEST_F(GenerateRun, DocHtmlWritesTheSiteProject) {
  writeFile("pets.yaml", readFile(std::string(ZARVANE_SOURCE_DIR) + "/src/openapi_generator_doc_html/tests/pets.yaml"));
  const RunResult result = run({"generate", "doc", "html", "pets.yaml", "-o", "site", "--package-name", "pets-doc",
                                "--package-version", "2.0.0"});
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  // A set makes the comparison independent of the order in which the folder is walked, and
  // comparing it whole means that an extra file fails the test just as a missing one does.
  std::set<std::string> written;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(workDir / "site")) {
    if (entry.is_regular_file()) written.insert(entry.path().lexically_relative(workDir / "site").string());
  }
  EXPECT_EQ(written, (std::set<std::string>{".zarvane-generated", "astro.config.mjs", "package.json",
                                            "src/components/Overview.astro",
                                            "src/components/Sidebar.astro",
                                            "src/components/operation_usage/_pets__petId__post.ts",
                                            "src/components/operation_usage/_pets__petId__put.ts",
                                            "src/components/operation_usage/_pets_get.ts",
                                            "src/components/operation_usage/_pets_head.ts",
                                            "src/components/operations/_pets__petId__post.astro",
                                            "src/components/operations/_pets__petId__put.astro",
                                            "src/components/operations/_pets_get.astro",
                                            "src/components/operations/_pets_head.astro",
                                            "src/components/schema_usage/Pet.ts", "src/components/schemas/Pet.astro",
                                            "src/components/sidebar/Operations.astro",
                                            "src/components/sidebar/Resources.astro", "src/components/usage_links.ts",
                                            "src/pages/index.astro", "src/pages/search.astro", "tailwind.config.cjs",
                                            "tsconfig.json"}));
  EXPECT_THAT(readFile("site/package.json"), HasSubstr("\"name\": \"pets-doc\",\n"));
  EXPECT_THAT(readFile("site/package.json"), HasSubstr("\"version\": \"2.0.0\",\n"));
  EXPECT_THAT(readFile("site/src/pages/index.astro"),
              HasSubstr("    <Sidebar slot=\"sidebar\" />\n    <Overview />\n    <Operation__pets_get />\n"));
  EXPECT_THAT(readFile("site/src/components/Overview.astro"), HasSubstr("<Fragment slot=\"title\">Pets</Fragment>"));
  // The search form offers the methods the document uses, the same four that end the operation
  // file names above.
  EXPECT_THAT(readFile("site/src/pages/search.astro"),
              HasSubstr("<SearchForm allowedMethods={ [\"GET\",\"HEAD\",\"POST\",\"PUT\"] } />"));
}

TEST_F(GenerateRun, DocHtmlTranslatesEachLocaleFromItsFile) {
  writeFile("pets.yaml", petsYaml);
  // Two locales are listed but only de gets a translation file. The pages of en keep the
  // document's own text and the plain paths, while those of de go into de/ folders and import from
  // there.
  writeFile("doc.yaml", "version: '1.0'\ncommands:\n  generate:\n    doc_html:\n      i18n: {locales: [en, de]}\n");
  // The key is a JSON Pointer into the document, so /info/title replaces the title Pets and
  // nothing else.
  writeFile("de.json", R"({"/info/title": "Haustiere"})");
  const RunResult result =
      run({"generate", "doc", "html", "pets.yaml", "-o", "site", "-c", "doc.yaml", "--i18n", "de=de.json"});
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_THAT(readFile("site/src/components/Overview.astro"), HasSubstr(">Pets<"));
  EXPECT_THAT(readFile("site/src/components/de/Overview.astro"), HasSubstr(">Haustiere<"));
  EXPECT_THAT(readFile("site/src/pages/de/index.astro"),
              HasSubstr("import Sidebar from '@components/de/Sidebar.astro';"));
  // The middleware comes with the locales: the site written without them in the test above has no
  // such file.
  EXPECT_TRUE(std::filesystem::exists(workDir / "site/src/middleware/index.ts"));
}

// The site gets every example it can; an operation whose example cannot be made still gets
// its page, and the reason names the schema's place in the document.
TEST_F(GenerateRun, ASiteNamesWhereAnExampleCannotBeMadeAndWritesThePage) {
  writeFile("bad.yaml", R"(openapi: 3.0.3
info: {title: t, version: '1'}
paths:
  /a:
    post:
      requestBody:
        content:
          application/json:
            schema: {$ref: '#/components/schemas/Bad'}
      responses:
        '200':
          description: ok
          content:
            application/json:
              schema:
                type: object
                required: [x]
                properties:
                  x: {type: string, minLength: 5, maxLength: 2}
        '201':
          description: ok
          content: {application/json: {schema: {type: integer, enum: [7]}}}
components:
  schemas:
    Bad: {type: integer, minimum: 10, maximum: 5}
)");
  const RunResult result = run({"generate", "doc", "html", "bad.yaml", "-o", "site"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string page = "site/src/components/operations/_a_post.astro";
  EXPECT_EQ(result.err,
            "Cannot generate cURL request example of POST /a (" + page +
                "): The bounds conflict: minimum 10 is above maximum 5 at bad.yaml (25, 10)\n"
                "Cannot generate JavaScript request example of POST /a (" + page +
                "): The bounds conflict: minimum 10 is above maximum 5 at bad.yaml (25, 10)\n"
                "Cannot generate response 200 example of POST /a (" + page +
                "): The required property \"x\" accepts no value at bad.yaml (16, 17)\n");
  // The failures above do not stop the 201 example, which takes 7 from the enum. In this raw
  // literal \n is a backslash and an n, as it stands in the page.
  EXPECT_THAT(withoutLayout(readFile(page)), HasSubstr(R"(<CodeBlock title="201" code="7\n" generated />)"));
}

// A bound or step that no double holds is valid JSON Schema: lint and diff take it, the site
// shows it as written, and the data generator, which needs it as a double, refuses it at the
// number's place.
TEST_F(GenerateRun, NumbersNoDoubleHoldsAreRefusedAtTheirPlace) {
  struct Case {
    std::string member;
    // Empty: the data generator refuses the number itself.
    std::string dataRefusal;
  };
  for (const auto& [member, dataRefusal] : std::vector<Case>{
           {"minimum: 1e99999", ""},
           {"maximum: -1e400", ""},
           {"exclusiveMinimum: 1e99999", ""},
           {"multipleOf: 1e99999",
            "Cannot generate multiples of 1e+99999: the step needs more than 18 digits at big.yaml (7, 7)\n"}}) {
    SCOPED_TRACE(member);
    writeFile("big.yaml",
              "openapi: 3.1.0\ninfo: {title: T, version: '1'}\npaths: {}\ncomponents:\n  schemas:\n    N:\n"
              "      type: number\n      " + member + "\n");
    const std::string refusal =
        "Number is out of range at big.yaml (8, " + std::to_string(7 + member.find(':') + 2) + ")\n";
    const RunResult data = run({"generate", "data", "-p", "/components/schemas/N", "-o", "n.json", "big.yaml"});
    EXPECT_EQ(data.status, 1);
    EXPECT_EQ(data.err, dataRefusal.empty() ? refusal : dataRefusal);
    const RunResult site = run({"generate", "doc", "html", "big.yaml", "-o", "site"});
    EXPECT_EQ(site.status, 0) << site.err;
    // The page must carry the digits as a quoted string, because JavaScript would turn a bare
    // 1e99999 into Infinity. The value is cut out from two characters after the colon, so a member
    // needs exactly one space there.
    const std::size_t colon = member.find(':');
    EXPECT_THAT(readFile("site/src/components/schemas/N.astro"),
                HasSubstr(member.substr(0, colon) + "={ \"" + member.substr(colon + 2) + "\" }"));
    // Removes the page so that the next member cannot be matched against a file from this round.
    std::filesystem::remove_all(workDir / "site");
    const RunResult lint = run({"lint", "big.yaml"});
    // Status 1 alone would look like the data generator's refusal above; the empty error stream is
    // what tells the two apart.
    EXPECT_EQ(lint.status, 1);
    EXPECT_EQ(lint.err, "");
    // Comparing the file with itself must find no difference, so status 0 means that both sides
    // were read.
    const RunResult diff = run({"diff", "big.yaml", "big.yaml"});
    EXPECT_EQ(diff.status, 0);
    EXPECT_EQ(diff.err, "");
  }
}

// Names from the document too long for a file name (an operationId, tags and a schema name
// of some 300 bytes, "ö" among them) are cut to fit: every target generates, no name it
// writes passes 255 bytes, and two long names that differ only at their ends stay apart.
TEST_F(GenerateRun, EveryTargetFitsLongNamesToTheFileSystem) {
  // The lengths are 38 x 8 = 304 bytes, 28 x 11 = 308 and 34 x 9 = 306, all above 255. The ö is
  // written as its two UTF-8 bytes and counts twice, so a cut made by bytes can fall inside it.
  std::string operationId, tag, schema;
  for (int i = 0; i < 38; ++i) operationId += "GetThing";
  for (int i = 0; i < 28; ++i) tag += "Pet St\xC3\xB6re ";
  for (int i = 0; i < 34; ++i) schema += "PetRecord";
  // The end, A or B, is added to both the operationId and the tag. It comes after more than 300
  // equal bytes, so simply cutting at 255 would give both operations the same name. The schema is
  // shared and gets no ending.
  const auto operation = [&](const std::string& method, const std::string& end) {
    return "    " + method + ":\n      operationId: " + operationId + end + "\n      tags: ['" + tag + end +
           "']\n      requestBody: {content: {application/json: {schema: {$ref: '#/components/schemas/" + schema +
           "'}}}}\n      responses:\n        '200':\n          description: ok\n          content: "
           "{application/json: {schema: {$ref: '#/components/schemas/" + schema + "'}}}\n";
  };
  writeFile("long.yaml", "openapi: 3.1.0\ninfo: {title: Long, version: '1'}\npaths:\n  /things:\n" +
                             operation("put", "A") + operation("post", "B") + "components:\n  schemas:\n    " + schema +
                             ": {type: object, properties: {name: {type: string}}}\n");
  writeFile("group.yaml", "version: '1.0'\ncommands: {generate: {doc_html: {operations: group}}}\n");
  writeFile("separate.yaml",
            "version: '1.0'\ncommands: {generate: {doc_html: {operations: separate, resources: separate}}}\n");
  struct Case {
    std::vector<std::string> target;
    // The files, one per operation or tag, that must stay two: their paths hold this.
    std::string perOperation;
  };
  // The text is searched in the whole path, so its punctuation matters: Controller.java does not
  // match a ControllerTest.java, and the slash in /routes.ts demands that exact file name. The
  // separate.yaml row must stay last, since the sidebar check after the loop reads what it wrote.
  for (const auto& [target, perOperation] : std::vector<Case>{
           {{"client", "fetch"}, "src/actions.ts"},
           {{"server", "express"}, "/routes.ts"},
           {{"server", "nestjs"}, ".controller.ts"},
           {{"server", "spring"}, "Controller.java"},
           {{"doc", "html"}, "src/components/operations/"},
           {{"doc", "html", "-c", "group.yaml"}, "src/pages/groups/"},
           {{"doc", "html", "-c", "separate.yaml"}, "src/pages/operations/"}}) {
    std::vector<std::string> arguments{"generate"};
    arguments.insert(arguments.end(), target.begin(), target.end());
    arguments.insert(arguments.end(), {"long.yaml", "-o", "out"});
    SCOPED_TRACE(::testing::PrintToString(arguments));
    // Without this, files of the previous target would be counted and measured again.
    std::filesystem::remove_all(workDir / "out");
    const RunResult result = run(arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    int matching = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(workDir / "out")) {
      // Checked before the test for a regular file, so folder names have to fit as well.
      EXPECT_LE(entry.path().filename().string().size(), 255u) << entry.path();
      if (entry.is_regular_file() && entry.path().string().find(perOperation) != std::string::npos) ++matching;
    }
    // The fetch client puts its operations into a single actions.ts; for the other rows a count of
    // one would mean that the two long names had merged.
    EXPECT_EQ(matching, perOperation == "src/actions.ts" ? 1 : 2);
  }
  // The last site's sidebar links to each page under the page's fitted name.
  const std::string sidebar = readFile("out/src/components/sidebar/Operations.astro");
  // The stem is the page's file name without its extension. The # that follows it in the link
  // makes the whole name count, so a sidebar that had shortened the name differently would fail.
  for (const auto& page : std::filesystem::directory_iterator(workDir / "out/src/pages/operations"))
    EXPECT_THAT(sidebar, HasSubstr("href=\"/operations/" + page.path().stem().string() + "#"));
}
