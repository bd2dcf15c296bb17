/*
 * Exercises the JSON tree node from construction through typed access, pointers, moves, clones and
 * comparison to destruction. Text goes through readJsonText into a JVDoc whose root() is the tree
 * under test; other trees are built by hand with the set and add methods. Results are often
 * checked with equal() against the parse of the expected JSON. Children know their container, so
 * pointer(), moves and clones rest on parent links that must stay right after a change.
 */
#include "jv/src/jv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "jv/src/json_reader.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_pointer.h"

namespace zarvane::jv {
namespace {

// Node pointers taken from the result are good only while the document is held. A temporary
// document lives to the end of the full expression, which is enough for parse(text)->root() as an
// argument.
std::unique_ptr<JVDoc> parse(std::string_view text) { return readJsonText(text); }

TEST(JV, NewNodesHaveNoPositionAndTheirKind) {
  struct Case {
    JV node;
    JV::Type type;
  };
  // A character pointer converts to bool by a built-in conversion, which overload resolution
  // prefers to building a std::string, so the text literal needs a row of its own beside the
  // boolean.
  Case cases[] = {{JV(), JV::Type::Null},           {JV(nullptr), JV::Type::Null},
                  {JV(true), JV::Type::Boolean},     {JV(-5), JV::Type::Number},
                  {JV(5u), JV::Type::Number},        {JV(2.5), JV::Type::Number},
                  {JV("text"), JV::Type::String},    {JV(std::string("s")), JV::Type::String},
                  {JV(JV::Array), JV::Type::Array},  {JV(JV::Object), JV::Type::Object}};
  for (const auto& [node, type] : cases) {
    SCOPED_TRACE(jvNodeType(type));
    EXPECT_EQ(node.type(), type);
    EXPECT_EQ(node.pos, Pos::invalid());
    EXPECT_EQ(node.pointer(), "");
    EXPECT_EQ(node.size(), 0u);
  }
}

TEST(Pos, CountsFromOneAndStopsAtTheLargestField) {
  constexpr std::uint64_t largest = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::uint64_t zeroBased;
    std::int32_t oneBased;
  };
  // One is added and the result is capped at 2147483647. The cap has to come before any narrowing
  // or addition: 2^32 cut to 32 bits would be 0 and give 1, and the largest 64-bit value plus one
  // would wrap to 0.
  for (auto [zeroBased, oneBased] : std::initializer_list<Case>{
           {0, 1}, {largest - 2, largest - 1}, {largest - 1, largest}, {largest, largest}, {std::uint64_t{1} << 32, largest},
           {std::numeric_limits<std::uint64_t>::max(), largest}}) {
    SCOPED_TRACE(zeroBased);
    EXPECT_EQ(Pos::fromZeroBased(zeroBased, 7), (Pos{oneBased, 8}));
    EXPECT_EQ(Pos::fromZeroBased(3, zeroBased), (Pos{4, oneBased}));
  }
}

TEST(JV, SettersReplaceTheValueAndKeepContainersOfTheirKind) {
  JV node(JV::Array);
  node.addInt(1);
  node.setArray();
  // Setting the kind a container already has keeps its children; setting another kind starts
  // empty.
  EXPECT_EQ(node.size(), 1u);
  node.setObject();
  EXPECT_EQ(node.type(), JV::Type::Object);
  EXPECT_EQ(node.size(), 0u);
  node.setStringProperty("a", "x");
  node.setObject();
  EXPECT_EQ(node.size(), 1u);
  node.setString("s");
  EXPECT_EQ(node.string(), "s");
  node.setNumericValue(7);
  EXPECT_EQ(node.number().compare(7LL), 0);
  node.setBoolean(false);
  EXPECT_FALSE(node.boolean());
  node.setNull();
  EXPECT_EQ(node.type(), JV::Type::Null);
}

TEST(JV, ObjectMembersAreReplacedAndRemovedByKey) {
  JV object(JV::Object);
  object.setStringProperty("b", "1");
  object.setStringProperty("a", "old");
  // The key exists, so its child is replaced and the size stays 2. The returned pointer is the new
  // child, the same one that property() finds.
  JV* replaced = object.setStringProperty("a", "x");
  EXPECT_EQ(object.size(), 2u);
  EXPECT_EQ(object.property("a"), replaced);
  EXPECT_EQ(replaced->string(), "x");
  EXPECT_EQ(object.object().begin()->first, "a");  // byte order, not insertion order
  EXPECT_EQ(object.removeProperty("missing"), 0u);
  EXPECT_EQ(object.removeProperty("a"), 1u);
  EXPECT_FALSE(object.hasProperty("a"));
  EXPECT_EQ(object.property("a"), nullptr);
}

TEST(JV, KeysAreOrderedByUnsignedBytes) {
  JV object(JV::Object);
  // Keys go in backwards so that insertion order cannot pass for key order. A prefix sorts before
  // the longer key, and 0xC3 sorts last because bytes count as unsigned.
  for (const char* key : {"\xC3\xA9", "b", "ab", "a", ""}) object.setNullProperty(key);
  std::vector<std::string> keys;
  for (const auto& member : object.object()) keys.push_back(member.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"", "a", "ab", "b", "\xC3\xA9"}));
}

