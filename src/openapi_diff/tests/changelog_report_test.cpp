/*
 * Feeds hand-made changes to a ChangelogReport and checks what it records, counts and prints,
 * without running a comparison except in the test of removals. The report depends on the order of
 * the changes: a paths entry sets the url, an operation entry under it opens an operation, and the
 * details that follow are filed there until the context changes. Nodes read from small YAML
 * documents supply names such as a server's url or a parameter's location. Formatters then turn
 * the finished report into text, which is compared whole or searched.
 */
#include "openapi_diff/src/reports/changelog/changelog_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>

#include "foundation/src/file_format.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi_diff/src/differ.h"
#include "openapi_diff/src/formatters/formatter.h"

namespace zarvane::openapi_diff {
namespace {

using enum ChangeType;
using enum ChangeSeverity;

constexpr std::string_view document = R"(openapi: 3.1.0
info: {title: Pets, version: "1"}
servers: [{url: "https://pets.example"}]
paths:
  /pets:
    get:
      deprecated: true
      parameters:
        - {name: limit, in: query, schema: {type: integer}}
        - {name: X-Trace, in: header, schema: {type: string}}
      responses:
        "200": {description: ok}
)";

// A removal's change names the node that went, which its owner no longer holds.
Change removal(Change change, const openapi::Node* removed) {
  // The change is first built with the owner as its subject; replacing the subject alone keeps its
  // kind, severity, position and index.
  change.subject = removed;
  return change;
}

// The changes a walk of a modified /pets get delivers, fed by hand in the walk's order.
class ChangelogOfAModifiedOperation : public ::testing::Test {
 protected:
  void SetUp() override {
    read = openapi::readFromString(document, FileFormat::YAML);
    const openapi::Node* root = read->api.get();
    // In a JSON pointer "~1" stands for a slash, so this step leads to the path "/pets".
    const openapi::Node* operation = read->findNode("/paths/~1pets/get");
    const openapi::Node* header = read->findNode("/paths/~1pets/get/parameters/1");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use these
    // nodes without checking them again.
    ASSERT_NE(operation, nullptr);
    ASSERT_NE(header, nullptr);
    report.destFile = "api.yaml";
    report.add(Change(PropertyModified, NonFunctional, ConfigKey::OpenapiInfo, Pos{2, 7}, root));
    report.add(Change(PropertyAdded, NonFunctional, ConfigKey::InfoDescription, Pos{2, 7}, root));
    // The change holds no url. The report finds it through the index, entry 0 of the root's
    // servers.
    report.add(Change(ElementAdded, NonBreaking, ConfigKey::OpenapiServers, Pos{3, 10}, root, std::size_t{0}));
    // This entry has to come before the operation: it supplies the url "/pets" that the operation
    // is listed under.
    report.add(Change(KeyModified, Breaking, ConfigKey::Paths, Pos{5, 3}, nullptr, "/pets"));
    report.add(Change(KeyModified, Breaking, ConfigKey::PathItemOperations, Pos{12, 5}, operation, "get"));
    report.add(Change(PropertyModified, Breaking, ConfigKey::OperationDeprecated, Pos{14, 7}, operation));
    report.add(Change(ElementAdded, NonBreaking, ConfigKey::OperationParameters, Pos{7, 7}, operation, std::size_t{0}));
    report.add(removal(Change(ElementRemoved, Breaking, ConfigKey::OperationParameters, Pos{7, 7}, operation,
                              std::size_t{1}),
                       header));
    // The document has no 404 response, which does no harm because the code is taken from the
    // change's key.
    report.add(Change(KeyAdded, Breaking, ConfigKey::Responses, Pos{11, 9}, operation, "404"));
    // 300 is more than an 8-bit counter can hold: it would wrap to 44 (300 - 256).
    for (int i = 0; i < 300; ++i) {
      report.add(Change(ElementAdded, Breaking, ConfigKey::SecurityRequirement, Pos{}, operation, std::size_t(i)));
    }
    report.add(Change(KeyModified, Breaking, ConfigKey::ComponentsSchemas, Pos{}, nullptr, "Pet"));
  }

