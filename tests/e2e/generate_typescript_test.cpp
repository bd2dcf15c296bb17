/*
 * Runs the `generate` command on small OpenAPI documents and checks what it leaves on disk for a
 * fetch client and for a NestJS server. A test writes its document into the work directory, runs
 * the program there, then compares the output folder with an exact list of names, sizes or texts.
 * Runs meant to succeed go through one shared helper that also demands silence. Two listing
 * helpers turn the output folder into a sorted map, so expected lists must be written in sorted
 * order.
 */
#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "zarvane_run.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Shared by the fetch and the NestJS layout tests, so an edit here changes what both expect. It
// mixes a header declared for the whole path `/pets`, operations with and without an operationId,
// tagged and untagged ones, and a tag with a space in it.
const std::string petsYaml =
    "openapi: 3.0.3\n"
    "info: {title: Pets, version: 1.0.0}\n"
    "tags: [{name: Pet Store}, {name: pets}]\n"
    "paths:\n"
    "  /pets:\n"
    "    parameters:\n"
    "      - {name: X-Request-ID, in: header, schema: {type: string}}\n"
    "    get:\n"
    "      operationId: listPets\n"
    "      summary: List all pets\n"
    "      tags: [Pet Store]\n"
    "      parameters:\n"
    "        - {name: limit, in: query, schema: {type: integer}}\n"
    "      responses: {'200': {description: ok}}\n"
    "    post:\n"
    "      tags: [pets]\n"
    "      responses: {'201': {description: created}}\n"
    "  /pets/{petId}:\n"
    "    get:\n"
    "      operationId: getPet\n"
    "      parameters:\n"
    "        - {name: petId, in: path, required: true, schema: {type: integer}}\n"
    "      responses: {'200': {description: ok}}\n"
    "    delete:\n"
    "      responses: {'204': {description: gone}}\n";

// Every file below root by its path relative to root, with its size.
std::map<std::string, std::uintmax_t> filesBelow(const std::filesystem::path& root) {
  // The map sorts by name, which hides the unspecified order in which a directory is walked.
  std::map<std::string, std::uintmax_t> files;
  // Throws when root does not exist, so tests that expect no output ask `exists` instead of
  // calling this.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // Folders are skipped, so an empty one would go unnoticed. The relative path is worked out
    // from the text of the two paths alone, without looking at the disk.
    if (entry.is_regular_file()) files[entry.path().lexically_relative(root).string()] = entry.file_size();
  }
  return files;
}

// Keeps the map's byte order: `.zarvane-generated` comes before `src/...`, and `default/` before
// `default_2/`, because "/" sorts before "_".
std::vector<std::string> namesOf(const std::map<std::string, std::uintmax_t>& files) {
  std::vector<std::string> names;
  for (const auto& [name, size] : files) names.push_back(name);
  return names;
}

}  // namespace

class GenerateTypeScriptRun : public ZarvaneRun {
 protected:
  // A run that succeeds prints nothing.
  void generateQuietly(const std::vector<std::string>& arguments) const {
    const RunResult result = run(arguments);
    // These checks do not stop at the first failure, so a failing run shows its status together
    // with its messages. The calling test goes on as well.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
  }
};

