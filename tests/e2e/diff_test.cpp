#include "zarvane_run.h"
#include "diff_texts.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <utility>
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

// A document of version 1.0.0 written with another version.
std::string petsVersion(std::string text, const std::string& version) {
  return text.replace(text.find("1.0.0"), 5, version);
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
           // A title is the same API for every client.
           {"title changed", petsWith("title: Pets", "title: Pet store"), {"--report", "detailed"},
            "b.yaml\n  2   7  non-functional  neither  property_modified info\n"
            "  2  15  non-functional  neither  property_modified title\n",
            0},
           // A configuration without a section for the command (here only a version) takes
           // the recommended rules, so a breaking change still fails the run.
           {"no diff section", petsWith("{name: limit, in: query}", "{name: limit, in: header}"),
            {"--config", "empty.yaml", "--report", "status"}, "Breaking changes\n", 1},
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
  EXPECT_EQ(result.status, 2);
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

// OLD's numbers are raised by the worst change and NEW keeps its own pre-release: one both
// share is raised even where it already is of the change's level, a NEW whose numbers reach
// the raised ones stays as written, and a release stays a release.
TEST_F(DiffRun, UpdateVersionRaisesTheNumbersUnderAPreRelease) {
  struct Change {
    const char* name;
    std::string destination;
    int status;
  };
  enum Level : std::size_t { patch, minor, major };
  const std::vector<Change> changes{
      {"patch", petsWith("title: Pets", "title: Pet store"), 0},
      {"minor", petsWith("in: query}\n", "in: query}\n        - {name: page, in: query}\n"), 0},
      {"major", petsWith("in: query}", "in: header}"), 1},
  };
  struct Row {
    Level level;
    std::string source;
    std::string destination;
    std::string written;
  };
  std::vector<Row> rows;
  // OLD equal to NEW, for each change, tag and a pre-release with and without a number.
  for (const auto& [level, numbers, raised] : std::vector<std::tuple<Level, std::string, std::string>>{
           {patch, "1.2.3", "1.2.4"}, {minor, "1.5.0", "1.6.0"}, {major, "2.0.0", "3.0.0"}}) {
    for (const std::string tag : {"alpha", "beta", "rc"}) {
      for (const std::string& prerelease : {tag, tag + ".1"}) {
        const std::string version = numbers + "-" + prerelease;
        rows.push_back({level, version, version, raised + "-" + prerelease});
      }
    }
  }
  const std::vector<Row> others{
      // NEW already raised far enough.
      {patch, "1.2.3-alpha", "1.2.4-alpha", "1.2.4-alpha"},
      {minor, "1.5.0-beta.1", "1.6.0-beta.1", "1.6.0-beta.1"},
      {major, "2.0.0-rc", "3.0.0-rc", "3.0.0-rc"},
      // NEW released, or its pre-release alone moved on.
      {patch, "1.2.3-rc.1", "1.2.3", "1.2.4"},
      {minor, "1.5.0-alpha", "1.5.0", "1.6.0"},
      {major, "2.0.0-beta.1", "2.0.0", "3.0.0"},
      {patch, "1.2.3-rc.1", "1.2.3-rc.2", "1.2.4-rc.2"},
  };
  rows.insert(rows.end(), others.begin(), others.end());
  for (const auto& [level, source, destination, written] : rows) {
    const Change& change = changes[level];
    SCOPED_TRACE(std::string(change.name) + " " + source + " " + destination);
    writeFile("a.yaml", petsVersion(pets, source));
    writeFile("b.yaml", petsVersion(change.destination, destination));
    const RunResult result = run({"diff", "--update-version", "a.yaml", "b.yaml"});
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, change.status);
    EXPECT_EQ(readFile("b.yaml"), petsVersion(change.destination, written));
  }
}

TEST_F(DiffRun, UpdateVersionWithAnInvalidVersionLeavesTheFileAsItWas) {
  writeFile("a.yaml", pets);
  const std::string destination = petsWith("in: query}", "in: header}").replace(pets.find("1.0.0"), 5, "'v1'");
  writeFile("b.yaml", destination);
  const RunResult result = run({"diff", "--update-version", "a.yaml", "b.yaml"});
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "Cannot raise the version in b.yaml at line 2, column 30: 'v1' is not a semantic version "
                        "(MAJOR.MINOR.PATCH, optionally followed by -pre-release and +build identifiers)\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(readFile("b.yaml"), destination);
}

namespace {

// Schemas that each reference all the others, each with a limit that the destination
// raises: every path through the web is a change of its own in the detailed report.
std::string referenceWeb(int schemas, int maxLength) {
  std::string text = answeringComponent("Web", "/web", "S0");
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
  // A response that may hold longer names breaks its clients.
  writeFile("a.yaml", referenceWeb(8, 5));
  writeFile("b.yaml", referenceWeb(8, 10));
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

namespace {

// PUT /x answers 200 and 404; the destination adds GET /x, which carries an extension, and
// drops the 404.
const std::string extensionPairSource =
    "openapi: 3.0.3\n"
    "info: {title: X, version: 1.0.0}\n"
    "paths:\n"
    "  /x:\n"
    "    put:\n"
    "      responses:\n"
    "        '200': {description: ok}\n"
    "        '404': {description: missing}\n";
const std::string extensionPairDestination =
    "openapi: 3.0.3\n"
    "info: {title: X, version: 1.0.0}\n"
    "paths:\n"
    "  /x:\n"
    "    get:\n"
    "      x-owner: team-a\n"
    "      responses:\n"
    "        '200': {description: ok}\n"
    "    put:\n"
    "      responses:\n"
    "        '200': {description: ok}\n";

}  // namespace

// An added operation's extension neither closes the changelog's operations nor hides what
// comes after it, and every report gives the same verdict.
TEST_F(DiffRun, AChangeAfterAnAddedOperationWithAnExtensionIsReportedByEveryReport) {
  writeFile("a.yaml", extensionPairSource);
  writeFile("b.yaml", extensionPairDestination);
  const RunResult changelog = run({"diff", "a.yaml", "b.yaml"});
  EXPECT_EQ(changelog.out,
            "b.yaml\n"
            "   6  7  non-breaking  Added operation GET /x\n"
            "  10  7      breaking  Operation modified PUT /x\n"
            "  10  7      breaking  Removed response code 404\n");
  EXPECT_EQ(changelog.err, "");
  EXPECT_EQ(changelog.status, 1);
  for (const std::string report : {"status", "changelog", "detailed"}) {
    for (const std::string formatter : {"html", "json", "markdown", "stylish", "unix", "visualstudio"}) {
      SCOPED_TRACE(report + " " + formatter);
      const RunResult result = run({"diff", "--report", report, "--formatter", formatter, "a.yaml", "b.yaml"});
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err, "");
      if (report == "changelog") { EXPECT_THAT(result.out, ::testing::HasSubstr("404")); }
    }
  }
  const RunResult update = run({"diff", "--update-version", "a.yaml", "b.yaml"});
  EXPECT_EQ(update.out, "");
  EXPECT_EQ(update.status, 1);
  EXPECT_EQ(readFile("b.yaml"), petsVersion(extensionPairDestination, "2.0.0"));
}

// The verdict follows every change found, also those the changelog does not list.
TEST_F(DiffRun, TheVerdictIsTheSameWhateverTheReport) {
  writeFile("a.yaml", pets + "components: {schemas: {Kind: {type: string}}}\n");
  writeFile("b.yaml", pets + "components: {schemas: {}}\n");
  for (const std::string report : {"status", "changelog", "detailed"}) {
    SCOPED_TRACE(report);
    EXPECT_EQ(run({"diff", "--report", report, "a.yaml", "b.yaml"}).status, 1);
  }
  const RunResult update = run({"diff", "--update-version", "a.yaml", "b.yaml"});
  EXPECT_EQ(update.status, 1);
  EXPECT_EQ(readFile("b.yaml"), petsVersion(pets, "2.0.0") + "components: {schemas: {}}\n");
}

// A removed item's place is in the source document and is printed under its name.
TEST_F(DiffRun, APositionIsPrintedUnderTheFileItIsIn) {
  writeFile("a.yaml", extensionPairSource);
  writeFile("b.yaml", extensionPairDestination);
  const RunResult detailed = run({"diff", "--report", "detailed", "a.yaml", "b.yaml"});
  EXPECT_EQ(detailed.out,
            "b.yaml\n"
            "   5   5      breaking   neither  key_modified paths /x in /x\n"
            "   6   7  non-breaking   neither  key_added operations get in GET /x\n"
            "  10   7      breaking   neither  key_modified operations put in PUT /x\n"
            "a.yaml\n"
            "   8  16      breaking  response  key_removed responses 404 in PUT /x\n");
  const RunResult unix = run({"diff", "--report", "detailed", "--formatter", "unix", "a.yaml", "b.yaml"});
  EXPECT_THAT(unix.out,
              ::testing::HasSubstr("\nb.yaml:10:7: key_modified operations put in PUT /x (side: neither). [breaking]\n"
                                   "a.yaml:8:16: key_removed responses 404 in PUT /x (side: response). [breaking]\n"));
  writeFile("c.yaml", extensionPairSource.substr(0, extensionPairSource.find("    put:")) + "    {}\n");
  const RunResult removed = run({"diff", "--formatter", "visualstudio", "a.yaml", "c.yaml"});
  EXPECT_THAT(removed.out, ::testing::HasSubstr("a.yaml(6,7): breaking: Removed operation PUT /x.\n"));
}

TEST_F(DiffRun, AComparisonThatCannotRunSaysWhyOnStandardErrorAndEndsWithTwo) {
  struct Case {
    const char* name;
    std::string destination;
    std::vector<std::string> options;
    std::string message;
  };
  writeFile("a.yaml", pets);
  writeFile("bad_rules.yaml", "version: '1.0'\ncommands: {diff: {rules: {schema: {maxLength: often}}}}\n");
  for (const auto& [name, destination, options, message] : std::vector<Case>{
           {"unreadable document", "openapi: 3.1.0\ninfo: [1]\npaths: {}\n", {}, "b.yaml"},
           {"bad rules", pets, {"--config", "bad_rules.yaml"}, "Invalid option"},
           {"no version to raise", "openapi: 3.1.0\ninfo: {title: Pets}\npaths: {}\n", {"--update-version"},
            "the document has no info.version to raise"},
           {"unknown format", "openapi: 3.1.0\ninfo: {title: Pets, version: 1.0.0}\npaths: {}\n"
                              "components: {schemas: {Price: {type: string, format: money}}}\n",
            {}, "Unknown format: money in b.yaml at (4, 54)\n"},
       }) {
    SCOPED_TRACE(name);
    writeFile("b.yaml", destination);
    std::vector<std::string> arguments{"diff"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {"a.yaml", "b.yaml"});
    const RunResult result = run(arguments);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, ::testing::HasSubstr(message));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(readFile("b.yaml"), destination);
  }
}

