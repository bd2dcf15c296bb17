/*
 * Tests the document that owns a tree: finding nodes by pointer text, source positions, and above
 * all the key order recorded for each object. A record is a plain list of keys kept apart from the
 * members, filled by the reader or by addProp, addProps and recordMemberOrder. SortedProperties
 * and the writers combine it with the members present, recorded keys first and the rest in byte
 * order, so many tests change members and record separately and then compare the result.
 */
#include "jv/src/jv_doc.h"

#include <gtest/gtest.h>

#include "jv/src/json_reader.h"
#include "jv/src/jv_io.h"
#include "jv/src/jv_pointer.h"
#include "jv/src/sorted_properties.h"

namespace zarvane::jv {
namespace {

TEST(JVDoc, NewDocumentHasNothing) {
  JVDoc doc;
  EXPECT_EQ(doc.root(), nullptr);
  // The empty pointer means the root, so without a root it finds nothing.
  EXPECT_EQ(doc.findNode(""), nullptr);
  EXPECT_EQ(doc.findNode(JVPointer("/a")), nullptr);
  JV object(JV::Object);
  EXPECT_TRUE(doc.propOrder(object).empty());
}

TEST(JVDoc, FindsNodesByTheirExactPointerText) {
  auto doc = readJsonText(R"({"a": [1, {"x/y": null}], "a~b": 2, "": 3})");
  const JV& root = *doc->root();
  struct Case {
    const char* text;
    const JV* expected;
  };
  // An empty text is the root, while "/" is the member whose key is empty. Indices count only in
  // their plain spelling: "/a/01" finds nothing although "/a/1" exists, and "~2" is no valid
  // escape.
  for (auto [text, expected] : std::initializer_list<Case>{
           {"", &root},
           {"/a", root.property("a")},
           {"/a/0", root.property("a")->at(0)},
           {"/a/1/x~1y", root.property("a")->at(1)->property("x/y")},
           {"/a~0b", root.property("a~b")},
           {"/", root.property("")},
           {"/a/2", nullptr},
           {"/a/01", nullptr},
           {"/a/+0", nullptr},
           {"/a/-0", nullptr},
           {"/b", nullptr},
           {"a", nullptr},
           {"/a~2", nullptr},
       }) {
    SCOPED_TRACE(text);
    EXPECT_EQ(doc->findNode(text), expected);
    if (expected != nullptr) {
      // Pointers go both ways: a node found by a text gives the same text back, escapes included.
      EXPECT_EQ(expected->pointer(), text);
    }
  }
}

TEST(JVDoc, RecordsKeyOrdersPerObject) {
  JVDoc doc;
  JV* root = doc.setRoot(JV::Type::Object);
  JV* inner = root->setObjectProperty("inner");
  // The record does not have to match the members: the root has neither key, and the repeated "b"
  // is kept as given.
  for (const char* key : {"b", "a", "b"}) doc.addProp(*root, key);
  doc.addProps(*inner, {"z", "y"});
  EXPECT_EQ(doc.propOrder(*root), (std::vector<std::string>{"b", "a", "b"}));
  EXPECT_EQ(doc.propOrder(*inner), (std::vector<std::string>{"z", "y"}));
  doc.clearPropOrder(*inner);
  EXPECT_TRUE(doc.propOrder(*inner).empty());
  doc.addProp(*inner, "q");
  // Without an argument the call clears the records of all objects, with one just that object's.
  doc.clearPropOrder();
  EXPECT_TRUE(doc.propOrder(*root).empty());
  EXPECT_TRUE(doc.propOrder(*inner).empty());
}

TEST(JVDoc, RecordsDieWithTheirObject) {
  auto doc = readJsonText(R"({"a": {"y": 1, "x": 2}})");
  JV* root = doc->root();
  EXPECT_EQ(doc->propOrder(*root->property("a")), (std::vector<std::string>{"y", "x"}));
  // A new object in the old one's place starts without any record.
  JV* replacement = root->setObjectProperty("a");
  EXPECT_TRUE(doc->propOrder(*replacement).empty());
}

TEST(JVDoc, SourceOrderOfAReadObjectSurvivesChanges) {
  auto doc = readJsonText(R"({"c": 1, "a": 2, "b": 3})");
  JV& root = *doc->root();
  // Removing a member leaves its key in the record, which is why "c" returns to the front when it
  // is set again.
  root.removeProperty("c");
  root.setIntProperty("d", 4);
  root.setIntProperty("c", 5);  // back at its recorded place
  EXPECT_EQ(doc->propOrder(root), (std::vector<std::string>{"c", "a", "b"}));
  // "d" is a member without a place in the record, so it follows the recorded keys until addProp
  // appends it.
  EXPECT_EQ(SortedProperties(root, doc->propOrder(root)).keys(), (std::vector<std::string_view>{"c", "a", "b", "d"}));
  doc->addProp(root, "d");
  EXPECT_EQ(doc->propOrder(root), (std::vector<std::string>{"c", "a", "b", "d"}));
  // Even emptying the object keeps all four recorded keys.
  root.clear();
  EXPECT_EQ(doc->propOrder(root).size(), 4u);
}

TEST(JVDoc, MemberOrderCanBecomeTheRecord) {
  JVDoc doc;
  JV* root = doc.setRoot(JV::Type::Object);
  for (const char* key : {"z", "a", "m"}) root->setNullProperty(key);
  doc.addProp(*root, "a");
  // Replaces the record holding "a" with all the keys in the order they were added, so "a" ends up
  // second rather than first or twice.
  doc.recordMemberOrder(*root);
  EXPECT_EQ(doc.propOrder(*root), (std::vector<std::string>{"z", "a", "m"}));
  EXPECT_EQ(doc.propOrder(*root->setObjectProperty("empty")), std::vector<std::string>{});
}

// A record appended to an object built in memory, then the object changed further: the
// printed order must stay "recorded keys first, the rest in byte order" whichever way the
// record is kept.
TEST(JVDoc, AppendedRecordsOrderPrintingAfterLaterChanges) {
  struct Case {
    std::vector<std::string> record;
    std::vector<const char*> addedLater;
    std::string printed;
  };
  // In the third row "m" and "z" lead, then "0", "a" and "b" in byte order; setting "m" again
  // changes its value, not its place. In the rows with "q" the recorded key is passed over until a
  // member of that name exists, and then it comes first. A repeated "b" counts once.
  for (const auto& [record, addedLater, printed] : std::initializer_list<Case>{
           {{"m", "z"}, {}, R"({"m":1,"z":1,"a":1,"b":1})"},
           {{"m", "z"}, {"c"}, R"({"m":1,"z":1,"a":1,"b":1,"c":2})"},
           {{"m", "z"}, {"0", "m"}, R"({"m":2,"z":1,"0":2,"a":1,"b":1})"},
           {{"q", "b"}, {}, R"({"b":1,"a":1,"m":1,"z":1})"},
           {{"q", "b"}, {"q"}, R"({"q":2,"b":1,"a":1,"m":1,"z":1})"},
           {{"b", "b", "a"}, {}, R"({"b":1,"a":1,"m":1,"z":1})"},
           {{"a", "b", "m", "z"}, {"y"}, R"({"a":1,"b":1,"m":1,"z":1,"y":2})"},
       }) {
    SCOPED_TRACE(testing::PrintToString(record));
    JVDoc doc;
    JV* root = doc.setRoot(JV::Type::Object);
    // The members are added out of byte order, so an output in order of adding would be noticed.
    for (const char* key : {"z", "a", "m", "b"}) root->setIntProperty(key, 1);
    doc.addProps(*root, record);
    EXPECT_EQ(doc.propOrder(*root), record);
    for (const char* key : addedLater) root->setIntProperty(key, 2);
    std::string text;
    writeString(doc, text, StreamWriteOptions{FileFormat::JSON, 0, {}});
    EXPECT_EQ(text, printed);
    // Neither later members nor printing may alter the record itself.
    EXPECT_EQ(doc.propOrder(*root), record);
    doc.clearPropOrder(*root);
    // With the record gone, the source order falls back to plain byte order.
    EXPECT_EQ(sourceOrderFactory(*root).keys(), SortedProperties(*root).keys());
  }
}

// Members move to larger room as an object grows: keys too long to be held inline, values
// with children, a record kept before the first member and one kept by member order must
// all come through, and removals in between must not disturb them.
TEST(JVDoc, ObjectsKeepMembersAndRecordsWhileTheyGrow) {
  // Adding 1000 gives every number four digits, so byte order and number order agree: #1007 sorts
  // before #1042.
  const auto key = [](int index) { return "a key too long to be kept inline #" + std::to_string(1000 + index); };
  for (bool recordFirst : {true, false}) {
    SCOPED_TRACE(recordFirst);
    JVDoc doc;
    JV* root = doc.setRoot(JV::Type::Object);
    if (recordFirst) doc.addProps(*root, std::vector<std::string>{key(7), "absent"});
    // Counting down puts each new key before all those present, the opposite of the order the loop
    // below reads them in.
    for (int index = 99; index >= 0; --index) {
      root->setObjectProperty(key(index))->setIntProperty("n", index);
      // At index 95 this removes 96, at 85 it removes 86, and so on down to 6: ten of a hundred,
      // which leaves 90.
      if (index % 10 == 5) root->removeProperty(key(index + 1));
    }
    if (!recordFirst) doc.addProps(*root, std::vector<std::string>{key(7), key(3)});
    EXPECT_EQ(root->size(), 90u);
    int expected = 0;
    for (const auto& [name, value] : root->object()) {
      // Steps over the removed numbers 6, 16, 26 and so on.
      if (expected % 10 == 6) ++expected;
      EXPECT_EQ(name, key(expected));
      EXPECT_EQ(value->pointer(), "/" + name);
      EXPECT_EQ(value->property("n")->number().toLong(), expected);
      ++expected;
    }
    EXPECT_EQ(root->property(key(16)), nullptr);
    EXPECT_EQ(root->property(key(42))->property("n")->number().toLong(), 42);
    // "absent" never becomes a member but has to stay in the record through all the growth.
    EXPECT_EQ(doc.propOrder(*root), recordFirst ? (std::vector<std::string>{key(7), "absent"})
                                                : (std::vector<std::string>{key(7), key(3)}));
    EXPECT_EQ(SortedProperties(*root, doc.propOrder(*root)).keys().front(), key(7));
  }
}

TEST(JVDoc, RecordsCanBeCopiedFromAnotherDocumentsRecord) {
  auto source = readJsonText(R"({"c": 1, "a": 2, "b": 3})");
  JVDoc doc;
  JV* root = doc.setRoot(JV::Type::Object);
  for (const char* key : {"a", "b", "c"}) root->setNullProperty(key);
  doc.addProps(*root, source->propOrder(*source->root()));
  doc.addProps(*root, doc.propOrder(*root));  // its own record, appended once more
  EXPECT_EQ(doc.propOrder(*root), (std::vector<std::string>{"c", "a", "b", "c", "a", "b"}));
  // A key recorded twice is listed once, at its first place.
  EXPECT_EQ(SortedProperties(*root, doc.propOrder(*root)).keys(), (std::vector<std::string_view>{"c", "a", "b"}));
}

TEST(JVDoc, SetRootMakesEmptyValuesOfAKind) {
  JVDoc doc;
  struct Case {
    JV::Type type;
    const char* json;
  };
  // All six kinds are set on one document, so each call also has to replace the root of the round
  // before.
  for (auto [type, json] : std::initializer_list<Case>{{JV::Type::Null, "null"},
                                                        {JV::Type::Boolean, "false"},
                                                        {JV::Type::Number, "0"},
                                                        {JV::Type::String, "\"\""},
                                                        {JV::Type::Array, "[]"},
                                                        {JV::Type::Object, "{}"}}) {
    SCOPED_TRACE(json);
    JV* root = doc.setRoot(type);
    EXPECT_EQ(doc.root(), root);
    EXPECT_TRUE(root->equal(*readJsonText(json)->root()));
  }
}

TEST(JVDoc, AddPosKeepsAnExistingPosition) {
  JV node;
  node.pos = Pos{3, 7};
  JVDoc::addPos(node, 1, 1);
  EXPECT_EQ(node.pos, (Pos{3, 7}));
  // A line of -1 marks the position as not set, whatever the column says, so addPos fills in both
  // numbers.
  node.pos = Pos{-1, 5};
  JVDoc::addPos(node, 2, 4);
  EXPECT_EQ(node.pos, (Pos{2, 4}));
}

TEST(JVDoc, MovingHandsTheTreeOver) {
  auto source = readJsonText(R"({"a": 1})");
  JVDoc target(std::move(*source));
  // The moved-from document has no root left, and the nodes still find their pointers under the
  // new owner.
  EXPECT_EQ(source->root(), nullptr);
  EXPECT_EQ(target.findNode("/a")->pointer(), "/a");
}

}  // namespace
}  // namespace zarvane::jv
