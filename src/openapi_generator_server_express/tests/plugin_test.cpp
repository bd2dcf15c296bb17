/*
 * Runs the Express generator over small OpenAPI documents and compares what it writes and reports
 * with expected texts, file sets and messages. The document and the configuration are written to a
 * real temporary directory, while the generated files land in a memory file system that the
 * generator owns and the fixture reads through a borrowed pointer. A test first replaces the
 * document, configuration or package options if it needs others, then runs the generator, then
 * reads the files back. Tests that generate successfully several times build a new generator and
 * memory file system for each run, so no output carries over. Two tests bypass the generator and
 * call the module naming and the path conversion directly.
 */
#include "openapi_generator_server_express/src/plugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/src/memory_file_system.h"
#include "openapi_generator/src/generator.h"
#include "openapi_generator_server_express/src/context.h"
#include "openapi_generator_server_express/src/express_route.h"

namespace zarvane::openapi_generator::server_express {
namespace {

using ::testing::StartsWith;

// The modules index of the modules named, in their import order.
std::string modulesIndex(const std::vector<std::string>& modules) {
  std::string text = "import { type Express } from 'express';\nimport { registerInOrder } from './route_order';\n";
  // Names are used as given, so the caller passes the final, distinct names. For "pets" this loop
  // adds an import bound as pets_module and the next one adds "pets_module.includeMe,". With no
  // names both loops add nothing, which leaves a valid index that registers an empty list.
  for (const std::string& module : modules) {
    text += "import * as " + module + "_module from './" + module + "/index';\n";
  }
  text += "\nexport function includeMe(app: Express) {\n  registerInOrder(app, [\n";
  for (const std::string& module : modules) text += "    " + module + "_module.includeMe,\n";
  return text + "  ]);\n}\n";
}

// Holds one case of each kind the tests rely on: an operation with two tags, one without an
// operationId whose path has an apostrophe, and one without tags. The paths come last and the text
// ends in a newline, so a test can append further paths indented by two spaces.
const char* const petsDocument = R"(openapi: 3.1.0
info: {title: Pets, version: '1'}
tags: [{name: pets}, {name: Pet Store}]
paths:
  /pets:
    get: {operationId: listPets, tags: [pets], responses: {'200': {description: ok}}}
    post: {operationId: createPet, tags: [pets, Pet Store], responses: {'201': {description: ok}}}
  /pets/{petId}:
    get: {operationId: showPetById, tags: [pets], responses: {'200': {description: ok}}}
  /stores/{storeId}/o'clock:
    delete: {tags: [Pet Store], responses: {'204': {description: ok}}}
  /health:
    get: {responses: {'200': {description: ok}}}
)";

// Gives each test its own directory, generator and memory file system, with the plugin added and
// petsDocument as the input. No configuration file is set, so a test that doesn't call useConfig
// runs with the plugin's defaults.
class ExpressRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place and creates the directory, so it needs a writable
    // buffer that ends in exactly these characters. Only after the call does the string hold the
    // real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "zarvane-express-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    auto memory = std::make_unique<MemoryFileSystem>();
    // The raw pointer has to be taken before the move below empties the unique_ptr.
    files = memory.get();
    generator.setFS(std::move(memory));
    plugin = generator.addPlugin(std::make_unique<Plugin>(generator));
    plugin->setOutputPath("out");
    useDocument(petsDocument);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Replaces the input document, under the same path each time, so it must be called before the
  // run. The text goes both to the disk and to the memory file system, and the two must stay
  // equal.
  void useDocument(const std::string& text) {
    const std::string path = (dir / "api" / "openapi.yaml").string();
    std::filesystem::create_directories(dir / "api");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a run can read it.
    std::ofstream(path) << text;
    files->write(path, text);  // where the document copy reads it from
    generator.setInputPath(path);
  }
  // The section is YAML text indented by six spaces, which places it below server_express. The
  // three lines written ahead of it make its first line the fourth of the file, and the expected
  // error positions count on that.
  void useConfig(const std::string& section) {
    std::ofstream(dir / "config.yaml") << "commands:\n  generate:\n    server_express:\n" << section;
    generator.setConfigFilePath((dir / "config.yaml").string());
  }
  // Gives the message of the exception that ended the run, or an empty string when the run
  // succeeded. Only exceptions derived from std::exception are caught; any other kind reaches the
  // test framework.
  std::string runError() {
    try {
      generator.run();
    } catch (const std::exception& error) {
      return error.what();
    }
    return "";
  }
  // The check does not end the test, so the read goes ahead even for a missing file; the path in
  // the failure message tells which one it was.
  std::string file(const std::string& path) const {
    EXPECT_TRUE(files->exists(path)) << path;
    return files->read(path);
  }
  // The input document also lives in the memory file system, put there by useDocument. It is taken
  // out here so that the set holds just what the run wrote and no path that changes with the
  // temporary directory.
  std::set<std::string> written() const {
    std::set<std::string> paths = files->files();
    paths.erase(generator.inputPath());
    return paths;
  }