// A schema whose allOf merge would join more schemas than are compared stops the comparison
// rather than let its time grow with the square of the chain: a component that is only a
// "$ref" composes its target.
TEST_F(DiffRun, AChainOfSchemasTooLongToMergeStopsNamingTheSchema) {
  // Each link composes the next with allOf and a property of its own, or is only a "$ref" to
  // it: an alias, compared through the schema it leads to, however long the chain.
  const auto chain = [](const std::string& leafType, bool aliases) {
    std::string document =
        "openapi: 3.1.0\ninfo: {title: Chain, version: 1.0.0}\npaths:\n"
        "  /chain: {post: {requestBody: {content: {application/json: {schema: {$ref: '#/components/schemas/S0'}}}}, "
        "responses: {'200': {description: ok}}}}\n"
        "components:\n  schemas:\n";
    for (int link = 0; link < 300; ++link) {
      const std::string next = "$ref: '#/components/schemas/S" + std::to_string(link + 1) + "'";
      document += "    S" + std::to_string(link) + ": {" +
                  (aliases ? next : "allOf: [{" + next + "}], properties: {p" + std::to_string(link) + ": {}}") +
                  "}\n";
    }
    return document + "    S300: {type: " + leafType + "}\n";
  };
  writeFile("a.yaml", chain("string", false));
  writeFile("b.yaml", chain("integer", false));
  const RunResult result = run({"diff", "a.yaml", "b.yaml"});
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "Diff stopped in a.yaml at line 7, column 9: allOf joins too many schemas to compare (over 250) at "
            "#/components/schemas/S0\n");
  EXPECT_EQ(result.status, 2);
  writeFile("a.yaml", chain("string", true));
  writeFile("b.yaml", chain("integer", true));
  const RunResult aliases = run({"diff", "a.yaml", "b.yaml"});
  EXPECT_EQ(aliases.out, "b.yaml\n  4  18  breaking  Operation modified POST /chain\n"
                         "  4  18  breaking  Request body changed\n");
  EXPECT_EQ(aliases.err, "");
  EXPECT_EQ(aliases.status, 1);
}

namespace {

// GET /nodes answers a Node, whose name is at most 5 characters long and which reaches
// itself through allOf as recursive.
std::string recursiveNodes(const std::string& recursive) {
  return answeringComponent("Nodes", "/nodes", "Node") +
         "    Node:\n"
         "      type: object\n"
         "      properties:\n"
         "        name: {type: string, maxLength: 5}\n" +
         recursive;
}

}  // namespace

// A schema met again through an allOf member is compared once where it was first met, as one
// met again through a reference is: the same document has no changes, a change inside the
// recursion is found and listed once at its place, and the verdict follows it.
TEST_F(DiffRun, ASchemaReachingItselfThroughAllOfIsComparedOnceWhereItIsMet) {
  for (const auto& [name, recursive] : std::vector<std::pair<const char*, std::string>>{
           {"directly", "        next:\n          allOf: [{$ref: '#/components/schemas/Node'}]\n"},
           {"in the items", "        children:\n          type: array\n"
                            "          items:\n            allOf: [{$ref: '#/components/schemas/Node'}]\n"},
           {"beside a description", "        next:\n          allOf: [{$ref: '#/components/schemas/Node'}]\n"
                                    "          description: The next node.\n"},
           {"through another schema", "        other:\n          allOf: [{$ref: '#/components/schemas/Other'}]\n"
                                      "    Other:\n      type: object\n      properties:\n"
                                      "        back:\n          allOf: [{$ref: '#/components/schemas/Node'}]\n"},
       }) {
    SCOPED_TRACE(name);
    const std::string document = recursiveNodes(recursive);
    writeFile("a.yaml", document);
    const RunResult same = run({"diff", "--report", "status", "a.yaml", "a.yaml"});
    EXPECT_EQ(same.out, "No changes\n");
    EXPECT_EQ(same.err, "");
    EXPECT_EQ(same.status, 0);
    // A response that gives shorter names breaks no client; the bound is listed once in the
    // operation and once under the component holding it.
    std::string narrowed = document;
    writeFile("b.yaml", narrowed.replace(narrowed.find("maxLength: 5"), 12, "maxLength: 3"));
    const RunResult detailed = run({"diff", "--report", "detailed", "a.yaml", "b.yaml"});
    EXPECT_EQ(detailed.status, 0);
    EXPECT_EQ(linesEqualTo(detailed.out, "  17  41  non-breaking  response  property_modified maxLength in GET /nodes"),
              1);
    EXPECT_EQ(linesEqualTo(detailed.out, "  17  41  non-breaking   neither  property_modified maxLength in "
                                         "components schemas Node"),
              1);
    EXPECT_EQ(linesEqualTo(detailed.out, "  17  15  non-breaking  response  key_modified properties name in GET /nodes"),
              1);
    // A response that may lack the name breaks its clients.
    std::string removed = document;
    writeFile("b.yaml", removed.erase(removed.find("        name:"), removed.find('\n', removed.find("name:")) + 1 -
                                                                        removed.find("        name:")));
    const RunResult changelog = run({"diff", "a.yaml", "b.yaml"});
    EXPECT_EQ(changelog.out, "b.yaml\n"
                             "  6  7  breaking  Operation modified GET /nodes\n"
                             "  6  7  breaking  Modified response code 200\n");
    EXPECT_EQ(changelog.status, 1);
    const RunResult removal = run({"diff", "--report", "detailed", "a.yaml", "b.yaml"});
    EXPECT_EQ(linesEqualTo(removal.out, "  17  15      breaking  response  key_removed properties name in GET /nodes"), 1);
    EXPECT_EQ(removal.status, 1);
  }
  // What is written beside the member met again is compared still.
  const std::string described =
      recursiveNodes("        next:\n          allOf: [{$ref: '#/components/schemas/Node'}]\n"
                     "          description: The next node.\n");
  writeFile("a.yaml", described);
  writeFile("b.yaml", described.substr(0, described.find("The next")) + "Another node.\n");
  const RunResult noted = run({"diff", "--report", "detailed", "a.yaml", "b.yaml"});
  EXPECT_EQ(linesEqualTo(noted.out, "  20  24  non-functional  response  property_modified description in GET /nodes"),
            1);
  EXPECT_EQ(noted.status, 0);
}

// The comparison follows a chain of schemas, each holding the next in a property, 749
// schemas long among the components, 746 from an operation's response; one more stops it,
// naming where.
TEST_F(DiffRun, AChainOfSchemasIsComparedUpToTheDepthTheReadmeStates) {
  const auto chain = [](int schemas, bool fromResponse) {
    std::string document = "openapi: 3.0.3\ninfo: {title: Chain, version: 1.0.0}\n";
    document += fromResponse ? "paths:\n  /chain: {get: {responses: {'200': {description: ok, content: "
                               "{application/json: {schema: {$ref: '#/components/schemas/S1'}}}}}}}\n"
                             : "paths: {}\n";
    document += "components:\n  schemas:\n";
    for (int at = 1; at < schemas; ++at) {
      document += "    S" + std::to_string(at) + ": {type: object, properties: {next: {$ref: '#/components/schemas/S" +
                  std::to_string(at + 1) + "'}}}\n";
    }
    return document + "    S" + std::to_string(schemas) + ": {type: string}\n";
  };
  struct Case {
    int schemas;
    bool fromResponse;
    std::string err;
  };
  for (const auto& [schemas, fromResponse, err] : std::vector<Case>{
           {749, false, ""},
           {750, false, "Diff stopped in a.yaml at line 754, column 11: nested too deeply to compare (over 1500 levels) "
                        "at #/components/schemas/S749\n"},
           {746, true, ""},
           {747, true, "Diff stopped in a.yaml at line 753, column 11: nested too deeply to compare (over 1500 levels) "
                       "at #/components/schemas/S747\n"},
       }) {
    SCOPED_TRACE(schemas);
    writeFile("a.yaml", chain(schemas, fromResponse));
    const RunResult result = run({"diff", "--report", "status", "a.yaml", "a.yaml"});
    EXPECT_EQ(result.out, err.empty() ? "No changes\n" : "");
    EXPECT_EQ(result.err, err);
    EXPECT_EQ(result.status, err.empty() ? 0 : 2);
  }
}

namespace {

// An operation that refers to the component Used; the cases change the other components.
std::string withComponents(const std::string& components) {
  return "openapi: 3.1.0\n"
         "info: {title: Pets, version: 1.0.0}\n"
         "paths:\n"
         "  /pets:\n"
         "    get:\n"
         "      responses:\n"
         "        '200': {$ref: '#/components/responses/Used'}\n"
         "components:\n"
         "  responses:\n"
         "    Used: {description: ok, content: {application/json: {schema: {type: string}}}}\n" +
         components;
}

}  // namespace

