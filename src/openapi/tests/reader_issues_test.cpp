// Documents with problems: each problem is an issue with its message and position, and
// reading goes on where the problem allows.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/components.h"
#include "openapi/src/info.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/tests/reader_test_support.h"
#include "openapi/src/schema.h"
#include "openapi/src/schema_format.h"
#include "openapi/src/server.h"
#include "openapi/src/tag.h"
#include "jv/src/jv.h"

namespace zarvane::openapi {
namespace {

TEST(ReaderIssues, EachProblemIsReportedWhereItStands) {
  struct Case {
    std::string_view name, document;
    // Issues stand in the order the reader meets them, which need not be the order in the text. In
    // the case with entries that are no objects, the header at column 142 comes before the
    // response at 80, because components are read ahead of the paths, and the parameter at 47
    // comes last, after the operation's own problems. A change in reading order therefore changes
    // these lists.
    std::vector<std::string> issues;
  };
  // How far reading goes on depends on the problem. A server that is no object is reported and
  // does not stop the rest, and two bad parameters in one list give two issues, but a server
  // without a URL ends the whole list, and an API key without a name ends the components. A new
  // case should hold as few problems as possible, because one that ends a section hides those
  // after it.
  const std::vector<Case> cases = {
      {"valid minimal", R"({"openapi": "3.1.0", "info": {"title": "T", "version": "1"}, "paths": {}})", {}},
      {"no root object", "[1]", {"OpenAPI object must be an object at (1, 1)"}},
      {"info is a string", R"({"info": "x", "jsonSchemaDialect": 5})",
       {"An object value is expected for 'info'. at (1, 10)",
        "A string value is expected for 'jsonSchemaDialect'. at (1, 36)"}},
      {"info without title", "{\n \"info\": {\"version\": \"1\"}}",
       {"Required property 'title' is missing. at (2, 10)"}},
      {"licence with identifier and url",
       R"({"info": {"title": "T", "license": {"name": "MIT", "identifier": "MIT", "url": "u"}}})",
       {"License object must have either identifier or url, not both at (1, 36)"}},
      {"server not an object", R"({"servers": ["a", {"url": "https://x"}]})", {"Expected object at (1, 14)"}},
      {"server without url ends the servers",
       R"({"servers": [{"url": "a"}, {"description": "b"}, {"url": "c"}]})",
       {"Required property 'url' is missing. at (1, 28)"}},
      // A variable the URL does not use is read, and substitutes nothing.
      {"server variable not in the url",
       R"({"servers": [{"url": "https://{host}", "variables": {"port": {"default": "1"}}}]})", {}},
      {"server variable not in the url without default",
       R"({"servers": [{"url": "https://x", "variables": {"port": {"enum": ["1"]}}}]})",
       {"Required property 'default' is missing. at (1, 57)"}},
      {"server variable without default",
       R"({"servers": [{"url": "https://{host}", "variables": {"host": {}}}]})",
       {"Required property 'default' is missing. at (1, 62)"}},
      {"unknown security scheme",
       R"({"security": [{"missing": ["read"]}]})",
       {"Invalid security scheme name: missing at (1, 27)"}},
      {"parameter without in", R"({"paths": {"/a": {"parameters": [{"name": "p"}, {"name": "q", "in": "body"}]}}})",
       {"Required property 'in' is missing. at (1, 34)", "Invalid parameter location: body at (1, 69)"}},
      {"reference text that is no string",
       R"({"paths": {"/a": {"parameters": [{"$ref": 5}]}, "/b": {}}})",
       {"A string value is expected for '$ref'. at (1, 34)"}},
      {"schema reference text that is no string",
       R"({"paths": {"/a": {"get": {"requestBody": {"content": {"a/b": {"schema": {"$ref": []}}}}}}}})",
       {"A string value is expected for '$ref'. at (1, 73)"}},
      {"path parameter not required",
       R"({"paths": {"/{a}": {"parameters": [{"name": "a", "in": "path", "required": false}]}}})",
       {"Path parameters must be required at (1, 76)"}},
      {"duplicate operation parameter",
       R"({"paths": {"/a": {"get": {"parameters": [{"name": "p", "in": "query"}, {"name": "p", "in": "query"}]}}}})",
       {"Parameter already exists at (1, 72)"}},
      {"unknown query style",
       R"({"paths": {"/a": {"get": {"parameters": [{"name": "p", "in": "query", "style": "matrix"}]}}}})",
       {"Invalid query parameter style: matrix at (1, 80)"}},
      {"operation not an object", R"({"paths": {"/a": {"get": "x"}}})",
       {"An object value is expected for 'get'. at (1, 26)"}},
      {"path item not an object", R"({"paths": {"/a": 5}})", {"Expected an object at (1, 18)"}},
      {"empty operation id", R"({"paths": {"/a": {"get": {"operationId": ""}}}})",
       {"OperationId cannot be empty at (1, 42)"}},
      {"unknown encoding style",
       R"({"components": {"requestBodies": {"b": {"content": {"m": {"encoding": {"e": {"style": "matrix"}}}}}}}})",
       {"Invalid encoding style: matrix at (1, 87)"}},
      {"api key without name ends the components",
       R"({"components": {"securitySchemes": {"k": {"type": "apiKey", "in": "query"}}, "x-a": 1}})",
       {"Required property 'name' is missing. at (1, 42)"}},
      {"unknown security scheme type",
       R"({"components": {"securitySchemes": {"k": {"type": "magic"}}}})",
       {"Invalid security scheme type: magic at (1, 51)"}},
      {"schema examples neither a list nor an object",
       R"({"components": {"schemas": {"S": {"examples": "x"}}, "responses": {"R": {"description": "d"}}}})",
       {"An object value is expected for 'examples'. at (1, 47)"}},
      {"oauth2 without flows", R"({"components": {"securitySchemes": {"k": {"type": "oauth2"}}}})",
       {"Required property 'flows' is missing. at (1, 42)"}},
      {"flow without scopes",
       R"({"components": {"securitySchemes": {"k": {"type": "oauth2", "flows": {"password": {"tokenUrl": "t"}}}}}})",
       {"Required property 'scopes' is missing. at (1, 83)"}},
      // A value of the wrong kind or a word naming nothing stands where it is written.
      {"entries that are no objects",
       R"({"tags": [5], "paths": {"/a": {"parameters": [7], "get": {"responses": {"200": 8}, "callbacks": {"c": 9}}}}, "components": {"headers": {"H": 6}}})",
       {"Expected an object at (1, 11)", "Expected an object at (1, 142)", "Expected an object at (1, 80)",
        "Expected an object at (1, 103)", "Expected an object at (1, 47)"}},
      {"security requirements of the wrong kinds",
       R"({"components": {"securitySchemes": {"k": {"type": "http", "scheme": "basic"}}}, "security": [3, {"k": 4}, {"k": ["r", 5]}]})",
       {"Expected an object at (1, 94)", "An array value is expected for 'k'. at (1, 103)", "Expected string value at (1, 119)"}},
      {"unknown schema type",
       R"({"components": {"schemas": {"S": {"type": "strin"}}}})",
       {"Invalid schema type: strin at (1, 43)"}},
      {"unknown schema type in a list",
       R"({"paths": {"/a": {"parameters": [{"name": "p", "in": "query", "schema": {"type": ["string", "x"]}}]}}})",
       {"Invalid schema type: x at (1, 93)"}},
      {"unknown api key location",
       R"({"components": {"securitySchemes": {"k": {"type": "apiKey", "name": "n", "in": "body"}}}})",
       {"Invalid API key location: body at (1, 80)"}},
      {"flow members of the wrong kinds",
       R"({"components": {"securitySchemes": {"k": {"type": "oauth2", "flows": {"password": {"tokenUrl": 5, "scopes": {}}, "implicit": {"authorizationUrl": "u", "scopes": {"a": 1}}}}}}})",
       {"A string value is expected for 'a'. at (1, 168)", "A string value is expected for 'tokenUrl'. at (1, 96)"}},
      {"server variable enum value that is no string",
       R"({"servers": [{"url": "https://{h}", "variables": {"h": {"default": "a", "enum": ["a", 2]}}}]})",
       {"Expected string value at (1, 87)"}},
  };
  for (const Case& testCase : cases) {
    // All cases share one assertion, so the name is what tells which document failed.
    SCOPED_TRACE(testCase.name);
    // The comparison does not stop the loop, so one run shows every case that fails. The result is
    // a temporary, and the list of issues is taken from it before it goes.
    EXPECT_EQ(issuesOf(*readJson(testCase.document)), testCase.issues);
  }
}

// Four problems in one document, each with its own effect. The version is a number and no string,
// so the default "3.1.0" stays; the missing title leaves "New API" but does not keep the summary
// from being read; the server without a URL ends the list after "a", so "c" is never reached; and
// both tags of the same name are kept.
TEST(ReaderIssues, WhatIsReadBeforeAndAfterAProblemStays) {
  auto result = readJson(R"({"openapi": 3, "info": {"summary": "s"},
      "servers": [{"url": "a"}, {"description": "b"}, {"url": "c"}],
      "tags": [{"name": "t"}, {"name": "t"}]})");
  const OpenAPI& api = *result->api;
  EXPECT_EQ(api.specVersion(), "3.1.0");
  EXPECT_EQ(api.info()->title(), "New API");
  EXPECT_EQ(api.info()->summary(), "s");
  // The size is asserted before the first element is used, since an empty list would make the next
  // line read past the end.
  ASSERT_EQ(api.servers().size(), 1U);
  EXPECT_EQ(api.servers()[0]->url(), "a");
  EXPECT_EQ(api.tags().size(), 2U);
}

// The model has an info object even when the text has none. Such a node was not read from any
// place, so its position is the invalid one, and callers must allow for that instead of treating
// every node as located.
TEST(ReaderIssues, ADocumentWithoutInfoKeepsTheDefaultInfoUnmapped) {
  auto result = readJson("{}");
  EXPECT_TRUE(result->issues.empty());
  EXPECT_EQ(result->api->info()->title(), "New API");
  EXPECT_EQ(result->nodePos(result->api->info()), Pos::invalid());
  // Text extraction asks every node for its pointer; an unread node has none.
  EXPECT_EQ(result->jsonPointer(result->api->info(), "title"), std::nullopt);
}

TEST(ReaderIssues, CheckedReadingReportsEveryIssueWithItsPosition) {
  try {
    // The same input would give a result with two issues from the unchecked reader. Here they
    // become one exception whose text has a line per issue, each closed by a line break, including
    // the last.
    checkedReadFromString("{\"info\": {},\n \"servers\": [1]}", FileFormat::JSON);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Required property 'title' is missing. at (1, 10)\nExpected object at (2, 14)\n");
  }
}

// Two schemas use an unregistered format and one of them also names an unknown dialect. "int64" in
// the third gives no issue, so it is known without being registered.
TEST(ReaderIssues, UnknownFormatsAndDialectsAreReportedOnceWithTheHint) {
  const std::string document = R"({"components": {"schemas": {
    "a": {"format": "money"}, "b": {"format": "money", "$schema": "urn:nothing"}, "c": {"format": "int64"}}}})";
  try {
    checkedReadFromString(document, FileFormat::JSON);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    const std::string report = error.what();
    // The dialect at column 67 is reported before the format at column 47 of the same schema, so
    // the dialect is looked at first. The hint follows all the issues after an empty line.
    EXPECT_TRUE(report.starts_with("Unknown format: money at (2, 21)\nUnknown schema dialect: urn:nothing at (2, 67)\n"
                                   "Unknown format: money at (2, 47)\n\nWARNING: Looks like this schema uses custom "
                                   "schema formats. Define them in \n"))
        << report;
    // Searching from both ends gives the same place only if the word stands there once, although
    // two issues could each have caused the hint.
    EXPECT_EQ(report.find("WARNING"), report.rfind("WARNING"));
  }
  SchemaFormatRegistry formats;
  // Registering the format removes both of its issues but leaves the dialect's, so the two checks
  // are independent. The unchecked reader is used here because the remaining issue would make the
  // checked one throw.
  formats.add("money", SchemaType::String);
  auto result = readFromString(document, FileFormat::JSON, &formats);
  ASSERT_EQ(issuesOf(*result), std::vector<std::string>{"Unknown schema dialect: urn:nothing at (2, 67)"});
  // The schema must carry the format as the registry gives it, and not merely have passed the
  // check.
  EXPECT_EQ(result->api->components()->schema("a")->format(), formats.get("money"));
}