// A key's text is stored once for every object that has it, read or built, and outlives them.
TEST(JV, MembersUnderOneKeyShareItsText) {
  const std::string longKey = "a key too long to be kept inline";
  auto doc = parse(R"({"a key too long to be kept inline": {"a key too long to be kept inline": 1}})");
  // Addresses are compared below, not texts, since equal texts could still be separate copies.
  const std::string* stored = &doc->root()->object().begin()->first;
  {
    JV built(JV::Object);
    // A fresh temporary string is passed, so sharing has to come from looking up the content, not
    // from reusing the caller's buffer.
    built.setNullProperty(std::string(longKey));
    EXPECT_EQ(&built.object().begin()->first, stored);
    EXPECT_EQ(&doc->root()->property(longKey)->object().begin()->first, stored);
  }
  doc.reset();
  // The built object and the document are both gone by now, so this read is valid only if key
  // texts are not freed with their last user.
  EXPECT_EQ(*stored, longKey);
}

// Small objects are searched by a scan, large ones by key order: both must find every key,
// miss keys of the same length or a shared prefix, and leave iteration in key order.
TEST(JV, FindGivesTheMemberInKeyOrderForSmallAndLargeObjects) {
  for (int size : {1, 3, 8, 9, 40}) {
    SCOPED_TRACE(size);
    JV object(JV::Object);
    std::vector<std::string> keys;
    for (int index = size - 1; index >= 0; --index) {
      keys.push_back("k" + std::to_string(index));
      object.setIntProperty(keys.back(), index);
    }
    // Key order is by text, not by number: with 40 members "k10" comes before "k2".
    std::sort(keys.begin(), keys.end());
    const JVObject& members = object.object();
    for (std::size_t at = 0; at < keys.size(); ++at) {
      auto found = members.find(keys[at]);
      ASSERT_NE(found, members.end());
      EXPECT_EQ(found->first, keys[at]);
      EXPECT_EQ(found->second->number().toLong(), std::stoll(keys[at].substr(1)));
      // Whichever way the search went, the iterator must stand at the member's place in key order,
      // so that one step leads to the next key or to the end.
      ++found;
      if (at + 1 < keys.size()) {
        ASSERT_NE(found, members.end());
        EXPECT_EQ(found->first, keys[at + 1]);
      } else {
        EXPECT_EQ(found, members.end());
      }
    }
    // These are a prefix of the stored keys, keys as long as "k0" that differ in one byte, a key
    // with one byte more, and the empty key.
    for (const char* absent : {"k", "kx", "j0", "k0 ", "K0", ""}) {
      EXPECT_EQ(members.find(absent), members.end()) << absent;
    }
  }
}

TEST(JV, WrongContainerKindIsABadVariantAccess) {
  JV array(JV::Array);
  JV number(1);
  EXPECT_THROW(array.setNullProperty("a"), std::bad_variant_access);
  EXPECT_THROW(array.property("a"), std::bad_variant_access);
  EXPECT_THROW(number.addNull(), std::bad_variant_access);
  EXPECT_THROW(number.string(), std::bad_variant_access);
  // Asking whether a member exists is allowed on any kind tried here and answers false, whereas
  // property() on the same array throws.
  EXPECT_FALSE(array.hasProperty("a"));
  array.addNull();
  EXPECT_THROW(array.at(1), std::out_of_range);
}