// A change confined to components no operation uses is judged alike for every kind of
// component: a narrowing or widening of a schema never breaks a client. The changelog
// names every component change it does not show under an operation, so that a failing
// verdict always shows its reason.
TEST_F(DiffRun, ComponentsNoOperationUsesAreJudgedAlikeAndListed) {
  struct Case {
    const char* name;
    std::string source;
    std::string destination;
    std::string changelog;
    int status;
  };
  const std::string code = "{type: string, pattern: '^[a-z]+$'}";
  for (const auto& [name, source, destination, changelog, status] : std::vector<Case>{
           {"schema: pattern removed", "  schemas:\n    Code: " + code + "\n",
            "  schemas:\n    Code: {type: string}\n",
            "b.yaml\n  12  11  non-breaking  Modified component schema Code\n", 0},
           {"response: pattern removed",
            "    Gone: {description: gone, content: {application/json: {schema: " + code + "}}}\n",
            "    Gone: {description: gone, content: {application/json: {schema: {type: string}}}}\n",
            "b.yaml\n  11  11  non-breaking  Modified component response Gone\n", 0},
           {"parameter: maxLength lowered",
            "  parameters:\n    Page: {name: page, in: query, schema: {type: string, maxLength: 10}}\n",
            "  parameters:\n    Page: {name: page, in: query, schema: {type: string, maxLength: 5}}\n",
            "b.yaml\n  12  11  non-breaking  Modified component parameter Page\n", 0},
           {"example: value changed", "  examples:\n    One: {value: 1}\n", "  examples:\n    One: {value: 2}\n",
            "b.yaml\n  12  10  non-functional  Modified component example One\n", 0},
           {"schema removed", "  schemas:\n    Code: " + code + "\n", "  schemas: {}\n",
            "b.yaml\na.yaml\n  12  11  breaking  Removed component schema Code\n", 1},
       }) {
    SCOPED_TRACE(name);
    writeFile("a.yaml", withComponents(source));
    writeFile("b.yaml", withComponents(destination));
    const RunResult result = run({"diff", "a.yaml", "b.yaml"});
    EXPECT_EQ(result.out, changelog);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, status);
    const RunResult markdown = run({"diff", "--report", "changelog", "--formatter", "markdown", "a.yaml", "b.yaml"});
    EXPECT_THAT(markdown.out, ::testing::HasSubstr("## Components\n\n- "));
    EXPECT_EQ(markdown.status, status);
  }
}

namespace {

// POST /pets with a parameter, a request body and a response header of the components, which
// the operation uses or not; required holds the three "required" flags in that order.
std::string componentsOfPost(bool used, const std::string& required) {
  const auto flag = [&](std::size_t index) { return required[index] == '1' ? "true" : "false"; };
  return std::string("openapi: 3.1.0\n"
                     "info: {title: Pets, version: 1.0.0}\n"
                     "paths:\n"
                     "  /pets:\n"
                     "    post:\n") +
         (used ? "      parameters: [{$ref: '#/components/parameters/Page'}]\n"
                 "      requestBody: {$ref: '#/components/requestBodies/Pet'}\n"
               : "") +
         "      responses:\n"
         "        '200':\n"
         "          description: ok\n" +
         (used ? "          headers: {X-Rate: {$ref: '#/components/headers/Rate'}}\n" : "") +
         "components:\n"
         "  parameters:\n"
         "    Page: {name: page, in: query, required: " + flag(0) + ", schema: {type: string}}\n"
         "  headers:\n"
         "    Rate: {required: " + flag(1) + ", schema: {type: integer}}\n"
         "  requestBodies:\n"
         "    Pet: {required: " + flag(2) + ", content: {application/json: {schema: {type: object}}}}\n";
}

}  // namespace

// Whatever rule judges it, a change inside a component that no operation uses breaks no
// client: it is listed under Components as non-breaking. The same change in a component an
// operation uses is breaking.
TEST_F(DiffRun, AChangeInsideAnUnusedComponentOfAnyKindIsNotBreaking) {
  struct Case {
    const char* name;
    std::string required;
    std::string unusedChangelog;
  };
  for (const auto& [name, required, unusedChangelog] : std::vector<Case>{
           {"parameter made required", "100", "b.yaml\n  11  11  non-breaking  Modified component parameter Page\n"},
           {"response header made required", "010", "b.yaml\n  13  11  non-breaking  Modified component header Rate\n"},
           {"request body made required", "001",
            "b.yaml\n  15  10  non-breaking  Modified component request body Pet\n"},
       }) {
    SCOPED_TRACE(name);
    for (const bool used : {false, true}) {
      SCOPED_TRACE(used ? "used" : "unused");
      writeFile("a.yaml", componentsOfPost(used, "000"));
      writeFile("b.yaml", componentsOfPost(used, required));
      const RunResult result = run({"diff", "a.yaml", "b.yaml"});
      EXPECT_EQ(result.err, "");
      if (used) {
        EXPECT_THAT(result.out, ::testing::HasSubstr("  breaking  Modified component"));
        EXPECT_EQ(result.status, 1);
      } else {
        EXPECT_EQ(result.out, unusedChangelog);
        EXPECT_EQ(result.status, 0);
      }
    }
  }
}

// A used component's change shows under the operation that uses it, judged on its side.
TEST_F(DiffRun, AUsedComponentShowsUnderItsOperation) {
  writeFile("a.yaml", withComponents(""));
  writeFile("b.yaml", withComponents("").replace(withComponents("").find("{type: string}"), 14,
                                                  "{type: [string, 'null']}"));
  const RunResult result = run({"diff", "a.yaml", "b.yaml"});
  EXPECT_EQ(result.out,
            "b.yaml\n"
            "  6  7  breaking  Operation modified GET /pets\n"
            "  6  7  breaking  Modified response code 200\n");
  EXPECT_EQ(result.status, 1);
}

namespace {

// POST /pets takes and answers a union of pets; the cases rewrite its alternatives.
std::string unionDocument(const std::string& request, const std::string& response) {
  return "openapi: 3.1.0\n"
         "info: {title: Pets, version: 1.0.0}\n"
         "paths:\n"
         "  /pets:\n"
         "    post:\n"
         "      requestBody:\n"
         "        content: {application/json: {schema: {oneOf: [" + request + "]}}}\n"
         "      responses:\n"
         "        '200':\n"
         "          description: ok\n"
         "          content: {application/json: {schema: {anyOf: [" + response + "]}}}\n"
         "components:\n"
         "  schemas:\n"
         "    Cat: {properties: {kind: {const: cat}}}\n";
}

}  // namespace

// Alternatives are paired by what they are before their place: an inserted, appended,
// removed or moved alternative changes no other. Adding one widens what a request takes
// (not breaking) and what a response gives (breaking); removing one the reverse.
TEST_F(DiffRun, AlternativesArePairedByIdentityBeforePosition) {
  const std::string cat = "{$ref: '#/components/schemas/Cat'}";
  const std::string dog = "{properties: {kind: {const: dog}}}";
  const std::string fish = "{type: string}";
  const std::string bird = "{properties: {kind: {enum: [bird]}}}";
  const std::string before = cat + ", " + dog + ", " + fish;
  struct Case {
    const char* name;
    std::string alternatives;
    std::string requestChangelog;
    int requestStatus;
    std::string responseChangelog;
    int responseStatus;
  };
  for (const auto& [name, alternatives, requestChangelog, requestStatus, responseChangelog, responseStatus] :
       std::vector<Case>{
           {"inserted in front", bird + ", " + before,
            "b.yaml\n  6  7  non-breaking  Operation modified POST /pets\n"
            "  6  7  non-breaking  Request body changed\n",
            0,
            "b.yaml\n  6  7  breaking  Operation modified POST /pets\n"
            "  6  7  breaking  Modified response code 200\n",
            1},
           {"appended", before + ", " + bird,
            "b.yaml\n  6  7  non-breaking  Operation modified POST /pets\n"
            "  6  7  non-breaking  Request body changed\n",
            0,
            "b.yaml\n  6  7  breaking  Operation modified POST /pets\n"
            "  6  7  breaking  Modified response code 200\n",
            1},
           {"removed", cat + ", " + fish,
            "b.yaml\n  6  7  breaking  Operation modified POST /pets\n"
            "  6  7  breaking  Request body changed\n",
            1,
            "b.yaml\n  6  7  non-breaking  Operation modified POST /pets\n"
            "  6  7  non-breaking  Modified response code 200\n",
            0},
           {"reordered", fish + ", " + dog + ", " + cat, "b.yaml\nNo changes\n", 0, "b.yaml\nNo changes\n", 0},
       }) {
    SCOPED_TRACE(name);
    writeFile("a.yaml", unionDocument(before, before));
    writeFile("b.yaml", unionDocument(alternatives, before));
    const RunResult request = run({"diff", "a.yaml", "b.yaml"});
    EXPECT_EQ(request.out, requestChangelog);
    EXPECT_EQ(request.status, requestStatus);
    writeFile("b.yaml", unionDocument(before, alternatives));
    const RunResult response = run({"diff", "a.yaml", "b.yaml"});
    EXPECT_EQ(response.out, responseChangelog);
    EXPECT_EQ(response.status, responseStatus);
  }
  // Only the inserted alternative is a change.
  writeFile("b.yaml", unionDocument(bird + ", " + before, before));
  const RunResult detailed = run({"diff", "--report", "detailed", "a.yaml", "b.yaml"});
  EXPECT_EQ(detailed.out,
            "b.yaml\n"
            "  5   5  non-breaking  neither  key_modified paths /pets in /pets\n"
            "  6   7  non-breaking  neither  key_modified operations post in POST /pets\n"
            "  7   9  non-breaking  request  property_modified requestBody in POST /pets\n"
            "  7  37  non-breaking  request  key_modified content application/json in POST /pets\n"
            "  7  46  non-breaking  request  property_modified schema in POST /pets\n"
            "  7  55  non-breaking  request  element_added oneOf 0 in POST /pets\n");
}

// A removed operation that was deprecated is told once, as removed, at its place in the
// old document.
TEST_F(DiffRun, ARemovedDeprecatedOperationIsToldOnceAsRemoved) {
  writeFile("a.yaml", petsWith("    get:\n", "    get:\n      deprecated: true\n") +
                          "  /cats:\n    get:\n      responses:\n        '200': {description: ok}\n");
  writeFile("b.yaml", "openapi: 3.1.0\ninfo: {title: Pets, version: 1.0.0}\npaths:\n"
                      "  /cats:\n    get:\n      responses:\n        '200': {description: ok}\n");
  const RunResult result = run({"diff", "a.yaml", "b.yaml"});
  EXPECT_EQ(result.out, "b.yaml\na.yaml\n  6  7  breaking  Removed operation GET /pets\n");
  EXPECT_EQ(result.status, 1);
}