// In the expected actions, `postPets` sends `X-Request-ID` although the operation declares no
// parameters, since it takes over those of its path. An operation with no parameters at all has no
// `params` argument: DELETE on `/pets/{petId}` becomes `deletePetsPetId(extraParams)`.
TEST_F(GenerateTypeScriptRun, FetchClientWritesItsFiveFilesWithTheActionsAndTheRuntime) {
  writeFile("pets.yaml", petsYaml);
  generateQuietly({"generate", "client", "fetch", "pets.yaml", "-o", "out"});
  // The match is exact, so an extra file fails it too. The marker file is listed beside the five
  // sources.
  EXPECT_THAT(namesOf(filesBelow(workDir / "out")),
              ::testing::ElementsAre(".zarvane-generated", "src/actions.ts", "src/formatters.ts", "src/index.ts",
                                     "src/types.ts", "src/utils.ts"));
  EXPECT_EQ(readFile("out/src/index.ts"),
            "export * from \"./types\";\n"
            "export * from \"./actions\";\n"
            "export { init, setAuthCookie, APIClientError } from \"./utils\";\n"
            "export type { APIClientErrorKind } from \"./utils\";\n");
  // Names reach the code as string literals; operations without an id are named by
  // method and path. Each action sends its request and gives back the response.
  EXPECT_EQ(readFile("out/src/actions.ts"), R"(import { COMMON_HEADERS, makeUrl, callApi, addQueryParam, simpleStyle, ExtraCallParams, applyExtraParams } from "./utils";

/**
 * List all pets
 *
 * @param params
 * @param extraParams
 */
export async function listPets(params: Record<string, unknown>, extraParams?: ExtraCallParams) {
  const url = makeUrl('/pets');
  addQueryParam(url, 'limit', params['limit']);
  const headerParameters: Record<string, string> = { ...COMMON_HEADERS };
  if (params['X-Request-ID'] != null) headerParameters['X-Request-ID'] = simpleStyle(params['X-Request-ID']);
  const request: RequestInit = { method: 'GET', headers: headerParameters };
  applyExtraParams(request, extraParams);
  return callApi(url, request);
}

/**
 *
 *
 * @param params
 * @param extraParams
 */
export async function postPets(params: Record<string, unknown>, extraParams?: ExtraCallParams) {
  const url = makeUrl('/pets');
  const headerParameters: Record<string, string> = { ...COMMON_HEADERS };
  if (params['X-Request-ID'] != null) headerParameters['X-Request-ID'] = simpleStyle(params['X-Request-ID']);
  const request: RequestInit = { method: 'POST', headers: headerParameters };
  applyExtraParams(request, extraParams);
  return callApi(url, request);
}

/**
 *
 *
 * @param params
 * @param extraParams
 */
export async function getPet(params: Record<string, unknown>, extraParams?: ExtraCallParams) {
  const url = makeUrl('/pets/{petId}', [['petId', params['petId']]]);
  const headerParameters: Record<string, string> = { ...COMMON_HEADERS };
  const request: RequestInit = { method: 'GET', headers: headerParameters };
  applyExtraParams(request, extraParams);
  return callApi(url, request);
}

/**
 *
 *
 * @param extraParams
 */
export async function deletePetsPetId(extraParams?: ExtraCallParams) {
  const url = makeUrl('/pets/{petId}');
  const headerParameters: Record<string, string> = { ...COMMON_HEADERS };
  const request: RequestInit = { method: 'DELETE', headers: headerParameters };
  applyExtraParams(request, extraParams);
  return callApi(url, request);
}
)");
  // index.ts re-exports them, so they must be modules.
  EXPECT_EQ(readFile("out/src/types.ts"), "export {};\n");
  EXPECT_EQ(readFile("out/src/formatters.ts"), "export {};\n");

  // Only the start, the end and a few details of this text are pinned, so a change in between can
  // pass here.
  const std::string utils = readFile("out/src/utils.ts");
  // The client needs no package: it defines its JSON type itself.
  EXPECT_THAT(utils, StartsWith("\n      export type JSONValue = null | boolean | number | string | JSONValue[] | "
                                "{ [key: string]: JSONValue };\n\n"
                                "      export type APIClientErrorKind = 'config' | 'network' | 'logic';\n"));
  // The template literals are real ones: a backslash before a backtick is a syntax error.
  EXPECT_THAT(utils, HasSubstr("`Error calling ${url}`"));
  // In C++ this literal is two characters, a backslash and a backtick.
  EXPECT_THAT(utils, ::testing::Not(HasSubstr("\\`")));
  // The file ends with a brace, a line feed and four spaces, with no line feed after them.
  EXPECT_THAT(utils, ::testing::EndsWith("}\n    "));
}

// Both operations would become a function `getPet` in the same `actions.ts`.
TEST_F(GenerateTypeScriptRun, FetchClientRefusesTwoOperationsOfOneIdAndWritesNothing) {
  writeFile("twice.yaml",
            "openapi: 3.1.0\n"
            "info: {title: Twice, version: '1'}\n"
            "paths:\n"
            "  /a: {get: {operationId: getPet, responses: {'200': {description: ok}}}}\n"
            "  /b: {get: {operationId: getPet, responses: {'200': {description: ok}}}}\n");
  const RunResult result = run({"generate", "client", "fetch", "twice.yaml", "-o", "out"});
  // The streams are joined, so the message may come on either one.
  EXPECT_THAT(result.out + result.err, HasSubstr("Function already exists getPet"));
  EXPECT_EQ(result.status, 1);
  // Not even the folder or its marker file may be left behind by a refused run.
  EXPECT_FALSE(std::filesystem::exists(workDir / "out"));
}