  std::filesystem::path dir;
  Generator generator;
  // Borrowed: the generator owns the object, so the pointer is usable only while the generator
  // keeps that file system.
  MemoryFileSystem* files = nullptr;
  openapi_generator::Plugin* plugin = nullptr;
};

TEST_F(ExpressRun, WritesOneModulePerFirstTagAndTheProjectAroundThem) {
  ::testing::internal::CaptureStderr();
  generator.run();
  // The untagged /health is left out, and told.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "1 operation has no tag and is left out of the server: give it a tag to serve it.\n");
  // With no configuration set, this also fixes the defaults: the package files, application and
  // server are written, and the document is not copied.
  EXPECT_EQ(written(), (std::set<std::string>{"out/package.json", "out/src/app.ts", "out/src/modules/index.ts",
                                              "out/src/modules/pet_store/index.ts", "out/src/modules/pet_store/routes.ts",
                                              "out/src/modules/pets/index.ts", "out/src/modules/pets/routes.ts",
                                              "out/src/modules/route_order.ts", "out/src/server.ts",
                                              "out/tsconfig.json"}));
  EXPECT_EQ(file("out/src/modules/pets/index.ts"), "export { includeMe, routes } from './routes';");
  // The operation tagged pets and Pet Store is routed in pets only; a module lists its own
  // routes alone, each reading its path parameters back under their names.
  EXPECT_EQ(file("out/src/modules/pets/routes.ts"),
            "import type { Express, Request, Response } from 'express';\n\n"
            "// The module's own routes, in any order: the application registers the routes of all modules\n"
            "// in the order ../route_order.ts works out from their methods and paths.\n"
            "export const routes = [\n"
            "  {\n"
            "    register: (app: Express) => app.get('/pets', (req: Request, res: Response) => {\n"
            "      res.json({ status: 'ok', id: '/pets' });\n    }),\n  },\n"
            "  {\n"
            "    register: (app: Express) => app.post('/pets', (req: Request, res: Response) => {\n"
            "      res.json({ status: 'ok', id: '/pets' });\n    }),\n  },\n"
            "  {\n"
            "    register: (app: Express) => app.get('/pets/:petId', (req: Request, res: Response) => {\n"
            "      res.locals.pathParameters = { 'petId': req.params['petId'] };\n"
            "      res.json({ status: 'ok', id: '/pets/:petId' });\n    }),\n  },\n"
            "];\n\n"
            "export function includeMe(app: Express) {\n  for (const route of routes) route.register(app);\n}\n");
  // The apostrophe in the path has to be escaped, as the route stands in a single-quoted
  // TypeScript string. The doubled backslash here is one backslash in the generated file.
  EXPECT_NE(file("out/src/modules/pet_store/routes.ts")
                .find("    register: (app: Express) => app.delete('/stores/:storeId/o\\'clock', (req: Request, res: "
                      "Response) => {\n"
                      "      res.locals.pathParameters = { 'storeId': req.params['storeId'] };\n"
                      "      res.json({ status: 'ok', id: '/stores/:storeId/o\\'clock' });\n"),
            std::string::npos);
  // The order follows the bytes of the tags and not the document's tag list: "Pet Store" comes
  // before "pets" because a capital P sorts before a small one.
  EXPECT_EQ(file("out/src/modules/index.ts"), modulesIndex({"pet_store", "pets"}));
  EXPECT_THAT(file("out/package.json"),
              StartsWith(
            "{\n  \"name\": \"@tolvern/server-express\",\n  \"private\": true,\n  \"version\": \"0.1.0\","));
  // A find result of 0 means the file begins with this text; what follows it is left unchecked.
  EXPECT_EQ(file("out/src/server.ts").find("import dotenv from 'dotenv';\nimport app from './app';\n"), 0u);
  EXPECT_EQ(file("out/src/app.ts").find("import { STATUS_CODES } from 'http';\nimport express from 'express';\n"
                                       "import { includeMe } from './modules';\n"),
            0u);
}