// Changes of severity none are not reported: no report lists them in any format, while a
// removed parameter, listed alone, is still named by its name and location.
TEST_F(DiffRun, ChangesOfSeverityNoneAreListedByNoReport) {
  writeFile("a.yaml", pets);
  writeFile("rules.yaml", "version: '1.0'\ncommands: {diff: {extends: [recommended], rules: {info: {title: none}}}}\n");
  struct Case {
    const char* name;
    std::string destination;
    std::string changelog;
    std::string detailed;
    int status;
  };
  for (const auto& [name, destination, changelog, detailed, status] : std::vector<Case>{
           {"title and version changed", petsVersion(petsWith("title: Pets", "title: Pet store"), "1.0.1"),
            "b.yaml\nNo changes\n", "b.yaml\nNo changes\n", 0},
           {"parameter removed", petsWith("      parameters:\n        - {name: limit, in: query}\n", ""),
            "b.yaml\n"
            "  6  7  breaking  Operation modified GET /pets\n"
            "  6  7  breaking  Removed parameter limit in query\n",
            "b.yaml\n"
            "  5   5  breaking  neither  key_modified paths /pets in /pets\n"
            "  6   7  breaking  neither  key_modified operations get in GET /pets\n"
            "a.yaml\n"
            "  7  11  breaking  request  element_removed parameters 0 in GET /pets\n",
            1},
       }) {
    SCOPED_TRACE(name);
    writeFile("b.yaml", destination);
    for (const std::string report : {"changelog", "detailed"}) {
      for (const std::string formatter : {"html", "json", "markdown", "stylish", "unix", "visualstudio"}) {
        SCOPED_TRACE(report + " " + formatter);
        const RunResult result =
            run({"diff", "--config", "rules.yaml", "--report", report, "--formatter", formatter, "a.yaml", "b.yaml"});
        EXPECT_THAT(result.out, ::testing::Not(::testing::HasSubstr("none")));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, status);
        if (formatter == "stylish") {
          EXPECT_EQ(result.out, report == "changelog" ? changelog : detailed);
        }
      }
    }
  }
}

// Identical documents say so in every changelog format that prints lines.
TEST_F(DiffRun, IdenticalDocumentsSayNoChangesInTheChangelog) {
  writeFile("a.yaml", pets);
  writeFile("b.yaml", pets);
  for (const auto& [formatter, out] : std::vector<std::pair<std::string, std::string>>{
           {"stylish", "b.yaml\nNo changes\n"},
           {"unix", "No changes\n"},
           {"visualstudio", "No changes\n"},
           {"markdown", "No changes\n"}}) {
    SCOPED_TRACE(formatter);
    const RunResult result = run({"diff", "--formatter", formatter, "a.yaml", "b.yaml"});
    EXPECT_EQ(result.out, out);
    EXPECT_EQ(result.status, 0);
  }
}

namespace {

// A change of the detailed report in the unix format and the place it must be given: in
// file, where at begins after after.
struct Placed {
  std::string message;
  std::string file;
  std::string after;
  std::string at;
};

}  // namespace

// Each change is placed at the keyword that changed, in NEW, or for one removed, in OLD:
// never at the object holding it. Editors go where the unix and visualstudio lines say.
TEST_F(DiffRun, EveryChangeIsPlacedAtItsOwnKeyword) {
  const std::string examples = std::string(ZARVANE_SOURCE_DIR) + "/examples/";
  writeFile("old.yaml", readFile(examples + "petstore.yaml"));
  writeFile("new.yaml", readFile(examples + "petstore-v2.yaml"));
  // Three levels of alternatives around a length, in a parameter and a request body.
  writeFile("a.yaml",
            "openapi: 3.1.0\n"
            "info: {title: Owners, version: 1.0.0}\n"
            "paths:\n"
            "  /owners:\n"
            "    post:\n"
            "      parameters:\n"
            "        - name: q\n"
            "          in: query\n"
            "          schema:\n"
            "            oneOf:\n"
            "              - oneOf:\n"
            "                  - oneOf:\n"
            "                      - {type: string, maxLength: 10}\n"
            "                      - {type: integer}\n"
            "                  - {type: boolean}\n"
            "              - {type: number}\n"
            "      requestBody:\n"
            "        content:\n"
            "          application/json:\n"
            "            schema:\n"
            "              properties:\n"
            "                address:\n"
            "                  properties:\n"
            "                    street:\n"
            "                      properties:\n"
            "                        line:\n"
            "                          type: string\n"
            "                          maxLength: 40\n"
            "                          description: First line.\n"
            "      responses:\n"
            "        '200': {description: ok}\n");
  std::string nested = readFile("a.yaml");
  nested.replace(nested.find("maxLength: 10"), 13, "maxLength: 20");
  nested.replace(nested.find("maxLength: 40"), 13, "maxLength: 80");
  nested.erase(nested.find("                          description: First line.\n"), 51);
  writeFile("b.yaml", nested);
  // Notes beside the alternatives dropped with a null alternative: each placed at its value.
  const auto named = [](const std::string& schema) {
    return answeringComponent("Owners", "/owners", "Owner", "3.1.0") +
           "    Owner:\n      properties:\n        name:\n" + schema;
  };
  writeFile("c.yaml", named("          anyOf:\n"
                            "            - {type: string, maxLength: 3}\n"
                            "            - {type: 'null'}\n"
                            "          title: Name\n"
                            "          deprecated: true\n"
                            "          description: Its name.\n"));
  writeFile("d.yaml", named("          {type: string, maxLength: 3}\n"));
  struct Pair {
    std::string source, destination;
    std::vector<Placed> changes;
  };
  for (const auto& [source, destination, changes] : std::vector<Pair>{
           {"old.yaml", "new.yaml",
            {{"property_modified description", "new.yaml", "  description: ", "A small store"},
             {"key_removed operations post in POST /pets", "old.yaml", "    post:\n      ", "operationId"},
             {"key_added operations delete in DELETE /pets/{pet_id}", "new.yaml", "    delete:\n      ", "operationId"}}},
           {"a.yaml", "b.yaml",
            {{"property_modified maxLength in POST /owners", "b.yaml", "maxLength: ", "20"},
             {"element_modified oneOf 0 in POST /owners", "b.yaml", "- oneOf:\n                  - ", "oneOf"},
             {"property_modified maxLength in POST /owners", "b.yaml", "maxLength: ", "80"},
             {"key_modified properties line in POST /owners", "b.yaml", "line:\n                          ", "type"},
             {"property_removed description in POST /owners", "a.yaml", "description: ", "First line."}}},
           {"c.yaml", "d.yaml",
            {{"property_removed title in GET /owners", "c.yaml", "title: ", "Name"},
             {"property_modified deprecated in GET /owners", "c.yaml", "deprecated: ", "true"},
             {"property_removed description in GET /owners", "c.yaml", "description: ", "Its name."},
             {"element_removed anyOf 1 in GET /owners", "c.yaml", "- {type: string, maxLength: 3}\n            - ",
              "{type: 'null'}"}}},
       }) {
    SCOPED_TRACE(destination);
    const RunResult result = run({"diff", "--report", "detailed", "--formatter", "unix", source, destination});
    for (const auto& [message, file, after, at] : changes) {
      SCOPED_TRACE(message);
      const std::string line = file + ":" + placeOf(readFile(file), after, at) + ": " + message + " (side: ";
      EXPECT_THAT("\n" + result.out, ::testing::HasSubstr("\n" + line));
    }
    // No line is printed twice.
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = result.out.find('\n', at)) != std::string::npos; at = end + 1) {
      lines.push_back(result.out.substr(at, end - at));
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end()) << result.out;
  }
}

// A change of an extension of the info is listed, named, in every changelog format and in
// the detailed report, whatever its weight: a gate that fails says why. With the built-in
// rules it is non-functional; a configuration may make it breaking.
TEST_F(DiffRun, AnInfoExtensionChangeIsListedByItsName) {
  const std::string withExtension = petsWith("version: 1.0.0}", "version: 1.0.0, x-audience: internal}");
  writeFile("breaking.yaml",
            "version: '1.0'\n"
            "commands: {diff: {extends: [recommended], rules: {info: {extensions: {x-audience: breaking}}}}}\n");
  struct Kind {
    const char* action;
    std::string source;
    std::string destination;
  };
  for (const auto& [action, source, destination] : std::vector<Kind>{
           {"modified", withExtension, petsWith("version: 1.0.0}", "version: 1.0.0, x-audience: external}")},
           {"added", pets, withExtension},
           {"removed", withExtension, pets},
       }) {
    writeFile("a.yaml", source);
    writeFile("b.yaml", destination);
    // Placed at the value, in the new document unless it went.
    const std::string file = std::string(action) == "removed" ? "a.yaml" : "b.yaml";
    const std::string place = placeOf(readFile(file), "x-audience: ", "");
    const std::string line = place.substr(0, place.find(':'));
    const std::string column = place.substr(place.find(':') + 1);
    const std::string what = std::string(1, static_cast<char>(std::toupper(action[0]))) + (action + 1) +
                             " info extension x-audience";
    for (const bool configured : {false, true}) {
      SCOPED_TRACE(std::string(action) + (configured ? ", breaking by the configuration" : ", built-in rules"));
      const std::string severity = configured ? "breaking" : "non-functional";
      const auto diff = [&](const std::string& report, const std::string& formatter) {
        std::vector<std::string> arguments{"diff", "--report", report, "--formatter", formatter, "a.yaml", "b.yaml"};
        if (configured) arguments.insert(arguments.begin() + 1, {"--config", "breaking.yaml"});
        const RunResult result = run(arguments);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, configured ? 1 : 0);
        return result.out;
      };
      const nlohmann::json changelog = nlohmann::json::parse(diff("changelog", "json"));
      EXPECT_EQ(changelog["document"], nlohmann::json::parse(R"([{"change": ")" + std::string(action) +
                                                             R"(", "column": )" + column + R"(, "file": ")" + file +
                                                             R"(", "line": )" + line + R"(, "severity": ")" + severity +
                                                             R"(", "what": "info extension x-audience"}])"));
      const nlohmann::json detailed = nlohmann::json::parse(diff("detailed", "json"));
      const auto extension = std::find_if(detailed.begin(), detailed.end(), [](const nlohmann::json& entry) {
        return entry.value("key", "") == "x-audience";
      });
      ASSERT_NE(extension, detailed.end()) << detailed.dump(1);
      EXPECT_EQ((*extension)["type"], "extension_" + std::string(action));
      EXPECT_EQ((*extension)["target"], "info");
      EXPECT_EQ((*extension)["severity"], severity);
      EXPECT_EQ((*extension)["side"], "neither");
      if (std::string(action) != "modified") continue;
      EXPECT_EQ(diff("changelog", "stylish"), "b.yaml\n  " + line + "  " + column + "  " + severity + "  " + what + "\n");
      EXPECT_EQ(diff("changelog", "unix"), "b.yaml:" + line + ":" + column + ": " + what + ". [" + severity + "]\n");
      EXPECT_EQ(diff("changelog", "visualstudio"),
                "b.yaml(" + line + "," + column + "): " + severity + ": " + what + ".\n");
      EXPECT_EQ(diff("changelog", "markdown"),
                "\n## Document\n\n- " + what + " at (" + line + ", " + column + ") in NEW: " + severity + "\n\n");
      EXPECT_THAT(diff("changelog", "html"),
                  ::testing::HasSubstr("<h3>Document</h3>\n    <ul>\n    <li class=\"" + severity + "\">" + what +
                                       " at (" + line + ", " + column + ") in NEW</li>"));
    }
  }
}