TEST(JV, TypedGettersNameTheKeyAndCarryTheObject) {
  auto doc = parse(R"({"n": 1, "s": "x", "f": 3.5, "i": 3.0, "b": true, "a": [], "o": {}})");
  const JV& object = *doc->root();
  struct Case {
    // The lambdas hold the object by reference and run later, so the document must outlive the
    // table.
    std::function<const JV*()> call;
    const char* message;
  };
  const Case failures[] = {
      {[&] { return object.optionalStringProperty("n"); }, "A string value is expected for 'n'."},
      {[&] { return object.stringProperty("missing"); }, "Required property 'missing' is missing."},
      {[&] { return object.optionalIntegerProperty("f"); }, "An integer value is expected for 'f'."},
      {[&] { return object.booleanProperty("s"); }, "A boolean value is expected for 's'."},
      {[&] { return object.numericProperty("s"); }, "A numeric value is expected for 's'."},
      {[&] { return object.arrayProperty("o"); }, "An array value is expected for 'o'."},
      {[&] { return object.optionalObjectProperty("a"); }, "An object value is expected for 'a'."},
  };
  for (const auto& [call, message] : failures) {
    SCOPED_TRACE(message);
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const JVError& error) {
      EXPECT_STREQ(error.what(), message);
      // The error carries the object asked, not the offending member, which also works for a
      // missing member that has no node.
      EXPECT_EQ(error.node, &object);
    }
  }
  EXPECT_EQ(object.optionalStringProperty("absent"), nullptr);
  // Whether a number is an integer goes by its value, not its spelling: 3.0 passes here, while 3.5
  // is refused above.
  EXPECT_NE(object.optionalIntegerProperty("i"), nullptr);
  EXPECT_NE(object.optionalIntegerProperty("n"), nullptr);
  EXPECT_EQ(object.stringPropertyValue("s"), "x");
  EXPECT_TRUE(object.booleanPropertyValue("b"));
  EXPECT_EQ(object.integerPropertyValue("n"), 1);
}

TEST(JV, PointerFollowsTheContainerChain) {
  auto doc = parse(R"({"a~b": [true, {"x/y": null}], "": 1})");
  const JV& root = *doc->root();
  const JV* inner = root.property("a~b")->at(1)->property("x/y");
  // Each step up adds an index for an array or an escaped key for an object: "a~b" becomes a~0b,
  // then 1, then "x/y" becomes x~1y. An empty key still adds its slash, which tells "/" from the
  // root's "".
  EXPECT_EQ(inner->pointer(), "/a~0b/1/x~1y");
  EXPECT_EQ(root.property("")->pointer(), "/");
  EXPECT_EQ(root.pointer(), "");
  // Members added later have their place too.
  JV* added = doc->root()->setArrayProperty("new")->addObject();
  EXPECT_EQ(added->pointer(), "/new/0");
}

// Wide containers answer from an index of their children's places, which must follow
// every change: removals shift later places, and a new child takes a freed address.
TEST(JV, PointersOfWideContainersFollowChanges) {
  JV root(JV::Object);
  JV* list = root.setArrayProperty("list");
  JV* map = root.setObjectProperty("map");
  for (int index = 0; index < 100; ++index) {
    list->addInt(index);
    map->setIntProperty("k" + std::to_string(index), index);
  }
  // Asking for places before the removals matters: an index built now would be out of date
  // afterwards, and the checks below would show it.
  for (int index : {0, 57, 99}) {
    EXPECT_EQ(list->at(index)->pointer(), "/list/" + std::to_string(index));
    EXPECT_EQ(map->property("k" + std::to_string(index))->pointer(), "/map/k" + std::to_string(index));
  }
  list->removeAt(10);
  map->removeProperty("k10");
  EXPECT_EQ(list->at(57)->pointer(), "/list/57");
  // Removing place 10 moves the old places 11 to 99 down by one, so 98 is now the last and the
  // next element added gets 99.
  EXPECT_EQ(list->at(98)->pointer(), "/list/98");
  EXPECT_EQ(map->property("k57")->pointer(), "/map/k57");
  map->setIntProperty("k57", 0);  // replaced: a new child under the same key
  EXPECT_EQ(map->property("k57")->pointer(), "/map/k57");
  EXPECT_EQ(list->addInt(7)->pointer(), "/list/99");
  EXPECT_EQ(map->setIntProperty("new", 1)->pointer(), "/map/new");
}

