/*
 * Checks how the pairing helpers match the entries of two maps or lists, and in which order they
 * hand them on. The first three tests record what the callback receives, with a null pointer for a
 * side that has no entry. The last one lets compareValueSets emit changes through the context and
 * reads them back from the report. Walk bundles the configuration, report and context that such a
 * comparison needs, and a new one in each test or case keeps results apart.
 */
#include "openapi_diff/src/diffs/pairing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/open_api.h"
#include "openapi/src/server.h"
#include "openapi_diff/src/configuration.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {
namespace {

using openapi::Node;
using openapi::NodeType;

// Member order matters: context is built from configuration and report, so both are declared above
// it. The constructor's body, which loads the rules, runs once all three exist.
struct Walk {
  Walk() {
    const auto doc = jv::readString("extends: [recommended]\n", FileFormat::YAML);
    configuration.fromJV(doc->root());
  }
  // Each delivered change as "type key-or-index".
  std::vector<std::string> delivered() const {
    // The index wins where a change has one: an added element at index 2 reads "element_added 2",
    // while a change without an index shows its key, as in "key_modified v".
    std::vector<std::string> lines;
    for (const Change& change : report.changes) {
      lines.push_back(changeTypeToString(change.type) + " " +
                      (change.index == noIndex ? change.key : std::to_string(change.index)));
    }
    return lines;
  }
  Configuration configuration;
  DetailedReport report;
  Context context{configuration, &report};
};

// The label of one side of a compared pair: a server's url or a variable's default.
std::string label(const openapi::Server* server) { return server ? server->url() : "-"; }
// A null side reads "-", so "as -" is a variable found only in the source and "- dd" one found
// only in the destination.
std::string label(const openapi::ServerVariable* variable) { return variable ? variable->defaultValue() : "-"; }

TEST(Pairing, MapsGiveAdditionsThenRemovalsThenCommonKeysEachInKeyOrder) {
  openapi::Server source(nullptr, "http://{b}/{a}/{c}");
  openapi::Server destination(nullptr, "http://{d}/{c}/{b}/{e}");
  // The default is the name plus a letter for the side, "as" for a in the source and "bd" for b in
  // the destination, so a pair shows which side each pointer came from.
  for (const auto& [name, variable] : source.variables()) variable->setDefaultValue(name + "s");
  for (const auto& [name, variable] : destination.variables()) variable->setDefaultValue(name + "d");
  Walk walk;
  std::vector<std::string> pairs;
  compareMaps<openapi::ServerVariable>(walk.context, &source, &destination, ConfigKey::ServerVariables,
                                       &source.variables(), &destination.variables(),
                                       [&](const auto* before, const auto* after) {
                                         pairs.push_back(label(before) + " " + label(after));
                                       });
  // The source holds a, b, c and the destination b, c, d, e: d and e are added, a is removed, b
  // and c are common. The urls name them in another order, which must not show here.
  EXPECT_EQ(pairs, (std::vector<std::string>{"- dd", "- ed", "as -", "bs bd", "cs cd"}));
  // An absent owner's map counts as empty.
  pairs.clear();
  compareMaps<openapi::ServerVariable>(walk.context, nullptr, &destination, ConfigKey::ServerVariables,
                                       static_cast<const openapi::ServerVariables*>(nullptr),
                                       &destination.variables(), [&](const auto* before, const auto* after) {
                                         pairs.push_back(label(before) + " " + label(after));
                                       });
  EXPECT_EQ(pairs, (std::vector<std::string>{"- bd", "- cd", "- dd", "- ed"}));
}

TEST(Pairing, MatchedListsPairRepeatedIdentitiesInOrder) {
  openapi::OpenAPI source;
  openapi::OpenAPI destination;
  // The description is set on the source alone, so servers paired by equal urls still differ in
  // content.
  for (const char* url : {"x", "y", "y", "w"}) source.addServer(url)->setDescription("source");
  for (const char* url : {"y", "z", "y", "v"}) destination.addServer(url);
  Walk walk;
  std::vector<std::string> pairs;
  std::vector<const openapi::Server*> pairedSources;
  compareMatchedLists<openapi::Server>(
      walk.context, &source, &destination, ConfigKey::OpenapiServers, &source.servers(), &destination.servers(),
      [](const openapi::Server& server) { return std::string_view(server.url()); },
      [&](const openapi::Server* before, const openapi::Server* after) {
        pairs.push_back(label(before) + " " + label(after));
        // Both "y" servers have the same label, so only their addresses can tell which of them was
        // paired.
        if (before != nullptr && after != nullptr) pairedSources.push_back(before);
      });
  // Additions follow the destination's order and removals the source's, not the alphabet: z comes
  // before v and x before w.
  EXPECT_EQ(pairs, (std::vector<std::string>{"- z", "- v", "x -", "w -", "y y", "y y"}));
  // The first "y" of the destination with the first of the source, the second with the second.
  EXPECT_EQ(pairedSources,
            (std::vector<const openapi::Server*>{source.servers()[1].get(), source.servers()[2].get()}));
}

TEST(Pairing, PositionalListsRunToTheLongerEnd) {
  openapi::OpenAPI source;
  openapi::OpenAPI destination;
  source.addServer("a");
  for (const char* url : {"b", "c"}) destination.addServer(url);
  Walk walk;
  std::vector<std::string> pairs;
  comparePositionalLists<openapi::Server>(walk.context, &source, &destination, ConfigKey::OpenapiServers,
                                          &source.servers(), &destination.servers(),
                                          [&](const openapi::Server* before, const openapi::Server* after) {
                                            pairs.push_back(label(before) + " " + label(after));
                                          });
  // Position alone decides: a and b are paired at index 0 although their urls differ, and c at
  // index 1 has no partner.
  EXPECT_EQ(pairs, (std::vector<std::string>{"a b", "- c"}));
}

TEST(Pairing, ValueSetsCompareByContentAndIgnoreOrder) {
  struct Case {
    std::string_view source, destination;
    std::vector<std::string> expected;
  };
  // An added element is named by its index in the destination, a removed one by its index in the
  // source. In the first case 2.0 equals 2 and the two objects match, as 1 equals 1.0 inside them;
  // that leaves 3, added at index 2, and 1, removed from index 0.
  for (const auto& [source, destination, expected] : std::initializer_list<Case>{
           {"[1, 2.0, {a: [1, x]}]", "[{a: [1.0, x]}, 2, 3]", {"key_modified v", "element_added 2", "element_removed 0"}},
           {"[a, b, c]", "[c, b]", {"key_modified v", "element_removed 0"}},
           {"[a, b]", "[z, b, a, y]", {"key_modified v", "element_added 0", "element_added 3"}},
           {"[a, b]", "[b, a]", {}},
       }) {
    SCOPED_TRACE(source);
    SCOPED_TRACE(destination);
    const auto before = jv::readString(source, FileFormat::YAML);
    const auto after = jv::readString(destination, FileFormat::YAML);
    openapi::ServerVariable sourceVariable(nullptr);
    openapi::ServerVariable destinationVariable(nullptr);
    Walk walk;
    {
      auto scope = walk.context.enterScope(nullptr, nullptr, ConfigKey::ServerVariables, "v");
      // This runs in each case, also for [a, b] against [b, a], where nothing may be delivered:
      // the change of v itself is expected only along with a change inside it, and then ahead of
      // it.
      walk.context.emitSelf(&sourceVariable, &destinationVariable);
      compareValueSets(walk.context, &sourceVariable, &destinationVariable, ConfigKey::ServerVariableEnum,
                       before->root()->array(), after->root()->array(),
                       [](const auto& value) -> const jv::JV* { return value.get(); });
    }
    // The braces above have closed the scope by now; finish comes after that and before the report
    // is read.
    walk.context.finish();
    EXPECT_EQ(walk.delivered(), expected);
  }
}

}  // namespace
}  // namespace zarvane::openapi_diff