// A discriminator's mapping target names its schema alike for diff and lint, written as a
// name or as a reference, percent-escaped or not: the schema it selects is read in the
// response, where a wider length breaks clients, and is no unused component.
TEST_F(DiffRun, AMappingTargetSelectsTheSameSchemaAsTheLinterReadsIt) {
  const std::string pets =
      answeringComponent("Pets", "/pets", "Pet", "3.1.0") +
      "    Pet:\n"
      "      type: object\n"
      "      required: [kind]\n"
      "      properties: {kind: {type: string}}\n"
      "      discriminator: {propertyName: kind, mapping: {cat: 'TARGET'}}\n"
      "    Cat:\n"
      "      allOf: [{$ref: '#/components/schemas/Pet'}]\n"
      "      properties: {name: {type: string, maxLength: 10}}\n";
  for (const std::string target : {"Cat", "#/components/schemas/Cat", "#/components/schemas/%43at"}) {
    SCOPED_TRACE(target);
    std::string before = pets;
    before.replace(before.find("TARGET"), 6, target);
    std::string after = before;
    after.replace(after.find("maxLength: 10"), 13, "maxLength: 20");
    writeFile("a.yaml", before);
    writeFile("b.yaml", after);
    EXPECT_EQ(run({"diff", "--report", "status", "a.yaml", "b.yaml"}).status, 1);
    EXPECT_THAT(run({"lint", "a.yaml"}).out, ::testing::Not(::testing::HasSubstr("unused-shared-component")));
  }
}

namespace {

// A document with one path for each number, whose request body and response each bound the
// number and list it as an enum value, written as given.
std::string boundsAndEnums(const std::string& version, const std::vector<std::string>& numbers) {
  std::string text = "openapi: " + version + "\ninfo: {title: Bounds, version: 1.0.0}\npaths:\n";
  for (std::size_t index = 0; index < numbers.size(); ++index) {
    const std::string& number = numbers[index];
    text += "  /sizes" + std::to_string(index) +
            ":\n"
            "    post:\n"
            "      requestBody:\n"
            "        content:\n"
            "          application/json:\n"
            "            schema:\n"
            "              type: object\n"
            "              properties:\n"
            "                limit: {type: number, maximum: " + number + "}\n"
            "                size: {type: number, enum: [" + number + "]}\n"
            "      responses:\n"
            "        '200':\n"
            "          description: ok\n"
            "          content:\n"
            "            application/json:\n"
            "              schema:\n"
            "                type: object\n"
            "                properties:\n"
            "                  limit: {type: number, minimum: " + number + "}\n"
            "                  size: {type: number, enum: [" + number + "]}\n";
  }
  return text;
}

}  // namespace

// A number written with an exponent beyond what a double holds and the same number written
// out in digits are one value, as Python's Decimal says, at any size; the next integer is
// another value.
TEST_F(DiffRun, ANumberIsTheSameWhateverItsSpelling) {
  std::vector<std::string> spelled;
  std::vector<std::string> written;
  std::vector<std::string> next;
  for (const std::size_t power : {430U, 431U, 432U, 1000U}) {
    const std::string zeros(power, '0');
    const std::string exponent = std::to_string(power);
    spelled.insert(spelled.end(), {"1e" + exponent, "-1.0E+" + exponent, "0.1e" + std::to_string(power + 1)});
    written.insert(written.end(), {"1" + zeros, "-1" + zeros, "1" + zeros});
    next.insert(next.end(), {"1" + zeros.substr(1) + "1", "-1" + zeros.substr(1) + "1", "1" + zeros.substr(1) + "1"});
  }
  for (const std::string version : {"3.0.3", "3.1.0"}) {
    for (const auto& [after, verdict, status] :
         {std::tuple{written, "No changes\n", 0}, std::tuple{next, "Breaking changes\n", 1}}) {
      writeFile("a.yaml", boundsAndEnums(version, spelled));
      writeFile("b.yaml", boundsAndEnums(version, after));
      for (const auto& [from, to] : {std::pair{"a.yaml", "b.yaml"}, std::pair{"b.yaml", "a.yaml"}}) {
        SCOPED_TRACE(version + " " + verdict + " from " + from);
        const RunResult result = run({"diff", "--report", "status", from, to});
        EXPECT_EQ(result.out, verdict);
        EXPECT_EQ(result.status, status);
      }
    }
  }
}

namespace {

// PATCH /items holds a callback whose operation is a DELETE, and the webhook's POST one whose
// operation is a PUT; both answer a string of at most maxLength characters. The PATCH has an
// extension after its callbacks.
std::string callbackPair(const std::string& maxLength, const std::string& note) {
  const std::string answer =
      "responses: {'200': {description: ok, content: {application/json: {schema: {type: string, maxLength: " +
      maxLength + "}}}}}\n";
  return "openapi: 3.1.0\n"
         "info: {title: Items, version: 1.0.0}\n"
         "paths:\n"
         "  /items:\n"
         "    patch:\n"
         "      responses: {'200': {description: ok}}\n"
         "      callbacks:\n"
         "        onDelete:\n"
         "          '{$request.body#/callbackUrl}':\n"
         "            delete:\n"
         "              " + answer +
         "      x-note: " + note + "\n"
         "webhooks:\n"
         "  itemDeleted:\n"
         "    post:\n"
         "      responses: {'200': {description: ok}}\n"
         "      callbacks:\n"
         "        onAck:\n"
         "          '{$request.body#/ackUrl}':\n"
         "            put:\n"
         "              " + answer;
}

}  // namespace