// The application parses every JSON text a body may hold, and form-encoded bodies where a
// served operation takes one.
TEST_F(ExpressRun, TheApplicationParsesTheBodiesItsRoutesTake) {
  struct Case {
    // The content maps of two operations on one path: body belongs to the tagged post, which is
    // served, and untaggedBody to the put without a tag, which is left out.
    std::string_view body, untaggedBody;
    bool formBodies;
  };
  // The second case adds a charset parameter and the third mixes upper and lower case, and both
  // still count as form-encoded. In the last case only the operation that is left out takes a
  // form, so no form parser is expected.
  for (const auto& [body, untaggedBody, formBodies] : std::initializer_list<Case>{
           {"{application/json: {}}", "{application/json: {}}", false},
           {"{'application/x-www-form-urlencoded; charset=UTF-8': {}}", "{text/plain: {}}", true},
           {"{application/json: {}, Application/X-WWW-Form-Urlencoded: {}}", "{application/json: {}}", true},
           {"{multipart/form-data: {}}", "{application/x-www-form-urlencoded: {}}", false},
       }) {
    SCOPED_TRACE(body);
    const std::string document = "openapi: 3.1.0\ninfo: {title: Forms, version: '1'}\npaths:\n  /token:\n"
                                 "    post: {tags: [auth], requestBody: {content: " + std::string(body) +
                                 "}, responses: {'200': {description: ok}}}\n"
                                 "    put: {requestBody: {content: " + std::string(untaggedBody) +
                                 "}, responses: {'200': {description: ok}}}\n";
    const std::string path = (dir / "forms.yaml").string();
    std::ofstream(path) << document;
    Generator forms;
    auto memory = std::make_unique<MemoryFileSystem>();
    MemoryFileSystem* written = memory.get();
    forms.setFS(std::move(memory));
    forms.addPlugin(std::make_unique<Plugin>(forms))->setOutputPath("out");
    forms.setInputPath(path);
    ::testing::internal::CaptureStderr();
    // The put without a tag makes each of these runs print the notice about operations left out.
    // The capture around the run keeps it out of the test's output, and its text is discarded.
    forms.run();
    ::testing::internal::GetCapturedStderr();
    const std::string json =
        "app.use(express.json({ type: ['*/json', '*/*+json'], strict: false, verify: markParsed }));\n";
    const std::string form = "// Form-encoded bodies, their fields read as Express reads a query string (a[b]=1 gives an "
                             "object),\n// up to 100 kB too, up to 1,000 fields and nested up to 32 brackets deep.\n"
                             "app.use(express.urlencoded({ extended: true, verify: markParsed }));\n";
    // The pieces must follow each other directly. With formBodies false, the JSON line has to be
    // followed at once by the closing comment, so a form parser that was added needlessly fails
    // the check too.
    EXPECT_NE(written->read("out/src/app.ts").find(json + (formBodies ? form : "") + "// No other body reaches"),
              std::string::npos);
  }
}