  // Declared before the report, so it is destroyed after it; the nodes named by the changes belong
  // to the document held here.
  std::unique_ptr<openapi::OpenAPIReadResult> read;
  ChangelogReport report;
};

TEST_F(ChangelogOfAModifiedOperation, RecordsTheSummaryAndCountsOnlyWhatItRecords) {
  EXPECT_TRUE(report.metadata.description);
  EXPECT_FALSE(report.metadata.empty());
  EXPECT_EQ(report.metadata.severity, NonFunctional);
  EXPECT_EQ(report.addedServers, std::vector<std::string>{"https://pets.example"});
  // The same get is listed twice, as deprecated and as modified, and each listing adds one to the
  // count.
  ASSERT_EQ(report.deprecatedOperations.size(), 1u);
  ASSERT_EQ(report.modifiedOperations.size(), 1u);
  const auto& operation = report.modifiedOperations.front();
  EXPECT_EQ(operation.url, "/pets");
  ASSERT_EQ(operation.addedParameters.size(), 1u);
  EXPECT_EQ(operation.addedParameters.front().location, "query");
  ASSERT_EQ(operation.removedParameters.size(), 1u);
  EXPECT_EQ(operation.removedParameters.front().name, "X-Trace");
  EXPECT_EQ(operation.removedParameters.front().severity, Breaking);
  // Counters do not wrap.
  EXPECT_EQ(operation.addedSecurityRequirements, 300u);
  // info, description, server, modified operation, deprecation, and the component schema
  // that no operation is known to use.
  EXPECT_EQ(report.count(), 6u);
  // The worst severity comes from the whole report, so the metadata's NonFunctional does not lower
  // it.
  EXPECT_EQ(report.maxSeverity, Breaking);
}

// The walk skips whole runs of changes the report does not take: a change of every other key,
// of every kind, in the midst of an operation, changes nothing the report shows or counts.
TEST_F(ChangelogOfAModifiedOperation, ChangesOfKeysItDoesNotTakeLeaveItAsItWas) {
  const openapi::Node* operation = read->findNode("/paths/~1pets/get");
  const openapi::Node* header = read->findNode("/paths/~1pets/get/parameters/1");
  // Builds the same report with or without the untaken changes and returns its JSON text and
  // count, so the two runs differ in nothing else.
  const auto fed = [&](bool withUntaken) {
    ChangelogReport fresh;
    fresh.add(Change(KeyModified, Breaking, ConfigKey::Paths, Pos{5, 3}, nullptr, "/pets"));
    fresh.add(Change(KeyModified, Breaking, ConfigKey::PathItemOperations, Pos{12, 5}, operation, "get"));
    fresh.add(removal(Change(ElementRemoved, Breaking, ConfigKey::OperationParameters, Pos{7, 7}, operation,
                             std::size_t{1}),
                      header));
    std::size_t untaken = 0;
    // With withUntaken false the condition fails at once and no extra change is fed.
    for (std::size_t key = 0; withUntaken && key < configKeyCount; ++key) {
      if (fresh.takesKey(ConfigKey(key))) continue;
      ++untaken;
      // Walks the numeric range from Added to ExtensionModified, so a kind numbered outside it
      // would not be tried.
      for (auto type = static_cast<int>(Added); type <= static_cast<int>(ExtensionModified); ++type) {
        fresh.add(Change(ChangeType(type), Breaking, ConfigKey(key), Pos{}, nullptr, "k"));
      }
    }
    // Guards against an empty test: if the report took most keys, the loop would feed little and
    // the comparison would prove nothing. The run without extra changes is exempt.
    EXPECT_TRUE(!withUntaken || untaken > configKeyCount / 2);
    // Fed after the untaken changes on purpose: it reaches the get operation only if none of them
    // closed it.
    fresh.add(Change(KeyAdded, Breaking, ConfigKey::Responses, Pos{11, 9}, operation, "404"));
    std::ostringstream out;
    createFormatter("changelog", "json", out)->format(fresh);
    return std::pair(out.str(), fresh.count());
  };
  const auto [withOthers, countWithOthers] = fed(true);
  const auto [alone, countAlone] = fed(false);
  EXPECT_EQ(withOthers, alone);
  EXPECT_EQ(countWithOthers, countAlone);
  // Two reports that both lost their details would also be equal, so the details fed before and
  // after the loop are looked for.
  EXPECT_NE(alone.find("X-Trace"), std::string::npos);
  EXPECT_NE(alone.find("404"), std::string::npos);
}

TEST_F(ChangelogOfAModifiedOperation, PrintsAStylishTable) {
  std::ostringstream out;
  createFormatter("changelog", "stylish", out)->format(report);
  // Nine lines for a count of six: the two metadata changes share one line, and the operation's
  // four detail lines are not counted. Details print at the operation's position, so the
  // deprecation fed at 14, 7 appears at 12, 5. The 300 security requirements become one line, and
  // an unset position prints as -1.
  EXPECT_EQ(out.str(),
            "api.yaml\n"
            "   1   1  non-functional  Metadata changed\n"
            "  12   5        breaking  Deprecated operation GET /pets\n"
            "  12   5        breaking  Operation modified GET /pets\n"
            "  12   5    non-breaking  Added parameter limit in query\n"
            "  12   5        breaking  Removed parameter X-Trace in header\n"
            "  12   5        breaking  Added response code 404\n"
            "  12   5        breaking  Security requirements changed\n"
            "  -1  -1        breaking  Modified component schema Pet\n"
            "   3  10    non-breaking  Added server https://pets.example\n");
}

constexpr std::string_view twoOperations = R"(openapi: 3.1.0
info: {title: Pets, version: "1"}
paths:
  /pets:
    put:
      responses: {"200": {description: ok}}
    post:
      parameters: [{name: limit, in: query}]
      responses: {"200": {description: ok}}
security: [{key: []}]
)";