// A change inside a callback is in the operation holding it, as the operation's other changes
// are, never in an operation made of the callback's method and the holding path; where the
// format has room it names the callback too: its name, method and expression. The changelog
// lists it as a change of that callback, not of the operation's own responses. The same in a
// webhook's callback.
TEST_F(DiffRun, AChangeInACallbackNamesTheOperationHoldingItAndTheCallback) {
  writeFile("a.yaml", callbackPair("10", "a"));
  writeFile("b.yaml", callbackPair("5", "b"));
  const std::string inCallback = "property_modified maxLength in callback onDelete DELETE {$request.body#/callbackUrl}";
  const std::string inWebhookCallback = "property_modified maxLength in callback onAck PUT {$request.body#/ackUrl}";
  struct Printed {
    const char* formatter;
    std::vector<std::string> lines;
  };
  for (const auto& [formatter, lines] : std::vector<Printed>{
           {"stylish",
            {"  request  " + inCallback + " in PATCH /items\n", "  neither  extension_modified x-note in PATCH /items\n",
             " response  " + inWebhookCallback + " in POST webhooks itemDeleted\n"}},
           {"unix",
            {"b.yaml:11:115: " + inCallback + " in PATCH /items (side: request). [breaking]\n",
             "b.yaml:12:15: extension_modified x-note in PATCH /items (side: neither). [non-functional]\n",
             "b.yaml:21:115: " + inWebhookCallback + " in POST webhooks itemDeleted (side: response). [non-breaking]\n"}},
           {"visualstudio",
            {"b.yaml(11,115): breaking: " + inCallback + " in PATCH /items (side: request).\n",
             "b.yaml(12,15): non-functional: extension_modified x-note in PATCH /items (side: neither).\n",
             "b.yaml(21,115): non-breaking: " + inWebhookCallback + " in POST webhooks itemDeleted (side: response).\n"}},
           {"markdown",
            {"| NEW | 11 | 115 | breaking | request | " + inCallback + " | PATCH /items |\n",
             "| NEW | 12 | 15 | non-functional | neither | extension_modified x-note | PATCH /items |\n",
             "| NEW | 21 | 115 | non-breaking | response | " + inWebhookCallback + " | POST webhooks itemDeleted |\n"}},
           {"html",
            {"<summary>PATCH /items <span>(9 changes, breaking)</span></summary>\n",
             "NEW 11:115  breaking  request  " + inCallback + "\nNEW 12:15  non-functional  neither  extension_modified x-note\n",
             "<summary>POST webhooks itemDeleted <span>(8 changes, non-breaking)</span></summary>\n"}},
       }) {
    SCOPED_TRACE(formatter);
    const RunResult result = run({"diff", "--report", "detailed", "--formatter", formatter, "a.yaml", "b.yaml"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
    for (const std::string& line : lines) EXPECT_THAT(result.out, ::testing::HasSubstr(line));
    // Neither callback's method is joined to a path or webhook it is not the method of.
    EXPECT_THAT(result.out, ::testing::Not(::testing::HasSubstr("DELETE /items")));
    EXPECT_THAT(result.out, ::testing::Not(::testing::HasSubstr("PUT webhooks")));
  }
  const nlohmann::json detailed =
      nlohmann::json::parse(run({"diff", "--report", "detailed", "--formatter", "json", "a.yaml", "b.yaml"}).out);
  std::vector<std::string> placed;
  for (const auto& entry : detailed) {
    if (entry["config_key"] != "maxLength" && entry["config_key"] != "extensions") continue;
    placed.push_back(entry["config_key"].get<std::string>() + " in " + entry.value("operation", "") + " " +
                     entry.value("callbacks", nlohmann::json::array()).dump());
  }
  EXPECT_EQ(placed, (std::vector<std::string>{
                        R"(maxLength in PATCH /items [{"expression":"{$request.body#/callbackUrl}","method":"delete",)"
                        R"("name":"onDelete"}])",
                        "extensions in PATCH /items []",
                        R"(maxLength in POST webhooks itemDeleted [{"expression":"{$request.body#/ackUrl}",)"
                        R"("method":"put","name":"onAck"}])",
                    }));

  const RunResult changelog = run({"diff", "a.yaml", "b.yaml"});
  EXPECT_EQ(changelog.out,
            "b.yaml\n"
            "   6  7      breaking  Operation modified PATCH /items\n"
            "   6  7      breaking  Modified callback onDelete\n"
            "  15  5  non-breaking  Modified webhook itemDeleted\n");
  EXPECT_EQ(changelog.status, 1);
  for (const auto& [formatter, line] : std::vector<std::pair<std::string, std::string>>{
           {"unix", "b.yaml:6:7: Modified callback onDelete. [breaking]\n"},
           {"visualstudio", "b.yaml(6,7): breaking: Modified callback onDelete.\n"},
           {"markdown", "- PATCH /items at (6, 7) in NEW: breaking\n  - Modified callback onDelete\n"},
           {"html", "<h4>Callbacks</h4>\n        \n        \n        <div>Modified: onDelete</div>\n"},
       }) {
    SCOPED_TRACE(formatter);
    const RunResult result = run({"diff", "--formatter", formatter, "a.yaml", "b.yaml"});
    EXPECT_THAT(result.out, ::testing::HasSubstr(line));
    EXPECT_THAT(result.out, ::testing::Not(::testing::HasSubstr("esponse")));
  }
  const nlohmann::json modified =
      nlohmann::json::parse(run({"diff", "--formatter", "json", "a.yaml", "b.yaml"}).out)["modified"];
  ASSERT_EQ(modified.size(), 1U) << modified.dump(1);
  EXPECT_EQ(modified[0]["callbacks"], nlohmann::json::parse(R"({"added": [], "modified": ["onDelete"], "removed": []})"));
  EXPECT_EQ(modified[0]["responses"], nlohmann::json::parse(R"({"added": [], "modified": [], "removed": []})"));
}

// An extension change carries the key its rules stand under, "extensions", wherever the
// extension is: on the info, an operation, a parameter or a schema, added, removed or changed.
// A configuration that makes one section's extensions breaking judges only that entry.
TEST_F(DiffRun, AnExtensionChangeIsKeyedAsAnExtension) {
  const auto document = [](const std::string& note) {
    const std::string member = note.empty() ? "" : ", x-note: " + note;
    return "openapi: 3.1.0\n"
           "info: {title: Pets, version: 1.0.0" + member + "}\n"
           "paths:\n"
           "  /pets:\n"
           "    get:\n"
           "      parameters: [{name: limit, in: query, schema: {type: integer" + member + "}" + member + "}]\n"
           "      responses: {'200': {description: ok}}\n" +
           (note.empty() ? "" : "      x-note: " + note + "\n");
  };
  writeFile("breaking.yaml",
            "version: '1.0'\n"
            "commands: {diff: {extends: [recommended], rules: {parameter: {extensions: {x-note: breaking}}}}}\n");
  for (const auto& [action, source, destination] :
       {std::tuple{"added", document(""), document("a")}, std::tuple{"removed", document("a"), document("")},
        std::tuple{"modified", document("a"), document("b")}}) {
    SCOPED_TRACE(action);
    writeFile("a.yaml", source);
    writeFile("b.yaml", destination);
    for (const bool configured : {false, true}) {
      std::vector<std::string> arguments{"diff", "--report", "detailed", "--formatter", "json", "a.yaml", "b.yaml"};
      if (configured) arguments.insert(arguments.begin() + 1, {"--config", "breaking.yaml"});
      const RunResult result = run(arguments);
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(result.status, configured ? 1 : 0);
      std::vector<std::string> keyed;
      for (const auto& entry : nlohmann::json::parse(result.out)) {
        if (entry["type"] != "extension_" + std::string(action)) continue;
        keyed.push_back(entry["target"].get<std::string>() + " " + entry["config_key"].get<std::string>() + " " +
                        entry["severity"].get<std::string>());
      }
      const std::string parameter = configured ? "parameter extensions breaking" : "parameter extensions non-functional";
      EXPECT_EQ(keyed, (std::vector<std::string>{"info extensions non-functional", "schema extensions non-functional",
                                                 parameter, "operation extensions non-functional"}));
    }
  }
}

namespace {

// A document whose x- members stand on the four kinds of holder: the root (written before
// the paths), a path item (after its operation), a webhook and a component schema. The
// root's member and the first operation's summary read first, everything else rest.
std::string extensionHolders(const std::string& first, const std::string& rest) {
  return "openapi: 3.1.0\n"
         "info: {title: Pets, version: 1.0.0}\n"
         "x-tagGroups: [{name: groups-" + first + ", tags: [pets]}]\n"
         "paths:\n"
         "  /a:\n"
         "    get:\n"
         "      summary: " + first + "\n"
         "      responses: {'200': {description: ok}}\n"
         "  /c:\n"
         "    get:\n"
         "      summary: " + rest + "\n"
         "      responses: {'200': {description: ok}}\n"
         "    x-owner: path-" + rest + "\n"
         "webhooks:\n"
         "  push:\n"
         "    post:\n"
         "      summary: " + rest + "\n"
         "      responses: {'200': {description: ok}}\n"
         "    x-owner: hook-" + rest + "\n"
         "components:\n"
         "  schemas:\n"
         "    Pet: {type: string, x-kind: schema-" + rest + "}\n";
}

}  // namespace

// An x- member's change is named by the node holding it, wherever the walk was before: the
// document's own by nothing (the document), a path item's by its path, a webhook's by the
// webhook, a component's by the component; the same in every format of the detailed report.
TEST_F(DiffRun, AnExtensionIsNamedByTheNodeHoldingIt) {
  struct Named {
    std::string key;
    std::string value;  // the start of its value in NEW, where the change is placed
    std::string holder;
  };
  struct Case {
    const char* name;
    std::string destination;
    std::vector<Named> extensions;
  };
  for (const auto& [name, destination, extensions] : std::vector<Case>{
           {"everything changed", extensionHolders("b", "b"),
            {{"x-owner", "path-b", "/c"},
             {"x-owner", "hook-b", "webhooks push"},
             {"x-kind", "schema-b", "components schemas Pet"},
             {"x-tagGroups", "[{name: groups-b", ""}}},
           {"only the root's member and an operation changed", extensionHolders("b", "a"),
            {{"x-tagGroups", "[{name: groups-b", ""}}},
       }) {
    SCOPED_TRACE(name);
    writeFile("a.yaml", extensionHolders("a", "a"));
    writeFile("b.yaml", destination);
    const auto detailed = [&](const std::string& formatter) {
      const RunResult result = run({"diff", "--report", "detailed", "--formatter", formatter, "a.yaml", "b.yaml"});
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(result.status, 0);
      return result.out;
    };
    const std::string stylish = detailed("stylish");
    const std::string unix = detailed("unix");
    const std::string visualstudio = detailed("visualstudio");
    const std::string markdown = detailed("markdown");
    const std::string html = detailed("html");
    std::vector<std::string> holders;
    for (const auto& entry : nlohmann::json::parse(detailed("json"))) {
      if (entry["config_key"] == "extensions") holders.push_back(entry["key"].get<std::string>() + " in " +
                                                                 entry.value("operation", "the document"));
    }
    std::vector<std::string> expectedHolders;
    for (const auto& [key, value, holder] : extensions) {
      SCOPED_TRACE(key + " " + value);
      expectedHolders.push_back(key + " in " + (holder.empty() ? "the document" : holder));
      const std::string place = placeOf(readFile("b.yaml"), "", value);
      const std::string line = place.substr(0, place.find(':'));
      const std::string column = place.substr(place.find(':') + 1);
      const std::string change = "extension_modified " + key;
      const std::string in = holder.empty() ? "" : " in " + holder;
      EXPECT_THAT(stylish, ::testing::HasSubstr("non-functional  neither  " + change + in + "\n"));
      EXPECT_THAT(unix, ::testing::HasSubstr("b.yaml:" + place + ": " + change + in +
                                             " (side: neither). [non-functional]\n"));
      EXPECT_THAT(visualstudio, ::testing::HasSubstr("b.yaml(" + line + "," + column + "): non-functional: " + change +
                                                     in + " (side: neither).\n"));
      EXPECT_THAT(markdown, ::testing::HasSubstr("| NEW | " + line + " | " + column +
                                                 " | non-functional | neither | " + change + " | " + holder + " |\n"));
      // In the section of its holder, the document's own changes under Document.
      const std::size_t row = html.find("NEW " + place + "  non-functional  neither  " + change + "\n");
      ASSERT_NE(row, std::string::npos) << html;
      const std::size_t section = html.rfind("<summary>", row);
      EXPECT_EQ(html.substr(section, html.find(" <span>", section) - section),
                "<summary>" + (holder.empty() ? "Document" : holder));
    }
    EXPECT_EQ(holders, expectedHolders);
  }
}

// A property that can only be modified (the title, the OpenAPI version, a parameter's name
// and location, a tag's name) takes the object every leaf takes, with "modify", and with
// "modified" as earlier configurations wrote it. Any other leaf refuses "modified", naming it.
TEST_F(DiffRun, ALeafThatCanOnlyBeModifiedTakesTheDocumentedObject) {
  writeFile("a.yaml", pets);
  struct Case {
    std::string rules;
    std::string destination;
    int status;
  };
  for (const std::string member : {"modify", "modified"}) {
    for (const auto& [rules, destination, status] : std::vector<Case>{
             // non-functional under the recommended rules
             {"info: {title: {" + member + ": breaking}}", petsWith("title: Pets", "title: Pet store"), 1},
             // breaking under the recommended rules
             {"openapi: {openapi: {" + member + ": non_functional}}", petsWith("3.1.0", "3.1.1"), 0},
         }) {
      SCOPED_TRACE(rules);
      writeFile("rules.yaml", "version: '1.0'\ncommands: {diff: {extends: [recommended], rules: {" + rules + "}}}\n");
      writeFile("b.yaml", destination);
      const RunResult result = run({"diff", "--config", "rules.yaml", "--report", "status", "a.yaml", "b.yaml"});
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(result.status, status);
      EXPECT_EQ(result.out, status == 1 ? "Breaking changes\n" : "Non-functional changes\n");
    }
  }
  writeFile("b.yaml", pets);
  for (const auto& [rules, refusal] : std::vector<std::pair<std::string, std::string>>{
           {"      info:\n        summary: {modified: breaking}\n",
            "at line 6, column 18 (/commands/diff/rules/info/summary): Unexpected properties: 'modified'\n"},
           {"      paths: {add_item: breaking, drop: none}\n",
            "at line 5, column 14 (/commands/diff/rules/paths): Unexpected properties: 'drop'\n"},
           {"      info:\n        title: {add: breaking}\n",
            "at line 6, column 16 (/commands/diff/rules/info/title): Expected 'modified' property\n"},
       }) {
    SCOPED_TRACE(rules);
    writeFile("rules.yaml", "version: '1.0'\ncommands:\n  diff:\n    rules:\n" + rules);
    const RunResult result = run({"diff", "--config", "rules.yaml", "a.yaml", "b.yaml"});
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Invalid configuration file rules.yaml " + refusal);
    EXPECT_EQ(result.status, 2);
  }
}

// A release that writes its nullable type arrays as a null beside the schema of the other type
// (in place, or through a component that adds a pattern) accepts what it did but for that
// pattern: only the pattern is a change, breaking where the client sends it. Written back as
// type arrays, the pattern dropped breaks only the client reading it.
TEST_F(DiffRun, NullableTypeArraysWrittenAsAlternativesGateOnlyOnWhatNarrows) {
  const std::string data = std::string(ZARVANE_SOURCE_DIR) + "/tests/e2e/data/nullable_snowflakes_";
  writeFile("chat.yaml", "version: '1.0'\nopenapi:\n  custom_formats:\n    - {name: snowflake, type: string}\n");
  // Every entry but those of the nodes holding a change: side, severity, kind, keyword, operation.
  const auto changes = [&](const std::string& before, const std::string& after) {
    const RunResult result = run({"diff", "--config", "chat.yaml", "--report", "detailed", "--formatter", "json",
                                  data + before + ".yaml", data + after + ".yaml"});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 1);
    const std::vector<std::string> holders{"paths",      "operations", "responses", "content", "requestBody",
                                           "schema",     "schemas",    "properties", "oneOf",  "anyOf"};
    std::vector<std::string> found;
    for (const auto& entry : nlohmann::json::parse(result.out)) {
      const std::string key = entry["config_key"];
      if (std::find(holders.begin(), holders.end(), key) != holders.end()) continue;
      found.push_back(entry["side"].get<std::string>() + " " + entry["severity"].get<std::string>() + " " +
                      entry["type"].get<std::string>() + " " + key + " " + entry.value("operation", ""));
    }
    return found;
  };
  const auto expected = [](const std::string& kind, const std::string& request, const std::string& response) {
    return std::vector<std::string>{
        "response " + response + " " + kind + " pattern GET /applications/@me",
        "request " + request + " " + kind + " pattern PATCH /applications/@me",
        "response " + response + " " + kind + " pattern PATCH /applications/@me",
        "neither non-breaking " + kind + " pattern components schemas ApplicationFormPartial",
        "neither non-breaking " + kind + " pattern components schemas PrivateApplicationResponse",
        "neither non-breaking " + kind + " pattern components schemas SnowflakeType",
    };
  };
  EXPECT_EQ(changes("old", "new"), expected("property_added", "breaking", "non-breaking"));
  EXPECT_EQ(changes("new", "old"), expected("property_removed", "non-breaking", "breaking"));
}

namespace {

// A document whose only operation sends (request) or answers (response) an object whose
// property pet has the schema given, beside components Cat (with the notes given) and Dog and
// those given (lines indented by four spaces).
std::string petDocument(const std::string& version, bool request, const std::string& pet,
                        const std::string& components, const std::string& catNotes = "") {
  const std::string body = "content: {application/json: {schema: {type: object, properties: {pet: " + pet + "}}}}";
  return "openapi: " + version + "\n"
         "info: {title: Pets, version: 1.0.0}\n"
         "paths:\n"
         "  /pets:\n"
         "    post:\n" +
         (request ? "      requestBody: {" + body + "}\n      responses:\n        '200': {description: ok}\n"
                  : "      responses:\n        '200': {description: ok, " + body + "}\n") +
         "components:\n"
         "  schemas:\n"
         "    Cat: {type: object, required: [meow], properties: {meow: {type: string}}" + catNotes + "}\n"
         "    Dog: {type: object, required: [bark], properties: {bark: {type: string}}}\n" +
         components;
}

// The entries of a detailed JSON report but those of the nodes holding a change, each as
// "severity type key index".
std::vector<std::string> changedEntries(const std::string& report) {
  const std::vector<std::string> holders{"paths",   "operations", "requestBody", "responses", "content",
                                         "schema",  "properties", "items",       "anyOf",     "oneOf"};
  std::vector<std::string> found;
  for (const auto& entry : nlohmann::json::parse(report)) {
    const std::string type = entry["type"];
    const std::string key = entry["config_key"];
    if (type.ends_with("_modified") && std::find(holders.begin(), holders.end(), key) != holders.end()) continue;
    std::string text = entry["severity"].get<std::string>() + " " + type + " " + key;
    if (entry.contains("index")) text += " " + std::to_string(entry["index"].get<int>());
    found.push_back(text);
  }
  return found;
}

}  // namespace

// A described reference ({allOf: [{$ref: Cat}], description: d}, the 3.0 way to describe a
// reference) that meets a union holding that $ref is paired as the $ref would be: the union
// made around it widens (breaking only in a response), the union dropped around it narrows
// (breaking only in a request), and nothing else changes but the notes that do, whatever notes
// the component it names writes of its own. Each case is run both ways, in a request and in a
// response, with its exit status and its only entries.
TEST_F(DiffRun, ADescribedReferenceIsPairedWithItsReferenceInAUnion) {
  const std::string cat = "{$ref: '#/components/schemas/Cat'}";
  const std::string dog = "{$ref: '#/components/schemas/Dog'}";
  const std::string described = "{allOf: [" + cat + "], description: d}";
  struct Case {
    const char* name;
    std::string version, before, after, components;
    // The alternative the union adds, as "anyOf 1"; none where the versions accept the same.
    std::string alternative;
    // The other entries from before to after, and from after to before: non-functional notes.
    std::vector<std::string> forward, backward;
    // Whether those notes are written on a reference to Cat among the alternatives, in place of
    // Cat's own: where Cat writes the same kind of note, one such added or removed is modified.
    bool inPlaceOfCats = false;
  };
  for (const auto& [name, version, before, after, components, alternative, forward, backward, inPlaceOfCats] :
       std::vector<Case>{
           {"anyOf with the note", "3.0.3", described, "{anyOf: [" + cat + ", " + dog + "], description: d}", "",
            "anyOf 1", {}, {}},
           {"oneOf with the note", "3.0.3", described, "{oneOf: [" + cat + ", " + dog + "], description: d}", "",
            "oneOf 1", {}, {}},
           {"no note", "3.0.3", "{allOf: [" + cat + "]}", "{anyOf: [" + cat + ", " + dog + "]}", "", "anyOf 1", {},
            {}},
           {"a title", "3.0.3", "{allOf: [" + cat + "], title: t}", "{anyOf: [" + cat + ", " + dog + "], title: t}", "",
            "anyOf 1", {}, {}},
           {"a null in 3.1", "3.1.0", described, "{anyOf: [" + cat + ", {type: 'null'}], description: d}", "",
            "anyOf 1", {}, {}},
           {"nullable beside both in 3.0", "3.0.3", "{allOf: [" + cat + "], description: d, nullable: true}",
            "{oneOf: [" + dog + ", " + cat + "], description: d, nullable: true}", "", "oneOf 0", {}, {}},
           {"a member that is a union", "3.0.3", "{allOf: [{$ref: '#/components/schemas/Pet'}], description: d}",
            "{anyOf: [{$ref: '#/components/schemas/Pet'}, {type: string}], description: d}",
            "    Pet: {oneOf: [" + cat + ", " + dog + "]}\n", "anyOf 1", {}, {}},
           {"a component that is a described reference", "3.0.3", "{$ref: '#/components/schemas/Described'}",
            "{anyOf: [" + cat + ", " + dog + "], description: d}", "    Described: " + described + "\n", "anyOf 1", {},
            {}},
           // The alternative naming the very component the other version is: compared as
           // that component, whose own notes stay its own.
           {"the same component, itself a described reference", "3.0.3", "{$ref: '#/components/schemas/Described'}",
            "{anyOf: [{$ref: '#/components/schemas/Described'}, " + dog + "], description: e}",
            "    Described: " + described + "\n", "anyOf 1", {}, {}},
           {"a 3.1 $ref with a title beside it", "3.1.0", "{$ref: '#/components/schemas/Cat', title: t}",
            "{anyOf: [" + cat + ", " + dog + "], title: t}", "", "anyOf 1", {}, {}},
           // The notes beside the one are compared with those beside the alternatives.
           {"notes changed", "3.0.3", "{allOf: [" + cat + "], description: d, title: t}",
            "{anyOf: [" + cat + ", " + dog + "], description: e}", "", "anyOf 1",
            {"non-functional property_removed title", "non-functional property_modified description"},
            {"non-functional property_added title", "non-functional property_modified description"}},
           // A described reference among the alternatives is paired with the plain one.
           {"described among the alternatives", "3.0.3", cat, "{anyOf: [" + described + ", " + dog + "]}", "",
            "anyOf 1", {"non-functional property_added description"}, {"non-functional property_removed description"},
            true},
           {"described before an alternative inserted in front", "3.0.3", "{anyOf: [" + described + ", " + dog + "]}",
            "{anyOf: [{type: string}, " + dog + ", " + cat + "]}", "", "anyOf 0",
            {"non-functional property_removed description"}, {"non-functional property_added description"}, true},
           {"a 3.1 $ref with a title among the alternatives", "3.1.0",
            "{anyOf: [{$ref: '#/components/schemas/Cat', title: t}, " + dog + "]}",
            "{anyOf: [{type: string}, " + dog + ", " + cat + "]}", "", "anyOf 0",
            {"non-functional property_removed title"}, {"non-functional property_added title"}, true},
           // A chain of described references: each note is read where the outermost reference
           // writing it writes it, as the plain reference's merge reads it, so a note a
           // reference further out hides is no change.
           {"a chain of described references", "3.0.3", "{$ref: '#/components/schemas/Three'}",
            "{anyOf: [" + cat + ", " + dog + "], title: t}",
            "    One: {allOf: [" + cat + "], title: one, description: one}\n"
            "    Two: {allOf: [{$ref: '#/components/schemas/One'}], description: two}\n"
            "    Three: {allOf: [{$ref: '#/components/schemas/Two'}]}\n",
            "anyOf 1", {"non-functional property_modified title", "non-functional property_removed description"},
            {"non-functional property_modified title", "non-functional property_added description"}},
           // Both described, the one after to a component that is a union holding the one
           // before's, in each spelling: paired as their $refs would be.
           {"both described, one a union holding the other's", "3.0.3", described,
            "{allOf: [{$ref: '#/components/schemas/Pets'}], description: d}",
            "    Pets: {anyOf: [" + cat + ", " + dog + "]}\n", "anyOf 1", {}, {}},
           {"both described in 3.1, the union's other alternative first", "3.1.0", described,
            "{allOf: [{$ref: '#/components/schemas/Named'}], description: d}",
            "    Named: {oneOf: [{type: string}, " + cat + "]}\n", "oneOf 0", {}, {}},
           {"both 3.1 $refs with a description beside", "3.1.0", "{$ref: '#/components/schemas/Cat', description: d}",
            "{$ref: '#/components/schemas/Pets', description: d}", "    Pets: {anyOf: [" + cat + ", " + dog + "]}\n",
            "anyOf 1", {}, {}},
           // A type list split into alternatives of one type each, one of them a described
           // reference to a schema saying what the list says of strings: the notes alone.
           {"a type list", "3.1.0", "{type: [string, 'null'], maxLength: 5}",
            "{oneOf: [{type: 'null'}, {allOf: [{$ref: '#/components/schemas/Name'}], description: d}]}",
            "    Name: {type: string, maxLength: 5}\n", "", {"non-functional property_added description"},
            {"non-functional property_removed description"}},
       }) {
    SCOPED_TRACE(name);
    // Whatever notes the component the references name writes of its own.
    for (const std::string catNotes : {"", ", description: a cat, title: Cat"}) {
    SCOPED_TRACE(catNotes);
    for (const bool request : {true, false}) {
      SCOPED_TRACE(request ? "request" : "response");
      for (const bool onward : {true, false}) {
        SCOPED_TRACE(onward ? "from before to after" : "from after to before");
        writeFile("a.yaml", petDocument(version, request, onward ? before : after, components, catNotes));
        writeFile("b.yaml", petDocument(version, request, onward ? after : before, components, catNotes));
        const RunResult result = run({"diff", "--report", "detailed", "--formatter", "json", "a.yaml", "b.yaml"});
        EXPECT_EQ(result.err, "");
        std::vector<std::string> expected = onward ? forward : backward;
        if (inPlaceOfCats && !catNotes.empty()) {
          for (std::string& entry : expected) {
            const std::size_t kind = entry.find("property_");
            entry = entry.substr(0, kind) + "property_modified" + entry.substr(entry.find(' ', kind));
          }
        }
        // The alternative added widens, which breaks the client reading the schema; removed,
        // it narrows, which breaks the one sending it.
        const bool breaking = !alternative.empty() && onward != request;
        if (!alternative.empty()) {
          expected.push_back(std::string(breaking ? "breaking" : "non-breaking") +
                             (onward ? " element_added " : " element_removed ") + alternative);
        }
        std::vector<std::string> found = changedEntries(result.out);
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
        EXPECT_EQ(result.status, breaking ? 1 : 0);
      }
    }
    }
  }
  // A described reference to the very union the other version refers to is that component:
  // an alternative it loses is its own change, listed under it and the operation, not again
  // under the component holding the reference, as a plain reference lists it.
  const std::string task = "{$ref: '#/components/schemas/TaskId'}";
  const auto jobs = [](const std::string& reference, const std::string& taskId) {
    return petDocument("3.0.3", false, "{$ref: '#/components/schemas/Job'}",
                       "    Job: {type: object, properties: {task: " + reference + "}}\n    TaskId: " + taskId + "\n");
  };
  writeFile("a.yaml", jobs(task, "{oneOf: [{type: string}, {type: number}]}"));
  std::vector<std::string> reports;
  for (const std::string& reference : {task, "{allOf: [" + task + "]}"}) {
    writeFile("b.yaml", jobs(reference, "{type: string}"));
    reports.push_back(run({"diff", "--report", "detailed", "a.yaml", "b.yaml"}).out);
  }
  EXPECT_EQ(reports[1], reports[0]);
  EXPECT_THAT(reports[1], ::testing::HasSubstr("element_removed oneOf 1 in components schemas TaskId\n"));
}

// A property named by the empty text is compared as any other: added as required to a request,
// removed from a response or given another type, it is listed, judged and placed as a property
// named "ab" is (the same length, so at the same places), and every report names it quoted.
TEST_F(DiffRun, APropertyNamedByTheEmptyTextIsComparedAsAnyOther) {
  // A host sent with the property named as given (required where asked) and answered with it
  // of the type given, or without it where that is empty.
  const auto hosts = [](const std::string& name, bool required, const std::string& answered) {
    return "openapi: 3.0.3\n"
           "info: {title: Hosts, version: 1.0.0}\n"
           "paths:\n"
           "  /hosts:\n"
           "    post:\n"
           "      requestBody:\n"
           "        content:\n"
           "          application/json:\n"
           "            schema:\n"
           "              type: object\n" +
           std::string(required ? "              required: [" + name + "]\n" : "") +
           "              properties:\n"
           "                id: {type: integer}\n" +
           (required ? "                " + name + ": {type: string}\n" : "") +
           "      responses:\n"
           "        '200':\n"
           "          description: ok\n"
           "          content:\n"
           "            application/json:\n"
           "              schema:\n"
           "                type: object\n"
           "                properties:\n" +
           (answered.empty() ? "" : "                  " + name + ": {type: " + answered + "}\n") +
           "                  id: {type: integer}\n";
  };
  struct Case {
    const char* name;
    bool requiredBefore, requiredAfter;
    std::string answeredBefore, answeredAfter;
    // The unix lines about the property, without their places.
    std::vector<std::string> entries;
  };
  for (const auto& [name, requiredBefore, requiredAfter, answeredBefore, answeredAfter, entries] :
       std::vector<Case>{
           {"added as required to the request", false, true, "string", "string",
            {"element_added required 0 in POST /hosts (side: request). [breaking]",
             "key_added properties \"\" in POST /hosts (side: request). [non-breaking]"}},
           {"removed from the response", false, false, "string", "",
            {"key_removed properties \"\" in POST /hosts (side: response). [breaking]"}},
           {"given another type", false, false, "string", "integer",
            {"key_modified properties \"\" in POST /hosts (side: response). [breaking]",
             "element_added type 0 in POST /hosts (side: response). [breaking]",
             "element_removed type 0 in POST /hosts (side: response). [non-breaking]"}},
       }) {
    SCOPED_TRACE(name);
    // Each report of the pair with the property named "", with how it names the property, and
    // the same report of the pair with the property named ab.
    struct Named {
      std::string formatter, quoted, report, ab;
    };
    std::vector<Named> reports;
    for (const std::string formatter : {"stylish", "unix", "visualstudio", "markdown", "html", "json"}) {
      const std::string quoted = formatter == "json"   ? "\"key\": \"\""
                                 : formatter == "html" ? "properties &quot;&quot;"
                                                       : "properties \"\"";
      reports.push_back({formatter, quoted, "", ""});
    }
    for (const std::string property : {"\"\"", "ab"}) {
      writeFile("a.yaml", hosts(property, requiredBefore, answeredBefore));
      writeFile("b.yaml", hosts(property, requiredAfter, answeredAfter));
      for (Named& named : reports) {
        const RunResult result =
            run({"diff", "--report", "detailed", "--formatter", named.formatter, "a.yaml", "b.yaml"});
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 1);
        (property == "ab" ? named.ab : named.report) = result.out;
      }
    }
    for (auto& [formatter, quoted, report, ab] : reports) {
      SCOPED_TRACE(formatter);
      const std::string abNamed = formatter == "json" ? "\"key\": \"ab\"" : "properties ab";
      for (std::size_t found; (found = ab.find(abNamed)) != std::string::npos;) {
        ab.replace(found, abNamed.size(), quoted);
      }
      EXPECT_EQ(report, ab);
    }
    // The unix report lists these about the property, and nothing else beyond the entries
    // holding them.
    const std::string& unix = reports[1].report;
    for (const std::string& entry : entries) EXPECT_THAT(unix, ::testing::HasSubstr(": " + entry + "\n"));
    std::size_t listed = 0;
    for (std::size_t at = 0, end; (end = unix.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = unix.substr(at, end - at);
      if (line.find("_modified") == std::string::npos || line.find("\"\"") != std::string::npos) ++listed;
    }
    EXPECT_EQ(listed, entries.size()) << unix;
  }
  // A webhook named "" and a parameter named "" are named so where their changes are listed.
  const auto named = [](const std::string& type) {
    return "openapi: 3.1.0\ninfo: {title: Hosts, version: 1.0.0}\npaths:\n  /hosts:\n    get:\n"
           "      parameters: [{name: '', in: query, schema: {type: " +
           type +
           "}}]\n      responses: {'200': {description: ok}}\nwebhooks:\n  '':\n    post:\n"
           "      requestBody: {content: {application/json: {schema: {type: " +
           type + "}}}}\n      responses: {'200': {description: ok}}\n";
  };
  writeFile("a.yaml", named("string"));
  writeFile("b.yaml", named("integer"));
  EXPECT_THAT(run({"diff", "--report", "detailed", "--formatter", "unix", "a.yaml", "b.yaml"}).out,
              ::testing::HasSubstr(": element_added type 0 in POST webhooks \"\" (side: response). [breaking]\n"));
  const std::string changelog = run({"diff", "--report", "changelog", "a.yaml", "b.yaml"}).out;
  EXPECT_THAT(changelog, ::testing::HasSubstr("breaking  Modified webhook \"\"\n"));
  EXPECT_THAT(changelog, ::testing::HasSubstr("breaking  Modified parameter \"\" in query\n"));
  EXPECT_THAT(run({"diff", "--report", "changelog", "--formatter", "html", "a.yaml", "b.yaml"}).out,
              ::testing::HasSubstr("&quot;&quot;"));
}
