#include "diff_texts.h"
#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// GET /orders answers an Order, which adds its total and currency to the members it composes:
// an Entity, or a Record that composes the Entity in turn. The Entity's properties end with
// those given; a Person is there to be referenced.
std::string orders(bool throughRecord, const std::string& entityProperties) {
  return answeringComponent("Orders", "/orders", "Order") +
         "    Order:\n"
         "      type: object\n"
         "      properties:\n"
         "        total:\n"
         "          type: number\n"
         "        currency:\n"
         "          type: string\n"
         "      allOf:\n"
         "        - $ref: '#/components/schemas/" + (throughRecord ? "Record" : "Entity") + "'\n" +
         (throughRecord ? "    Record:\n"
                          "      type: object\n"
                          "      properties:\n"
                          "        version:\n"
                          "          type: integer\n"
                          "      allOf:\n"
                          "        - $ref: '#/components/schemas/Entity'\n"
                        : "") +
         "    Entity:\n"
         "      type: object\n"
         "      properties:\n"
         "        id:\n"
         "          type: string\n" +
         entityProperties +
         "    Person:\n"
         "      type: object\n"
         "      properties:\n"
         "        name:\n"
         "          type: string\n";
}

// The lines of the unix report that hold the text.
std::vector<std::string> linesHolding(const std::string& report, const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = report.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = report.substr(at, end - at);
    if (line.find(text) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

}  // namespace

class MergedPlacesDiff : public ZarvaneRun {
 protected:
  // The unix lines of the detailed report comparing the two files.
  std::string detailed(const std::string& source, const std::string& destination) const {
    const RunResult result = run({"diff", "--report", "detailed", "--formatter", "unix", source, destination});
    EXPECT_LE(result.status, 1) << result.err;
    return result.out;
  }
};

// A property that a member of an allOf adds, or drops, is placed where that member writes it
// (in NEW for an addition, in OLD for a removal) under every name the change is listed with:
// the operation, the composing schema, any member between, and the member itself. Its value
// begins there, a reference to an unchanged schema included, never at the composing schema's
// own properties nor at the body of the schema referenced.
TEST_F(MergedPlacesDiff, APropertyAMemberAddsOrDropsIsPlacedWhereTheMemberWritesIt) {
  struct Case {
    std::string name;
    std::string written;  // the property as the Entity writes it
    std::string after, at;
  };
  for (const bool throughRecord : {false, true}) {
    for (const auto& [name, written, after, at] : std::vector<Case>{
             {"createdBy", "        createdBy:\n          type: string\n", "createdBy:\n", "type"},
             {"owner", "        owner:\n          $ref: '#/components/schemas/Person'\n", "owner:\n", "$ref"},
         }) {
      SCOPED_TRACE(name + (throughRecord ? " through a Record" : " in the Entity"));
      writeFile("without.yaml", orders(throughRecord, ""));
      writeFile("with.yaml", orders(throughRecord, written));
      std::vector<std::string> names{"GET /orders", "components schemas Order", "components schemas Entity"};
      if (throughRecord) names.push_back("components schemas Record");
      for (const auto& [source, destination, change] :
           std::vector<std::tuple<std::string, std::string, std::string>>{{"without.yaml", "with.yaml", "key_added"},
                                                                          {"with.yaml", "without.yaml", "key_removed"}}) {
        SCOPED_TRACE(change);
        const std::string report = detailed(source, destination);
        const std::string placed = "with.yaml:" + placeOf(readFile("with.yaml"), after, at) + ": ";
        for (const std::string& listedIn : names) {
          EXPECT_THAT("\n" + report, ::testing::HasSubstr("\n" + placed + change + " properties " + name + " in " +
                                                          listedIn + " (side: "));
        }
        EXPECT_EQ(linesHolding(report, " properties " + name + " ").size(), names.size()) << report;
      }
    }
  }
}

// Taking "nullable: true" away, or writing it, is a change of the types placed at "nullable",
// where the null type is written, not at "type".
TEST_F(MergedPlacesDiff, NullableComingOrGoingIsPlacedAtNullable) {
  const std::string nick = answeringComponent("Names", "/names", "Name") +
                           "    Name:\n"
                           "      type: object\n"
                           "      properties:\n"
                           "        nick:\n"
                           "          type: string\n"
                           "          nullable: true\n"
                           "          maxLength: 20\n";
  writeFile("nullable.yaml", nick);
  std::string plain = nick;
  writeFile("plain.yaml", plain.erase(plain.find("          nullable: true\n"), 25));
  const std::string placed = "nullable.yaml:" + placeOf(nick, "nullable: ", "true") + ": ";
  for (const auto& [source, destination, change] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"nullable.yaml", "plain.yaml", "element_removed type 1"},
           {"plain.yaml", "nullable.yaml", "element_added type 1"}}) {
    SCOPED_TRACE(change);
    const std::string report = detailed(source, destination);
    EXPECT_THAT("\n" + report, ::testing::HasSubstr("\n" + placed + change + " in GET /names (side: ")) << report;
    EXPECT_EQ(linesHolding(report, " type ").size(), 2U) << report;
  }
}