TEST(ReaderIssues, EntryPointsRefuseBeforeReading) {
  // A null registry is refused with invalid_argument before the file is looked for; otherwise the
  // missing file would be the error. The two exception types do not overlap, as invalid_argument
  // is a logic_error and not a runtime_error, so each line also checks which rule was applied.
  EXPECT_THROW(checkedReadFromFile("/no/such/file.json", nullptr), std::invalid_argument);
  EXPECT_THROW(readFromString("{}", FileFormat::JSON, nullptr), std::invalid_argument);
  EXPECT_THROW(uncheckedReadFromFile("/no/such/file.yaml", ""), std::runtime_error);
}

// A command reading several files says which one its problems are in. A document with no
// value at all is wrong from its first line, like one whose root is a scalar.
TEST(ReaderIssues, ProblemsOfAFileAreHeadedByItsName) {
  const auto file = std::filesystem::temp_directory_path() / "reader_issues_scalar_root.yaml";
  for (const char* text : {"42\n", "", "# nothing but a comment\n\n", "\n  \n"}) {
    SCOPED_TRACE(text);
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the reader opens the file. Opening it again in the next round empties it first.
    std::ofstream(file) << text;
    try {
      checkedReadFromFile(file);
      // This records the failure without leaving the test, so the other texts still run and the
      // file is removed at the end.
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      // The heading with the file's name belongs to reading from a file; the same problem read
      // from a string has none.
      EXPECT_EQ(std::string(error.what()),
                "Problems in " + file.string() + ":\nOpenAPI object must be an object at (1, 1)\n");
    }
  }
  std::filesystem::remove(file);
}

