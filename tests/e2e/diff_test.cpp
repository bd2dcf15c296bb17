#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

const std::string pets =
    "openapi: 3.1.0\n"
    "info: {title: Pets, version: 1.0.0}\n"
    "paths:\n"
    "  /pets:\n"
    "    get:\n"
    "      parameters:\n"
    "        - {name: limit, in: query}\n"
    "      responses:\n"
    "        '200': {description: ok}\n";

// pets with one text replaced.
std::string petsWith(const std::string& from, const std::string& to) {
  std::string text = pets;
  return text.replace(text.find(from), from.size(), to);
}

}  // namespace

class DiffRun : public ZarvaneRun {};

TEST_F(DiffRun, ExitStatusTellsWhetherABreakingChangeWasFound) {
  struct Case {
    const char* name;
    std::string destination;
    std::vector<std::string> options;
    std::string out;
    int status;
  };
  for (const auto& [name, destination, options, out, status] : std::vector<Case>{
           {"same document", pets, {"--report", "status"}, "No changes\n", 0},
           {"parameter moved to the headers", petsWith("{name: limit, in: query}", "{name: limit, in: header}"), {"--report", "status"},
            "Breaking changes\n", 1},
           {"optional parameter added",
            petsWith("in: query}\n", "in: query}\n        - {name: page, in: query}\n"), {"--report", "status"},
            "Non-breaking changes\n", 0},
           {"title changed", petsWith("title: Pets", "title: Pet store"), {"--report", "detailed"},
            "b.yaml\n  2  7  breaking  \n  1  1  breaking  \n", 1},
           // A configuration without a section for the command (here only a version) takes
           // the recommended rules, so a breaking change still fails the run.
           {"no diff section", petsWith("title: Pets", "title: Pet store"), {"--config", "empty.yaml", "--report", "status"},
            "Breaking changes\n", 1},
       }) {
    SCOPED_TRACE(name);
    writeFile("empty.yaml", "version: '1.0'\n");
    writeFile("a.yaml", pets);
    writeFile("b.yaml", destination);
    std::vector<std::string> arguments{"diff"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {"a.yaml", "b.yaml"});
    const RunResult result = run(arguments);
    EXPECT_EQ(result.out, out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, status);
  }
}

TEST_F(DiffRun, AnUnreadableDocumentFailsNamingIt) {
  writeFile("a.yaml", pets);
  writeFile("b.yaml", "openapi: 3.1.0\ninfo: [1]\npaths: {}\n");
  const RunResult result = run({"diff", "a.yaml", "b.yaml"});
  EXPECT_THAT(result.err, ::testing::HasSubstr("b.yaml"));
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.status, 1);
}

TEST_F(DiffRun, UpdateVersionRewritesOnlyTheVersionTextAndOnlyWhenItChanges) {
  struct Case {
    const char* name;
    std::string destination;
    std::string written;
    int status;
  };
  const std::string commented = petsWith("paths:", "# kept as written\npaths:");
  for (const auto& [name, destination, written, status] : std::vector<Case>{
           {"no change", commented, commented, 0},
           {"optional parameter added: minor",
            petsWith("in: query}\n", "in: query}  # a comment\n        - {name: page, in: query}\n"),
            petsWith("in: query}\n", "in: query}  # a comment\n        - {name: page, in: query}\n")
                .replace(pets.find("1.0.0"), 5, "1.1.0"),
            0},
           {"breaking: major, and the run still fails", petsWith("in: query}", "in: header}"),
            petsWith("in: query}", "in: header}").replace(pets.find("1.0.0"), 5, "2.0.0"), 1},
           {"destination already raised", petsWith("version: 1.0.0}", "version: '3.0.0'}  # x") + "x-a: 1\n",
            petsWith("version: 1.0.0}", "version: '3.0.0'}  # x") + "x-a: 1\n", 0},
       }) {
    SCOPED_TRACE(name);
    writeFile("a.yaml", pets);
    writeFile("b.yaml", destination);
    const RunResult result = run({"diff", "--update-version", "a.yaml", "b.yaml"});
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, status);
    EXPECT_EQ(readFile("b.yaml"), written);
  }
}

TEST_F(DiffRun, UpdateVersionWithAnInvalidVersionLeavesTheFileAsItWas) {
  writeFile("a.yaml", pets);
  const std::string destination = petsWith("in: query}", "in: header}").replace(pets.find("1.0.0"), 5, "'v1'");
  writeFile("b.yaml", destination);
  const RunResult result = run({"diff", "--update-version", "a.yaml", "b.yaml"});
  EXPECT_THAT(result.err, ::testing::HasSubstr("semver::version::from_string invalid version."));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(readFile("b.yaml"), destination);
}

namespace {

// Schemas that each reference all the others, each with a limit that the destination
// raises: every path through the web is a change of its own in the detailed report.
std::string referenceWeb(int schemas, int maxLength) {
  std::string text =
      "openapi: 3.0.3\n"
      "info: {title: Web, version: 1.0.0}\n"
      "paths:\n"
      "  /web:\n"
      "    get:\n"
      "      responses:\n"
      "        '200':\n"
      "          description: ok\n"
      "          content:\n"
      "            application/json:\n"
      "              schema: {$ref: '#/components/schemas/S0'}\n"
      "components:\n"
      "  schemas:\n";
  for (int at = 0; at < schemas; ++at) {
    text += "    S" + std::to_string(at) + ":\n      type: object\n      properties:\n";
    text += "        name: {type: string, maxLength: " + std::to_string(maxLength) + "}\n";
    for (int other = 0; other < schemas; ++other) {
      if (other == at) continue;
      text += "        to" + std::to_string(other) + ": {$ref: '#/components/schemas/S" + std::to_string(other) + "'}\n";
    }
  }
  return text;
}

}  // namespace

// Each schema's result is held once and shared where the others reach it: summaries of a
// web whose detailed report would hold billions of changes come out at once.
TEST_F(DiffRun, SummariesOfAWebOfSchemasReferencingEachOtherFinish) {
  writeFile("a.yaml", referenceWeb(8, 10));
  writeFile("b.yaml", referenceWeb(8, 5));
  const RunResult status = run({"diff", "--report", "status", "a.yaml", "b.yaml"});
  EXPECT_EQ(status.out, "Breaking changes\n");
  EXPECT_EQ(status.status, 1);
  const RunResult changelog = run({"diff", "a.yaml", "b.yaml"});
  EXPECT_EQ(changelog.out,
            "b.yaml\n"
            "  6  7  breaking  Operation modified GET /web\n"
            "  6  7  breaking  Modified response code 200\n");
  EXPECT_EQ(changelog.err, "");
  EXPECT_EQ(changelog.status, 1);
}
