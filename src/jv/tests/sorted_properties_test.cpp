/*
 * Checks the order in which an object's members are listed: by a given key list, by bytes, or as
 * the source document had them. The second test changes the document between calls to see that its
 * recorded order keeps up.
 */
#include "jv/src/sorted_properties.h"

#include <gtest/gtest.h>

#include "jv/src/json_reader.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"

namespace zarvane::jv {
namespace {

std::vector<std::string_view> keysOf(const SortedProperties& properties) { return properties.keys(); }

TEST(SortedProperties, ListedKeysFirstThenByteOrder) {
  auto doc = readJsonText(R"({"b": 1, "a": 2, "c": 3})");
  const JV& object = *doc->root();
  using Keys = std::vector<std::string_view>;
  struct Case {
    std::vector<std::string> order;
    Keys expected;
  };
  // Listed keys the object lacks are skipped, a repeated key counts once, and unlisted keys follow
  // in byte order: c, x, b over the members a, b, c gives c, b, a.
  for (const auto& [order, expected] : std::initializer_list<Case>{
           {{"c", "x", "b"}, {"c", "b", "a"}},
           {{}, {"a", "b", "c"}},
           {{"b", "a", "b"}, {"b", "a", "c"}},
           {{"x", "y"}, {"a", "b", "c"}},
       }) {
    EXPECT_EQ(keysOf(SortedProperties(object, order)), expected);
  }
  EXPECT_EQ(keysOf(SortedProperties(object)), (Keys{"a", "b", "c"}));
  EXPECT_TRUE(SortedProperties(JV(JV::Object), {"a"}).keys().empty());
  EXPECT_THROW(SortedProperties(JV(JV::Array)), std::bad_variant_access);
  const auto [key, value] = SortedProperties(object, {"c"})[0];
  EXPECT_EQ(key, "c");
  EXPECT_EQ(value, object.property("c"));
}

TEST(SortedProperties, SourceOrderFactoryFollowsTheDocument) {
  auto doc = readJsonText(R"({"z": 1, "a": {"y": 2, "b": 3}})");
  doc->root()->setIntProperty("m", 4);
  doc->root()->setIntProperty("c", 5);
  const PropertyFactory factory = sourceOrderFactory;
  // m and c were set after reading, so they follow the read keys z and a in byte order, not in the
  // order they were set.
  EXPECT_EQ(keysOf(factory(*doc->root())), (std::vector<std::string_view>{"z", "a", "c", "m"}));
  EXPECT_EQ(keysOf(factory(*doc->root()->property("a"))), (std::vector<std::string_view>{"y", "b"}));
  doc->addProp(*doc->root()->property("a"), "b");  // the record made explicit keeps the order
  EXPECT_EQ(keysOf(factory(*doc->root()->property("a"))), (std::vector<std::string_view>{"y", "b"}));
  doc->root()->removeProperty("z");
  EXPECT_EQ(keysOf(factory(*doc->root())), (std::vector<std::string_view>{"a", "c", "m"}));
  // With z gone, source order and byte order coincide.
  EXPECT_EQ(keysOf(defaultSortedPropertiesFactory(*doc->root())),
            (std::vector<std::string_view>{"a", "c", "m"}));
}

}  // namespace
}  // namespace zarvane::jv