// An unknown format, met at many places of a published description, names the file on its
// own line as well.
TEST(ReaderIssues, AnUnknownFormatNamesItsFile) {
  const auto file = std::filesystem::temp_directory_path() / "reader_issues_unknown_format.yaml";
  // The format's value stands in the fourth line at column 36, after "components: {schemas: {A:
  // {format: ". Adding a line to this text would move the expected position.
  std::ofstream(file) << "openapi: 3.1.0\ninfo: {title: t, version: '1'}\npaths: {}\n"
                         "components: {schemas: {A: {format: money}}}\n";
  try {
    checkedReadFromFile(file);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    // The name is expected twice, once in the heading and once in the line of the issue itself.
    // Only the beginning is compared, so the wording of the hint after "WARNING: " can change
    // without touching this test.
    EXPECT_TRUE(std::string(error.what())
                    .starts_with("Problems in " + file.string() + ":\nUnknown format: money in " + file.string() +
                                 " at (4, 36)\n\nWARNING: "))
        << error.what();
  }
  std::filesystem::remove(file);
}

TEST(ReaderIssues, YamlDocumentsAreReadWithTheirPositions) {
  auto result = readFromString("openapi: 3.0.3\ninfo:\n  title: T\nservers:\n  - url: 5\n", FileFormat::YAML);
  EXPECT_EQ(issuesOf(*result), std::vector<std::string>{"A string value is expected for 'url'. at (5, 10)"});
  // Empty text has no root value, yet the issue still needs a position and gets the start of the
  // document.
  EXPECT_EQ(issuesOf(*readFromString("", FileFormat::YAML)),
            std::vector<std::string>{"OpenAPI object must be an object at (1, 1)"});
}

}  // namespace
}  // namespace zarvane::openapi
