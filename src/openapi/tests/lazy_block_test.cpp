// Blocks made on first use: a set of kinds finds each block made, whatever the order of
// making, and frees them all (the leak check of the test build sees one left behind).
#include "openapi/src/lazy_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zarvane::openapi {
namespace {

struct First {
  int value = 0;
};
struct Second {
  std::string text;
};
struct Third {
  std::vector<int> values;
};

using Set = BlockSet<First, Second, Third>;

TEST(BlockSet, FindsEveryBlockMadeWhateverTheOrderOfMaking) {
  const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}, {2, 0}, {1}};
  for (const auto& order : orders) {
    Set set;
    EXPECT_EQ(set.find<First>(), nullptr);
    for (int kind : order) {
      if (kind == 0) set.make<First>().value = 7;
      if (kind == 1) set.make<Second>().text = "a text long enough to live on the heap";
      if (kind == 2) set.make<Third>().values = {1, 2, 3};
    }
    auto made = [&](int kind) { return std::find(order.begin(), order.end(), kind) != order.end(); };
    ASSERT_EQ(set.find<First>() != nullptr, made(0));
    ASSERT_EQ(set.find<Second>() != nullptr, made(1));
    ASSERT_EQ(set.find<Third>() != nullptr, made(2));
    if (made(0)) {
      EXPECT_EQ(set.find<First>()->value, 7);
    }
    if (made(1)) {
      EXPECT_EQ(set.find<Second>()->text, "a text long enough to live on the heap");
    }
    if (made(2)) {
      EXPECT_EQ(set.find<Third>()->values, (std::vector<int>{1, 2, 3}));
    }
  }
}

TEST(BlockSet, MakingAgainGivesTheSameBlock) {
  Set set;
  Second& second = set.make<Second>();
  second.text = "kept";
  set.make<First>();
  EXPECT_EQ(set.make<Second>().text, "kept");
  EXPECT_EQ(set.find<Second>(), &set.make<Second>());
}

}  // namespace
}  // namespace zarvane::openapi