// Two properties that each wrap the shared Dur with a description of their own, and then both
// refer to it, change apart though their changes in NEW stand at the same place, Dur's
// description: each is listed, under each property, both ways.
TEST_F(MergedPlacesDiff, TwoPropertiesBecomingOneSharedSchemaAreEachListed) {
  const std::string dur =
      "    Dur:\n"
      "      type: string\n"
      "      description: A duration.\n";
  const auto jobs = [&](const std::string& first, const std::string& second) {
    return answeringComponent("Jobs", "/jobs", "Job") +
           "    Job:\n"
           "      type: object\n"
           "      properties:\n"
           "        first:\n" + first + "        second:\n" + second + dur;
  };
  const auto wrapped = [](const std::string& description) {
    return "          description: " + description + "\n"
           "          allOf:\n"
           "            - $ref: '#/components/schemas/Dur'\n";
  };
  const std::string referenced = "          $ref: '#/components/schemas/Dur'\n";
  writeFile("wrapped.yaml", jobs(wrapped("First."), wrapped("Second.")));
  writeFile("referenced.yaml", jobs(referenced, referenced));
  // Placed alike in NEW, each names the node of OLD it pairs: where that property's schema begins.
  const std::string shared = "referenced.yaml:" + placeOf(readFile("referenced.yaml"), "Dur:\n", "A duration") +
                             ": property_modified description against OLD ";
  const std::string first = "wrapped.yaml:" + placeOf(readFile("wrapped.yaml"), "description: ", "First.") +
                            ": property_modified description";
  const std::string second = "wrapped.yaml:" + placeOf(readFile("wrapped.yaml"), "description: ", "Second.") +
                             ": property_modified description";
  const std::string firstNode = placeOf(readFile("wrapped.yaml"), "first:\n", "description");
  const std::string secondNode = placeOf(readFile("wrapped.yaml"), "second:\n", "description");
  for (const auto& [source, destination, firstEntry, secondEntry] :
       std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
           {"wrapped.yaml", "referenced.yaml", shared + firstNode, shared + secondNode},
           {"referenced.yaml", "wrapped.yaml", first, second}}) {
    SCOPED_TRACE(source);
    const std::string report = detailed(source, destination);
    for (const std::string listedIn : {"GET /jobs", "components schemas Job"}) {
      SCOPED_TRACE(listedIn);
      std::vector<std::string> changes;
      for (const std::string& line : linesHolding(report, " in " + listedIn + " (side: ")) {
        if (line.find(" properties ") != std::string::npos || line.find(" description ") != std::string::npos) {
          changes.push_back(line.substr(0, line.find(" in " + listedIn)));
        }
      }
      EXPECT_THAT(changes, ::testing::ElementsAre(
                               ::testing::EndsWith(": key_modified properties first"),
                               firstEntry, ::testing::EndsWith(": key_modified properties second"),
                               secondEntry))
          << report;
    }
  }
}

