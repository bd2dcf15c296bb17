/*
 * Runs the fetch client through a real Generator and checks the text of the actions it writes.
 * Each test hands the paths part of a document to generate, which stores it as a real file in a
 * temporary folder, runs the plugins and returns the in-memory file system that took their output.
 * The generated TypeScript is neither compiled nor run: the tests look for exact pieces of source,
 * so a change of spacing or argument order in the generator shows up here too.
 */
#include "openapi_generator_client_fetch/src/plugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/src/memory_file_system.h"
#include "openapi_generator/src/generator.h"

namespace zarvane::openapi_generator::client_fetch {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Fails the run after the plugins before it have written their files.
class FailingPlugin : public openapi_generator::Plugin {
 public:
  using openapi_generator::Plugin::Plugin;
  // The exception is a std::runtime_error because that is the type generate catches; another type
  // would escape from it and end the test there.
  void generateCode() override { throw std::runtime_error("later plugin failed"); }
};

// Each run on a fresh generator writing into memory, the document in a temporary folder.
class FetchClientRun : public ::testing::Test {
 protected:
  // Gives each test a folder of its own, so that tests running at the same time do not overwrite
  // each other's api.yaml.
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string
    // and not a literal or a path.
    std::string pattern = (std::filesystem::temp_directory_path() / "zarvane-fetch-XXXXXX").string();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // folder.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // Taken after the call, when the string holds the name of the folder that was made.
    dir = pattern;
  }
  // Removes the folder with the api.yaml in it; the generated files were in memory and need no
  // cleaning up.
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs the fetch client, then the plugins given, on a document of these paths; returns
  // what reached the file system.
  MemoryFileSystem generate(const std::string& paths, bool laterPluginFails = false) {
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the generator reads it. The caller's text continues the "paths:" mapping, so a path starts
    // with two spaces; text that returns to the first column, such as "components:", opens another
    // top-level section.
    std::ofstream(dir / "api.yaml") << "openapi: 3.1.0\ninfo: {title: T, version: '1'}\npaths:\n" << paths;
    Generator generator;
    auto memory = std::make_unique<MemoryFileSystem>();
    // Kept because the next line gives the ownership away; the pointer is good for as long as the
    // generator lives.
    MemoryFileSystem* files = memory.get();
    generator.setFS(std::move(memory));
    generator.setInputPath((dir / "api.yaml").string());
    // The output path is why the files are read back under "out/", as in "out/src/actions.ts".
    generator.addPlugin(std::make_unique<Plugin>(generator))->setOutputPath("out");
    // Added second, so that the fetch client has done its work when this one throws.
    if (laterPluginFails) generator.addPlugin(std::make_unique<FailingPlugin>(generator));
    try {
      // The files returned are those present after the run, whether it ended normally or by an
      // exception.
      generator.run();
    } catch (const std::runtime_error& error) {
      // An exception that was not asked for is reported with its message, and the function still
      // returns, so the caller's own expectations are checked as well.
      EXPECT_TRUE(laterPluginFails) << error.what();
    }
    // Moves the contents out while the generator, a local of this function, still owns the object;
    // a pointer or reference returned instead would dangle.
    return std::move(*files);
  }
  // For the tests that look only at the actions; the other generated files are dropped with the
  // temporary result.
  std::string actionsFor(const std::string& paths) { return generate(paths).read("out/src/actions.ts"); }

  // Set by SetUp, filled by generate and removed by TearDown. A second generate in one test
  // overwrites the same api.yaml.
  std::filesystem::path dir;
};