TEST_F(ExpressRun, TagsThatAreNoIdentifiersStillNameAModuleFolderAndImport) {
  useDocument(R"(openapi: 3.1.0
info: {title: T, version: '1'}
tags: [{name: ''}, {name: 2nd floor}, {name: default}, {name: Delete}, {name: '../..'}, {name: "Café/Bar"}]
paths:
  /a: {get: {tags: [''], responses: {'200': {description: ok}}}}
  /b: {get: {tags: ['2nd floor'], responses: {'200': {description: ok}}}}
  /c: {get: {tags: [default], responses: {'200': {description: ok}}}}
  /d: {get: {tags: [Delete], responses: {'200': {description: ok}}}}
  /e: {get: {tags: ['../..'], responses: {'200': {description: ok}}}}
  /f: {get: {tags: ["Café/Bar"], responses: {'200': {description: ok}}}}
)");
  ::testing::internal::CaptureStderr();
  generator.run();
  // An empty tag is none.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "1 operation has no tag and is left out of the server: give it a tag to serve it.\n");
  // In document order without the empty tag: "../.." becomes "_", a leading digit gets an
  // underscore before it, and the reserved words default and delete get one after. In "Café/Bar"
  // the accented letter and the slash together leave a single underscore.
  for (const char* module : {"_", "_2nd_floor", "default_", "delete_", "caf_bar"}) {
    SCOPED_TRACE(module);
    EXPECT_TRUE(files->exists(std::string("out/src/modules/") + module + "/routes.ts"));
    EXPECT_NE(file("out/src/modules/index.ts")
                  .find(std::string("import * as ") + module + "_module from './" + module + "/index';"),
              std::string::npos);
  }
  // An empty module name would show as a doubled slash, and a tag such as "../.." taken over
  // unchanged would lead out of the output folder.
  for (const std::string& path : written()) {
    SCOPED_TRACE(path);
    EXPECT_EQ(path.find("//"), std::string::npos);
    EXPECT_EQ(path.find(".."), std::string::npos);
  }
}

// Checks the name of a single tag, without regard to other tags: "" and ".." both give "_" here.
// Making such names distinct is a separate step, tested with whole runs further down.
TEST_F(ExpressRun, ModuleNamesAreSnakeCaseIdentifiers) {
  const Context context;
  struct Case {
    std::string tag, module;
  };
  for (const auto& [tag, module] : std::vector<Case>{{"Pet Store", "pet_store"},
                                                     {"pets", "pets"},
                                                     {"", "_"},
                                                     {"2fa", "_2fa"},
                                                     {"default", "default_"},
                                                     {"delete", "delete_"},
                                                     {"new", "new_"},
                                                     {"..", "_"},
                                                     {"a.b", "a_b"}}) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(context.moduleName(tag), module);
  }
}

TEST_F(ExpressRun, PathTemplatesBecomeExpressRoutePaths) {
  struct Case {
    // The path is the document's template and the route is the text expected for Express.
    // routeNames lists the parameters as the router knows them, in path order.
    std::string path, route;
    std::vector<std::string> routeNames;
  };
  // A name ends at the first closing brace, so "{b{c}" is one parameter, b_c. An empty "{}" and an
  // unclosed "{y" are literal text with their braces percent-encoded. In the case with four
  // parameters, the first two names have no usable character and become param and param_2, "a.b"
  // becomes a_b, and the real a_b then has to take a_b_2.
  for (const auto& [path, route, routeNames] : std::vector<Case>{
           {"/pets/{petId}", "/pets/:petId", {"petId"}},
           {"/", "/", {}},
           {"/a/{x}/b/{y}.json", "/a/:x/b/:y\\.json", {"x", "y"}},
           {"/a/{}", "/a/%7B%7D", {}},
           {"/a/{}{x}", "/a/%7B%7D:x", {"x"}},
           {"/a/{b{c}/d", "/a/:b_c/d", {"b_c"}},
           {"/a/{x}/{y", "/a/:x/%7By", {"x"}},
           // Characters of the router's syntax are literal text.
           {"/odata/Items('{key}')", "/odata/Items\\(':key'\\)", {"key"}},
           {"/a*b+c?d:e$f|g^h[i]", "/a\\*b\\+c%3Fd\\:e\\$f\\|g\\^h\\[i\\]", {}},
           // Text a client's URL carries percent-encoded is routed in that form.
           {"/caf\xC3\xA9 bar/\"q\"/a\\b", "/caf%C3%A9%20bar/%22q%22/a%5Cb", {}},
           // Names the router cannot read get names it can, distinct within the route.
           {"/things/{thing-id}", "/things/:thing_id", {"thing_id"}},
           {"/{\xE6\x97\xA5}/{$}/{a.b}/{a_b}", "/:param/:param_2/:a_b/:a_b_2", {"param", "param_2", "a_b", "a_b_2"}},
           // A long name once overflowed the stack.
           {"/{" + std::string(200000, 'n') + "}", "/:" + std::string(200000, 'n'), {std::string(200000, 'n')}}}) {
    // Cut to 40 characters so that a failure in the last case does not print a name of 200,000.
    SCOPED_TRACE(path.substr(0, 40));
    const ExpressRoute converted = expressRoute(path);
    EXPECT_EQ(converted.path, route);
    std::vector<std::string> names;
    for (const RouteParameter& parameter : converted.parameters) names.push_back(parameter.routeName);
    EXPECT_EQ(names, routeNames);
  }
  // The second parameter keeps the document's spelling in documentName, although its route name
  // would be thing_id. Both are needed to match a routed value to the parameter the document
  // declares.
  EXPECT_EQ(expressRoute("/{\xE6\x97\xA5}/{thing-id}").parameters[1].documentName, "thing-id");
}