TEST(JV, MovedNodeKeepsItsChildren) {
  JV source(JV::Object);
  source.setObjectProperty("a")->setIntProperty("b", 1);
  JV moved(std::move(source));
  EXPECT_EQ(source.type(), JV::Type::Null);
  // The move must point the direct children at the new node, or pointer() would climb to the
  // emptied source. Deeper nodes keep their parent, since "a" itself stays where it is.
  EXPECT_EQ(moved.property("a")->parent(), &moved);
  EXPECT_EQ(moved.property("a")->property("b")->pointer(), "/a/b");
}

TEST(JV, CloneCopiesTheValueOnly) {
  auto doc = parse(R"({"b": [1, "two", null, false, {"c": 1.5, "d": [true]}], "a": true, "s": "text"})");
  auto copy = doc->root()->clone();
  EXPECT_TRUE(copy->equal(*doc->root()));
  // Property order belongs to the document and not to the value, so the document has none for the
  // copy.
  EXPECT_TRUE(doc->propOrder(*copy).empty());
  // Every value of the copy, scalars in arrays and objects included, has no position and
  // its container as parent.
  std::vector<const JV*> waiting{copy.get()};
  std::size_t seen = 0;
  while (!waiting.empty()) {
    const JV* node = waiting.back();
    waiting.pop_back();
    ++seen;
    EXPECT_EQ(node->pos, Pos::invalid()) << node->pointer();
    auto visit = [&](const JV* child) {
      EXPECT_EQ(child->parent(), node) << child->pointer();
      waiting.push_back(child);
    };
    if (node->type() == JV::Type::Array) {
      for (const auto& element : node->array()) visit(element.get());
    } else if (node->type() == JV::Type::Object) {
      for (const auto& [key, member] : node->object()) visit(member.get());
    }
  }
  // The count guards against a walk that skips nodes: the root, its 3 members, the 5 elements of
  // "b", the members "c" and "d", and the true inside "d" make 12.
  EXPECT_EQ(seen, 12u);
  // A scalar copied alone, a member of the document copied out of it.
  for (const char* scalar : {"1.50", R"("t")", "null", "false"}) {
    auto held = parse(std::string(R"({"v": )") + scalar + "}");
    auto alone = held->root()->property("v")->clone();
    EXPECT_TRUE(alone->equal(*parse(scalar)->root())) << scalar;
    EXPECT_EQ(alone->parent(), nullptr);
    EXPECT_EQ(alone->pos, Pos::invalid());
  }
}

// Trees with more containers waiting to be copied than a small tree has, wide and deep.
TEST(JV, CloneCopiesWideAndDeepTrees) {
  std::string wide = "[";
  for (int index = 0; index < 40; ++index) {
    // Each round adds four containers: an array, the object in it, the empty object under "o" and
    // an empty array. Forty rounds and the outer array make 161.
    wide += (index == 0 ? "" : ", ") + std::string(R"([{"k": )") + std::to_string(index) + R"(, "o": {}}, []])";
  }
  wide += "]";
  std::string deep;
  // Even levels open an object and an array, odd ones an array only, so 100 levels nest 150
  // containers. The closing loop runs backwards to match the brackets.
  for (int level = 0; level < 100; ++level) deep += level % 2 == 0 ? R"({"a": [1, )" : "[";
  deep += "true";
  for (int level = 99; level >= 0; --level) deep += level % 2 == 0 ? "]}" : "]";
  for (const std::string& text : {wide, deep}) {
    auto doc = parse(text);
    auto copy = doc->root()->clone();
    EXPECT_TRUE(copy->equal(*doc->root())) << text.substr(0, 40);
  }
}

TEST(JV, ClonedObjectsFindAndOrderTheirMembersAndTakeNewOnes) {
  auto doc = parse(R"({"d": {"y": 1, "x": [2]}, "b": 2, "c": {}, "a": 1})");
  auto copy = doc->root()->clone();
  // The new key belongs between "b" and "c", so the clone must have its members in an order that
  // further insertion can rely on.
  copy->setIntProperty("bb", 5);
  std::vector<std::string> keys;
  for (const auto& [key, value] : copy->object()) {
    keys.push_back(key);
    EXPECT_EQ(copy->property(key), value.get());
    EXPECT_EQ(value->parent(), copy.get());
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "bb", "c", "d"}));
  EXPECT_EQ(copy->property("d")->property("x")->at(0)->pointer(), "/d/x/0");
  EXPECT_TRUE(copy->property("c")->object().empty());
}

