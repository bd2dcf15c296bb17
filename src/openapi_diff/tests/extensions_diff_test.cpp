/*
 * Tests how extension differences between two nodes are reported, on nodes built by hand rather
 * than read from an OpenAPI document. YAML text is turned into extensions on a node, a diff runs
 * on a source and a destination node, and the changes gathered in the report are checked for
 * order, key, severity and the node they point at. One test goes through NodeDiff, the other calls
 * ExtensionsDiff directly with a null side.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/node.h"
#include "openapi_diff/src/configuration.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/node_diff.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {
namespace {

using openapi::Node;
using openapi::NodeType;

// Extensions of a node from a YAML mapping of names to values.
void addExtensions(Node& node, std::string_view yaml) {
  const auto doc = jv::readString(yaml, FileFormat::YAML);
  for (const auto& [name, value] : doc->root()->object()) node.setExtension(name, value.get());
}

struct ExtensionsWalk {
  ExtensionsWalk() {
    const auto rules = jv::readString("rules:\n  defaults:\n    extensions: non_breaking\n", FileFormat::YAML);
    configuration.fromJV(rules->root());
  }
  // Each delivered change as "type key", with the node it points at.
  std::vector<std::pair<std::string, const Node*>> delivered() const {
    std::vector<std::pair<std::string, const Node*>> changes;
    for (const Change& change : report.changes) {
      // Checked here, so a test gets the severity check only when it calls this method.
      EXPECT_EQ(change.severity, ChangeSeverity::NonBreaking);
      changes.emplace_back(changeTypeToString(change.type) + " " + change.key, change.node);
    }
    return changes;
  }

  Configuration configuration;
  DetailedReport report;
  // Must stay below configuration and report: members are initialized in declaration order, and
  // this initializer uses both.
  Context context{configuration, &report};
};

TEST(ExtensionsDiff, AdditionsThenRemovalsThenModificationsEachInNameOrder) {
  Node source(nullptr, NodeType::Info);
  Node destination(nullptr, NodeType::Info);
  addExtensions(source, "x-a: 1\nx-b: {p: 1, q: [2]}\nx-c: 1\nx-e: s\n");
  addExtensions(destination, "x-e: t\nx-b: {q: [2], p: 1.0}\nx-d: true\nx-c: 2\nx-0: null\n");
  ExtensionsWalk walk;
  NodeDiff(nullptr).process(&source, &destination, walk.context);
  // x-b is expected to be absent: its keys are in another order and 1 became 1.0, yet it counts as
  // equal. x-0 counts as added though its value is null. Removals point at the source node,
  // additions and modifications at the destination.
  EXPECT_EQ(walk.delivered(), (std::vector<std::pair<std::string, const Node*>>{
                                  {"extension_added x-0", &destination},
                                  {"extension_added x-d", &destination},
                                  {"extension_removed x-a", &source},
                                  {"extension_modified x-c", &destination},
                                  {"extension_modified x-e", &destination},
                              }));
}

TEST(ExtensionsDiff, ANodeOnOneSideOnlyHasAllItsExtensionsAddedOrRemoved) {
  Node node(nullptr, NodeType::Tag);
  addExtensions(node, "x-a: 1\nx-b: 2\n");
  ExtensionsWalk removed;
  ExtensionsDiff::process(&node, nullptr, removed.context);
  EXPECT_EQ(removed.delivered(), (std::vector<std::pair<std::string, const Node*>>{
                                     {"extension_removed x-a", &node}, {"extension_removed x-b", &node}}));
  EXPECT_EQ(removed.report.changes.front().position, Pos::invalid());
  ExtensionsWalk added;
  ExtensionsDiff::process(nullptr, &node, added.context);
  EXPECT_EQ(added.report.changes.size(), 2u);
  // A node compared with itself yields no change, not a removal and an addition for each name.
  ExtensionsWalk same;
  ExtensionsDiff::process(&node, &node, same.context);
  EXPECT_TRUE(same.report.changes.empty());
}

}  // namespace
}  // namespace zarvane::openapi_diff