// Four inline int32 schemas of OLD (a picture's width and height, and its thumbnail's) that NEW
// makes one shared int64 component: the format changes at one place of NEW four times, once
// for each node of OLD, in the operation and under the component. Every detailed entry, in
// every format listing them, is told apart from the others by the OLD node it names, which
// Python's json reads back from the json report where the node begins, either way round.
TEST_F(MergedPlacesDiff, SeveralInlineSchemasBecomingOneReferenceGiveDistinctEntries) {
  const auto pictures = [](const std::string& size) {
    return answeringComponent("Pictures", "/pictures", "Picture") +
           "    Picture:\n"
           "      type: object\n"
           "      properties:\n"
           "        width: " + size + "\n"
           "        height: " + size + "\n"
           "        thumbnail:\n"
           "          type: object\n"
           "          properties:\n"
           "            width: " + size + "\n"
           "            height: " + size + "\n"
           "    Size: {type: integer, format: int64}\n";
  };
  writeFile("inline.yaml", pictures("{type: integer, format: int32}"));
  writeFile("shared.yaml", pictures("{$ref: '#/components/schemas/Size'}"));
  for (const auto& [source, destination] : {std::pair{"inline.yaml", "shared.yaml"}, {"shared.yaml", "inline.yaml"}}) {
    SCOPED_TRACE(source);
    for (const std::string formatter : {"stylish", "unix", "visualstudio", "markdown", "html", "json"}) {
      SCOPED_TRACE(formatter);
      const RunResult result = run({"diff", "--report", "detailed", "--formatter", formatter, source, destination});
      ASSERT_EQ(result.status, 1) << result.err;
      if (formatter == "json") {
        writeFile("detailed.json", result.out);
        continue;
      }
      // The lines of the entries, each holding its kind of change.
      std::vector<std::string> lines;
      for (const std::string kind : {"_modified ", "_added ", "_removed "}) {
        const std::vector<std::string> found = linesHolding(result.out, kind);
        lines.insert(lines.end(), found.begin(), found.end());
      }
      std::ranges::sort(lines);
      EXPECT_EQ(std::ranges::adjacent_find(lines), lines.end()) << result.out;
      EXPECT_EQ(linesHolding(result.out, "property_modified format against OLD ").size(),
                std::string(source) == "inline.yaml" ? 8U : 0U)
          << result.out;
    }
    // The entries of the shared format name the four OLD nodes, each once per listing: where the
    // inline schema begins ("{type: integer, format: int32}" after its property's name).
    writeFile("oracle.py",
              "import json, sys\n"
              "entries = json.load(open('detailed.json'))\n"
              "written = [json.dumps(entry, sort_keys=True) for entry in entries]\n"
              "assert len(set(written)) == len(written), written\n"
              "named = sorted((e['operation'], e['other']['file'], e['other']['line'], e['other']['column'])\n"
              "               for e in entries if 'other' in e)\n"
              "if sys.argv[1] == 'inline.yaml':\n"
              "    lines = open('inline.yaml').read().split('\\n')\n"
              "    nodes = sorted((n + 1, line.index('{') + 1) for n, line in enumerate(lines) if 'int32' in line)\n"
              "    assert len(nodes) == 4, nodes\n"
              "    expected = sorted((group, 'inline.yaml', line, column) for group in\n"
              "                      ['GET /pictures', 'components schemas Picture'] for line, column in nodes)\n"
              "    assert named == expected, named\n"
              "else:\n"
              "    assert named == [], named\n");
    const std::string oracle = "cd '" + workDir.string() + "' && /usr/bin/python3 oracle.py " + source;
    EXPECT_EQ(std::system(oracle.c_str()), 0);
  }
}
