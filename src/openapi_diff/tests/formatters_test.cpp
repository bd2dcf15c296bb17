/*
 * Feeds hand-built lists of changes into status, changelog and detailed reports and compares what
 * the formatters print with literal text. A report is filled through add() in the order of a
 * document walk, since a change inside an operation carries no path of its own and is placed by
 * the path and method keys before it. createFormatter() then picks a printer by report name and
 * format, and format() writes to the given stream. Further tests cover empty reports, mismatched
 * report types, grouping, output size and texts full of special characters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "foundation/src/file_format.h"
#include "openapi/src/open_api.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi_diff/src/formatters/formatter.h"
#include "openapi_diff/src/reports/changelog/changelog_report.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {
namespace {

using enum ChangeType;
using enum ChangeSeverity;

constexpr std::string_view document = R"(openapi: 3.1.0
info: {title: Pets, version: "1", x-audience: all}
paths:
  /pets:
    get:
      parameters:
        - {name: limit, in: query}
      responses: {"200": {description: ok}}
    post:
      deprecated: true
      responses: {"200": {description: ok}}
)";

// One comparison's changes, in the walk's order, handed to each kind of report.
class OneChangeSet : public ::testing::Test {
 protected:
  // Builds 16 changes by hand rather than running a comparison, so that the expected texts depend
  // on the reports and formatters alone. The parsed document serves only to supply the nodes that
  // the changes point to.
  void SetUp() override {
    read = openapi::readFromString(document, FileFormat::YAML);
    const openapi::Node* root = read->api.get();
    const openapi::Node* info = read->findNode("/info");
    // In a JSON Pointer "~1" stands for a slash inside a key, so "~1pets" is the single key
    // "/pets" and not two levels.
    const openapi::Node* get = read->findNode("/paths/~1pets/get");
    const openapi::Node* post = read->findNode("/paths/~1pets/post");
    // A change judged on one side of the exchange.
    const auto judged = [](Change change, Side side) {
      // The parameter is taken by value, so the side is set on the lambda's own copy, which is
      // then returned. Changes built without this helper print as "neither".
      change.side = side;
      return change;
    };
    // Order matters here. A Paths key opens a path, a PathItemOperations key opens a method under
    // it, and the changes after that belong to this operation until the next such key. "get" after
    // "/pets/{id}" therefore prints as GET /pets/{id}, although the change itself holds only
    // "get". The security change has an empty Pos and shows what is printed without a position.
    changes = {
        Change(PropertyModified, NonFunctional, ConfigKey::OpenapiInfo, Pos{2, 7}, root),
        Change(PropertyModified, NonFunctional, ConfigKey::InfoTitle, Pos{2, 15}, root),
        Change(PropertyAdded, NonFunctional, ConfigKey::InfoDescription, Pos{2, 7}, root),
        Change(ExtensionModified, NonFunctional, ConfigKey::OpenapiSpecVersion, Pos{2, 47}, info, "x-audience"),
        Change(KeyModified, Breaking, ConfigKey::Paths, Pos{4, 3}, nullptr, "/pets"),
        Change(KeyModified, Breaking, ConfigKey::PathItemOperations, Pos{5, 5}, get, "get"),
        judged(Change(ElementAdded, NonBreaking, ConfigKey::OperationParameters, Pos{7, 11}, get, std::size_t{0}),
               Side::Request),
        judged(Change(PropertyModified, NonBreaking, ConfigKey::OperationRequestBody, Pos{5, 5}, get), Side::Request),
        judged(Change(KeyRemoved, Breaking, ConfigKey::Responses, Pos{8, 19}, get, "404"), Side::Response),
        Change(ElementRemoved, Breaking, ConfigKey::SecurityRequirement, Pos{}, get, std::size_t{0}),
        Change(KeyModified, NonBreaking, ConfigKey::PathItemOperations, Pos{9, 5}, post, "post"),
        Change(PropertyAdded, NonBreaking, ConfigKey::OperationDeprecated, Pos{10, 19}, post),
        Change(KeyAdded, NonBreaking, ConfigKey::Paths, Pos{12, 3}, nullptr, "/pets/{id}"),
        Change(KeyAdded, NonBreaking, ConfigKey::PathItemOperations, Pos{13, 5}, nullptr, "get"),
        Change(KeyRemoved, Breaking, ConfigKey::Paths, Pos{20, 3}, nullptr, "/old"),
        Change(KeyRemoved, Breaking, ConfigKey::PathItemOperations, Pos{21, 5}, nullptr, "delete"),
    };
    // The order of these names fixes the indexes that print() and the tests use: 0 is status, 1 is
    // changelog and 2 is detailed.
    for (const char* name : {"status", "changelog", "detailed"}) {
      reports.push_back(createReport(name));
      // The name is set before the changes are added and is the file that the line formats and
      // JSON print. No source file is set, and even removed operations are expected under this
      // name.
      reports.back()->destFile = "api.yaml";
      for (const Change& change : changes) reports.back()->add(change);
    }
  }

  // The report of that name printed in the format.
  std::string print(std::string_view report, const std::string& format) const {
    std::ostringstream out;
    // A name other than "status" or "changelog" falls through to index 2. A new kind of report
    // needs its own case here as well as an entry in SetUp, or it would be printed from the
    // detailed report.
    const std::size_t index = report == "status" ? 0 : report == "changelog" ? 1 : 2;
    // The formatter is a temporary that writes into out and is gone by the end of this statement,
    // so the text is read only after it has finished.
    createFormatter(std::string(report), format, out)->format(*reports[index]);
    return out.str();
  }

  // Owns the nodes that the changes point to. Members are destroyed in reverse order of
  // declaration, so standing first keeps the nodes alive until the changes and reports are gone.
  std::unique_ptr<openapi::OpenAPIReadResult> read;
  std::vector<Change> changes;
  // Indexed by position, in the order in which SetUp creates them.
  std::vector<std::unique_ptr<Report>> reports;
};

// The changelog is regrouped by kind: metadata, added, removed, deprecated, modified, then the
// rest of the document. The detailed report keeps the order of the walk and gives one line per
// change.
TEST_F(OneChangeSet, Unix) {
  // The set mixes breaking, non-breaking and non-functional changes, and the status names the
  // strongest of them.
  EXPECT_EQ(print("status", "unix"), "Breaking changes\n");
  // The changes to info, its title and its description collapse into one metadata line at 1:1.
  // Lines about the inside of an operation take the operation's position: the parameter was
  // recorded at 7:11 but prints at 5:5, and so does the security change that has no position.
  // Index 0 is resolved through the operation's node to "limit in query". POST /pets appears
  // twice, once as deprecated and once as modified.
  EXPECT_EQ(print("changelog", "unix"),
            "api.yaml:1:1: Metadata changed [non-functional].\n"
            "api.yaml:13:5: Operation added GET /pets/{id}. [non-breaking]\n"
            "api.yaml:21:5: Operation removed DELETE /old. [breaking]\n"
            "api.yaml:9:5: Operation deprecated POST /pets. [non-breaking]\n"
            "api.yaml:5:5: Operation modified GET /pets. [breaking]\n"
            "api.yaml:5:5: Added parameter limit in query. [non-breaking]\n"
            "api.yaml:5:5: Request body changed. [non-breaking]\n"
            "api.yaml:5:5: Removed response code 404. [breaking]\n"
            "api.yaml:5:5: Security requirements changed. [breaking]\n"
            "api.yaml:9:5: Operation modified POST /pets. [non-breaking]\n"
            "api.yaml:2:47: Modified info extension x-audience. [non-functional]\n");
  // Here each change keeps its own position and severity, and the empty Pos shows as -1:-1. The
  // parameter stays a bare index 0, since this report does not look up its name. The part after
  // "in" grows with the walk: nothing for info, "/pets" for the path entry, "GET /pets" from the
  // method onwards.
  EXPECT_EQ(print("detailed", "unix"),
            "api.yaml:2:7: property_modified info (side: neither). [non-functional]\n"
            "api.yaml:2:15: property_modified title (side: neither). [non-functional]\n"
            "api.yaml:2:7: property_added description (side: neither). [non-functional]\n"
            "api.yaml:2:47: extension_modified x-audience (side: neither). [non-functional]\n"
            "api.yaml:4:3: key_modified paths /pets in /pets (side: neither). [breaking]\n"
            "api.yaml:5:5: key_modified operations get in GET /pets (side: neither). [breaking]\n"
            "api.yaml:7:11: element_added parameters 0 in GET /pets (side: request). [non-breaking]\n"
            "api.yaml:5:5: property_modified requestBody in GET /pets (side: request). [non-breaking]\n"
            "api.yaml:8:19: key_removed responses 404 in GET /pets (side: response). [breaking]\n"
            "api.yaml:-1:-1: element_removed securityRequirement 0 in GET /pets (side: neither). [breaking]\n"
            "api.yaml:9:5: key_modified operations post in POST /pets (side: neither). [non-breaking]\n"
            "api.yaml:10:19: property_added deprecated in POST /pets (side: neither). [non-breaking]\n"
            "api.yaml:12:3: key_added paths /pets/{id} in /pets/{id} (side: neither). [non-breaking]\n"
            "api.yaml:13:5: key_added operations get in GET /pets/{id} (side: neither). [non-breaking]\n"
            "api.yaml:20:3: key_removed paths /old in /old (side: neither). [breaking]\n"
            "api.yaml:21:5: key_removed operations delete in DELETE /old (side: neither). [breaking]\n");
}

// Same grouping and positions as the unix format, with the severity moved in front of the message
// and the position in brackets.
TEST_F(OneChangeSet, VisualStudio) {
  EXPECT_EQ(print("status", "visualstudio"), "Breaking changes\n");
  // The wording differs from unix as well: a modified operation prints only "Operation modified."
  // without method and path, so the position is what tells GET at (5,5) from POST at (9,5).
  EXPECT_EQ(print("changelog", "visualstudio"),
            "api.yaml(1,1): non-functional: Metadata changed.\n"
            "api.yaml(13,5): non-breaking: Added operation GET /pets/{id}.\n"
            "api.yaml(21,5): breaking: Removed operation DELETE /old.\n"
            "api.yaml(9,5): non-breaking: Deprecated operation POST /pets.\n"
            "api.yaml(5,5): breaking: Operation modified.\n"
            "api.yaml(5,5): non-breaking: Added parameter limit in query.\n"
            "api.yaml(5,5): non-breaking: Request body changed.\n"
            "api.yaml(5,5): breaking: Removed response code 404.\n"
            "api.yaml(5,5): breaking: Security requirements changed.\n"
            "api.yaml(9,5): non-breaking: Operation modified.\n"
            "api.yaml(2,47): non-functional: Modified info extension x-audience.\n");
  // The detailed text is checked in pieces instead of as a whole: its start, two runs from the
  // middle, its end and its number of lines.
  const std::string details = print("detailed", "visualstudio");
  EXPECT_TRUE(details.starts_with("api.yaml(2,7): non-functional: property_modified info (side: neither).\n"
                                  "api.yaml(2,15): non-functional: property_modified title (side: neither).\n"))
      << details;
  // The leading line break in the searched text ties the match to the start of a line. Two
  // neighbouring lines in one search also check that nothing was printed between them.
  EXPECT_NE(details.find("\napi.yaml(2,47): non-functional: extension_modified x-audience (side: neither).\n"
                         "api.yaml(4,3): breaking: key_modified paths /pets in /pets (side: neither).\n"),
            std::string::npos);
  EXPECT_NE(details.find("\napi.yaml(7,11): non-breaking: element_added parameters 0 in GET /pets (side: request).\n"
                         "api.yaml(5,5): non-breaking: property_modified requestBody in GET /pets (side: request).\n"
                         "api.yaml(8,19): breaking: key_removed responses 404 in GET /pets (side: response).\n"
                         "api.yaml(-1,-1): breaking: element_removed securityRequirement 0 in GET /pets (side: neither).\n"
                         "api.yaml(9,5): non-breaking: key_modified operations post in POST /pets (side: neither).\n"),
            std::string::npos);
  EXPECT_TRUE(
      details.ends_with("\napi.yaml(21,5): breaking: key_removed operations delete in DELETE /old (side: neither).\n"));
  // One line for each of the 16 changes from SetUp, so a line lost or doubled between the checked
  // pieces still fails the test.
  EXPECT_EQ(std::count(details.begin(), details.end(), '\n'), 16);
}

// Both line formats print a placeholder when a report has no file name, and the position and
// message after it stay as they were. One report is tried in each format.
TEST_F(OneChangeSet, LineFormatsNameAnUnknownFile) {
  // Index 1 is the changelog and index 2 the detailed report. The fixture is built anew for each
  // test, so clearing the names here does not reach the others.
  reports[1]->destFile.reset();
  reports[2]->destFile.reset();
  EXPECT_TRUE(print("changelog", "unix").starts_with("<unknown>:1:1: Metadata changed [non-functional].\n"));
  EXPECT_TRUE(print("detailed", "visualstudio")
                  .starts_with("<unknown>(2,7): non-functional: property_modified info (side: neither).\n"));
}

// Object keys are expected in alphabetical order and an empty array as two brackets around a blank
// line, so the comparison covers the layout and not just the values.
TEST_F(OneChangeSet, Json) {
  EXPECT_EQ(print("status", "json"), "{\n  \"status\": \"breaking\"\n}\n");
  // Both modified operations have the same metadata block with nothing changed in it. It is
  // spliced between the raw strings below, so its indentation has to match theirs exactly.
  const std::string operation = R"(      "metadata": {
        "description": false,
        "operationId": false,
        "summary": false
      },
)";
  // Responses are listed by code, parameters by name and location, but security only as counts:
  // the one removed requirement gives "removed": 1. An operation takes the strongest severity
  // found in it, so GET /pets is "breaking" although its parameter and request body changes are
  // non-breaking. Groups without entries, such as components, are still written as empty arrays.
  EXPECT_EQ(print("changelog", "json"), R"({
  "added": [
    {
      "column": 5,
      "file": "api.yaml",
      "line": 13,
      "method": "get",
      "severity": "non-breaking",
      "url": "/pets/{id}"
    }
  ],
  "components": [

  ],
  "deprecated": [
    {
      "column": 5,
      "file": "api.yaml",
      "line": 9,
      "method": "post",
      "severity": "non-breaking",
      "url": "/pets"
    }
  ],
  "document": [
    {
      "change": "modified",
      "column": 47,
      "file": "api.yaml",
      "line": 2,
      "severity": "non-functional",
      "what": "info extension x-audience"
    }
  ],
  "metadata": {
    "contact": false,
    "description": true,
    "license": false,
    "summary": false,
    "termsOfService": false,
    "title": true
  },
  "modified": [
    {
      "column": 5,
      "file": "api.yaml",
      "line": 5,
)" + operation + R"(      "method": "get",
      "parameters": {
        "added": [
          {
            "location": "query",
            "name": "limit"
          }
        ],
        "modified": [

        ],
        "removed": [

        ]
      },
      "request_body": true,
      "responses": {
        "added": [

        ],
        "modified": [

        ],
        "removed": [
          "404"
        ]
      },
      "security": {
        "added": 0,
        "modified": 0,
        "removed": 1
      },
      "severity": "breaking",
      "url": "/pets"
    },
    {
      "column": 5,
      "file": "api.yaml",
      "line": 9,
)" + operation + R"(      "method": "post",
      "parameters": {
        "added": [

        ],
        "modified": [

        ],
        "removed": [

        ]
      },
      "request_body": false,
      "responses": {
        "added": [

        ],
        "modified": [

        ],
        "removed": [

        ]
      },
      "security": {
        "added": 0,
        "modified": 0,
        "removed": 0
      },
      "severity": "non-breaking",
      "url": "/pets"
    }
  ],
  "removed": [
    {
      "column": 5,
      "file": "api.yaml",
      "line": 21,
      "method": "delete",
      "severity": "breaking",
      "url": "/old"
    }
  ]
}
)");
  // The detailed array is also checked in pieces. The "target" values follow the node given to
  // each change: "info" for the extension, "operation" for changes on the get node, and "openapi"
  // both for the root and for the null node of the last change.
  const std::string details = print("detailed", "json");
  // A change with a key, one with an index and no position, and the last one; each with the
  // side of the exchange that judged it.
  EXPECT_TRUE(details.starts_with(R"([
  {
    "column": 7,
    "config_key": "info",
    "file": "api.yaml",
    "line": 2,
    "severity": "non-functional",
    "side": "neither",
    "target": "openapi",
    "type": "property_modified"
  },
)")) << details;
  // Fragments start with a line break and end with "},", so they match whole objects that have a
  // successor. The last fragment holds two neighbours, which also fixes their order. Its second
  // object has "index" instead of "key", and since its position is empty the column, file and line
  // are left out altogether, where the line formats print -1.
  for (const char* fragment : {R"(
  {
    "column": 47,
    "config_key": "extensions",
    "file": "api.yaml",
    "key": "x-audience",
    "line": 2,
    "severity": "non-functional",
    "side": "neither",
    "target": "info",
    "type": "extension_modified"
  },
)",
                               R"(
  {
    "column": 5,
    "config_key": "requestBody",
    "file": "api.yaml",
    "line": 5,
    "operation": "GET /pets",
    "severity": "non-breaking",
    "side": "request",
    "target": "operation",
    "type": "property_modified"
  },
)",
                               R"(
  {
    "column": 19,
    "config_key": "responses",
    "file": "api.yaml",
    "key": "404",
    "line": 8,
    "operation": "GET /pets",
    "severity": "breaking",
    "side": "response",
    "target": "operation",
    "type": "key_removed"
  },
  {
    "config_key": "securityRequirement",
    "index": 0,
    "operation": "GET /pets",
    "severity": "breaking",
    "side": "neither",
    "target": "operation",
    "type": "element_removed"
  },
)"}) {
    EXPECT_NE(details.find(fragment), std::string::npos) << fragment;
  }
  // The last object closes without a comma, directly before the closing bracket, which strict JSON
  // readers require.
  EXPECT_TRUE(details.ends_with(R"(
  {
    "column": 5,
    "config_key": "operations",
    "file": "api.yaml",
    "key": "delete",
    "line": 21,
    "operation": "DELETE /old",
    "severity": "breaking",
    "side": "neither",
    "target": "openapi",
    "type": "key_removed"
  }
]
)"));
}

// Each place names its version; every change of the set is placed in NEW, as the other
// formats file it under api.yaml.
TEST_F(OneChangeSet, Markdown) {
  // The status has a heading of its own in this format, while its sentence is the same as in the
  // line formats.
  EXPECT_EQ(print("status", "markdown"), "## Severity\n\nBreaking changes\n");
  // Document and metadata changes come last here, whereas unix starts with the metadata. POST
  // /pets has no sub-items: its only inner change is the deprecation, and that is told in the
  // section above. Blank lines between sections are part of the expected text.
  EXPECT_EQ(print("changelog", "markdown"),
            "## Operations Added\n\n"
            "- GET /pets/{id} at (13, 5) in NEW\n\n\n"
            "## Operations Removed\n\n"
            "- DELETE /old at (21, 5) in NEW\n\n\n"
            "## Operations Deprecated\n\n"
            "- POST /pets at (9, 5) in NEW\n\n\n"
            "## Operations Modified\n\n"
            "- GET /pets at (5, 5) in NEW: breaking\n"
            "  - Added parameter limit in query\n"
            "  - Request body changed\n"
            "  - Removed response code 404\n"
            "  - Security requirements changed\n"
            "- POST /pets at (9, 5) in NEW: non-breaking\n\n"
            "\n## Document\n\n"
            "- Modified info extension x-audience at (2, 47) in NEW: non-functional\n\n"
            "\n## Metadata\n\n"
            "- title, description: non-functional\n\n");
  // The last column holds what the line formats print after "in": empty for the info changes, the
  // bare path for a path entry, method and path for an operation. The table has 16 rows below its
  // header and separator, in the order of the walk.
  EXPECT_EQ(print("detailed", "markdown"),
            "## Changes\n\n"
            "| Document | Line | Column | Severity | Side | Change | Operation |\n"
            "| --- | --- | --- | --- | --- | --- | --- |\n"
            "| NEW | 2 | 7 | non-functional | neither | property_modified info |  |\n"
            "| NEW | 2 | 15 | non-functional | neither | property_modified title |  |\n"
            "| NEW | 2 | 7 | non-functional | neither | property_added description |  |\n"
            "| NEW | 2 | 47 | non-functional | neither | extension_modified x-audience |  |\n"
            "| NEW | 4 | 3 | breaking | neither | key_modified paths /pets | /pets |\n"
            "| NEW | 5 | 5 | breaking | neither | key_modified operations get | GET /pets |\n"
            "| NEW | 7 | 11 | non-breaking | request | element_added parameters 0 | GET /pets |\n"
            "| NEW | 5 | 5 | non-breaking | request | property_modified requestBody | GET /pets |\n"
            "| NEW | 8 | 19 | breaking | response | key_removed responses 404 | GET /pets |\n"
            "| NEW | -1 | -1 | breaking | neither | element_removed securityRequirement 0 | GET /pets |\n"
            "| NEW | 9 | 5 | non-breaking | neither | key_modified operations post | POST /pets |\n"
            "| NEW | 10 | 19 | non-breaking | neither | property_added deprecated | POST /pets |\n"
            "| NEW | 12 | 3 | non-breaking | neither | key_added paths /pets/{id} | /pets/{id} |\n"
            "| NEW | 13 | 5 | non-breaking | neither | key_added operations get | GET /pets/{id} |\n"
            "| NEW | 20 | 3 | breaking | neither | key_removed paths /old | /old |\n"
            "| NEW | 21 | 5 | breaking | neither | key_removed operations delete | DELETE /old |\n");
}

// The detailed page's own rules, after the frame's.
constexpr std::string_view detailedStyles = R"(
  <style>
    h1, p { margin: 8px 16px; }
    summary { cursor: pointer; padding: 2px 0; }
    summary span { color: #777; }
    details { margin: 0 16px; }
    pre { margin: 4px 0 8px 24px; }
    .breaking > summary { color: #b94a48; }
  </style>)";

// The frame every page shares.
std::string page(std::string_view title, std::string_view body, std::string_view head = {}) {
  // The additional head text goes in after the shared style block and brings its own leading line
  // break, so leaving it empty adds no blank line. The result ends at the closing html tag without
  // a line break. Tests whose expected output has one append it themselves.
  return std::string(R"(<!DOCTYPE html>
<html lang="en">
<head>
  <meta charset="utf-8"/>
  <title>)") + std::string(title) + R"(</title>
  <style>
    body {
      font-family: Arial, "Helvetica Neue", Helvetica, sans-serif;
      font-size: 16px;
      font-weight: normal;
      margin: 0;
      padding: 0;
      color: #333;
    }
    .pos { color: #ddd; }
    .error { color: #b94a48; }
    .warning { color: #f0ad4e; }
  </style>)" + std::string(head) + R"(
</head>
<body>
  )" + std::string(body) + "\n</body>\n</html>";
}

// The changelog page and the detailed page end with a line break and the status page does not,
// hence the "+ "\n"" on two of the three expectations. The detailed page splits the 16 changes
// into eight sections in walk order: 4 for the document, 1 for /pets, 5 for GET /pets, 2 for POST
// /pets, then 1 each for the two added and the two removed entries.
TEST_F(OneChangeSet, Html) {
  EXPECT_EQ(print("status", "html"), page("Status report", R"(<h1><div class="status">Breaking changes</div></h1>)"));
  // The total of 9 exceeds 2 breaking plus 3 non-breaking by 4, which is the number of
  // non-functional changes in the set. POST /pets is listed as deprecated and as modified. Parts
  // of an operation that have nothing to show leave a line of bare indentation behind, so the
  // blank-looking lines in this literal must keep their spaces.
  EXPECT_EQ(print("changelog", "html"), page("Status report", R"(<ul>
  <li>Total: 9</li>
  <li>Breaking changes: 2</li>
  <li>Non-breaking changes: 3</li>
</ul>
<section id="diffs">
  <section id="metadata">
    <h3>Metadata</h3>
    <div>The following fields has changed: title, description</div>
  </section>
  <section id="added">
    <h3>Operations Added</h3>
    <ul>
    <li class="non-breaking">GET /pets/{id} at (13, 5) in NEW</li>
    </ul>
  </section>
  <section id="removed">
    <h3>Operations Removed</h3>
    <ul>
    <li class="breaking">DELETE /old at (21, 5) in NEW</li>
    </ul>
  </section>
  <section id="deprecated">
    <h3>Operations Deprecated</h3>
    <ul>
    <li class="non-breaking">POST /pets at (9, 5) in NEW</li>
    </ul>
  </section>
  <section id="modified">
    <h3>Operations Modified</h3>
    
    <div class="breaking">
      <h4>GET /pets</h4>
      <span>at (5, 5) in NEW</span>
      
      <div>
        <h4>Parameters</h4>
        <div>Added: limit</div>
        
        
      </div>
      <div>Request body changed</div>
      <div>
        <h4>Responses</h4>
        
        <div>Removed: 404</div>
        
      </div>
      <div>
        Security requirements: 0 added, 1 removed, 0 modified.
      </div>
    </div>
    <div class="non-breaking">
      <h4>POST /pets</h4>
      <span>at (9, 5) in NEW</span>
      
      
      
      
      
    </div>
  </section>
  <section id="document">
    <h3>Document</h3>
    <ul>
    <li class="non-functional">Modified info extension x-audience at (2, 47) in NEW</li>
    </ul>
  </section>
</section>
)") + "\n");
  // A collapsed section per operation, or per part of the document outside them, with its
  // changes as plain lines: a browser lays out none of them until it is opened.
  EXPECT_EQ(print("detailed", "html"), page("Detailed report", R"(<h1>Detailed report</h1>
  <p>A section per operation, component or other part of the document, each line a change: the document (OLD or NEW) and line:column it is at, severity, the side of the exchange it was judged for (request, response or neither), change.</p>
  <details class="non-functional">
    <summary>Document <span>(4 changes, non-functional)</span></summary>
<pre>
NEW 2:7  non-functional  neither  property_modified info
NEW 2:15  non-functional  neither  property_modified title
NEW 2:7  non-functional  neither  property_added description
NEW 2:47  non-functional  neither  extension_modified x-audience
</pre>
  </details>
  <details class="breaking">
    <summary>/pets <span>(1 change, breaking)</span></summary>
<pre>
NEW 4:3  breaking  neither  key_modified paths /pets
</pre>
  </details>
  <details class="breaking">
    <summary>GET /pets <span>(5 changes, breaking)</span></summary>
<pre>
NEW 5:5  breaking  neither  key_modified operations get
NEW 7:11  non-breaking  request  element_added parameters 0
NEW 5:5  non-breaking  request  property_modified requestBody
NEW 8:19  breaking  response  key_removed responses 404
NEW -1:-1  breaking  neither  element_removed securityRequirement 0
</pre>
  </details>
  <details class="non-breaking">
    <summary>POST /pets <span>(2 changes, non-breaking)</span></summary>
<pre>
NEW 9:5  non-breaking  neither  key_modified operations post
NEW 10:19  non-breaking  neither  property_added deprecated
</pre>
  </details>
  <details class="non-breaking">
    <summary>/pets/{id} <span>(1 change, non-breaking)</span></summary>
<pre>
NEW 12:3  non-breaking  neither  key_added paths /pets/{id}
</pre>
  </details>
  <details class="non-breaking">
    <summary>GET /pets/{id} <span>(1 change, non-breaking)</span></summary>
<pre>
NEW 13:5  non-breaking  neither  key_added operations get
</pre>
  </details>
  <details class="breaking">
    <summary>/old <span>(1 change, breaking)</span></summary>
<pre>
NEW 20:3  breaking  neither  key_removed paths /old
</pre>
  </details>
  <details class="breaking">
    <summary>DELETE /old <span>(1 change, breaking)</span></summary>
<pre>
NEW 21:5  breaking  neither  key_removed operations delete
</pre>
  </details>
)", detailedStyles) + "\n");
}

// What is printed for nothing differs by format: a sentence, no text at all, an empty array or a
// page of zeros.
TEST(TemplateFormats, ReportsWithoutChangesPrintTheirEmptyForms) {
  ChangelogReport changelog;
  DetailedReport detailed;
  // Takes the report as an argument because these tests have no fixture to hold one. The name must
  // fit the report's type, since the formatter casts it when format() is called.
  const auto print = [](const std::string& name, const std::string& format, const Report& report) {
    std::ostringstream out;
    createFormatter(name, format, out)->format(report);
    return out.str();
  };
  EXPECT_EQ(print("changelog", "markdown", changelog), "No changes\n");
  // Without changes even the heading and the table header are left out, so the output is empty.
  EXPECT_EQ(print("detailed", "markdown", detailed), "");
  // An empty array keeps the blank line between its brackets and remains valid JSON.
  EXPECT_EQ(print("detailed", "json", detailed), "[\n\n]\n");
  // The counters are printed even at zero. The sections inside "diffs" vanish and leave only their
  // indentation, which the literal has to repeat.
  EXPECT_EQ(print("changelog", "html", changelog), page("Status report", R"(<ul>
  <li>Total: 0</li>
  <li>Breaking changes: 0</li>
  <li>Non-breaking changes: 0</li>
</ul>
<section id="diffs">
  
  
  
  
</section>
)") + "\n");
}

// createFormatter() accepts any pairing, as it sees only names and a stream. The mismatch shows
// when format() receives a report of another type and throws std::bad_cast.
TEST(TemplateFormats, ChangelogAndDetailsFormattersNeedTheirReports) {
  StatusReport status;
  for (const char* format : {"unix", "visualstudio", "json", "markdown", "html"}) {
    for (const char* name : {"changelog", "detailed"}) {
      // Ten combinations share the checks below, so the trace adds the report name and format to a
      // failure message.
      SCOPED_TRACE(std::string(name) + " " + format);
      std::ostringstream out;
      EXPECT_THROW(createFormatter(name, format, out)->format(status), std::bad_cast);
      // The stream must still be empty, which means that the type is checked before the first
      // character is written and a caller never gets half a document.
      EXPECT_EQ(out.str(), "");
    }
  }
}

// An operation's extensions come after its insides and belong to it; the changes inside a
// component or a webhook form a group of their own, the rest of the document outside the
// paths another.
TEST(DetailedGroups, FollowTheOperationsAndComponentsOfTheWalk) {
  DetailedReport report;
  // The list lives only as long as this loop, while the formatters run after it, so they work from
  // what the report kept. With null nodes throughout, the groups can come only from the keys and
  // their order.
  for (const Change& change : {
           Change(KeyModified, Breaking, ConfigKey::Paths, Pos{4, 3}, nullptr, "/pets"),
           Change(KeyModified, Breaking, ConfigKey::PathItemOperations, Pos{5, 5}, nullptr, "get"),
           Change(ExtensionAdded, NonFunctional, ConfigKey::OpenapiSpecVersion, Pos{5, 5}, nullptr, "x-internal"),
           Change(KeyAdded, NonBreaking, ConfigKey::PathItemOperations, Pos{9, 5}, nullptr, "post"),
           Change(PropertyModified, NonBreaking, ConfigKey::OpenapiComponents, Pos{20, 3}, nullptr),
           Change(KeyModified, NonBreaking, ConfigKey::ComponentsSchemas, Pos{22, 7}, nullptr, "Pet"),
           Change(KeyAdded, NonBreaking, ConfigKey::SchemaProperties, Pos{24, 11}, nullptr, "name"),
           Change(ExtensionAdded, NonFunctional, ConfigKey::OpenapiSpecVersion, Pos{22, 7}, nullptr, "x-kind"),
           Change(KeyModified, Breaking, ConfigKey::OpenapiWebhooks, Pos{30, 5}, nullptr, "push"),
           Change(KeyRemoved, Breaking, ConfigKey::PathItemOperations, Pos{31, 7}, nullptr, "post"),
       }) {
    report.add(change);
  }
  // The same report is printed twice, here as a table and below as a page, so format() must leave
  // it unchanged.
  std::ostringstream markdown;
  createFormatter("detailed", "markdown", markdown)->format(report);
  std::vector<std::string> operations;
  std::istringstream rows(markdown.str().substr(markdown.str().find("| 4 ")));
  // Takes the text behind the last " | ". The closing pipe of a row has no blank after it and is
  // not found, so a row ending in "| GET /pets |" gives "GET /pets |", and an empty last cell
  // gives " |".
  for (std::string row; std::getline(rows, row);) operations.push_back(row.substr(row.rfind(" | ") + 3));
  // Outside the operations, a change is named by its component or webhook.
  EXPECT_EQ(operations, (std::vector<std::string>{"/pets |", "GET /pets |", "GET /pets |", "POST /pets |", " |",
                                                  "components schemas Pet |", "components schemas Pet |",
                                                  "components schemas Pet |", "webhooks push |", "POST webhooks push |"}));
  // An extension is classified under no property, so its words name the extension alone.
  EXPECT_NE(markdown.str().find("| extension_added x-internal |"), std::string::npos) << markdown.str();
  std::ostringstream html;
  createFormatter("detailed", "html", html)->format(report);
  std::vector<std::string> summaries;
  std::istringstream lines(html.str());
  for (std::string line; std::getline(lines, line);) {
    // The first ">" in such a line closes the summary tag itself, so the rest begins with the name
    // of the group.
    if (line.find("<summary>") != std::string::npos) summaries.push_back(line.substr(line.find('>') + 1));
  }
  // Ten changes fall into seven groups. The x-internal extension joins GET /pets and makes it 2
  // changes, and the group stays breaking because the stronger severity wins over non-functional.
  // The schema, its property and x-kind form one group of 3. A method below a webhook starts a
  // group of its own, just as one below a path does.
  EXPECT_EQ(summaries, (std::vector<std::string>{
                           "/pets <span>(1 change, breaking)</span></summary>",
                           "GET /pets <span>(2 changes, breaking)</span></summary>",
                           "POST /pets <span>(1 change, non-breaking)</span></summary>",
                           "Document <span>(1 change, non-breaking)</span></summary>",
                           "components schemas Pet <span>(3 changes, non-breaking)</span></summary>",
                           "webhooks push <span>(1 change, breaking)</span></summary>",
                           "POST webhooks push <span>(1 change, breaking)</span></summary>",
                       }));
}

// Keeps what reaches the stream and the largest piece written at once.
class PieceRecorder : public std::streambuf {
 public:
  std::string text;
  // Counts bytes of a single write. It shows whether a formatter gathers its whole output before
  // handing it over.
  std::size_t largestPiece = 0;

 protected:
  // The buffer sets up no put area, so a block written by the stream arrives here directly and
  // with its full size. Returning that size reports the block as accepted. A smaller number would
  // make the stream set its bad bit and drop what follows.
  std::streamsize xsputn(const char* piece, std::streamsize size) override {
    text.append(piece, static_cast<std::size_t>(size));
    largestPiece = std::max(largestPiece, static_cast<std::size_t>(size));
    return size;
  }
  // Single characters arrive here for the same lack of a put area. They are added to the text but
  // not measured, as one character can never matter for the largest piece.
  int_type overflow(int_type character) override {
    if (!traits_type::eq_int_type(character, traits_type::eof())) text += traits_type::to_char_type(character);
    // A plain return of the argument would signal failure if it were eof, so not_eof() maps that
    // case to another value.
    return traits_type::not_eof(character);
  }
};

// A detailed report of thousands of changes reaches the stream piece by piece while it is
// walked, each piece far smaller than the whole; the pieces join into one table or one
// section per operation across the formatters' batches.
TEST(LargeDetailedReports, ReachTheStreamInPieces) {
  // 1500 paths with 9 details plus a path key and a method key each give 1500 * 11 = 16500
  // changes.
  constexpr std::size_t paths = 1500;
  constexpr std::size_t details = 9;
  DetailedReport report;
  // Counts from 1 because the number is also used as the line of the change, and the last path is
  // then /items/1500, which the page check below looks for.
  for (std::size_t path = 1; path <= paths; ++path) {
    const auto line = static_cast<std::int32_t>(path);
    const std::string url = "/items/" + std::to_string(path);
    report.add(Change(KeyAdded, NonBreaking, ConfigKey::Paths, Pos{line, 3}, nullptr, url));
    report.add(Change(KeyAdded, NonBreaking, ConfigKey::PathItemOperations, Pos{line, 5}, nullptr, "get"));
    for (std::size_t detail = 0; detail < details; ++detail) {
      // The details are breaking while the two keys above are not. The path group therefore stays
      // non-breaking with 1 change, and the operation group becomes breaking with 1 + 9 = 10
      // changes.
      report.add(Change(PropertyAdded, Breaking, ConfigKey::OperationSummary, Pos{line, 7}, nullptr));
    }
  }
  const std::size_t changes = paths * (details + 2);
  // The search resumes one character after the last match, so the loop ends at the end of the text
  // and would count overlapping matches too.
  const auto count = [](std::string_view text, std::string_view part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++found;
    return found;
  };
  for (const char* format : {"html", "json", "markdown", "stylish", "unix", "visualstudio"}) {
    SCOPED_TRACE(format);
    PieceRecorder recorder;
    std::ostream out(&recorder);
    createFormatter("detailed", format, out)->format(report);
    // The limit is 256 * 1024 = 262144 bytes for one write, whatever the format.
    EXPECT_LT(recorder.largestPiece, std::size_t{256} << 10);
    // The fixed limit alone would also pass for a short output written in one go. Requiring more
    // than four times the largest piece shows that the text really came in several writes.
    EXPECT_GT(recorder.text.size(), 4 * recorder.largestPiece);
    if (std::string_view(format) == "markdown") {
      EXPECT_EQ(count(recorder.text, "## Changes"), 1u);
      // Header and separator add 2 to the 16500 rows. A batch that repeated the header would raise
      // this number and the count of headings above.
      EXPECT_EQ(count(recorder.text, "\n| "), changes + 2);
    }
    if (std::string_view(format) == "html") {
      // A group for each paths entry, one for each operation.
      EXPECT_EQ(count(recorder.text, "<details"), 2 * paths);
      // Opening and closing tags are counted separately: a section cut at the border of two
      // batches would leave one of the counts off 3000.
      EXPECT_EQ(count(recorder.text, "</details>"), 2 * paths);
      // 1500 * 9 = 13500 detail lines, with no change lost or repeated between batches.
      EXPECT_EQ(count(recorder.text, "  breaking  neither  property_added summary\n"), paths * details);
      // The last path is the one furthest into the report. Its two sections are matched together,
      // so they must follow each other directly and show the right counts and severities.
      EXPECT_NE(recorder.text.find("<summary>/items/1500 <span>(1 change, non-breaking)</span></summary>\n"
                                   "<pre>\n"
                                   "NEW 1500:3  non-breaking  neither  key_added paths /items/1500\n"
                                   "</pre>\n"
                                   "  </details>\n"
                                   "  <details class=\"breaking\">\n"
                                   "    <summary>GET /items/1500 <span>(10 changes, breaking)</span></summary>"),
                std::string::npos);
      EXPECT_TRUE(recorder.text.ends_with("</details>\n\n</body>\n</html>\n"));
    }
  }
}

// Paths and keys come from the documents: each format keeps them as text of its own.
class HostileTexts : public ::testing::Test {
 protected:
  // Mixes characters that mean something in the output formats: angle brackets and "&" for HTML,
  // "|", "*" and "_" for Markdown, the double quote and backslash for JSON. The control byte 0x01
  // and a two-byte UTF-8 letter at the end check that the one is handled and the other is kept
  // whole.
  static constexpr std::string_view url = "/a/<script>alert('x')</script>&b|c*d_e\"\\\x01\xC3\xA9";

  void SetUp() override {
    // The path key comes first so that both operations take their url from it. One operation is
    // added and one modified, which brings the url into two sections of the changelog, and the
    // response key after "put" belongs to the modified one.
    changelog.add(Change(KeyModified, Breaking, ConfigKey::Paths, Pos{3, 3}, nullptr, std::string(url)));
    changelog.add(Change(KeyAdded, Breaking, ConfigKey::PathItemOperations, Pos{4, 5}, nullptr, "get"));
    changelog.add(Change(KeyModified, Breaking, ConfigKey::PathItemOperations, Pos{5, 5}, nullptr, "put"));
    changelog.add(Change(KeyAdded, Breaking, ConfigKey::Responses, Pos{6, 7}, nullptr, "<b>|4XX"));
    detailed.add(Change(KeyModified, Breaking, ConfigKey::Paths, Pos{3, 3}, nullptr, std::string(url)));
    detailed.add(Change(KeyAdded, Breaking, ConfigKey::PathItemOperations, Pos{4, 5}, nullptr, "get"));
  }

  std::string print(const std::string& format, const Report& report) const {
    std::ostringstream out;
    // The formatter is chosen by the address of the report, so the fixture's own changelog must be
    // passed. A copy of it would be taken for a detailed report and fail with std::bad_cast.
    createFormatter(&report == &changelog ? "changelog" : "detailed", format, out)->format(report);
    return out.str();
  }

  ChangelogReport changelog;
  DetailedReport detailed;
};

TEST_F(HostileTexts, HtmlShowsThemAsText) {
  // The two addresses have different types, and a braced list in a range loop needs a single one,
  // hence the casts to the base class.
  for (const Report* report : {static_cast<const Report*>(&changelog), static_cast<const Report*>(&detailed)}) {
    const std::string html = print("html", *report);
    // The page frame has no script element of its own, so the tag may not occur anywhere in the
    // page.
    EXPECT_EQ(html.find("<script"), std::string::npos) << html;
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("/a/&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;b|c*d_e&quot;"), std::string::npos)
        << html;
  }
  // Checked for the changelog alone, because only that report was given the response key. The pipe
  // has no meaning in HTML and stays as it is.
  EXPECT_NE(print("html", changelog).find("<div>Added: &lt;b&gt;|4XX</div>"), std::string::npos);
}

// The cells of a table row, "|" escaped with a backslash staying inside its cell.
std::size_t cellCount(std::string_view row) {
  std::size_t pipes = 0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    // Skips the backslash together with the character it escapes. After a doubled backslash a
    // following pipe therefore counts as a border again, which a mere look at the previous
    // character would get wrong.
    if (row[i] == '\\') ++i;
    else if (row[i] == '|') ++pipes;
  }
  return pipes - 1;
}

TEST_F(HostileTexts, MarkdownKeepsThemInsideTheirItemsAndCells) {
  // The control character would reach the terminal: a blank stands in its place.
  const std::string escaped = "/a/\\<script\\>alert('x')\\</script\\>\\&b\\|c\\*d\\_e\"\\\\ \xC3\xA9";
  // A backslash goes before the angle brackets, "&", "|", "*", "_" and the backslash itself, while
  // quotes and the UTF-8 letter stay as they are. The same escaped form is expected for the url in
  // both sections and for the response key.
  EXPECT_EQ(print("markdown", changelog),
            "## Operations Added\n\n- GET " + escaped + " at (4, 5) in NEW\n\n\n## Operations Modified\n\n- PUT " +
                escaped +
                " at (5, 5) in NEW: breaking\n  - Added response code \\<b\\>\\|4XX\n\n");
  const std::string table = print("markdown", detailed);
  // Starts at the table header, so that the heading above it is not measured as a row.
  std::istringstream rows(table.substr(table.find("| Document")));
  std::size_t count = 0;
  for (std::string row; std::getline(rows, row); ++count) {
    SCOPED_TRACE(row);
    // Seven columns from Document to Operation. An unescaped pipe from the url or key would raise
    // the number for its row.
    EXPECT_EQ(cellCount(row), 7u);
  }
  // Header, separator and the two changes of the detailed report. It also makes sure that the loop
  // saw rows at all.
  EXPECT_EQ(count, 4u);
  EXPECT_NE(table.find("| key_added operations get | GET " + escaped + " |\n"), std::string::npos) << table;
}

// Python's json reads what the formatters write; it prints the texts it found.
TEST_F(HostileTexts, JsonReadsBackWithAnotherReader) {
  const std::filesystem::path directory = std::filesystem::temp_directory_path();
  // The process id in the names keeps test processes that run at the same time from overwriting
  // each other's files.
  const std::filesystem::path changelogFile = directory / ("zarvane_changelog_" + std::to_string(::getpid()) + ".json");
  const std::filesystem::path detailedFile = directory / ("zarvane_detailed_" + std::to_string(::getpid()) + ".json");
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // file is complete before the other process opens it. Binary mode keeps the bytes as the
  // formatter wrote them.
  std::ofstream(changelogFile, std::ios::binary) << print("json", changelog);
  std::ofstream(detailedFile, std::ios::binary) << print("json", detailed);
  // The script stands in single quotes for the shell and therefore uses only double quotes inside.
  // It joins four texts with line breaks, turning the boolean title into a string first because
  // join() accepts nothing else. Writing bytes to the buffer keeps the output independent of the
  // locale's encoding.
  const std::string command =
      "/usr/bin/python3 -c 'import json, sys\n"
      "changelog = json.load(open(sys.argv[1], encoding=\"utf-8\"))\n"
      "detailed = json.load(open(sys.argv[2], encoding=\"utf-8\"))\n"
      "texts = [changelog[\"added\"][0][\"url\"], changelog[\"modified\"][0][\"responses\"][\"added\"][0], "
      "detailed[0][\"key\"], str(changelog[\"metadata\"][\"title\"])]\n"
      "sys.stdout.buffer.write(\"\\n\".join(texts).encode())' '" +
      changelogFile.string() + "' '" + detailedFile.string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string read;
  char buffer[256];
  // fread() does not terminate the buffer, so exactly n bytes are appended. Reading goes on until
  // the end of the output, so the script can write everything before the pipe is closed.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) read.append(buffer, n);
  // pclose() returns the status of the command. An error while parsing ends Python with a non-zero
  // status, so this line alone shows whether both files are valid JSON. Python's reader rejects
  // raw control characters inside strings, so the 0x01 has to be written as an escape.
  EXPECT_EQ(::pclose(pipe), 0);
  // The texts must come back byte for byte, control character included: the url of the added
  // operation, the response key, the key of the first detailed change, and the title flag, which
  // is False because the set has no title change.
  EXPECT_EQ(read, std::string(url) + "\n<b>|4XX\n" + std::string(url) + "\nFalse");
  std::filesystem::remove(changelogFile);
  std::filesystem::remove(detailedFile);
}

}  // namespace
}  // namespace zarvane::openapi_diff