TEST(JV, CloneToMergesIntoContainersOfTheSameKind) {
  struct Case {
    const char *source, *target, *expected;
  };
  // Two arrays are appended and two objects merged by key, the source winning for "a". With
  // differing kinds, or a scalar source, the target's value is replaced.
  for (auto [source, target, expected] : std::initializer_list<Case>{
           {"[3]", "[1, 2]", "[1, 2, 3]"},
           {R"({"a": 1})", R"({"a": 0, "b": 2})", R"({"a": 1, "b": 2})"},
           {R"("s")", R"({"a": 0})", R"("s")"},
           {R"([{"x": [1]}])", "7", R"([{"x": [1]}])"},
       }) {
    SCOPED_TRACE(source);
    auto from = parse(source);
    auto into = parse(target);
    const Pos kept = into->root()->pos;
    from->root()->cloneTo(*into->root());
    EXPECT_TRUE(into->root()->equal(*parse(expected)->root()));
    // Only the value is taken over; the target keeps its own position.
    EXPECT_EQ(into->root()->pos, kept);
  }
}

TEST(JV, CloneToATargetInsideTheSourceCopiesTheSourceAsItWas) {
  auto doc = parse(R"({"a": [1, {"b": 2}]})");
  JV& root = *doc->root();
  root.cloneTo(root);
  EXPECT_TRUE(root.equal(*parse(R"({"a": [1, {"b": 2}]})")->root()));
  // The target is part of what is copied, so the source has to be read in full before the target
  // changes. The inner object gains "a" as it was, [1, {"b": 2}], and not a copy that contains
  // itself.
  root.cloneTo(*root.property("a")->at(1));
  EXPECT_TRUE(root.equal(*parse(R"({"a": [1, {"a": [1, {"b": 2}], "b": 2}]})")->root()));
  root.property("a")->cloneTo(*root.property("a"));
  // The two elements are appended to themselves once, which gives 4. Reading the array while it
  // grows would never reach the end.
  EXPECT_EQ(root.property("a")->size(), 4u);  // an array target keeps its elements
}

TEST(JV, EqualityAndHashFollowValues) {
  struct Case {
    const char *left, *right;
    bool equal;
  };
  for (auto [left, right, equal] : std::initializer_list<Case>{
           {"1", "1.0", true},
           {R"({"a": 1, "b": 2})", R"({"b": 2, "a": 1})", true},
           {"[1, 2]", "[2, 1]", false},
           {R"({"a": 1})", R"({"b": 1})", false},
           {R"({"a": [null, "x"]})", R"({"a": [null, "x"]})", true},
           {R"({"a": [null, "x"]})", R"({"a": [null, "y"]})", false},
           {"null", "false", false},
           {"[]", "{}", false},
       }) {
    SCOPED_TRACE(std::string(left) + " vs " + right);
    auto a = parse(left);
    auto b = parse(right);
    EXPECT_EQ(a->root()->equal(*b->root()), equal);
    // Hashes are compared only for equal values, since unequal ones may collide.
    if (equal) {
      EXPECT_EQ(a->root()->hash(), b->root()->hash());
    }
  }
  // Numbers equal by value hash alike whatever their kinds.
  auto numbers = parse(
      "[-1, -1.0, 18446744073709551615, 0.5, 0.50000000000000000000000, 1e400, 1E400, 0.1000000000000000000000000, "
      "0.1, 100000000000000000000000, 1e23, -1.00000000000000000000000000000e-78, -1e-78, 5e-324, 1e-400, 1.0e-400, "
      "1234567890123456789, 1.2345678901234568e18, 9007199254740993, 9007199254740992.0]");
  // In the last two pairs an integer meets a double and equal() accepts the rounded match:
  // 9007199254740993 is 2^53 + 1, which no double can hold, and rounds to 9007199254740992. The
  // hash must agree with this, or equal nodes could land in different buckets.
  for (auto [left, right] : std::initializer_list<std::pair<std::size_t, std::size_t>>{
           {0, 1}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {14, 15}, {16, 17}, {18, 19}}) {
    SCOPED_TRACE(numbers->root()->at(left)->number().string());
    // Equality is asserted first, because matching hashes prove nothing for values that differ.
    ASSERT_TRUE(numbers->root()->at(left)->equal(*numbers->root()->at(right)));
    EXPECT_EQ(numbers->root()->at(left)->hash(), numbers->root()->at(right)->hash());
  }
  // A double below the normal range equals the big value of the decimal it prints as.
  const JV subnormal(5e-324);
  EXPECT_TRUE(numbers->root()->at(13)->equal(subnormal));
  EXPECT_EQ(numbers->root()->at(13)->hash(), subnormal.hash());
  // 1e-400 is too small for a double and would turn into 0 if converted, yet it must stay distinct
  // from zero.
  EXPECT_FALSE(numbers->root()->at(14)->equal(JV(0.0)));
  EXPECT_EQ(numbers->root()->at(2)->hash(), JV(18446744073709551615ULL).hash());
  JV built(JV::Object);
  built.setIntProperty("b", 2);
  built.setIntProperty("a", 1);
  // The members were added in the opposite order, which must not affect the hash.
  EXPECT_EQ(built.hash(), parse(R"({"a": 1, "b": 2})")->root()->hash());
}

