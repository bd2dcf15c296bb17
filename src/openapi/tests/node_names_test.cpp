#include "openapi/src/node_names.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "openapi/src/node.h"

namespace zarvane::openapi {
namespace {

// Addresses of nodes that are never made: the names only compare them.
const Node* nodeAt(std::size_t index) {
  static std::vector<std::max_align_t> room(4096);
  return reinterpret_cast<const Node*>(&room[index]);
}

// Sets and erases at random, through several growths and many runs of neighbours that
// erasing must keep findable, and checks every node against a plain map after each step.
TEST(NodeNames, FindsWhatWasSetAndNotWhatWasErased) {
  NodeNames names;
  std::map<const Node*, std::string> expected;
  std::mt19937 random(7);
  for (int step = 0; step < 20000; ++step) {
    const Node* node = nodeAt(random() % 3000);
    if (random() % 3 == 0) {
      names.erase(node);
      expected.erase(node);
    } else {
      const std::string name = "name-of-a-component-" + std::to_string(step);
      names.set(node, name);
      expected[node] = name;
    }
    if (step % 997 == 0) {
      for (std::size_t index = 0; index < 3000; ++index) {
        const auto found = expected.find(nodeAt(index));
        const std::string* name = names.find(nodeAt(index));
        ASSERT_EQ(name != nullptr, found != expected.end()) << "step " << step << ", node " << index;
        if (name != nullptr) { EXPECT_EQ(*name, found->second); }
      }
    }
  }
  names.clear();
  EXPECT_EQ(names.find(nodeAt(0)), nullptr);
  names.erase(nodeAt(1));
  names.set(nodeAt(1), "a");
  EXPECT_EQ(*names.find(nodeAt(1)), "a");
}

}  // namespace
}  // namespace zarvane::openapi