// The four operations give four modules of two files: `listPets` goes to `pet_store`, the POST to
// `pets`, `getPet` to `get_pet`, and the DELETE, with neither tag nor id, to `default`.
TEST_F(GenerateTypeScriptRun, NestJsLaysOutEmptyModuleAndControllerFilesPerModule) {
  writeFile("pets.yaml", petsYaml);
  generateQuietly({"generate", "server", "nestjs", "pets.yaml", "-o", "out"});
  // Tagged operations by their first tag, the others by their operationId, else "default".
  const std::map<std::string, std::uintmax_t> expected{
      {"src/default/default.controller.ts", 0}, {"src/default/default.module.ts", 0},
      {"src/get_pet/get_pet.controller.ts", 0}, {"src/get_pet/get_pet.module.ts", 0},
      {"src/pet_store/pet_store.controller.ts", 0}, {"src/pet_store/pet_store.module.ts", 0},
      {"src/pets/pets.controller.ts", 0}, {"src/pets/pets.module.ts", 0}};
  std::map<std::string, std::uintmax_t> files = filesBelow(workDir / "out");
  // `erase` returns how many entries it removed, so 1 proves the marker was there. It must go
  // before the comparison, which expects size 0 for what remains.
  EXPECT_EQ(files.erase(".zarvane-generated"), 1U);
  EXPECT_EQ(files, expected);
}

// The tag "../up" becomes `up`, "a/b" becomes `a_b`, and the empty tag takes `default` before the
// operationId ".." does, which leaves `default_2` for the latter.
TEST_F(GenerateTypeScriptRun, NestJsModuleNamesFromHostileTagsStayOneFolderUnderTheOutput) {
  writeFile("hostile.json",
            R"({"openapi": "3.1.0", "info": {"title": "Hostile", "version": "1"},
               "tags": [{"name": "../up"}, {"name": "a/b"}, {"name": ""}], "paths": {
                 "/a": {"get": {"tags": ["../up"], "responses": {"200": {"description": "ok"}}}},
                 "/b": {"get": {"tags": ["a/b"], "responses": {"200": {"description": "ok"}}}},
                 "/c": {"get": {"tags": [""], "responses": {"200": {"description": "ok"}}}},
                 "/d": {"get": {"operationId": "..", "responses": {"200": {"description": "ok"}}}}}})");
  // The output lies one level below `out`, while the listing starts at `out`: a name that climbed
  // from `out/deeper/src` up to `out` would still show up in it.
  generateQuietly({"generate", "server", "nestjs", "hostile.json", "-o", "out/deeper"});
  // Only letters, digits and "_" reach a folder name; a name left empty is "default", and
  // the second source that gives it (the operationId "..") gets a number.
  EXPECT_THAT(namesOf(filesBelow(workDir / "out")),
              ::testing::ElementsAre("deeper/.zarvane-generated", "deeper/src/a_b/a_b.controller.ts",
                                     "deeper/src/a_b/a_b.module.ts",
                                     "deeper/src/default/default.controller.ts", "deeper/src/default/default.module.ts",
                                     "deeper/src/default_2/default_2.controller.ts",
                                     "deeper/src/default_2/default_2.module.ts", "deeper/src/up/up.controller.ts",
                                     "deeper/src/up/up.module.ts"));
}

// Unlike a duplicate id, having no operations is a success: status 0, nothing printed, and neither
// folder nor marker written.
TEST_F(GenerateTypeScriptRun, NestJsWritesNothingForADocumentWithoutOperations) {
  writeFile("empty.yaml", "openapi: 3.1.0\ninfo: {title: Empty, version: '1'}\npaths: {}\n");
  generateQuietly({"generate", "server", "nestjs", "empty.yaml", "-o", "out"});
  EXPECT_FALSE(std::filesystem::exists(workDir / "out"));
}