// Table of small documents, each with pieces of source that must or must not appear in the actions
// made from it.
TEST_F(FetchClientRun, ActionsFollowTheOperationsParameters) {
  struct Case {
    // States the rule the case is about, and names the case when it fails.
    const char* what;
    std::string paths;
    // Pieces that must each occur somewhere. A piece of several lines also fixes their order and
    // that nothing stands between them, while separate pieces say nothing of their order.
    std::vector<std::string> present;
    // Pieces that must not occur anywhere in the file, its imports included.
    std::vector<std::string> absent;
  };
  // Every operation in the table has this same response, so the cases differ in parameters and
  // request bodies alone.
  const std::string ok = "responses: {'200': {description: ok}}";
  // In the case with four parameters, s in the path keeps "s". The query's s would be "s2", but a
  // header is called that, so it gets "s3"; the header s2 keeps its name and the header s gets
  // "s4". The name sent stays 's' throughout, and just the params key is numbered. In the style
  // case the document order f, g, s, p, d comes out as d, f, g, p, s. There, g needs 'form'
  // spelled out because its explode value is the argument after it.
  for (const Case& test : std::vector<Case>{
           {"a cookie parameter alone still takes params, with no query or header code",
            "  /a: {get: {operationId: a, parameters: [{name: s, in: cookie}], " + ok + "}}\n",
            {"export async function a(params: Record<string, unknown>, extraParams?: ExtraCallParams) {"},
            {"addQueryParam", "headerParameters["}},
           {"without parameters only extraParams, and no params in the doc comment",
            "  /a: {get: {operationId: a, summary: Lists, " + ok + "}}\n",
            {"/**\n * Lists\n *\n * @param extraParams\n */\nexport async function a(extraParams?: ExtraCallParams) {"},
            {"params:"}},
           {"a query parameter of a path parameter's name is a second entry, numbered",
            "  /a/{id}: {get: {operationId: a, parameters: [{name: id, in: path, required: true},"
            " {name: id, in: query}], " + ok + "}}\n",
            {"const url = makeUrl('/a/{id}', [['id', params['id']]]);", "addQueryParam(url, 'id', params['id2']);"},
            {}},
           {"the operation's own parameters come before its path item's",
            "  /a/{id}:\n    parameters: [{name: id, in: path, required: true}]\n"
            "    get: {operationId: a, parameters: [{name: id, in: query}], " + ok + "}\n",
            {"const url = makeUrl('/a/{id}', [['id', params['id2']]]);", "addQueryParam(url, 'id', params['id']);"},
            {}},
           {"a numbered entry passes over the names the operation gives, which stay as written",
            "  /a/{s}: {get: {operationId: a, parameters: [{name: s, in: path, required: true},"
            " {name: s, in: query}, {name: s2, in: header}, {name: s, in: header}], " + ok + "}}\n",
            {"const url = makeUrl('/a/{s}', [['s', params['s']]]);\n  addQueryParam(url, 's', params['s3']);\n",
             "  if (params['s2'] != null) headerParameters['s2'] = simpleStyle(params['s2']);\n",
             "  if (params['s4'] != null) headerParameters['s'] = simpleStyle(params['s4']);\n"},
            {}},
           {"a cookie parameter takes its name too, though it is not sent",
            "  /a/{id}: {get: {operationId: a, parameters: [{name: id, in: cookie}, {name: id, in: path, "
            "required: true}], " + ok + "}}\n",
            {"const url = makeUrl('/a/{id}', [['id', params['id2']]]);"},
            {}},
           {"the query import comes once, at the first action with a query",
            "  /a: {get: {operationId: a, " + ok + "}}\n"
            "  /b: {get: {operationId: b, parameters: [{name: q, in: query}], " + ok + "}}\n"
            "  /c: {get: {operationId: c, parameters: [{name: r, in: query}], " + ok + "}}\n",
            {"import { COMMON_HEADERS, makeUrl, callApi, ExtraCallParams, applyExtraParams, addQueryParam } from "
             "\"./utils\";\n\n"},
            {}},
           {"headers by name, read through a literal key and converted to text in simple style",
            "  /a: {get: {operationId: a, parameters: [{name: X-Trace, in: header}, {name: Accept-Language, "
            "in: header, explode: true}], " + ok + "}}\n",
            {"import { COMMON_HEADERS, makeUrl, callApi, simpleStyle, ExtraCallParams, applyExtraParams }",
             "  if (params['Accept-Language'] != null) headerParameters['Accept-Language'] = "
             "simpleStyle(params['Accept-Language'], true);\n"
             "  if (params['X-Trace'] != null) headerParameters['X-Trace'] = simpleStyle(params['X-Trace']);\n"},
            {}},
           {"query parameters name their style and explode unless both are the defaults",
            "  /a/{id}: {get: {operationId: a, parameters: [{name: id, in: path, required: true, explode: true},"
            " {name: f, in: query}, {name: g, in: query, explode: false}, {name: s, in: query, style: "
            "spaceDelimited}, {name: p, in: query, style: pipeDelimited, explode: false}, {name: d, in: query, "
            "style: deepObject, explode: true}], " + ok + "}}\n",
            {"  const url = makeUrl('/a/{id}', [['id', params['id'], true]]);\n"
             "  addQueryParam(url, 'd', params['d'], 'deepObject');\n"
             "  addQueryParam(url, 'f', params['f']);\n"
             "  addQueryParam(url, 'g', params['g'], 'form', false);\n"
             "  addQueryParam(url, 'p', params['p'], 'pipeDelimited');\n"
             "  addQueryParam(url, 's', params['s'], 'spaceDelimited');\n"},
            {}},
           {"a JSON request body is sent as its media type from its own params entry",
            "  /a: {post: {operationId: a, requestBody: {content: {'text/plain': {}, "
            "'application/merge-patch+json': {}}}, " + ok + "}}\n",
            {"export async function a(params: Record<string, unknown>, extraParams?: ExtraCallParams) {",
             "  const request: RequestInit = { method: 'POST', headers: headerParameters };\n"
             "  if (params['body'] !== undefined) setRequestBody(request, headerParameters, "
             "'application/merge-patch+json', params['body']);\n"
             "  applyExtraParams(request, extraParams);\n  return callApi(url, request);\n}"},
            {}},
           {"text/json is JSON by name and a range is not: the body goes as text/json",
            "  /a: {post: {operationId: a, requestBody: {content: {'*/*': {}, 'text/json': {}}}, " + ok + "}}\n",
            {"setRequestBody(request, headerParameters, 'text/json', params['body']);"},
            {}},
           {"application/json goes before any other JSON type, whatever the document's order",
            "  /a: {post: {operationId: a, requestBody: {content: {'text/json': {}, 'application/problem+json': {}, "
            "'application/json; charset=utf-8': {}}}, " + ok + "}}\n",
            {"setRequestBody(request, headerParameters, 'application/json; charset=utf-8', params['body']);"},
            {}},
           {"a parameter named body moves the body to another entry",
            "  /a: {put: {operationId: a, parameters: [{name: body, in: query}], requestBody: {content: "
            "{'application/json': {}}}, " + ok + "}}\n",
            {"setRequestBody(request, headerParameters, 'application/json', params['body_']);"},
            {}},
           {"a request body without a JSON media type is sent as its first one in the document's order",
            "  /a: {post: {operationId: a, requestBody: {content: {'text/csv': {}, 'application/xml': {}}}, " + ok +
                "}}\n",
            {"export async function a(params: Record<string, unknown>, extraParams?: ExtraCallParams) {",
             "if (params['body'] !== undefined) setRequestBody(request, headerParameters, 'text/csv', params['body']);"},
            {}},
           {"a shared request body keeps the order its component gives",
            "  /a: {post: {operationId: a, requestBody: {$ref: '#/components/requestBodies/Call'}, " + ok + "}}\n"
            "components:\n  requestBodies:\n    Call:\n      content:\n        multipart/form-data:\n"
            "          encoding: {session: {contentType: application/json}}\n        application/sdp: {}\n",
            {"setRequestBody(request, headerParameters, 'multipart/form-data', params['body'], "
             "{ 'session': { contentType: 'application/json' } });"},
            {}},
       }) {
    // The expectations below are the same lines for all cases, so without this a failure would not
    // tell which document caused it.
    SCOPED_TRACE(test.what);
    // One run serves all the checks of a case, and no imports or names carry over from the case
    // before.
    const std::string actions = actionsFor(test.paths);
    // EXPECT rather than ASSERT, so that one failing piece does not hide the others or the cases
    // after it.
    for (const std::string& text : test.present) EXPECT_THAT(actions, HasSubstr(text));
    for (const std::string& text : test.absent) EXPECT_THAT(actions, Not(HasSubstr(text)));
  }
}

