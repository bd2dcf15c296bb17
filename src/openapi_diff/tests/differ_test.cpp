#include "openapi_diff/src/differ.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>

#include "foundation/src/file_format.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv/src/jv.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"

namespace zarvane::openapi_diff {
namespace {

constexpr const char* pets =
    "openapi: 3.1.0\ninfo: {title: Pets, version: 1.0.0}\npaths:\n  /pets:\n    get:\n"
    "      responses:\n        '200': {description: ok}\n";
constexpr const char* petsWithoutGet = "openapi: 3.1.0\ninfo: {title: Pets, version: 1.0.0}\npaths:\n  /pets: {}\n";

TEST(Differ, TheResultWordHoldsTheHighestSeverityAndTheReportIsPrinted) {
  struct Case {
    const char* name;
    const char* rules;  // null: the recommended rules
    const char* report;
    const char* destination;
    std::uint64_t result;
    std::string out;
  };
  for (const auto& [name, rules, report, destination, result, out] : {
           Case{"same document", nullptr, "status", pets, 0, "No changes\n"},
           Case{"operation removed", nullptr, "status", petsWithoutGet, 3, "Breaking changes\n"},
           Case{"every rule none", "{}", "status", petsWithoutGet, 0, "No changes\n"},
           Case{"rules of a document", "rules: {openapi: {paths: nested}, paths: nested, pathItem: {operations: non_functional}}", "detailed", petsWithoutGet, 1,
                "  4  10  non-functional  neither  key_modified paths /pets in /pets\n"
                "  6   7  non-functional  neither  key_removed operations get in GET /pets\n"},
       }) {
    SCOPED_TRACE(name);
    std::ostringstream printed;
    Differ differ(printed);
    if (rules == nullptr) {
      differ.setDefaultConfig();
    } else {
      differ.setConfig(jv::readString(rules, FileFormat::YAML)->root());
    }
    differ.setReport(report);
    differ.setFormatter(report, "stylish");
    const auto before = openapi::checkedReadFromString(pets, FileFormat::YAML);
    const auto after = openapi::checkedReadFromString(destination, FileFormat::YAML);
    EXPECT_EQ(differ.process(before.get(), after.get()), result);
    EXPECT_EQ(printed.str(), out);
  }
}

// Entries of a list that share an identity (two tags of one name, as a document may hold
// before tags-unique is heeded) pair in order: a document compared with itself has no change,
// and a surplus occurrence is added or removed.
TEST(Differ, RepeatedIdentitiesInAListPairInOrder) {
  constexpr const char* twice =
      "openapi: 3.1.0\ninfo: {title: Pets, version: 1.0.0}\npaths: {}\n"
      "tags:\n  - {name: a, x-owner: first}\n  - {name: b}\n  - {name: a}\n";
  constexpr const char* once =
      "openapi: 3.1.0\ninfo: {title: Pets, version: 1.0.0}\npaths: {}\n"
      "tags:\n  - {name: a, x-owner: first}\n  - {name: b}\n";
  struct Case {
    const char* source;
    const char* destination;
    std::string out;
  };
  for (const auto& [source, destination, out] : {
           Case{twice, twice, "No changes\n"},
           Case{twice, once, "  7  5  breaking  neither  element_removed tags 2\n"},
           Case{once, twice, "  7  5  non-breaking  neither  element_added tags 2\n"},
       }) {
    std::ostringstream printed;
    Differ differ(printed);
    differ.setDefaultConfig();
    differ.setReport("detailed");
    differ.setFormatter("detailed", "stylish");
    const auto before = openapi::checkedReadFromString(source, FileFormat::YAML);
    const auto after = openapi::checkedReadFromString(destination, FileFormat::YAML);
    differ.process(before.get(), after.get());
    // The surplus tag's own line; what it held follows it.
    const std::string report = printed.str();
    EXPECT_EQ(report.substr(0, report.find('\n') + 1), out) << source << "\n->\n" << destination;
  }
}

TEST(Differ, AnUnknownReportOrFormatterKeepsTheCurrentOne) {
  std::ostringstream printed;
  Differ differ(printed);
  differ.setDefaultConfig();
  differ.setReport("status");
  differ.setFormatter("status", "stylish");
  EXPECT_THROW(differ.setReport("summary"), std::runtime_error);
  EXPECT_THROW(differ.setFormatter("status", "plain"), std::runtime_error);
  const auto document = openapi::checkedReadFromString(pets, FileFormat::YAML);
  differ.process(document.get(), document.get());
  EXPECT_EQ(printed.str(), "No changes\n");
}

// A JSON document whose schemas S0..S{links} each lead to the next through a reference
// under the given keyword ("items", or "properties" through a property, or through two
// properties "next" and "also" when forked), one schema a line (S{k} on line 3 + k), the last
// one of the given type.
std::string chainOfSchemas(std::size_t links, const std::string& lastType, const std::string& keyword = "properties",
                           bool forked = false) {
  std::string text = "{\"openapi\": \"3.1.0\", \"info\": {\"title\": \"t\", \"version\": \"1\"}, \"paths\": {},\n"
                     "\"components\": {\"schemas\": {\n";
  for (std::size_t i = 0; i < links; ++i) {
    const std::string next = "{\"$ref\": \"#/components/schemas/S" + std::to_string(i + 1) + "\"}";
    const std::string properties = "{\"next\": " + next + (forked ? ", \"also\": " + next : "") + "}";
    text += "\"S" + std::to_string(i) + "\": {\"" + keyword + "\": " + (keyword == "properties" ? properties : next) +
            "},\n";
  }
  return text + "\"S" + std::to_string(links) + "\": {\"type\": \"" + lastType + "\"}}}}\n";
}

// A JSON document whose schema Deep holds the type nested under depth "items".
std::string nestedItems(std::size_t depth, const std::string& lastType) {
  std::string schema = "{\"type\": \"" + lastType + "\"}";
  for (std::size_t i = 0; i < depth; ++i) schema = "{\"items\": " + schema + "}";
  return "{\"openapi\": \"3.1.0\", \"info\": {\"title\": \"t\", \"version\": \"1\"}, \"paths\": {}, "
         "\"components\": {\"schemas\": {\"Deep\": " + schema + "}}}";
}

std::uint64_t compareDocuments(const std::string& source, const std::string& destination) {
  const auto before = openapi::checkedReadFromString(source, FileFormat::JSON);
  const auto after = openapi::checkedReadFromString(destination, FileFormat::JSON);
  std::ostringstream printed;
  Differ differ(printed);
  differ.setDefaultConfig();
  differ.setReport("status");
  differ.setFormatter("status", "stylish");
  return differ.process(before.get(), after.get());
}

// The document with an operation whose response is the component schema, on its first line.
std::string answeredBy(std::string document, const std::string& schema) {
  const std::string paths = "\"paths\": {}";
  return document.replace(document.find(paths), paths.size(),
                          "\"paths\": {\"/x\": {\"get\": {\"responses\": {\"200\": {\"description\": \"ok\", "
                          "\"content\": {\"application/json\": {\"schema\": {\"$ref\": \"#/components/schemas/" +
                              schema + "\"}}}}}}}}");
}

// The walk follows references and nesting as deep as they go: a format changed at the end of
// what an operation answers is breaking (on whichever side a schema is read).
TEST(Differ, DeepChainsAndNestingAreWalkedToTheirEnd) {
  struct Case {
    const char* name;
    // The schema the operation answers with.
    const char* answer;
    std::string source, destination;
  };
  const std::string date = "string\", \"format\": \"date";
  const std::string time = "string\", \"format\": \"date-time";
  for (const auto& [name, answer, source, destination] : {
           Case{"a chain of 300 references", "S0", chainOfSchemas(300, date), chainOfSchemas(300, time)},
           Case{"items nested 500 deep", "Deep", nestedItems(500, date), nestedItems(500, time)},
           // The document is as deep as the readers take: four levels lead to the schema.
           Case{"items nested as deep as a document goes", "Deep", nestedItems(jv::maxNestingDepth - 4, date),
                nestedItems(jv::maxNestingDepth - 4, time)},
       }) {
    SCOPED_TRACE(name);
    EXPECT_EQ(compareDocuments(answeredBy(source, answer), answeredBy(destination, answer)), 3U);
  }
}

// A change that 2^16 paths of references lead to is listed once under the operation and once
// under the component holding it, not once per path, in every report.
TEST(Differ, AChangeReachedAlongManyPathsIsListedOncePerOperation) {
  const std::string date = "string\", \"format\": \"date";
  const std::string time = "string\", \"format\": \"date-time";
  const auto before = openapi::checkedReadFromString(answeredBy(chainOfSchemas(16, date, "properties", true), "S0"),
                                                     FileFormat::JSON);
  const auto after = openapi::checkedReadFromString(answeredBy(chainOfSchemas(16, time, "properties", true), "S0"),
                                                    FileFormat::JSON);
  for (const char* report : {"status", "changelog", "detailed"}) {
    SCOPED_TRACE(report);
    std::ostringstream printed;
    Differ differ(printed);
    differ.setDefaultConfig();
    differ.setReport(report);
    differ.setFormatter(report, "unix");
    EXPECT_EQ(differ.process(before.get(), after.get()), 3U);
    if (std::string(report) != "detailed") continue;
    const std::string lines = printed.str();
    std::size_t formats = 0;
    for (std::size_t at = lines.find("property_modified format"); at != std::string::npos;
         at = lines.find("property_modified format", at + 1)) {
      ++formats;
    }
    EXPECT_EQ(formats, 2U) << lines;
    EXPECT_NE(lines.find("property_modified format in GET /x"), std::string::npos) << lines;
    EXPECT_NE(lines.find("property_modified format in components schemas S16"), std::string::npos) << lines;
  }
}

// Each operation of a path item that paths share by reference is told with what changed in
// it, though both refer to the one parameter removed.
TEST(Differ, EachOperationOfASharedPathItemIsToldWithItsChanges) {
  const std::string limit = "[$ref: '#/components/parameters/limit']";
  const std::string source =
      "openapi: 3.1.0\ninfo: {title: t, version: 1.0.0}\npaths:\n  /a: {$ref: '#/components/pathItems/P'}\n"
      "components:\n  parameters:\n    limit: {name: limit, in: query, schema: {type: integer}}\n"
      "  pathItems:\n    P:\n"
      "      get: {parameters: " + limit + ", responses: {'200': {description: ok}}}\n"
      "      put: {parameters: " + limit + ", responses: {'200': {description: ok}}}\n";
  std::string destination = source;
  for (std::size_t at; (at = destination.find(limit)) != std::string::npos;) destination.replace(at, limit.size(), "[]");
  std::ostringstream printed;
  Differ differ(printed);
  differ.setDefaultConfig();
  const auto before = openapi::checkedReadFromString(source, FileFormat::YAML);
  const auto after = openapi::checkedReadFromString(destination, FileFormat::YAML);
  EXPECT_EQ(differ.process(before.get(), after.get()), 3U);
  const std::string lines = printed.str();
  const auto get = lines.find("Operation modified GET /a");
  const auto put = lines.find("Operation modified PUT /a");
  ASSERT_NE(get, std::string::npos) << lines;
  ASSERT_NE(put, std::string::npos) << lines;
  const std::string removed = "breaking  Removed parameter limit in query";
  EXPECT_NE(lines.find(removed, get), std::string::npos) << lines;
  EXPECT_NE(lines.find(removed, put), std::string::npos) << lines;
}

// A chain of references too long to walk ends with an error naming where, never with an
// overflowing stack.
TEST(Differ, AChainOfReferencesTooLongToWalkEndsWithAnErrorNamingWhere) {
  for (const char* keyword : {"properties", "items"}) {
    SCOPED_TRACE(keyword);
    try {
      compareDocuments(chainOfSchemas(100'000, "string", keyword), chainOfSchemas(100'000, "integer", keyword));
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      const std::string message = error.what();
      std::smatch where;
      ASSERT_TRUE(std::regex_match(message, where,
                                   std::regex(R"(Diff stopped in destination at line (\d+), column \d+: nested too )"
                                              R"(deeply to compare \(over \d+ levels\) at #/components/schemas/S(\d+))")))
          << message;
      EXPECT_EQ(std::stoul(where[1]), 3 + std::stoul(where[2])) << message;
    }
  }
}

}  // namespace
}  // namespace zarvane::openapi_diff
