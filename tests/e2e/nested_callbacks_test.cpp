// Callbacks that refer to callback components holding callbacks of their own: every command
// runs on a fan of them that copies per use would make astronomically large and on a chain as
// deep as the reader takes, and one nested past the reader's limit is refused with the place,
// never a crash.
#include "zarvane_run.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

// levels callback components, one a line from line 7 on, each but the last naming the next
// fanOut times; the first is named from the one operation under paths. A schema follows, for
// the sample data.
std::string nestedCallbacks(std::size_t levels, std::size_t fanOut) {
  std::string text =
      "openapi: 3.1.0\n"
      "info: {title: Callbacks, version: '1'}\n"
      "paths:\n"
      "  /s: {post: {operationId: subscribe, callbacks: {first: {$ref: '#/components/callbacks/L0'}}, "
      "responses: {'200': {description: ok}}}}\n"
      "components:\n"
      "  callbacks:\n";
  for (std::size_t level = 0; level < levels; ++level) {
    std::string next;
    for (std::size_t branch = 0; level + 1 < levels && branch < fanOut; ++branch) {
      next += (branch == 0 ? "" : ", ") + std::string("n") + std::to_string(branch) +
              ": {$ref: '#/components/callbacks/L" + std::to_string(level + 1) + "'}";
    }
    text += "    L" + std::to_string(level) +
            ": {'{$request.body#/url}': {post: {responses: {'200': {description: ok}}, callbacks: {" + next + "}}}}\n";
  }
  return text + "  schemas: {Item: {type: string}}\n";
}

class NestedCallbacks : public ZarvaneRun {
 protected:
  // Every command that reads the document as OpenAPI, writing under out.
  static std::vector<std::vector<std::string>> commands(const std::string& file) {
    return {{"lint", file},
            {"diff", file, file},
            {"i18n", file, "--output", "texts.json"},
            {"generate", "client", "fetch", file, "-o", "out/fetch"},
            {"generate", "server", "express", file, "-o", "out/express"},
            {"generate", "server", "nestjs", file, "-o", "out/nestjs"},
            {"generate", "server", "spring", file, "-o", "out/spring"},
            {"generate", "data", file, "-p", "/components/schemas/Item", "-o", "data.json"},
            {"generate", "doc", "html", file, "-o", "out/site"}};
  }
};

// 2^40 paths lead to the last level of the fan; the chain is as deep as the reader takes, which
// the differ's walk takes too.
TEST_F(NestedCallbacks, AFanAndAChainAtTheLimitAreReadAndWalkedOnceALevel) {
  writeFile("fan.yaml", nestedCallbacks(40, 2));
  writeFile("chain.yaml", nestedCallbacks(250, 1));
  for (const std::string file : {"fan.yaml", "chain.yaml"}) {
    for (const auto& arguments : commands(file)) {
      SCOPED_TRACE(file + ": " + arguments[0] + " " + arguments[1]);
      const RunResult result = run(arguments);
      // lint finds problems of style.
      EXPECT_EQ(result.status, arguments[0] == "lint" ? 1 : 0) << result.err;
    }
  }
}

TEST_F(NestedCallbacks, PastTheLimitTheyAreRefusedWhereTheyPassIt) {
  writeFile("chain.yaml", nestedCallbacks(1000, 1));
  // The reference from level 250 to level 251.
  const std::string line = "    L249: {'{$request.body#/url}': {post: {responses: {'200': {description: ok}}, callbacks: {";
  const std::string refused = "Problems in chain.yaml:\nCallbacks nest deeper than 250 levels at (256, " +
                              std::to_string(line.size() + 5) + ")\n";
  for (const auto& arguments : commands("chain.yaml")) {
    SCOPED_TRACE(arguments[0] + " " + arguments[1]);
    const RunResult result = run(arguments);
    const bool lintOrDiff = arguments[0] == "lint" || arguments[0] == "diff";
    EXPECT_EQ(result.status, lintOrDiff ? 2 : 1);
    EXPECT_EQ(result.err.substr(0, refused.size()), refused);
  }
}

}  // namespace
