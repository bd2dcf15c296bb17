#include "openapi/src/compact_array.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarvane::openapi {
namespace {

std::vector<std::string> itemsOf(const CompactArray<std::string>& array) { return {array.begin(), array.end()}; }

// Items made and removed at the front, in the middle and at the end, through the array's
// growths and within its room (room made ahead included), keep the order a vector given the
// same steps keeps.
TEST(CompactArray, KeepsItemsAsAVectorDoes) {
  CompactArray<std::string> array;
  std::vector<std::string> expected;
  EXPECT_TRUE(array.empty());
  EXPECT_EQ(array.begin(), array.end());
  const std::string* room = nullptr;
  for (int step = 0; step < 40; ++step) {
    if (step == 20) {
      // Room for the rest of the steps: the items move once, here, and no more.
      array.reserve(array.size() + 20);
      room = array.begin();
      array.reserve(1);
      ASSERT_EQ(itemsOf(array), expected);
    }
    if (room != nullptr) {
      EXPECT_EQ(array.begin(), room) << "at step " << step;
    }
    // Texts past the short-string room, so that moves hand blocks over.
    const std::string item = std::string(20, 'a') + std::to_string(step);
    const std::size_t index = step % 3 == 0 ? 0 : step % 3 == 1 ? expected.size() : expected.size() / 2;
    EXPECT_EQ(*array.emplace(array.begin() + index, item), item);
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(index), item);
    if (step % 5 == 4) {
      const std::size_t gone = expected.size() / 3;
      const std::string* after = array.erase(array.begin() + gone);
      EXPECT_EQ(after, array.begin() + gone);
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(gone));
    }
    ASSERT_EQ(itemsOf(array), expected) << "after step " << step;
  }
  array.erase(array.end() - 1);
  expected.pop_back();
  EXPECT_EQ(itemsOf(array), expected);

  CompactArray<std::string> moved(std::move(array));
  EXPECT_TRUE(array.empty());
  EXPECT_EQ(itemsOf(moved), expected);
  array = std::move(moved);
  EXPECT_EQ(itemsOf(array), expected);
  array.clear();
  EXPECT_TRUE(array.empty());
  array.emplace(array.end(), "again");
  EXPECT_EQ(itemsOf(array), std::vector<std::string>{"again"});
}

// An item that fails to be made leaves the array as it was, whether it had to grow or not.
TEST(CompactArray, AnItemThatFailsLeavesTheArrayAsItWas) {
  struct Item {
    std::unique_ptr<int> value;
    explicit Item(int number, bool fail = false) : value(std::make_unique<int>(number)) {
      if (fail) throw std::runtime_error("not made");
    }
  };
  CompactArray<Item> array;
  for (int number = 0; number < 3; ++number) {
    array.emplace(array.end(), number);
  }
  auto numbers = [&] {
    std::vector<int> held;
    for (const Item& item : array) held.push_back(*item.value);
    return held;
  };
  // Three items in room for four, then four in room for four.
  for (int round = 0; round < 2; ++round) {
    const std::vector<int> before = numbers();
    EXPECT_THROW(array.emplace(array.begin() + 1, 7, true), std::runtime_error);
    EXPECT_EQ(numbers(), before);
    array.emplace(array.begin(), 10 + round);
  }
  EXPECT_EQ(numbers(), (std::vector<int>{11, 10, 0, 1, 2}));
}

}  // namespace
}  // namespace zarvane::openapi
