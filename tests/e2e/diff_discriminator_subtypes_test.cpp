/*
 * Generates two releases of one OpenAPI document and runs diff over them in both directions. Both
 * come from a single template, so they differ in nothing but the required lists and one mapping
 * entry. Each direction goes through three steps: every report form must succeed, the version is
 * raised in a copy, and the detailed JSON report is parsed to pin down its mapping entries. The
 * expected position is worked out from the generated text instead of being written as a number, so
 * it follows when lines are added to the template.
 */
#include "diff_texts.h"
#include "zarvane_run.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// A table catalog's commit and planning operations in two releases. The release only writes
// the discriminator's property into the required names of the subtypes that its mappings
// select, which they get from the parent they extend already, and maps the planning
// result's "failed" status to the alternative requiring it, whose value an allOf member
// states as a $ref with a const beside it.
std::string tableCatalog(bool released) {
  // The names a subtype requires: its own, and in the release its parent's before them.
  const auto required = [&](const std::string& parents, const std::string& own) {
    // required("type", "uuid") gives "[type, uuid]" for the release and "[uuid]" before it. Both
    // arguments need a name: an empty one would leave a stray comma in the released list, which is
    // why AssertCreate, with no required name of its own, adds or drops its whole line further
    // down.
    return released ? "[" + parents + ", " + own + "]" : "[" + own + "]";
  };
  // The std::string around the first block makes every later + a string concatenation; the
  // conditional pieces are plain char pointers, which can't be added to a literal. Each piece has
  // to end in a newline and keep its indentation, since YAML nests by it. Both releases carry
  // version 0.0.1, the starting point for the version check in the test. TableRequirement is
  // reached from the request through "requirements" and from the response through "checked", so
  // its subtypes are compared on both sides. FailedPlanningResult is a oneOf alternative in both
  // releases; only its mapping entry is new.
  return std::string("openapi: 3.1.0\n"
         "info: {title: Catalog, version: 0.0.1}\n"
         "paths:\n"
         "  /v1/tables/{table}:\n"
         "    parameters: [{name: table, in: path, required: true, schema: {type: string}}]\n"
         "    post:\n"
         "      requestBody:\n"
         "        required: true\n"
         "        content: {application/json: {schema: {$ref: '#/components/schemas/CommitTableRequest'}}}\n"
         "      responses:\n"
         "        '200': {description: ok, content: {application/json: {schema: {$ref: "
         "'#/components/schemas/CommitTableResponse'}}}}\n"
         "  /v1/tables/{table}/plan:\n"
         "    parameters: [{name: table, in: path, required: true, schema: {type: string}}]\n"
         "    post:\n"
         "      responses:\n"
         "        '200': {description: ok, content: {application/json: {schema: {$ref: "
         "'#/components/schemas/PlanTableScanResult'}}}}\n"
         "components:\n"
         "  schemas:\n"
         "    CommitTableRequest:\n"
         "      type: object\n"
         "      required: [requirements, updates]\n"
         "      properties:\n"
         "        requirements: {type: array, items: {$ref: '#/components/schemas/TableRequirement'}}\n"
         "        updates: {type: array, items: {$ref: '#/components/schemas/TableUpdate'}}\n"
         "    CommitTableResponse:\n"
         "      type: object\n"
         "      required: [metadata-location]\n"
         "      properties:\n"
         "        metadata-location: {type: string}\n"
         "        checked: {type: array, items: {$ref: '#/components/schemas/TableRequirement'}}\n"
         "    TableRequirement:\n"
         "      type: object\n"
         "      discriminator:\n"
         "        propertyName: type\n"
         "        mapping:\n"
         "          assert-create: '#/components/schemas/AssertCreate'\n"
         "          assert-table-uuid: '#/components/schemas/AssertTableUUID'\n"
         "      required: [type]\n"
         "      properties:\n"
         "        type: {type: string}\n"
         "    AssertCreate:\n"
         "      allOf: [{$ref: '#/components/schemas/TableRequirement'}]\n"
         "      description: The table must not already exist.\n") +
         (released ? "      required: [type]\n" : "") +
         "      properties:\n"
         "        type: {const: assert-create}\n"
         "    AssertTableUUID:\n"
         "      allOf: [{$ref: '#/components/schemas/TableRequirement'}]\n"
         "      required: " + required("type", "uuid") + "\n"
         "      properties:\n"
         "        type: {const: assert-table-uuid}\n"
         "        uuid: {type: string}\n"
         "    BaseUpdate:\n"
         "      type: object\n"
         "      discriminator:\n"
         "        propertyName: action\n"
         "        mapping:\n"
         "          assign-uuid: '#/components/schemas/AssignUUIDUpdate'\n"
         "          upgrade-format-version: '#/components/schemas/UpgradeFormatVersionUpdate'\n"
         "      required: [action]\n"
         "      properties:\n"
         "        action: {type: string}\n"
         "    AssignUUIDUpdate:\n"
         "      allOf: [{$ref: '#/components/schemas/BaseUpdate'}]\n"
         "      required: " + required("action", "uuid") + "\n"
         "      properties:\n"
         "        action: {const: assign-uuid}\n"
         "        uuid: {type: string}\n"
         "    UpgradeFormatVersionUpdate:\n"
         "      allOf: [{$ref: '#/components/schemas/BaseUpdate'}]\n"
         "      required: " + required("action", "format-version") + "\n"
         "      properties:\n"
         "        action: {const: upgrade-format-version}\n"
         "        format-version: {type: integer}\n"
         "    TableUpdate:\n"
         "      anyOf:\n"
         "        - $ref: '#/components/schemas/AssignUUIDUpdate'\n"
         "        - $ref: '#/components/schemas/UpgradeFormatVersionUpdate'\n"
         "    PlanTableScanResult:\n"
         "      oneOf:\n"
         "        - $ref: '#/components/schemas/CompletedPlanningResult'\n"
         "        - $ref: '#/components/schemas/FailedPlanningResult'\n"
         "      discriminator:\n"
         "        propertyName: status\n"
         "        mapping:\n"
         "          completed: '#/components/schemas/CompletedPlanningResult'\n" +
         (released ? "          failed: '#/components/schemas/FailedPlanningResult'\n" : "") +
         "    PlanStatus: {type: string, enum: [completed, submitted, cancelled, failed]}\n"
         "    CompletedPlanningResult:\n"
         "      type: object\n"
         "      required: [status]\n"
         "      properties:\n"
         "        status: {$ref: '#/components/schemas/PlanStatus', const: completed}\n"
         "        plan-tasks: {type: array, items: {type: string}}\n"
         "    FailedPlanningResult:\n"
         "      type: object\n"
         "      allOf:\n"
         "        - $ref: '#/components/schemas/ErrorResponse'\n"
         "        - type: object\n"
         "          required: [status]\n"
         "          properties:\n"
         "            status: {$ref: '#/components/schemas/PlanStatus', const: failed}\n"
         "    ErrorResponse:\n"
         "      type: object\n"
         "      required: [error]\n"
         "      properties:\n"
         "        error: {type: string}\n";
}

}  // namespace