// Each operation under a changed path shows its own change's severity, and a detail belongs
// to the operation it was found in: changes inside an added operation, of the path item
// itself or of the document are not given to the operation modified before them.
TEST(ChangelogReport, OperationsKeepTheirOwnSeverityAndDetails) {
  const auto read = openapi::readFromString(twoOperations, FileFormat::YAML);
  const openapi::Node* root = read->api.get();
  const openapi::Node* put = read->findNode("/paths/~1pets/put");
  const openapi::Node* post = read->findNode("/paths/~1pets/post");
  ChangelogReport report;
  report.add(Change(KeyModified, Breaking, ConfigKey::Paths, Pos{4, 3}, nullptr, "/pets"));
  // Milder than the Breaking change of its path, to show that the operation does not inherit the
  // path's severity.
  report.add(Change(KeyModified, NonFunctional, ConfigKey::PathItemOperations, Pos{5, 5}, put, "put"));
  report.add(Change(KeyModified, NonFunctional, ConfigKey::Responses, Pos{6, 19}, put, "200"));
  report.add(Change(KeyAdded, NonBreaking, ConfigKey::PathItemOperations, Pos{7, 5}, post, "post"));
  // Belongs to the added post. If it were filed under the last modified operation, put would
  // wrongly gain a parameter.
  report.add(Change(ElementAdded, NonBreaking, ConfigKey::OperationParameters, Pos{8, 20}, post, std::size_t{0}));
  report.add(Change(KeyRemoved, Breaking, ConfigKey::PathItemOperations, Pos{9, 5}, nullptr, "delete"));
  report.add(Change(PropertyModified, Breaking, ConfigKey::PathItemParameters, Pos{4, 3}, nullptr));
  report.add(Change(ElementRemoved, Breaking, ConfigKey::SecurityRequirement, Pos{}, nullptr, std::size_t{0}));
  report.add(Change(PropertyModified, Breaking, ConfigKey::OpenapiSecurity, Pos{10, 11}, root));
  report.add(Change(ElementAdded, Breaking, ConfigKey::SecurityRequirement, Pos{10, 12}, root, std::size_t{0}));
  // A webhook's operation after the paths has no paths entry to be listed under.
  report.add(Change(PropertyModified, NonBreaking, ConfigKey::OpenapiWebhooks, Pos{}, root));
  // The earlier "/pets" must no longer apply here, or this get would be a second added operation.
  report.add(Change(KeyAdded, NonBreaking, ConfigKey::PathItemOperations, Pos{}, nullptr, "get"));

  ASSERT_EQ(report.modifiedOperations.size(), 1u);
  const auto& modified = report.modifiedOperations.front();
  EXPECT_EQ(modified.severity, NonFunctional);
  ASSERT_EQ(modified.responses.modified.size(), 1u);
  EXPECT_EQ(modified.responses.modified.front().key, "200");
  EXPECT_EQ(modified.responses.modified.front().severity, NonFunctional);
  EXPECT_TRUE(modified.addedParameters.empty());
  EXPECT_EQ(modified.removedSecurityRequirements + modified.addedSecurityRequirements, 0u);
  ASSERT_EQ(report.addedOperations.size(), 1u);
  EXPECT_EQ(report.addedOperations.front().severity, NonBreaking);
  ASSERT_EQ(report.removedOperations.size(), 1u);
  EXPECT_EQ(report.removedOperations.front().severity, Breaking);
  // The document's security requirements are listed apart from the operations.
  ASSERT_EQ(report.otherChanges.size(), 2u);
  EXPECT_EQ(report.otherChanges.front().what, "security requirement");
  // One modified, one added and one removed operation plus the two other changes make five.
  EXPECT_EQ(report.count(), 5u);
}

