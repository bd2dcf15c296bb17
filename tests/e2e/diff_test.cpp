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
  EXPECT_THAT(result.out, ::testing::HasSubstr("b.yaml"));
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
  EXPECT_THAT(result.out, ::testing::HasSubstr("semver::version::from_string invalid version."));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(readFile("b.yaml"), destination);
}