// A module's files change with its own operations alone, and the modules index with the
// modules it imports alone: where a route goes among the others is worked out as the server
// starts, so an operation routed before all others changes no file of another module.
TEST_F(ExpressRun, AnotherModulesOperationLeavesAModulesFilesAsTheyWere) {
  // Makes a complete run of its own and returns each written path with its text. The input has the
  // same path every time, so two results can differ only through the document's content. The texts
  // are copied out because the file system goes away with the local generator.
  const auto generated = [this](const std::string& document) {
    Generator run;
    auto memory = std::make_unique<MemoryFileSystem>();
    const MemoryFileSystem* written = memory.get();
    run.setFS(std::move(memory));
    run.addPlugin(std::make_unique<Plugin>(run))->setOutputPath("out");
    const std::string path = (dir / "api.yaml").string();
    std::ofstream(path) << document;
    run.setInputPath(path);
    ::testing::internal::CaptureStderr();
    run.run();
    ::testing::internal::GetCapturedStderr();
    std::map<std::string, std::string> texts;
    for (const std::string& file : written->files()) texts[file] = written->read(file);
    return texts;
  };
  const std::map<std::string, std::string> before = generated(petsDocument);
  struct Case {
    std::string added;
    std::set<std::string> changed;
  };
  // A new tag brings its two module files and a changed index. A new path under an existing tag
  // changes that module's routes alone, even though "/a" sorts before the other paths.
  for (const auto& [added, changed] : std::vector<Case>{
           {"  /aardvarks:\n    get: {tags: [aardvarks], responses: {'200': {description: ok}}}\n",
            {"out/src/modules/aardvarks/index.ts", "out/src/modules/aardvarks/routes.ts", "out/src/modules/index.ts"}},
           {"  /a:\n    get: {tags: [Pet Store], responses: {'200': {description: ok}}}\n",
            {"out/src/modules/pet_store/routes.ts"}},
       }) {
    SCOPED_TRACE(added);
    std::set<std::string> differ;
    for (const auto& [path, text] : generated(std::string(petsDocument) + added)) {
      // The lookup for a missing path comes first because at() would throw for a file that only
      // the second run wrote.
      if (!before.contains(path) || before.at(path) != text) differ.insert(path);
    }
    EXPECT_EQ(differ, changed);
  }
}

