#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "jv/src/text_sink.h"
#include "openapi/src/writer_out.h"

namespace zarvane::openapi::writing {
namespace {

// Writes one object as compact JSON: members gathered under the keys given (each value its
// place in the list), put in the given order.
std::string written(const std::vector<std::string>& gathered, const std::vector<std::string>& order) {
  auto sink = jv::makeTextSink(FileFormat::JSON, 0);
  OrderedEmitter emitter(*sink);
  emitter.writeObject([&](ObjectOut& out) {
    for (std::size_t index = 0; index < gathered.size(); ++index) out.count(gathered[index], index);
    out.follow(jv::KeyOrder(order));
  });
  return sink->finish();
}

std::vector<std::string> numbered(std::size_t count, const char* prefix) {
  std::vector<std::string> keys;
  for (std::size_t index = 0; index < count; ++index) keys.push_back(prefix + std::to_string(index + 100));
  return keys;
}

TEST(OrderedEmitter, OrderedKeysLeadAndTheRestFollowInByteOrder) {
  struct Case {
    std::vector<std::string> gathered;
    std::vector<std::string> order;
    std::string expected;
  };
  const Case cases[] = {
      {{"b", "a", "c"}, {}, R"({"a":1,"b":0,"c":2})"},
      {{"b", "a", "c"}, {"c", "b", "a"}, R"({"c":2,"b":0,"a":1})"},
      // Keys of the order that nothing was written for, and keys met twice in it.
      {{"b", "a", "c"}, {"gone", "c", "c", "x"}, R"({"c":2,"a":1,"b":0})"},
      // A key gathered twice: the later value replaces the earlier.
      {{"a", "b", "a"}, {"b", "a"}, R"({"b":1,"a":2})"},
      {{"a", "b", "a"}, {}, R"({"a":2,"b":1})"},
      // Byte order, not letter order: upper case and "$" first, a prefix before its longer keys.
      {{"ab", "a", "B", "$ref"}, {}, R"({"$ref":3,"B":2,"a":1,"ab":0})"},
      // Keys alike in length and in their first, middle and last bytes, short and long.
      {{"axcd", "aycd"}, {"aycd", "axcd"}, R"({"aycd":1,"axcd":0})"},
      {{"propertyNameA_z", "propertyNameB_z"}, {"propertyNameB_z", "propertyNameA_z"},
       R"({"propertyNameB_z":1,"propertyNameA_z":0})"},
      // One or two members, mostly gathered in the order given: that order, not byte order.
      {{}, {}, "{}"},
      {{"a"}, {"a"}, R"({"a":0})"},
      {{"a"}, {"b"}, R"({"a":0})"},
      {{"b", "a"}, {"b", "a"}, R"({"b":0,"a":1})"},
      {{"b", "a"}, {"a", "b"}, R"({"a":1,"b":0})"},
      {{"b", "a"}, {"b", "c"}, R"({"b":0,"a":1})"},
      {{"b", "a"}, {"b"}, R"({"b":0,"a":1})"},
      {{"a", "a"}, {"a", "a"}, R"({"a":1})"},
  };
  for (const Case& test : cases) EXPECT_EQ(written(test.gathered, test.order), test.expected);
}

TEST(OrderedEmitter, KeysDifferingInOneByteAreTold) {
  // Alike in length and in the bytes a key's tag is made of, so that only a comparison of
  // the whole keys tells them apart, at every length the comparison's word loads meet.
  for (std::size_t size = 1; size <= 20; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      std::string first(size, 'k');
      std::string second = first;
      second[at] = 'j';
      EXPECT_EQ(written({first, second}, {second}), "{\"" + second + "\":1,\"" + first + "\":0}")
          << size << " " << at;
    }
  }
}

TEST(OrderedEmitter, LargeObjectsFollowTheirOrderToo) {
  // Large enough to be sorted and searched rather than scanned; gathered in byte order as
  // maps are, ordered backwards but for two keys.
  std::vector<std::string> gathered = numbered(60, "k");
  std::vector<std::string> order(gathered.rbegin(), gathered.rend() - 2);
  const std::string text = written(gathered, order);
  EXPECT_TRUE(text.starts_with(R"({"k159":59,"k158":58,)")) << text;
  EXPECT_TRUE(text.ends_with(R"("k102":2,"k100":0,"k101":1})")) << text;
  // An order as long as the keys and nearly theirs is still followed.
  std::vector<std::string> swapped = gathered;
  std::swap(swapped[0], swapped[1]);
  EXPECT_TRUE(written(gathered, swapped).starts_with(R"({"k101":1,"k100":0,"k102":2,)"));
  // More members than a scan takes, with a short order.
  EXPECT_TRUE(written(numbered(70, "k"), {"k169", "k100"}).starts_with(R"({"k169":69,"k100":0,"k101":1,)"));
  std::reverse(gathered.begin(), gathered.end());
  gathered.push_back("k130");
  EXPECT_NE(written(gathered, {}).find(R"("k130":60,"k131")"), std::string::npos);
}

TEST(OrderedEmitter, NestedValuesAreGatheredWhenTheirTurnComes) {
  auto sink = jv::makeTextSink(FileFormat::JSON, 0);
  OrderedEmitter emitter(*sink);
  const std::vector<std::string> outer{"z", "inner"};
  const std::vector<std::string> inner{"y"};
  emitter.writeObject([&](ObjectOut& out) {
    out.object("inner", [&](ObjectOut& object) {
      object.count("x", 1);
      object.array("y", [](ArrayOut& array) {
        array.object([](ObjectOut& element) { element.string("b", std::string("kept")); });
        array.string("plain");
      });
      object.follow(jv::KeyOrder(inner));
    });
    out.boolean("z", true);
    out.string("a", std::string_view("view"));
    out.follow(jv::KeyOrder(outer));
  });
  EXPECT_EQ(sink->finish(), R"({"z":true,"inner":{"y":[{"b":"kept"},"plain"],"x":1},"a":"view"})");
}

}  // namespace
}  // namespace zarvane::openapi::writing
