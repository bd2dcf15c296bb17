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
                "  4  10  non-functional  \n  6   7  non-functional  \n"},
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


// A JSON document whose schemas S0..S{links} each lead to the next through a reference,
// one schema a line (S{k} on line 3 + k), the last one of the given type.
std::string chainOfSchemas(std::size_t links, const std::string& lastType) {
  std::string text = "{\"openapi\": \"3.1.0\", \"info\": {\"title\": \"t\", \"version\": \"1\"}, \"paths\": {},\n"
                     "\"components\": {\"schemas\": {\n";
  for (std::size_t i = 0; i < links; ++i) {
    text += "\"S" + std::to_string(i) + "\": {\"properties\": {\"next\": {\"$ref\": \"#/components/schemas/S" +
            std::to_string(i + 1) + "\"}}},\n";
  }
  return text + "\"S" + std::to_string(links) + "\": {\"type\": \"" + lastType + "\"}}}}\n";
}

// The walk follows a chain of distinct schemas as deep as it goes; one too deep to walk
// ends with an error naming where, never with an overflowing stack.
TEST(Differ, AChainOfReferencesIsWalkedToItsEndOrStoppedWithAnErrorNamingWhere) {
  for (const std::size_t links : {std::size_t{300}, std::size_t{100'000}}) {
    SCOPED_TRACE(links);
    const auto before = openapi::checkedReadFromString(chainOfSchemas(links, "string"), FileFormat::JSON);
    const auto after = openapi::checkedReadFromString(chainOfSchemas(links, "integer"), FileFormat::JSON);
    std::ostringstream printed;
    Differ differ(printed);
    differ.setDefaultConfig();
    differ.setReport("status");
    differ.setFormatter("status", "stylish");
    if (links == 300) {
      // The type changed at the chain's end is breaking, wherever the chain is entered.
      EXPECT_EQ(differ.process(before.get(), after.get()), 3U);
      continue;
    }
    try {
      differ.process(before.get(), after.get());
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      const std::string message = error.what();
      std::smatch where;
      ASSERT_TRUE(std::regex_match(message, where,
                                   std::regex(R"(destination:(\d+):\d+: nested too deeply to compare \(over \d+ levels\) )"
                                              R"(at #/components/schemas/S(\d+))")))
          << message;
      EXPECT_EQ(std::stoul(where[1]), 3 + std::stoul(where[2])) << message;
    }
  }
}

}  // namespace
}  // namespace zarvane::openapi_diff
