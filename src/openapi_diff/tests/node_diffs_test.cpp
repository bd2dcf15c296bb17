/*
 * Reads pairs of OpenAPI documents, walks them under the recommended rules and checks what the
 * walk delivers, in two ways. One test takes its pairs from folders on disk and compares the whole
 * list of changes as text, so order, position and severity count. The other edits a small YAML
 * document in memory and checks just the highest severity. Both go through compare, which builds a
 * new configuration, report and context on each call, so no pair sees the state of another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi_diff/src/configuration.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/openapi_diff.h"
#include "openapi_diff/src/reports/report.h"
#include "openapi_diff/tests/delivered_changes.h"

namespace zarvane::openapi_diff {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The changes the walk delivers under the recommended rules between two read documents,
// also those of severity none that no report lists.
DeliveredChanges compare(const openapi::OpenAPIReadResult& before, const openapi::OpenAPIReadResult& after) {
  Configuration configuration;
  const auto rules = jv::readString("extends: [recommended]\n", FileFormat::YAML);
  configuration.fromJV(rules->root());
  DeliveredChanges report;
  // The context is given the report's address, so the report is declared first and must stay in
  // place until the walk has finished.
  Context context(configuration, &report);
  context.setSource(&before);
  context.setDest(&after);
  OpenAPIDiff(nullptr).process(before.api.get(), after.api.get(), context);
  context.finish();
  return report;
}

// Every change, one line each: "line:column severity type property key-or-[index]".
std::string changesBetween(const fs::path& source, const fs::path& destination) {
  // Both read results are temporaries that end with this statement, so the loop below has to work
  // from what each Change holds itself.
  const DeliveredChanges report =
      compare(*openapi::checkedReadFromFile(source), *openapi::checkedReadFromFile(destination));
  std::string lines;
  for (const Change& change : report.changes) {
    lines += std::to_string(change.position.line) + ":" + std::to_string(change.position.column) + " " +
             severityToString(change.severity) + " " + changeTypeToString(change.type) + " " +
             configKeyToPropertyName(change.configKey);
    // Key and index are optional parts: a key "v" adds " v", an index 2 adds " [2]", and a change
    // with neither ends at its property name.
    if (!change.key.empty()) lines += " " + change.key;
    if (change.index != noIndex) lines += " [" + std::to_string(change.index) + "]";
    lines += "\n";
  }
  return lines;
}

// Each folder under diffs/ holds a pair of documents and the changes expected between them.
TEST(NodeDiffs, FixturePairsGiveTheirExpectedChanges) {
  const fs::path root = fs::path(ZARVANE_TEST_DATA) / "diffs";
  std::size_t pairs = 0;
  // The iterator gives the folders in no set order, so no pair may depend on another. Whatever
  // lies directly under the root is taken as such a folder.
  for (const auto& entry : fs::directory_iterator(root)) {
    const fs::path folder = entry.path();
    SCOPED_TRACE(folder.filename().string());
    EXPECT_EQ(changesBetween(folder / "source.yaml", folder / "destination.yaml"), readText(folder / "expected.txt"));
    ++pairs;
  }
  // Without this count an empty diffs folder would pass, as the loop would check nothing.
  EXPECT_GT(pairs, 0U);
}

// One operation with an optional and a required parameter, under a security requirement.
constexpr std::string_view base = R"(
openapi: 3.1.0
info: {title: Pets, version: 1.0.0, description: Pets}
security: [{key: []}]
paths:
  /pets:
    get:
      parameters:
        - {name: limit, in: query}
        - {name: owner, in: query, required: true}
      responses:
        '200': {description: ok}
components:
  securitySchemes:
    key: {type: apiKey, name: X-Key, in: header}
)";

// base with one text replaced.
std::string edited(std::string_view from, std::string_view to) {
  std::string text(base);
  // Finds the first occurrence only, so the text has to be long enough to single out its place. A
  // text that is not in base fails the check below, and replace then throws std::out_of_range for
  // the npos position.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(NodeDiffs, BreakingChangesAreToldFromAdditiveOnes) {
  struct Case {
    const char* name;
    std::string destination;
    ChangeSeverity expected;
  };
  const std::string operation = "    get:\n";
  const std::string parameters = "        - {name: limit, in: query}\n";
  // Renaming get to x-get turns the operation into an extension, which leaves the path without
  // one. The added post brings a required parameter of its own and is still non-breaking, since no
  // client calls it yet.
  for (const auto& [name, destination, expected] : std::vector<Case>{
           {"operation removed", edited("  /pets:\n    get:", "  /pets:\n    x-get:"), ChangeSeverity::Breaking},
           {"required parameter added", edited(parameters, parameters + "        - {name: X, in: header, required: true}\n"),
            ChangeSeverity::Breaking},
           {"parameter removed", edited(parameters, ""), ChangeSeverity::Breaking},
           {"parameter made required", edited("{name: limit, in: query}", "{name: limit, in: query, required: true}"),
            ChangeSeverity::Breaking},
           {"security added", edited(operation, operation + "      security: [{key: []}]\n"),
            ChangeSeverity::Breaking},
           {"operation added", edited(operation, "    post:\n      operationId: addPet\n      parameters:\n"
                                                 "        - {name: X, in: header, required: true}\n"
                                                 "      responses:\n        '200': {description: ok}\n" + operation),
            ChangeSeverity::NonBreaking},
           {"optional parameter added", edited(parameters, parameters + "        - {name: page, in: query}\n"),
            ChangeSeverity::NonBreaking},
           {"parameter made optional", edited("name: owner, in: query, required: true", "name: owner, in: query"),
            ChangeSeverity::NonBreaking},
           {"description changed", edited("description: Pets", "description: All pets"), ChangeSeverity::NonFunctional},
       }) {
    SCOPED_TRACE(name);
    const auto before = openapi::checkedReadFromString(base, FileFormat::YAML);
    const auto after = openapi::checkedReadFromString(destination, FileFormat::YAML);
    // A case may deliver several changes; the heaviest of them decides.
    EXPECT_EQ(compare(*before, *after).maxSeverity, expected);
  }
}

}  // namespace
}  // namespace zarvane::openapi_diff