TEST_F(ExpressRun, TheConfigurationChoosesTheFilesAroundTheModules) {
  const std::set<std::string> modules{"out/src/modules/index.ts", "out/src/modules/pet_store/index.ts",
                                      "out/src/modules/pet_store/routes.ts", "out/src/modules/pets/index.ts",
                                      "out/src/modules/pets/routes.ts", "out/src/modules/route_order.ts"};
  struct Case {
    std::string section;
    // The files expected besides the modules, which are written under every configuration here.
    std::set<std::string> more;
  };
  // The second case asks for the server but not the application, and gets neither, while the third
  // shows that the application can stand without the server. For openapi_schema, true copies the
  // document to openapi.yaml in the output folder, and a string gives the copy's path there, so
  // spec/openapi.yaml ends up as out/spec/openapi.yaml.
  for (const auto& [section, more] : std::vector<Case>{
           {"      package_files: false\n", {"out/src/app.ts", "out/src/server.ts"}},
           {"      app_object: false\n      server_object: true\n", {"out/package.json", "out/tsconfig.json"}},
           {"      server_object: false\n", {"out/src/app.ts", "out/package.json", "out/tsconfig.json"}},
           {"      openapi_schema: false\n      package_files: false\n      app_object: false\n", {}},
           {"      openapi_schema: true\n      package_files: false\n      app_object: false\n", {"out/openapi.yaml"}},
           {"      openapi_schema: spec/openapi.yaml\n      package_files: false\n      app_object: false\n",
            {"out/spec/openapi.yaml"}},
       }) {
    SCOPED_TRACE(section);
    Generator run;
    auto memory = std::make_unique<MemoryFileSystem>();
    MemoryFileSystem* runFiles = memory.get();
    run.setFS(std::move(memory));
    // The fixture already wrote the document to the disk, but this run has its own memory file
    // system, and the copy is read from there.
    runFiles->write(generator.inputPath(), petsDocument);
    run.setInputPath(generator.inputPath());
    std::ofstream(dir / "config.yaml") << "commands:\n  generate:\n    server_express:\n" << section;
    run.setConfigFilePath((dir / "config.yaml").string());
    run.addPlugin(std::make_unique<Plugin>(run))->setOutputPath("out");
    run.run();
    std::set<std::string> expected = modules;
    expected.insert(more.begin(), more.end());
    // This set comes straight from files(), not through written(), so the input document is still
    // in it.
    expected.insert(generator.inputPath());
    EXPECT_EQ(runFiles->files(), expected);
    for (const std::string copy : {"out/openapi.yaml", "out/spec/openapi.yaml"}) {
      // The copy must equal the input byte for byte; a document parsed and written out again would
      // not pass.
      if (more.contains(copy)) { EXPECT_EQ(runFiles->read(copy), petsDocument); }
    }
  }
}

TEST_F(ExpressRun, ConfigurationValuesOfTheWrongKindNameTheirLine) {
  struct Case {
    std::string section, message;
  };
  // The positions point at the value, not the key: six spaces, the 15 characters of
  // "openapi_schema:" and one space put the 3 in column 23. The last case makes the whole section
  // a list, so the path in its message stops at server_express.
  for (const auto& [section, message] : std::vector<Case>{
           {"      openapi_schema: 3\n",
            " at line 4, column 23 (/commands/generate/server_express/openapi_schema): openapi_schema must be a boolean or a string"},
           {"      package_files: 'no'\n",
            " at line 4, column 22 (/commands/generate/server_express/package_files): A boolean value is expected for "
            "'package_files'."},
           {"      [a]\n", " at line 4, column 7 (/commands/generate/server_express): server_express must be an object"},
       }) {
    SCOPED_TRACE(section);
    useConfig(section);
    // The configuration file's own name, then the place and the reason.
    EXPECT_THAT(runError(), ::testing::AllOf(::testing::StartsWith("Invalid configuration file "),
                                             ::testing::EndsWith("config.yaml" + message)));
    // The same generator serves all the cases, so this also shows that no earlier failed run left
    // a file behind.
    EXPECT_EQ(written(), std::set<std::string>{});
  }
}

TEST_F(ExpressRun, PackageNameAndVersionComeFromTheOptionsAsJsonLiterals) {
  // The quotes in the name and the tab in the version would break the JSON if copied as they are;
  // the expected text has them as \" and \t.
  plugin->setPackageName("@acme/\"pets\"");
  plugin->setPackageVersion("2.0.0-rc\t1");
  generator.run();
  EXPECT_THAT(file("out/package.json"),
              StartsWith(
            "{\n  \"name\": \"@acme/\\\"pets\\\"\",\n  \"private\": true,\n  \"version\": \"2.0.0-rc\\t1\","));
}

TEST_F(ExpressRun, UntaggedOperationsLeaveAnEmptyModulesIndexAndAreCountedOnStandardError) {
  // The second operation is deprecated and is counted all the same, which also brings out the
  // plural wording of the notice.
  useDocument("openapi: 3.1.0\ninfo: {title: T, version: '1'}\npaths:\n  /a: {get: {responses: {'200': {description: ok}}},"
              " post: {deprecated: true, responses: {'200': {description: ok}}}}\n");
  ::testing::internal::CaptureStderr();
  generator.run();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "2 operations have no tag and are left out of the server: give them a tag to serve them.\n");
  // The modules index and the route order are written even without a module, since the application
  // imports includeMe from the index and the index imports registerInOrder.
  EXPECT_EQ(written(), (std::set<std::string>{"out/package.json", "out/src/app.ts", "out/src/modules/index.ts",
                                              "out/src/modules/route_order.ts", "out/src/server.ts",
                                              "out/tsconfig.json"}));
  EXPECT_EQ(file("out/src/modules/index.ts"), modulesIndex({}));
}

