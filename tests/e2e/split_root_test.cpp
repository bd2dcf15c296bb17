// The root of a description split into files, as published spec-first trees write it: every
// command that reads it as OpenAPI refuses it, naming each operation written as a reference
// (which OpenAPI allows nowhere there) and each other file once, in line order, and writes
// nothing.
#include "zarvane_run.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* splitRoot = R"(openapi: 3.0.3
info: {title: Droplets, version: '2.0'}
tags:
  - name: Droplets
    description:
      $ref: 'resources/droplets/description.md'
paths:
  /v2/droplets:
    get: {$ref: 'resources/droplets/droplets_list.yml'}
    post: {$ref: '#/x-operations/create'}
  /v2/droplets/{id}:
    $ref: 'resources/droplets/droplet.yml'
  /v2/sizes:
    get:
      operationId: sizes
      responses:
        '200': {$ref: 'resources/sizes/responses.yml#/list'}
        '401': {$ref: 'shared/responses.yml#/unauthorized'}
        default: {$ref: 'shared/responses.yml#/unexpected'}
components:
  parameters: {page: 5}
  securitySchemes:
    bearerAuth: {type: http, scheme: bearer}
security:
  - bearerAuth: []
x-operations:
  create: {responses: {'201': {description: created}}}
)";

constexpr const char* refusal =
    "Problems in root.yaml:\n"
    "'description' cannot be a reference: resources/droplets/description.md refers to another file; zarvane reads "
    "one file: bundle the description first at (6, 7)\n"
    "Expected an object at (21, 22)\n"
    "An operation cannot be a reference: resources/droplets/droplets_list.yml refers to another file; zarvane reads "
    "one file: bundle the description first at (9, 10)\n"
    "An operation cannot be a reference: #/x-operations/create at (10, 11)\n"
    "Reference resources/droplets/droplet.yml refers to another file; zarvane reads one file: bundle the "
    "description first at (12, 5)\n"
    "Reference resources/sizes/responses.yml#/list refers to another file; zarvane reads one file: bundle the "
    "description first at (17, 16)\n"
    "Reference shared/responses.yml#/unauthorized refers to another file; zarvane reads one file: bundle the "
    "description first (2 references to shared/responses.yml) at (18, 16)\n";

TEST_F(ZarvaneRun, EveryCommandRefusesASplitRootNamingWhatItDoesNotRead) {
  writeFile("root.yaml", splitRoot);
  // The output paths given here must match those checked after the loop, or the checks would pass
  // without testing anything.
  const std::vector<std::vector<std::string>> commands = {
      {"lint", "root.yaml"},
      {"diff", "root.yaml", "root.yaml"},
      {"i18n", "root.yaml", "--output", "texts.json"},
      {"generate", "client", "fetch", "root.yaml", "-o", "out/fetch"},
      {"generate", "server", "express", "root.yaml", "-o", "out/express"},
      {"generate", "server", "nestjs", "root.yaml", "-o", "out/nestjs"},
      {"generate", "server", "spring", "root.yaml", "-o", "out/spring"},
      {"generate", "data", "root.yaml", "-p", "/paths", "-o", "data.json"},
      {"generate", "doc", "html", "root.yaml", "-o", "out/site"},
  };
  for (const auto& arguments : commands) {
    SCOPED_TRACE(arguments[0] + " " + arguments[1]);
    const RunResult result = run(arguments);
    // The exit status differs by command: 2 from lint and diff, 1 from the rest.
    const bool lintOrDiff = arguments[0] == "lint" || arguments[0] == "diff";
    EXPECT_EQ(result.status, lintOrDiff ? 2 : 1);
    // Only the start of the error output is compared, so a command may print more after the
    // refusal; output shorter than the refusal still fails.
    EXPECT_EQ(result.err.substr(0, std::string(refusal).size()), refusal);
    EXPECT_EQ(result.out, "");
  }
  // The client, server and doc commands all write below out, so its absence covers all five.
  EXPECT_FALSE(std::filesystem::exists(workDir / "out"));
  EXPECT_FALSE(std::filesystem::exists(workDir / "texts.json"));
  EXPECT_FALSE(std::filesystem::exists(workDir / "data.json"));
  EXPECT_EQ(readFile("root.yaml"), splitRoot);
}

}  // namespace