TEST(JV, EqualCoalesceIntToleratesRoundingOnlyAtTheTop) {
  JV sum(0.1 + 0.2);
  JV third(0.3);
  // The sum is 0.30000000000000004, a rounding error away from 0.3: equal() tells them apart,
  // equalCoalesceInt() does not.
  EXPECT_FALSE(sum.equal(third));
  EXPECT_TRUE(sum.equalCoalesceInt(third));
  // Converted to unsigned, -1 would become exactly this maximum, so the sign has to be looked at
  // first.
  EXPECT_FALSE(JV(-1).equalCoalesceInt(JV(std::numeric_limits<unsigned long long>::max())));
  // An integer and a double are compared exactly here, without the rounding that equal() accepts
  // for the same two values.
  EXPECT_FALSE(JV(9007199254740993LL).equalCoalesceInt(JV(9007199254740992.0)));
  EXPECT_TRUE(JV(3).equalCoalesceInt(JV(3.0)));
  auto big = parse("[100000000000000000000000000001, 1e400]");
  EXPECT_FALSE(big->root()->at(0)->equalCoalesceInt(JV(1e29)));
  EXPECT_TRUE(big->root()->at(1)->equalCoalesceInt(*big->root()->at(1)));
  // The same two numbers inside arrays differ, because the tolerance does not reach elements.
  EXPECT_FALSE(parse("[0.30000000000000004]")->root()->equalCoalesceInt(*parse("[0.3]")->root()));
  // One value in two spellings, whatever its size.
  const std::string power431 = "1" + std::string(431, '0');
  // The last digit stands 431 places after the point, so times 10^431 it adds exactly 1. The value
  // is 10^431 + 1, which must not equal power431.
  const std::string nextTo431 = "1." + std::string(430, '0') + "1e431";
  auto spellings = parse("[1e431, " + power431 + ", 1e23, 100000000000000000000000, " + nextTo431 + "]");
  EXPECT_TRUE(spellings->root()->at(0)->equalCoalesceInt(*spellings->root()->at(1)));
  EXPECT_TRUE(spellings->root()->at(2)->equalCoalesceInt(*spellings->root()->at(3)));
  EXPECT_FALSE(spellings->root()->at(1)->equalCoalesceInt(*spellings->root()->at(4)));
}

TEST(JV, VeryDeepTreesAreBuiltComparedCopiedAndDestroyedWithoutRecursion) {
  auto build = [] {
    auto root = std::make_unique<JV>(JV::Array);
    JV* node = root.get();
    // With one stack frame per level, 200000 levels could exhaust the call stack. The loop follows
    // the child that addArray returns, while root keeps hold of the top.
    for (int level = 0; level < 200000; ++level) node = node->addArray();
    node->addString("leaf");
    return root;
  };
  auto first = build();
  auto second = build();
  EXPECT_TRUE(first->equal(*second));
  EXPECT_EQ(first->hash(), second->hash());
  auto copy = first->clone();
  EXPECT_TRUE(copy->equal(*first));
  // Clearing takes the deep tree apart while its top node lives on; the other two trees go through
  // the destructor when the test ends.
  first->clear();
  EXPECT_EQ(first->size(), 0u);
}

}  // namespace
}  // namespace zarvane::jv