// "?" and "#" end a request's path, so Express would answer such an operation's requests with
// the route of the path before it: the operation is left out (its module too where it has no
// other) and named where the document holds it, and the other operations are served.
TEST_F(ExpressRun, OperationsWhosePathHoldsAQueryOrFragmentAreLeftOutAndNamed) {
  useDocument(R"(openapi: 3.1.0
info: {title: Drafts, version: '1'}
paths:
  /drafts:
    get: {tags: [drafts], responses: {'200': {description: ok}}}
  /drafts?preview=true:
    get: {tags: [drafts], responses: {'200': {description: ok}}}
  /notes#latest:
    put: {tags: [notes], responses: {'200': {description: ok}}}
  /health?full:
    get: {responses: {'200': {description: ok}}}
)");
  ::testing::internal::CaptureStderr();
  generator.run();
  const std::string document = generator.inputPath();
  // Begins with the quote that closes the path in each message. The positions before it are those
  // of the operation's value: four spaces, "get:" and a space put its brace in column 10.
  const std::string why = "' is left out: '?' and '#' end a request's path, so no request reaches it\n";
  // The one untagged operation is among them, and so counted no more.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            document + ":7:10  Warning Operation get '/drafts?preview=true" + why +  //
                document + ":9:10  Warning Operation put '/notes#latest" + why +     //
                document + ":11:10 Warning Operation get '/health?full" + why);
  EXPECT_FALSE(files->exists("out/src/modules/notes/routes.ts"));
  EXPECT_EQ(file("out/src/modules/index.ts"), modulesIndex({"drafts"}));
  const std::string routes = file("out/src/modules/drafts/routes.ts");
  // The closing quote and comma are part of the text sought, so a route for a longer path that
  // begins with /drafts would not match.
  EXPECT_THAT(routes, ::testing::HasSubstr("app.get('/drafts', "));
  EXPECT_THAT(routes, ::testing::Not(::testing::HasSubstr("preview")));
}

TEST_F(ExpressRun, TagsOfOneModuleNameGetDistinctModules) {
  // Modules are named in the byte order of the tags: "$", "Pet Store", "app", "pet-store" and last
  // the non-ASCII tag. The first to claim a name keeps it, so "$" gets "_" and "Pet Store" gets
  // "pet_store", while the later "pet-store" becomes "pet_store_2" and the last tag "__2".
  useDocument("openapi: 3.1.0\ninfo: {title: T, version: '1'}\n"
              "tags: [{name: Pet Store}, {name: pet-store}, {name: \"\xE6\x97\xA5\"}, {name: $}, {name: app}]\npaths:\n"
              "  /a: {get: {tags: [Pet Store], responses: {'200': {description: ok}}}}\n"
              "  /b: {get: {tags: [pet-store], responses: {'200': {description: ok}}}}\n"
              "  /c: {get: {tags: [\"\xE6\x97\xA5\"], responses: {'200': {description: ok}}}}\n"
              "  /d: {get: {tags: [$], responses: {'200': {description: ok}}}}\n"
              "  /e: {get: {tags: [app], responses: {'200': {description: ok}}}}\n");
  ::testing::internal::CaptureStderr();
  generator.run();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // every operation is served, so nothing is told
  // A tag named app no longer meets the includeMe parameter: modules are bound as name_module.
  EXPECT_EQ(file("out/src/modules/index.ts"), modulesIndex({"_", "pet_store", "app", "pet_store_2", "__2"}));
}

TEST_F(ExpressRun, ACopyOverAGeneratedFileStopsTheRunBeforeAnythingIsWritten) {
  // The application object is on by default, so the generator writes src/app.ts itself and the
  // copy asks for a path already taken. The error names the path relative to the output folder.
  useConfig("      openapi_schema: src/app.ts\n");
  EXPECT_EQ(runError(), "Source file already exists: src/app.ts");
  EXPECT_EQ(written(), std::set<std::string>{});
}

}  // namespace
}  // namespace zarvane::openapi_generator::server_express
