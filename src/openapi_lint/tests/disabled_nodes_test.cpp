/*
 * Checks that DisabledNodes answers as Rule::isDisabled does for every node visited in a small
 * document. A visitor collects the nodes, which are then asked in walk order and in reverse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/src/file_format.h"
#include "openapi/src/node_visitor.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi_lint/src/disabled_nodes.h"
#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {
namespace {

// Keeps the nodes in walk order; the pointers belong to the model, so the read result must outlive
// them.
class EveryNode : public openapi::NodeVisitHandler {
 public:
  void handleNode(const openapi::Node* node) override { nodes.push_back(node); }
  std::vector<const openapi::Node*> nodes;
};

// The remembered answers agree with climbing to the root, whichever node is asked first.
TEST(DisabledNodes, AgreeWithTheClimbForEveryNode) {
  // The get under /toys has a list without "checked", yet stays disabled through its path item;
  // the response below it names the rule once more.
  const auto read = openapi::readFromString(R"(
openapi: 3.1.0
info: {title: Pets, version: 1.0.0}
paths:
  /pets:
    x-zarvane-lint-disable: [other]
    x-lint-disable: [checked]
    get:
      responses:
        "200": {description: ok}
  /toys:
    x-lint-disable: [checked]
    get:
      x-zarvane-lint-disable: [other]
      responses:
        "200":
          description: ok
          x-lint-disable: [checked]
)",
                                            FileFormat::YAML);
  EveryNode walk;
  openapi::visitNodes(read->api.get(), walk);
  const Rule rule("checked", Severity::error);
  for (bool deepestFirst : {false, true}) {
    // A new object for each order, so that no answer remembered from the first pass serves the
    // second.
    DisabledNodes disabled(rule);
    std::vector<const openapi::Node*> order = walk.nodes;
    if (deepestFirst) std::reverse(order.begin(), order.end());
    std::size_t disabledCount = 0;
    for (const openapi::Node* node : order) {
      EXPECT_EQ(disabled.contains(node), rule.isDisabled(node));
      disabledCount += rule.isDisabled(node);
    }
    // Everything under /toys; nothing under /pets, whose own list hides "checked".
    EXPECT_GT(disabledCount, 0u);
    // With the bound above, this keeps the agreement from being trivial, as it would be if all
    // answers were the same.
    EXPECT_LT(disabledCount, order.size());
  }
  DisabledNodes disabled(rule);
  EXPECT_FALSE(disabled.contains(nullptr));
}

}  // namespace
}  // namespace zarvane::openapi_lint