// GET /pets has no id and would become getPets, but the POST claims that name as its id, so the
// GET gets getPets2. "get pet" is not an identifier and turns into getPet, "delete" is a reserved
// word and turns into delete_, and callApi is a runtime helper's name, so the action is callApi2.
TEST_F(FetchClientRun, OperationsWithoutAnIdentifierIdGetDistinctIdentifiers) {
  const std::string ok = "responses: {'200': {description: ok}}";
  // The operation without an id stands before the one whose id it would collide with, so the name
  // must be chosen with the whole document in view.
  const std::string actions = actionsFor("  /pets: {get: {" + ok + "}, post: {operationId: getPets, " + ok + "}}\n"
           "  /pets/{petId}: {get: {operationId: get pet, " + ok + "}, put: {operationId: delete, " + ok + "},"
           " delete: {operationId: callApi, " + ok + "}}\n");
  // The parenthesis closes each name: without it "function getPets" would also be found in
  // getPets2, and a missing getPets would go unnoticed.
  for (const char* declaration :
       {"function getPets2(", "function getPets(", "function getPet(", "function delete_(", "function callApi2("}) {
    EXPECT_THAT(actions, HasSubstr(declaration));
  }
}

// Two paths refer to one path item, so the same two operations are reached twice and must give
// four functions. At /a/{id} the PUT keeps its id, replace; at /b/{id} that name is taken, so it
// is named putBId from method and path. The GET has no id and is getAId, then getBId.
TEST_F(FetchClientRun, PathsSharingAPathItemGetTheirOwnActions) {
  const std::string ok = "responses: {'200': {description: ok}}";
  const std::string actions = actionsFor(
      "  /a/{id}: {$ref: '#/components/pathItems/P'}\n  /b/{id}: {$ref: '#/components/pathItems/P'}\n"
      "components:\n  pathItems:\n    P:\n      parameters: [{name: id, in: path, required: true}]\n"
      "      get: {" + ok + "}\n      put: {operationId: replace, " + ok + "}\n");
  // Signature and URL line are one piece, which ties each function name to its own path; looked
  // for apart, they would also pass with the two paths swapped.
  for (const char* action : {"function getAId(params: Record<string, unknown>, extraParams?: ExtraCallParams) {\n"
                             "  const url = makeUrl('/a/{id}', [['id', params['id']]]);\n",
                             "function replace(params: Record<string, unknown>, extraParams?: ExtraCallParams) {\n"
                             "  const url = makeUrl('/a/{id}', [['id', params['id']]]);\n",
                             "function getBId(params: Record<string, unknown>, extraParams?: ExtraCallParams) {\n"
                             "  const url = makeUrl('/b/{id}', [['id', params['id']]]);\n",
                             "function putBId(params: Record<string, unknown>, extraParams?: ExtraCallParams) {\n"
                             "  const url = makeUrl('/b/{id}', [['id', params['id']]]);\n"}) {
    EXPECT_THAT(actions, HasSubstr(action));
  }
}

// The fetch client saves its project before the second plugin throws, so the file system stays
// empty only if the run holds the files back until all plugins have succeeded.
TEST_F(FetchClientRun, NothingIsWrittenWhenALaterPluginFails) {
  // The input document cannot disturb the count, since it lies in the temporary folder on disk and
  // not in the memory file system.
  EXPECT_TRUE(generate("  /a: {get: {operationId: a, responses: {'200': {description: ok}}}}\n", true).files().empty());
}

}  // namespace
}  // namespace zarvane::openapi_generator::client_fetch
