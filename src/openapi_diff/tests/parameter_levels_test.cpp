// Parameters as an operation sees them, its own and its path item's, and path templates that
// differ only in their parameters' names: each pair compared both ways with the recommended
// rules.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/src/file_format.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi_diff/src/change.h"
#include "openapi_diff/src/differ.h"

namespace zarvane::openapi_diff {
namespace {

struct Outcome {
  ChangeSeverity severity;
  std::string changelog;
  std::string detailed;
};

Outcome compare(const std::string& sourcePaths, const std::string& destinationPaths) {
  const std::string head = "openapi: 3.1.0\ninfo: {title: Pets, version: 1.0.0}\npaths:\n";
  const auto before = openapi::checkedReadFromString(head + sourcePaths, FileFormat::YAML);
  const auto after = openapi::checkedReadFromString(head + destinationPaths, FileFormat::YAML);
  Outcome outcome{};
  for (const std::string report : {"changelog", "detailed"}) {
    std::ostringstream printed;
    Differ differ(printed);
    differ.setDefaultConfig();
    differ.setReport(report);
    differ.setFormatter(report, "stylish");
    outcome.severity = static_cast<ChangeSeverity>(differ.process(before.get(), after.get()) & 0xFFFFFFFFU);
    (report == "changelog" ? outcome.changelog : outcome.detailed) = printed.str();
  }
  return outcome;
}

const std::string ok = "responses: {'200': {description: ok}}";
const std::string id = "{name: id, in: path, required: true, schema: {type: string}}";
// The same parameter narrowed: a server that takes fewer values breaks a client sending others.
const std::string shortId = "{name: id, in: path, required: true, schema: {type: string, maxLength: 8}}";
const std::string pid = "{name: pid, in: path, required: true, schema: {type: string}}";
const std::string limit = "{name: limit, in: query, schema: {type: integer}}";
const std::string requiredLimit = "{name: limit, in: query, required: true, schema: {type: integer}}";

// A path whose path item holds the parameters given and whose get and put each hold theirs.
std::string path(const std::string& name, const std::string& shared, const std::string& own) {
  std::string text = "  " + name + ":\n";
  if (!shared.empty()) text += "    parameters: [" + shared + "]\n";
  for (const char* method : {"get", "put"}) {
    text += std::string("    ") + method + ": {" + (own.empty() ? "" : "parameters: [" + own + "], ") + ok + "}\n";
  }
  return text;
}

struct Case {
  const char* name;
  std::string before;
  std::string after;
  ChangeSeverity forward;
  ChangeSeverity backward;
  // Text that the forward changelog, then the forward detailed report, must hold.
  std::string changelogHolds{};
  std::string detailedHolds{};
};

// Checks the verdict both ways and the forward reports; gives the forward outcome.
Outcome compareBothWays(const Case& change) {
  const Outcome forward = compare(change.before, change.after);
  const Outcome backward = compare(change.after, change.before);
  EXPECT_EQ(forward.severity, change.forward) << forward.detailed;
  EXPECT_EQ(backward.severity, change.backward) << backward.detailed;
  EXPECT_NE(forward.changelog.find(change.changelogHolds), std::string::npos) << forward.changelog;
  EXPECT_NE(forward.detailed.find(change.detailedHolds), std::string::npos) << forward.detailed;
  return forward;
}

TEST(ParameterLevels, AnOperationsParametersAreComparedAsItSeesThem) {
  using enum ChangeSeverity;
  const std::vector<Case> cases{
      {"moved from the path item into the operations", path("/a/{id}", id, ""), path("/a/{id}", "", id), None, None},
      {"moved with another parameter left behind", path("/a/{id}", id + ", " + limit, ""),
       path("/a/{id}", limit, id), None, None},
      // Narrowed on the way: named in each operation, never as a nameless change of the path.
      {"moved and narrowed", path("/a/{id}", id, ""), path("/a/{id}", "", shortId), Breaking, NonBreaking,
       "Modified parameter id in path", "in GET /a/{id}"},
      {"narrowed at the path item", path("/a/{id}", id, ""), path("/a/{id}", shortId, ""), Breaking, NonBreaking,
       "Modified parameter id in path", "in PUT /a/{id}"},
      // The operation's own parameter overrides the path item's of that name and location.
      {"operation overrides a path parameter as required", path("/a", limit, ""), path("/a", limit, requiredLimit),
       Breaking, NonBreaking, "Modified parameter limit in query"},
      {"operation override dropped for an equal path parameter", path("/a", limit, limit), path("/a", limit, ""),
       None, None},
      {"path parameter dropped", path("/a", limit, ""), path("/a", "", ""), Breaking, NonBreaking,
       "Removed parameter limit in query"},
      // A header parameter keeps its place whatever the letter case of its name.
      {"header parameter renamed in letter case", path("/a", "", "{name: x-trace, in: header, schema: {type: string}}"),
       path("/a", "", "{name: X-Trace, in: header, schema: {type: string}}"), None, None},
  };
  for (const Case& change : cases) {
    SCOPED_TRACE(change.name);
    const Outcome forward = compareBothWays(change);
    // A path item's parameter is told in its operations, not as a change of the path.
    EXPECT_EQ(forward.changelog.find("path /a"), std::string::npos) << forward.changelog;
  }
}

TEST(ParameterLevels, TemplatesDifferingOnlyInParameterNamesAreOnePath) {
  using enum ChangeSeverity;
  const std::string narrowedPid = "{name: pid, in: path, required: true, schema: {type: string, maxLength: 8}}";
  const std::vector<Case> cases{
      // A client calls the same URLs: the operations are compared and the new name breaks none.
      {"parameter renamed in the operations", path("/a/{id}", "", id), path("/a/{pid}", "", pid), NonBreaking,
       NonBreaking, "Modified parameter pid in path", "property_modified name"},
      {"parameter renamed and moved to the path item", path("/a/{id}", "", id), path("/a/{pid}", pid, ""),
       NonBreaking, NonBreaking, "Modified parameter pid in path"},
      {"parameter renamed and narrowed", path("/a/{id}", id, ""), path("/a/{pid}", narrowedPid, ""), Breaking,
       NonBreaking, "Modified parameter pid in path"},
      {"operation removed under a renamed template", path("/a/{id}", id, ""),
       "  /a/{pid}:\n    parameters: [" + pid + "]\n    get: {" + ok + "}\n", Breaking, NonBreaking,
       "Removed operation PUT /a/{pid}"},
      // Written alike, the two pair first; the other spelling comes or goes on its own.
      {"both spellings, one dropped", path("/a/{id}", id, "") + path("/a/{pid}", pid, ""), path("/a/{id}", id, ""),
       Breaking, NonBreaking, "Removed operation GET /a/{pid}"},
      {"both spellings, one dropped and one renamed", path("/a/{id}", id, "") + path("/a/{pid}", pid, ""),
       path("/a/{key}", "{name: key, in: path, required: true, schema: {type: string}}", ""), Breaking,
       NonBreaking, "Removed operation GET /a/{pid}"},
      // A slash of its own is another URL, as much as another word is.
      {"trailing slash added", path("/a/{id}", id, ""), path("/a/{id}/", id, ""), Breaking, Breaking,
       "Removed operation GET /a/{id}"},
  };
  for (const Case& change : cases) {
    SCOPED_TRACE(change.name);
    compareBothWays(change);
  }
}

}  // namespace
}  // namespace zarvane::openapi_diff
