// Long chains of references and of allOf compositions: the changes at their far end are found
// and placed wherever the chain is reached from, a chain of aliases is compared through the
// schema it leads to, and a merge that would join too many schemas stops the comparison,
// naming the schema. Schemas reaching each other through references written as allOf
// members beside a description (the 3.0 way to describe a reference), compared once wherever
// they are met, list in an operation what the same schemas reaching each other through plain
// references list, and under the components at least that.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/src/file_format.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi_diff/src/change.h"
#include "openapi_diff/src/differ.h"

namespace zarvane::openapi_diff {
namespace {

struct Printed {
  std::string text;
  std::uint64_t result;
};

Printed diff(const std::string& source, const std::string& destination, const std::string& report) {
  std::ostringstream out;
  Differ differ(out);
  differ.setDefaultConfig();
  differ.setReport(report);
  differ.setFormatter(report, "stylish");
  const auto before = openapi::checkedReadFromString(source, FileFormat::YAML);
  const auto after = openapi::checkedReadFromString(destination, FileFormat::YAML);
  const std::uint64_t result = differ.process(before.get(), after.get());
  return {out.str(), result};
}

// Two operations share a response reached through a chain of response references (R0 to R3),
// whose schema leads through a chain of properties (S0 to S3) to a string. Beside them, no
// operation uses a chain of responses (U0 to U2) nor two schemas that refer to each other
// (T0 and T1). Every chain ends in a maxLength of the given value.
std::string chainsDocument(int maxLength) {
  const std::string bound = std::to_string(maxLength);
  return "openapi: 3.0.3\n"
         "info: {title: Chains, version: 1.0.0}\n"
         "paths:\n"
         "  /a: {get: {responses: {'200': {$ref: '#/components/responses/R0'}}}}\n"
         "  /b: {get: {responses: {'200': {$ref: '#/components/responses/R0'}}}}\n"
         "components:\n"
         "  responses:\n"
         "    R0: {$ref: '#/components/responses/R1'}\n"
         "    R1: {$ref: '#/components/responses/R2'}\n"
         "    R2: {$ref: '#/components/responses/R3'}\n"
         "    R3: {description: ok, content: {application/json: {schema: {$ref: '#/components/schemas/S0'}}}}\n"
         "    U0: {$ref: '#/components/responses/U1'}\n"
         "    U1: {$ref: '#/components/responses/U2'}\n"
         "    U2: {description: ok, content: {text/plain: {schema: {type: string, maxLength: " + bound + "}}}}\n"
         "  schemas:\n"
         "    S0: {type: object, properties: {next: {$ref: '#/components/schemas/S1'}}}\n"
         "    S1: {type: object, properties: {next: {$ref: '#/components/schemas/S2'}}}\n"
         "    S2: {type: object, properties: {next: {$ref: '#/components/schemas/S3'}}}\n"
         "    S3: {type: string, maxLength: " + bound + "}\n"
         "    T0: {type: object, properties: {next: {$ref: '#/components/schemas/T1'}}}\n"
         "    T1: {type: object, maxLength: " + bound + ", properties: {back: {$ref: '#/components/schemas/T0'}}}\n";
}

TEST(Chains, ChangesAtTheFarEndAreListedWhereverTheChainIsReached) {
  const Printed detailed = diff(chainsDocument(5), chainsDocument(10), "detailed");
  // Each operation lists the change through every link it passes; each component lists what
  // it holds itself, leaving another component's changes to that one's entry.
  EXPECT_EQ(detailed.text,
            "   4   7      breaking   neither  key_modified paths /a in /a\n"
            "   4  13      breaking   neither  key_modified operations get in GET /a\n"
            "   4  33      breaking  response  key_modified responses 200 in GET /a\n"
            "  11  55      breaking  response  key_modified content application/json in GET /a\n"
            "  11  64      breaking  response  property_modified schema in GET /a\n"
            "  16  43      breaking  response  key_modified properties next in GET /a\n"
            "  17  43      breaking  response  key_modified properties next in GET /a\n"
            "  18  43      breaking  response  key_modified properties next in GET /a\n"
            "  19  35      breaking  response  property_modified maxLength in GET /a\n"
            "   5   7      breaking   neither  key_modified paths /b in /b\n"
            "   5  13      breaking   neither  key_modified operations get in GET /b\n"
            "   5  33      breaking  response  key_modified responses 200 in GET /b\n"
            "  11  55      breaking  response  key_modified content application/json in GET /b\n"
            "  11  64      breaking  response  property_modified schema in GET /b\n"
            "  16  43      breaking  response  key_modified properties next in GET /b\n"
            "  17  43      breaking  response  key_modified properties next in GET /b\n"
            "  18  43      breaking  response  key_modified properties next in GET /b\n"
            "  19  35      breaking  response  property_modified maxLength in GET /b\n"
            "  16   9  non-breaking   neither  key_modified schemas S0 in components schemas S0\n"
            "  16  43  non-breaking   neither  key_modified properties next in components schemas S0\n"
            "  17   9  non-breaking   neither  key_modified schemas S1 in components schemas S1\n"
            "  17  43  non-breaking   neither  key_modified properties next in components schemas S1\n"
            "  18   9  non-breaking   neither  key_modified schemas S2 in components schemas S2\n"
            "  18  43  non-breaking   neither  key_modified properties next in components schemas S2\n"
            "  19   9  non-breaking   neither  key_modified schemas S3 in components schemas S3\n"
            "  19  35  non-breaking   neither  property_modified maxLength in components schemas S3\n"
            "  20   9  non-breaking   neither  key_modified schemas T0 in components schemas T0\n"
            "  20  43  non-breaking   neither  key_modified properties next in components schemas T0\n"
            "  21   9  non-breaking   neither  key_modified schemas T1 in components schemas T1\n"
            "  21  35  non-breaking   neither  property_modified maxLength in components schemas T1\n"
            "  21  58  non-breaking   neither  key_modified properties back in components schemas T1\n"
            "   8   9  non-breaking   neither  key_modified responses R0 in components responses R0\n"
            "  11  55  non-breaking   neither  key_modified content application/json in components responses R0\n"
            "  11  64  non-breaking   neither  property_modified schema in components responses R0\n"
            "   9   9  non-breaking   neither  key_modified responses R1 in components responses R1\n"
            "  11  55  non-breaking   neither  key_modified content application/json in components responses R1\n"
            "  11  64  non-breaking   neither  property_modified schema in components responses R1\n"
            "  10   9  non-breaking   neither  key_modified responses R2 in components responses R2\n"
            "  11  55  non-breaking   neither  key_modified content application/json in components responses R2\n"
            "  11  64  non-breaking   neither  property_modified schema in components responses R2\n"
            "  11   9  non-breaking   neither  key_modified responses R3 in components responses R3\n"
            "  11  55  non-breaking   neither  key_modified content application/json in components responses R3\n"
            "  11  64  non-breaking   neither  property_modified schema in components responses R3\n"
            "  12   9  non-breaking   neither  key_modified responses U0 in components responses U0\n"
            "  14  49  non-breaking   neither  key_modified content text/plain in components responses U0\n"
            "  14  58  non-breaking   neither  property_modified schema in components responses U0\n"
            "  14  84  non-breaking   neither  property_modified maxLength in components responses U0\n"
            "  13   9  non-breaking   neither  key_modified responses U1 in components responses U1\n"
            "  14  49  non-breaking   neither  key_modified content text/plain in components responses U1\n"
            "  14  58  non-breaking   neither  property_modified schema in components responses U1\n"
            "  14  84  non-breaking   neither  property_modified maxLength in components responses U1\n"
            "  14   9  non-breaking   neither  key_modified responses U2 in components responses U2\n"
            "  14  49  non-breaking   neither  key_modified content text/plain in components responses U2\n"
            "  14  58  non-breaking   neither  property_modified schema in components responses U2\n"
            "  14  84  non-breaking   neither  property_modified maxLength in components responses U2\n");
  EXPECT_EQ(detailed.result, 3U);
  // The changelog shows the changes of the components the operations use under those
  // operations, and lists the components that none uses (U and T) on their own.
  const Printed changelog = diff(chainsDocument(5), chainsDocument(10), "changelog");
  EXPECT_EQ(changelog.text,
            "   4  13      breaking  Operation modified GET /a\n"
            "   4  13      breaking  Modified response code 200\n"
            "   5  13      breaking  Operation modified GET /b\n"
            "   5  13      breaking  Modified response code 200\n"
            "  20   9  non-breaking  Modified component schema T0\n"
            "  21   9  non-breaking  Modified component schema T1\n"
            "  12   9  non-breaking  Modified component response U0\n"
            "  13   9  non-breaking  Modified component response U1\n"
            "  14   9  non-breaking  Modified component response U2\n");
}

// How the links of a chain but the last lead to the next: composing it with allOf beside a
// property of their own, or as aliases, written as nothing but a "$ref" to it.
enum class Link { Composes, Aliases };

// A document whose operation reads the schema S0 in its request and its response, up to the
// schemas of its components.
std::string readingFirstSchema(const std::string& version) {
  return "openapi: " + version +
         "\n"
         "info: {title: Chain, version: 1.0.0}\n"
         "paths:\n"
         "  /chain:\n"
         "    post:\n"
         "      requestBody: {content: {application/json: {schema: {$ref: '#/components/schemas/S0'}}}}\n"
         "      responses:\n"
         "        '200': {description: ok, content: {application/json: {schema: {$ref: '#/components/schemas/S0'}}}}\n"
         "components:\n"
         "  schemas:\n";
}

// A chain of schemas each leading to the next, the last with a bounded property; the
// operation reads the first in its request and its response.
std::string allOfChainDocument(int links, int maxLength, Link link = Link::Composes) {
  std::string document = readingFirstSchema("3.1.0");
  for (int at = 0; at < links; ++at) {
    const std::string next = "$ref: '#/components/schemas/S" + std::to_string(at + 1) + "'";
    document += "    S" + std::to_string(at) + ": {" +
                (link == Link::Aliases
                     ? next
                     : "allOf: [{" + next + "}], properties: {p" + std::to_string(at) + ": {type: string}}") +
                "}\n";
  }
  document += "    S" + std::to_string(links) + ": {type: object, properties: {leaf: {type: string, maxLength: " +
              std::to_string(maxLength) + "}}}\n";
  return document;
}

TEST(Chains, AllOfChainChangesAreListedAtEveryLinkAndPlacedWhereTheLastWritesThem) {
  const Printed detailed = diff(allOfChainDocument(3, 5), allOfChainDocument(3, 10), "detailed");
  EXPECT_EQ(detailed.text,
            "   5   5      breaking   neither  key_modified paths /chain in /chain\n"
            "   6   7      breaking   neither  key_modified operations post in POST /chain\n"
            "   6  20  non-breaking   request  property_modified requestBody in POST /chain\n"
            "   6  49  non-breaking   request  key_modified content application/json in POST /chain\n"
            "   6  58  non-breaking   request  property_modified schema in POST /chain\n"
            "  14  43  non-breaking   request  key_modified properties leaf in POST /chain\n"
            "  14  69  non-breaking   request  property_modified maxLength in POST /chain\n"
            "   8  16      breaking  response  key_modified responses 200 in POST /chain\n"
            "   8  62      breaking  response  key_modified content application/json in POST /chain\n"
            "   8  71      breaking  response  property_modified schema in POST /chain\n"
            "  14  43      breaking  response  key_modified properties leaf in POST /chain\n"
            "  14  69      breaking  response  property_modified maxLength in POST /chain\n"
            "  11   9  non-breaking   neither  key_modified schemas S0 in components schemas S0\n"
            "  14  43  non-breaking   neither  key_modified properties leaf in components schemas S0\n"
            "  14  69  non-breaking   neither  property_modified maxLength in components schemas S0\n"
            "  12   9  non-breaking   neither  key_modified schemas S1 in components schemas S1\n"
            "  14  43  non-breaking   neither  key_modified properties leaf in components schemas S1\n"
            "  14  69  non-breaking   neither  property_modified maxLength in components schemas S1\n"
            "  13   9  non-breaking   neither  key_modified schemas S2 in components schemas S2\n"
            "  14  43  non-breaking   neither  key_modified properties leaf in components schemas S2\n"
            "  14  69  non-breaking   neither  property_modified maxLength in components schemas S2\n"
            "  14   9  non-breaking   neither  key_modified schemas S3 in components schemas S3\n"
            "  14  43  non-breaking   neither  key_modified properties leaf in components schemas S3\n"
            "  14  69  non-breaking   neither  property_modified maxLength in components schemas S3\n");
  EXPECT_EQ(detailed.result, 3U);
}

// Where the value of a member written in the given line (from 1) of a document begins:
// "line column".
std::string valueOf(const std::string& document, int line, std::string_view member) {
  std::size_t start = 0;
  for (int at = 1; at < line; ++at) start = document.find('\n', start) + 1;
  const std::string written = std::string(member) + ": ";
  return std::to_string(line) + " " + std::to_string(document.find(written, start) + written.size() - start + 1);
}

TEST(Chains, DeepInALongAllOfChainEveryLinkListsTheFarChangeAtItsOwnPlace) {
  constexpr int links = 120;
  const std::string after = allOfChainDocument(links, 10);
  const Printed detailed = diff(allOfChainDocument(links, 5), after, "detailed");
  EXPECT_EQ(detailed.result, 3U);
  // The place of each row, by its severity and message.
  std::map<std::string, std::string> placeOfMessage;
  std::istringstream rows(detailed.text);
  for (std::string row; std::getline(rows, row);) {
    std::istringstream fields(row);
    std::string line, column, severity, side;
    fields >> line >> column >> severity >> side;
    std::string message;
    std::getline(fields >> std::ws, message);
    EXPECT_TRUE(placeOfMessage.emplace(severity + " " + message, line + " " + column).second) << row;
  }
  const int leafLine = 11 + links;
  for (int link = 0; link <= links; ++link) {
    SCOPED_TRACE(link);
    const std::string component = " in components schemas S" + std::to_string(link);
    // The link's own entry, the property it gains from the far end and the bound, both placed
    // where the last link writes them.
    EXPECT_EQ(placeOfMessage["non-breaking key_modified schemas S" + std::to_string(link) + component],
              valueOf(after, 11 + link, "S" + std::to_string(link)));
    EXPECT_EQ(placeOfMessage["non-breaking key_modified properties leaf" + component],
              valueOf(after, leafLine, "leaf"));
    EXPECT_EQ(placeOfMessage["non-breaking property_modified maxLength" + component],
              valueOf(after, leafLine, "maxLength"));
  }
  EXPECT_EQ(placeOfMessage.size(), 12U + 3U * (links + 1));
}

TEST(Chains, AMergeJoiningTooManySchemasStopsTheComparisonNamingTheSchema) {
  // 250 schemas merge; with 251 the first link stops the comparison, wherever it changes.
  EXPECT_EQ(diff(allOfChainDocument(249, 5), allOfChainDocument(249, 5), "status").text, "No changes\n");
  for (const int destinationBound : {5, 10}) {
    SCOPED_TRACE(destinationBound);
    try {
      diff(allOfChainDocument(250, 5), allOfChainDocument(250, destinationBound), "status");
      ADD_FAILURE() << "compared";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(),
                   "Diff stopped in source at line 11, column 9: allOf joins too many schemas to compare (over 250) "
                   "at #/components/schemas/S0");
    }
  }
}

// A 3.1 web of count schemas, each with a bounded name and one property whose allOf members
// are "$ref"s to every other schema, each with the keywords beside written beside it (none
// for plain references); the last schema's name is at most maxLength characters long.
std::string allOfWebDocument(int count, int maxLength, const std::string& beside) {
  std::string document = readingFirstSchema("3.1.0");
  for (int at = 0; at < count; ++at) {
    std::string members;
    for (int other = 0; other < count; ++other) {
      if (other == at) continue;
      members += (members.empty() ? "{$ref: '#/components/schemas/S" : ", {$ref: '#/components/schemas/S") +
                 std::to_string(other) + "'" + beside + "}";
    }
    document += "    S" + std::to_string(at) + ": {type: object, properties: {name: {type: string, maxLength: " +
                std::to_string(at + 1 == count ? maxLength : 10) + "}, next: {allOf: [" + members + "]}}}\n";
  }
  return document;
}

TEST(Chains, AnAllOfWebOfReferencesWithKeywordsBesideThemJoinsTheirTargetsAndKeywordsOnly) {
  // Each "next" joins 15 schemas and one set of keywords, however many "$ref"s write them
  // beside themselves: far below the most one merge joins, as with plain references.
  for (const std::string beside : {"", ", required: [name]", ", required: [name], deprecated: true"}) {
    SCOPED_TRACE(beside);
    const Printed detailed = diff(allOfWebDocument(16, 10, beside), allOfWebDocument(16, 5, beside), "detailed");
    // The narrowed name is found where the last schema writes it, breaking in the request. Each
    // schema's "next" merges the others, so that place pairs with a merge of each in OLD, and
    // the entry names the one it pairs, where the merge's first member begins: S0's next with S1.
    const std::string narrowed =
        "  26  70      breaking   request  property_modified maxLength against OLD 12:43 in POST /chain\n";
    EXPECT_NE(detailed.text.find(narrowed), std::string::npos) << detailed.text;
    EXPECT_EQ(detailed.result, 3U);
  }
}

TEST(Chains, AliasesAreComparedThroughTheSchemaTheyLeadTo) {
  const Printed detailed =
      diff(allOfChainDocument(2, 5, Link::Aliases), allOfChainDocument(2, 10, Link::Aliases), "detailed");
  // The operation lists the change where the last schema writes it; each alias lists its own
  // entry, leaving what changed to the entry of the schema that holds it.
  EXPECT_EQ(detailed.text,
            "   5   5      breaking   neither  key_modified paths /chain in /chain\n"
            "   6   7      breaking   neither  key_modified operations post in POST /chain\n"
            "   6  20  non-breaking   request  property_modified requestBody in POST /chain\n"
            "   6  49  non-breaking   request  key_modified content application/json in POST /chain\n"
            "   6  58  non-breaking   request  property_modified schema in POST /chain\n"
            "  13  43  non-breaking   request  key_modified properties leaf in POST /chain\n"
            "  13  69  non-breaking   request  property_modified maxLength in POST /chain\n"
            "   8  16      breaking  response  key_modified responses 200 in POST /chain\n"
            "   8  62      breaking  response  key_modified content application/json in POST /chain\n"
            "   8  71      breaking  response  property_modified schema in POST /chain\n"
            "  13  43      breaking  response  key_modified properties leaf in POST /chain\n"
            "  13  69      breaking  response  property_modified maxLength in POST /chain\n"
            "  11   9  non-breaking   neither  key_modified schemas S0 in components schemas S0\n"
            "  12   9  non-breaking   neither  key_modified schemas S1 in components schemas S1\n"
            "  13   9  non-breaking   neither  key_modified schemas S2 in components schemas S2\n"
            "  13  43  non-breaking   neither  key_modified properties leaf in components schemas S2\n"
            "  13  69  non-breaking   neither  property_modified maxLength in components schemas S2\n");
  EXPECT_EQ(detailed.result, 3U);
  // Far past the most schemas one merge joins, a chain of aliases is compared whole, changed
  // at its far end either way and left identical.
  constexpr int links = 3000;
  const std::string narrow = allOfChainDocument(links, 5, Link::Aliases);
  const std::string wide = allOfChainDocument(links, 10, Link::Aliases);
  EXPECT_EQ(diff(narrow, narrow, "status").text, "No changes\n");
  for (const auto& [before, after, changelog] :
       {std::tuple{narrow, wide,
                   "  6  7      breaking  Operation modified POST /chain\n"
                   "  6  7  non-breaking  Request body changed\n"
                   "  6  7      breaking  Modified response code 200\n"},
        std::tuple{wide, narrow,
                   "  6  7      breaking  Operation modified POST /chain\n"
                   "  6  7      breaking  Request body changed\n"
                   "  6  7  non-breaking  Modified response code 200\n"}}) {
    const Printed printed = diff(before, after, "changelog");
    EXPECT_EQ(printed.text, changelog);
    EXPECT_EQ(printed.result, 3U);
  }
}

// The lines of the detailed report, each without its column: a described reference is
// written longer than a plain one, so the same entry stands further right.
struct Entries {
  std::vector<std::string> inOperations;
  std::vector<std::string> inComponents;
};

Entries detailedEntries(const std::string& source, const std::string& destination) {
  Entries entries;
  std::istringstream lines(diff(source, destination, "detailed").text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string row, column, rest;
    if (!(words >> row >> column) || row.find_first_not_of("0123456789") != std::string::npos) continue;
    std::getline(words, rest);
    const std::string entry = row + rest;
    (entry.find(" in components ") != std::string::npos ? entries.inComponents : entries.inOperations).push_back(entry);
  }
  return entries;
}

// How a schema's property reaches another schema: a plain reference, one described beside
// an allOf holding it, one flagged read-only so, or one of two alternatives (the other a
// null) beside a description.
enum class Written { Plain, Described, Flagged, AnyOf, OneOf };

std::string reaching(Written written, int target) {
  const std::string reference = "$ref: '#/components/schemas/S" + std::to_string(target) + "'";
  const std::string description = "description: Reaches S" + std::to_string(target) + ".}";
  switch (written) {
    case Written::Plain:
      return "{" + reference + "}";
    case Written::Described:
      return "{allOf: [{" + reference + "}], " + description;
    case Written::Flagged:
      return "{allOf: [{" + reference + "}], readOnly: true}";
    case Written::AnyOf:
      return "{anyOf: [{" + reference + "}, {type: 'null'}], " + description;
    case Written::OneOf:
      return "{oneOf: [{" + reference + "}, {type: 'null'}], " + description;
  }
  return "";
}

// Four schemas, each a line, one operation taking and answering the first; the last one's
// name is at most maxLength characters long. In a web each schema reaches every other one,
// in a ring itself and the next one, the last the first; a chain is a ring the last schema
// does not close.
enum class Shape { Web, Ring, Chain };

// What the schemas reached hold beside their properties: nothing; a description of their
// own; the same, which the version with the shorter name rewrites in the last schema; or a
// description and a shared Base schema they compose through allOf.
enum class Target { Bare, Described, Redescribed, Composed };

std::string schemas(Shape shape, Written written, int maxLength, Target target = Target::Bare) {
  constexpr int count = 4;
  std::string document = readingFirstSchema("3.0.3");
  for (int at = 0; at < count; ++at) {
    std::string properties;
    if (shape == Shape::Web) {
      for (int other = 0; other < count; ++other) {
        if (other != at) properties += ", to" + std::to_string(other) + ": " + reaching(written, other);
      }
    } else {
      properties = ", self: " + reaching(written, at);
      if (shape == Shape::Ring || at + 1 < count) properties += ", next: " + reaching(written, (at + 1) % count);
    }
    const int length = at + 1 == count ? maxLength : 10;
    std::string own;
    if (target != Target::Bare) {
      own = "description: Schema " + std::to_string(at) +
            (target == Target::Redescribed && length < 10 ? " (shorter)., " : "., ");
    }
    if (target == Target::Composed) own += "allOf: [{$ref: '#/components/schemas/Base'}], ";
    document += "    S" + std::to_string(at) + ": {type: object, " + own +
                "properties: {name: {type: string, maxLength: " + std::to_string(length) + "}" + properties + "}}\n";
  }
  if (target == Target::Composed) document += "    Base: {type: object, properties: {id: {type: string}}}\n";
  return document;
}

// Two schemas each reached by two properties of one holder, one pair of properties with
// descriptions that differ, the other with none; the first loses a single allowed value (an
// enum of one entry) and its nullable and narrows its length, the second a required name.
std::string sharedMembers(Written written, bool changed) {
  const auto property = [written](const std::string& name, const std::string& target, const std::string& note) {
    const std::string reference = "$ref: '#/components/schemas/" + target + "'";
    if (written == Written::Plain) return "        " + name + ": {" + reference + "}\n";
    return "        " + name + ": {allOf: [{" + reference + "}]" + (note.empty() ? "" : ", description: " + note) + "}\n";
  };
  return "openapi: 3.0.3\n"
         "info: {title: Shared, version: 1.0.0}\n"
         "paths:\n"
         "  /c:\n"
         "    get:\n"
         "      responses:\n"
         "        '200': {description: ok, content: {application/json: {schema: {$ref: '#/components/schemas/Holder'}}}}\n"
         "components:\n"
         "  schemas:\n"
         "    Holder:\n"
         "      type: object\n"
         "      properties:\n" +
         property("first", "Kind", "First.") + property("second", "Kind", "Second.") + property("third", "Box", "") +
         property("fourth", "Box", "") +
         (changed ? "    Kind: {type: string, maxLength: 3}\n"
                    "    Box: {type: object, properties: {a: {type: string}}}\n"
                  : "    Kind: {type: string, enum: [x], nullable: true, maxLength: 4}\n"
                    "    Box: {type: object, required: [a], properties: {a: {type: string}}}\n");
}

// A described reference lists what a plain one does, in the operations and among the
// components, where the changes of the schema it leads to stand under that schema's entry
// only. The note it hides is the one exception.
void expectTheEntriesOfPlainReferences(const Entries& plain, const Entries& described,
                                       std::string_view hiddenNote = {}) {
  std::vector<std::string> shown = plain.inOperations;
  if (!hiddenNote.empty()) {
    const auto hidden = [&](const std::string& entry) { return entry.find(hiddenNote) != std::string::npos; };
    EXPECT_TRUE(std::ranges::any_of(shown, hidden));
    std::erase_if(shown, hidden);
  }
  EXPECT_EQ(described.inOperations, shown);
  EXPECT_FALSE(plain.inOperations.empty());
  EXPECT_EQ(described.inComponents, plain.inComponents);
}

TEST(DescribedReferences, SchemasReachingEachOtherListWhatPlainReferencesList) {
  for (const auto& [name, shape] : {std::pair{"web", Shape::Web}, std::pair{"ring", Shape::Ring},
                                    std::pair{"chain", Shape::Chain}}) {
    SCOPED_TRACE(name);
    for (const auto& [form, written] :
         {std::pair{"described", Written::Described}, std::pair{"read-only", Written::Flagged}}) {
      SCOPED_TRACE(form);
      for (const auto& [reached, target] :
           {std::pair{"bare", Target::Bare}, std::pair{"described", Target::Described},
            std::pair{"redescribed", Target::Redescribed}, std::pair{"composing", Target::Composed}}) {
        SCOPED_TRACE(reached);
        // A description beside the reference hides the description of the schema it leads to.
        const bool hidesNote = written == Written::Described && target == Target::Redescribed;
        for (const auto& [before, after] : {std::pair{10, 5}, std::pair{5, 10}}) {
          SCOPED_TRACE(before);
          expectTheEntriesOfPlainReferences(
              detailedEntries(schemas(shape, Written::Plain, before, target),
                              schemas(shape, Written::Plain, after, target)),
              detailedEntries(schemas(shape, written, before, target), schemas(shape, written, after, target)),
              hidesNote ? " property_modified description " : "");
        }
      }
    }
  }
}

// Where a document of rules writes its references as allOf members beside a description:
// everywhere, in the composed schemas only, in the plain objects only, in the operation only.
enum class Wrapped { Everywhere, InComposed, InPlain, InOperation };

// Rules composed of a shared base and an object (GroupRule, MatchRule) and plain objects
// (Rule, Step) reaching each other, an operation taking a Rule and answering a MatchRule; the
// base's name is at most maxLength characters long. Each reference is written plain, or,
// where wrapped says, as an allOf member beside the description given (which names the
// schema reached).
std::string rules(const std::string& description, int maxLength, Wrapped wrapped = Wrapped::Everywhere) {
  const auto to = [&](Wrapped holder, const std::string& name) {
    const std::string reference = "$ref: '#/components/schemas/" + name + "'";
    if (description.empty() || (wrapped != Wrapped::Everywhere && wrapped != holder)) return "{" + reference + "}";
    return "{description: '" + description + " " + name + ".', allOf: [{" + reference + "}]}";
  };
  const auto inPlain = [&](const std::string& name) { return to(Wrapped::InPlain, name); };
  const auto inComposed = [&](const std::string& name) { return to(Wrapped::InComposed, name); };
  const std::string base = "{$ref: '#/components/schemas/RuleBase'}";
  return "openapi: 3.0.3\n"
         "info: {title: Rules, version: 1.0.0}\n"
         "paths:\n"
         "  /rules:\n"
         "    post:\n"
         "      requestBody: {content: {application/json: {schema: " + to(Wrapped::InOperation, "Rule") + "}}}\n"
         "      responses: {'200': {description: ok, content: {application/json: {schema: " +
         to(Wrapped::InOperation, "MatchRule") + "}}}}\n"
         "components:\n"
         "  schemas:\n"
         "    RuleBase: {type: object, properties: {name: {type: string, maxLength: " + std::to_string(maxLength) +
         "}}}\n"
         "    Rule: {type: object, properties: {group: " + inPlain("GroupRule") + ", match: " + inPlain("MatchRule") +
         "}}\n"
         "    GroupRule: {allOf: [" + base + ", {type: object, properties: {first: " + inComposed("Step") +
         ", then: " + inComposed("Step") + "}}]}\n"
         "    Step: {type: object, properties: {group: " + inPlain("GroupRule") + ", rule: " + inPlain("Rule") + "}}\n"
         "    MatchRule: {allOf: [" + base + ", {type: object, properties: {rule: " + inComposed("Rule") + "}}]}\n";
}

TEST(DescribedReferences, WrappingOrUnwrappingReferencesInAWebOfComposedSchemasChangesTheirNotesOnly) {
  for (const auto& [change, before, after] : {std::tuple{"described", "", "About"},
                                              std::tuple{"undescribed", "About", ""},
                                              std::tuple{"redescribed", "About", "Reaches"}}) {
    SCOPED_TRACE(change);
    for (const auto& [where, wrapped] : {std::pair{"everywhere", Wrapped::Everywhere},
                                         std::pair{"in composed schemas", Wrapped::InComposed},
                                         std::pair{"in plain objects", Wrapped::InPlain},
                                         std::pair{"in the operation", Wrapped::InOperation}}) {
      SCOPED_TRACE(where);
      // Unchanged, narrowed (breaking in the request) and widened (breaking in the response).
      for (const auto& [from, to] : {std::pair{10, 10}, std::pair{10, 5}, std::pair{5, 10}}) {
        SCOPED_TRACE(to);
        // The verdict is the plain references', or that a note changed where they change nothing.
        const Printed plain = diff(rules("", from), rules("", to), "status");
        const Printed rewritten = diff(rules(before, from, wrapped), rules(after, to, wrapped), "status");
        EXPECT_EQ(rewritten.result, std::max<std::uint64_t>(plain.result, 1));
        EXPECT_EQ(rewritten.text, severityDescription(static_cast<ChangeSeverity>(rewritten.result)) + "\n");
        // Each entry of the plain references is listed, and beside them only the notes that
        // changed and the places holding them, none of which changes what a client sees. The
        // words of each entry are compared: the columns are as wide as the longest severity.
        const auto words = [](const std::vector<std::string>& entries) {
          std::vector<std::string> spaced;
          for (const std::string& entry : entries) {
            std::istringstream split(entry);
            std::string word, line;
            while (split >> word) line += (line.empty() ? "" : " ") + word;
            spaced.push_back(line);
          }
          return spaced;
        };
        const Entries fromPlain = detailedEntries(rules("", from), rules("", to));
        const Entries listed = detailedEntries(rules(before, from, wrapped), rules(after, to, wrapped));
        for (const auto& [expected, got] :
             {std::pair{words(fromPlain.inOperations), words(listed.inOperations)},
              std::pair{words(fromPlain.inComponents), words(listed.inComponents)}}) {
          for (const std::string& entry : expected) EXPECT_NE(std::ranges::find(got, entry), got.end()) << entry;
          for (const std::string& entry : got) {
            if (std::ranges::find(expected, entry) != expected.end()) continue;
            EXPECT_NE(entry.find(" non-functional "), std::string::npos) << entry;
          }
        }
        EXPECT_FALSE(listed.inOperations.empty());
      }
    }
  }
}

TEST(AlternativeReferences, SchemasReachingEachOtherListWhatPlainReferencesListAndTheirAlternative) {
  for (const auto& [name, shape] : {std::pair{"web", Shape::Web}, std::pair{"ring", Shape::Ring},
                                    std::pair{"chain", Shape::Chain}}) {
    SCOPED_TRACE(name);
    for (const auto& [keyword, written] : {std::pair{"anyOf", Written::AnyOf}, std::pair{"oneOf", Written::OneOf}}) {
      SCOPED_TRACE(keyword);
      for (const auto& [before, after] : {std::pair{10, 5}, std::pair{5, 10}}) {
        SCOPED_TRACE(before);
        const Entries plain =
            detailedEntries(schemas(shape, Written::Plain, before), schemas(shape, Written::Plain, after));
        const Entries alternatives = detailedEntries(schemas(shape, written, before), schemas(shape, written, after));
        // Each property that changes lists, right after itself and at its own line, the
        // alternative that leads to the changed schema; the rest is what plain references list.
        const std::string alternative = std::string(" element_modified ") + keyword + " 0 ";
        for (const auto& [fromPlain, fromAlternatives] : {std::pair{plain.inOperations, alternatives.inOperations},
                                                          std::pair{plain.inComponents, alternatives.inComponents}}) {
          std::vector<std::string> others;
          for (std::size_t at = 0; at < fromAlternatives.size(); ++at) {
            const std::string& entry = fromAlternatives[at];
            if (entry.find(alternative) == std::string::npos) {
              others.push_back(entry);
              continue;
            }
            ASSERT_GT(at, 0U) << entry;
            const std::string& holder = fromAlternatives[at - 1];
            EXPECT_NE(holder.find(" key_modified properties "), std::string::npos) << entry;
            EXPECT_EQ(holder.substr(0, holder.find(' ')), entry.substr(0, entry.find(' '))) << entry;
          }
          EXPECT_EQ(others, fromPlain);
          EXPECT_GT(fromAlternatives.size(), fromPlain.size());
        }
      }
    }
  }
}

TEST(DescribedReferences, ASchemaDescribedInSeveralPlacesListsItsChangesUnderEach) {
  for (const bool forward : {true, false}) {
    SCOPED_TRACE(forward ? "changed" : "changed back");
    const auto entries = [forward](Written written) {
      return detailedEntries(sharedMembers(written, !forward), sharedMembers(written, forward));
    };
    const Entries described = entries(Written::Described);
    expectTheEntriesOfPlainReferences(entries(Written::Plain), described);
    // Each property leading to a changed schema is listed as changed, at its own line.
    for (const char* line : {"13", "14", "15", "16"}) {
      EXPECT_EQ(std::ranges::count_if(described.inOperations,
                                      [line](const std::string& entry) {
                                        return entry.starts_with(line) && entry.find("key_modified properties") !=
                                                                              std::string::npos;
                                      }),
                1)
          << line;
    }
  }
}

// A schema written as one allOf member beside its description, which a "$ref" with keywords
// beside it leads to, is compared once: through its member, not again as that "$ref"'s target.
TEST(DescribedReferences, ADescribedMemberThatAReferenceWithKeywordsLeadsToListsEachChangeOnce) {
  const auto document = [](std::string_view description) {
    return "openapi: 3.1.0\n"
           "info: {title: t, version: '1'}\n"
           "paths:\n"
           "  /p: {get: {responses: {'200': {description: ok, content: {application/json: {schema: "
           "{$ref: '#/components/schemas/B'}}}}}}}\n"
           "components:\n"
           "  schemas:\n"
           "    X: {type: object, properties: {id: {type: string}}}\n"
           "    A: {allOf: [{$ref: '#/components/schemas/X'}], description: " +
           std::string(description) +
           "}\n"
           "    B: {type: object, properties: {a: {$ref: '#/components/schemas/A', required: [id]}}}\n";
  };
  const std::string report = diff(document("old"), document("new"), "detailed").text;
  const auto count = [&report](std::string_view entry) {
    std::size_t found = 0;
    for (std::size_t at = report.find(entry); at != std::string::npos; at = report.find(entry, at + 1)) ++found;
    return found;
  };
  EXPECT_EQ(count("property_modified description in components schemas A"), 1u) << report;
  EXPECT_EQ(count("property_modified description in components schemas B"), 1u) << report;
  EXPECT_EQ(count("property_modified description in GET /p"), 1u) << report;
}

}  // namespace
}  // namespace zarvane::openapi_diff