class DiscriminatorSubtypesDiff : public ZarvaneRun {};

// Neither way does the release break a client, in any report nor in the version it calls
// for: the subtypes' repeated names change nothing, in the request or the response that
// reads them, and the "failed" value mapped to the alternative requiring it selects what the
// alternative did. Of the mappings and the required names, the detailed report lists that
// entry alone, where the released document writes its value.
TEST_F(DiscriminatorSubtypesDiff, ARepeatedRequiredNameAndAValueMappedToItsAlternativeBreakNothing) {
  // Written once and used for both directions, so no run below may alter either file.
  writeFile("before.yaml", tableCatalog(false));
  writeFile("after.yaml", tableCatalog(true));
  // Each form is a set of options placed between "diff" and the two file names. The forms without
  // --formatter cover the default output of their report.
  const std::vector<std::vector<std::string>> forms{
      {"--report", "status"},
      {"--report", "changelog"},
      {"--report", "changelog", "--formatter", "markdown"},
      {"--report", "changelog", "--formatter", "json"},
      {"--report", "detailed"},
      {"--report", "detailed", "--formatter", "unix"},
      {"--report", "detailed", "--formatter", "html"},
      {"--report", "detailed", "--formatter", "json"},
  };
  // The second pass swaps the files, so the same names and mapping entry are now removed. A rule
  // that accepts an addition but calls its removal breaking would pass the first round and fail
  // here.
  for (const bool released : {true, false}) {
    const std::string source = released ? "before.yaml" : "after.yaml";
    const std::string destination = released ? "after.yaml" : "before.yaml";
    for (const auto& form : forms) {
      SCOPED_TRACE(source + " to " + destination + " " + form.back());
      // The source has to come before the destination, as their order sets the direction: diff
      // --report detailed --formatter unix before.yaml after.yaml reads as the release being made.
      std::vector<std::string> arguments{"diff"};
      arguments.insert(arguments.end(), form.begin(), form.end());
      arguments.insert(arguments.end(), {source, destination});
      const RunResult result = run(arguments);
      // Status 0 means that no change was judged breaking, not that none was found: the mapping
      // entry is still reported.
      EXPECT_EQ(result.status, 0) << result.out;
      EXPECT_EQ(result.err, "");
    }
    // The version the change calls for: a minor one, the mapping entry's.
    writeFile("raised.yaml", readFile(destination));
    // --update-version rewrites the second file it is given, hence the copy. The destination
    // itself is compared again just below and becomes the source of the next pass, so it must keep
    // version 0.0.1.
    const RunResult raised = run({"diff", "--update-version", source, "raised.yaml"});
    EXPECT_EQ(raised.status, 0) << raised.err;
    // 0.0.1 becomes 0.1.0 in both directions: the minor number goes up and the patch number
    // returns to 0. The closing brace of the info mapping is part of the search, so a longer
    // version that merely begins with 0.1.0 doesn't match.
    EXPECT_NE(readFile("raised.yaml").find("version: 0.1.0}"), std::string::npos) << readFile("raised.yaml");
    const RunResult detailed = run({"diff", "--report", "detailed", "--formatter", "json", source, destination});
    // At the entry's value, in the released document.
    const std::string place =
        placeOf(tableCatalog(true), "completed: '#/components", "'#/components/schemas/FailedPlanningResult'");
    // Collects the mapping entries as "type key at line:column in operation", in report order, so
    // that one comparison covers all of these fields.
    std::vector<std::string> entries;
    for (const auto& entry : nlohmann::json::parse(detailed.out)) {
      // These two checks come before the filter below so that they see every entry of the report;
      // after it they would only look at mapping entries. As entry is const, operator[] needs the
      // key to be present and can't add it.
      EXPECT_NE(entry["severity"], "breaking") << entry.dump();
      // The repeated names must not be listed at all, not even as a harmless change.
      EXPECT_NE(entry["config_key"], "required") << entry.dump();
      if (entry["config_key"] != "mapping") continue;
      entries.push_back(entry["type"].get<std::string>() + " " + entry["key"].get<std::string>() + " at " +
                        std::to_string(entry["line"].get<int>()) + ":" + std::to_string(entry["column"].get<int>()) +
                        " in " + entry["operation"].get<std::string>());
    }
    // Only the type depends on the direction. The position is the same both ways because the
    // "failed" line exists in the released document alone, which is the destination in the first
    // pass and the source in the second.
    const std::string change = released ? "key_added failed at " : "key_removed failed at ";
    // The one mapping entry is reported twice, first under the operation that answers with the
    // schema and then under the component itself. ElementsAre fixes both the order and the number,
    // so an entry from the unchanged mappings of TableRequirement or BaseUpdate would fail here.
    EXPECT_THAT(entries, ::testing::ElementsAre(change + place + " in POST /v1/tables/{table}/plan",
                                                change + place + " in components schemas PlanTableScanResult"))
        << detailed.out;
  }
}
