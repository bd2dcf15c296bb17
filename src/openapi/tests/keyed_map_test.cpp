// Keyed maps held as one sorted array: byte order whatever the order of adding, a taken key
// kept, and a wrong hint never breaking the order.
#include "openapi/src/keyed_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarvane::openapi {
namespace {

using Map = KeyedMap<std::unique_ptr<int>>;

std::vector<std::string> keys(const Map& map) {
  std::vector<std::string> met;
  for (const auto& [key, value] : map) met.push_back(key);
  return met;
}

TEST(KeyedMap, EntriesStayInByteOrderWhateverTheOrderOfAdding) {
  const std::vector<std::vector<std::string>> orders = {
      {"a", "b", "c", "d"}, {"d", "c", "b", "a"}, {"c", "a", "d", "b"}, {"b", "d", "a", "c"}};
  for (const auto& order : orders) {
    Map map;
    for (const std::string& key : order) {
      // The hint is the end, right only for keys added in order.
      map.emplace_hint(map.end(), key, std::make_unique<int>(static_cast<int>(key[0])));
    }
    EXPECT_EQ(keys(map), (std::vector<std::string>{"a", "b", "c", "d"}));
    for (const auto& [key, value] : map) EXPECT_EQ(*value, key[0]);
    // Adding at the place a search found, as a reader that checked the key does.
    Map placed;
    for (const std::string& key : order) {
      placed.insertAt(placed.lower_bound(key), key, std::make_unique<int>(static_cast<int>(key[0])));
    }
    EXPECT_EQ(keys(placed), keys(map));
    for (const auto& [key, value] : placed) EXPECT_EQ(*value, key[0]);
  }
}

TEST(KeyedMap, ATakenKeyKeepsItsValue) {
  Map map;
  EXPECT_TRUE(map.emplace("k", std::make_unique<int>(1)).second);
  auto [place, added] = map.emplace("k", std::make_unique<int>(2));
  EXPECT_FALSE(added);
  EXPECT_EQ(*place->second, 1);
  EXPECT_EQ(*map.emplace_hint(map.begin(), "k", std::make_unique<int>(3))->second, 1);
  EXPECT_EQ(map.size(), 1U);
}

TEST(KeyedMap, LookupsAndRemoval) {
  Map map;
  map["b"] = std::make_unique<int>(2);
  map["a"] = std::make_unique<int>(1);
  map["c"] = std::make_unique<int>(3);
  EXPECT_TRUE(map.contains("b"));
  EXPECT_FALSE(map.contains("bb"));
  EXPECT_EQ(map.lower_bound("bb")->first, "c");
  EXPECT_EQ(*map.at("c"), 3);
  EXPECT_THROW(map.at("d"), std::out_of_range);
  EXPECT_EQ(map.erase("b"), 1U);
  EXPECT_EQ(map.erase("b"), 0U);
  EXPECT_EQ(map.erase(map.begin())->first, "c");
  EXPECT_EQ(keys(map), std::vector<std::string>{"c"});
}

TEST(KeyedMap, KeysOfAnotherTypeAreLookedUpByValue) {
  KeyedMap<std::unique_ptr<int>, int> map;
  for (int key : {30, 10, 20}) map[key] = std::make_unique<int>(key);
  std::vector<int> met;
  for (const auto& [key, value] : map) met.push_back(*value);
  EXPECT_EQ(met, (std::vector<int>{10, 20, 30}));
  EXPECT_TRUE(map.contains(20));
  EXPECT_EQ(map.erase(20), 1U);
  EXPECT_EQ(map.find(20), map.end());
}

}  // namespace
}  // namespace zarvane::openapi
