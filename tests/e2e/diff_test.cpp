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
           // A configuration without a section for the command leaves every rule none.
           {"no rules", petsWith("title: Pets", "title: Pet store"), {"--config", "empty.yaml", "--report", "status"},
            "No changes\n", 0},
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