TEST(ChangelogReport, OperationsWithoutAFittingPathsEntryAreSkipped) {
  ChangelogReport report;
  report.add(Change(KeyAdded, Breaking, ConfigKey::PathItemOperations, Pos{}, nullptr, "post"));
  report.add(Change(KeyRemoved, Breaking, ConfigKey::Paths, Pos{}, nullptr, "/old"));
  // The path before it was removed, so an added operation does not fit that entry and is skipped
  // too.
  report.add(Change(KeyAdded, Breaking, ConfigKey::PathItemOperations, Pos{}, nullptr, "post"));
  EXPECT_TRUE(report.addedOperations.empty());
  EXPECT_EQ(report.count(), 0u);
  // The path removed without a listed operation is told by itself.
  std::ostringstream out;
  createFormatter("changelog", "stylish", out)->format(report);
  // The removed path is printed although the count is 0. No file name heads the table because
  // destFile was not set, and the severity column is only as wide as the widest severity shown.
  EXPECT_EQ(out.str(), "  -1  -1  breaking  Removed path /old\n");
}

// What went is named by the removal itself: a server by its url, a tag by its name, a
// parameter by its name and location, though nothing they held is listed.
TEST(ChangelogReport, ARemovalNamesWhatWent) {
  // Each argument continues a YAML flow list after its first entry, so it must start with a comma;
  // an empty string leaves the one entry that both versions share.
  const auto version = [](const std::string& server, const std::string& tag, const std::string& parameter) {
    return "openapi: 3.1.0\ninfo: {title: Pets, version: '1'}\n"
           "servers: [{url: 'https://a.example'}" + server + "]\n"
           "tags: [{name: cats}" + tag + "]\n"
           "paths:\n  /pets:\n    get:\n"
           "      parameters: [{name: limit, in: query, schema: {type: integer}}" + parameter + "]\n"
           "      responses: {'200': {description: ok}}\n";
  };
  const std::string before = version(", {url: 'https://b.example', description: second}",
                                     ", {name: dogs, description: barking}",
                                     ", {name: X-Trace, in: header, schema: {type: string, maxLength: 9}}");
  std::ostringstream out;
  Differ differ(out);
  differ.setDefaultConfig();
  // Both results are kept in variables because process receives plain pointers into them.
  const auto source = openapi::checkedReadFromString(before, FileFormat::YAML);
  const auto destination = openapi::checkedReadFromString(version("", "", ""), FileFormat::YAML);
  differ.process(source.get(), destination.get());
  // The newline at the end of each text makes sure that nothing follows the name on its line.
  for (const char* line : {"Removed server https://b.example\n", "Removed tag dogs\n",
                           "Removed parameter X-Trace in header\n"}) {
    EXPECT_NE(out.str().find(line), std::string::npos) << line << out.str();
  }
}

TEST(ChangelogReport, StylishChangelogNeedsAChangelogReport) {
  StatusReport report;
  std::ostringstream out;
  // The formatter is chosen by name alone, so a report of the wrong type shows up as
  // std::bad_cast, which a failed dynamic_cast to a reference throws.
  EXPECT_THROW(createFormatter("changelog", "stylish", out)->format(report), std::bad_cast);
}

}  // namespace
}  // namespace zarvane::openapi_diff
