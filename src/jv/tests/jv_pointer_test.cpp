/*
 * Pins down JSON pointers in two forms: JVPointer, which parses a text into unescaped tokens and
 * escapes them again when printed, and plain functions that join, split or match the escaped text
 * itself. Lookup goes through JV::find, which takes pointer text and walks down a parsed document.
 * Most cases sit in tables, where SCOPED_TRACE names the row that failed.
 */
#include "jv/src/jv_pointer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "jv/src/json_reader.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"

namespace zarvane::jv {
namespace {

TEST(JVPointer, ParsesAndPrintsEscapedTokens) {
  struct Case {
    const char* text;
    std::vector<std::string> tokens;
  };
  // A slash starts a token, so "/" holds one empty token while "" holds none. In "/~01" the ~0
  // gives "~" and the 1 stays as it is; decoding the result a second time would wrongly give "/".
  for (const auto& [text, tokens] : std::initializer_list<Case>{
           {"", {}},
           {"/", {""}},
           {"//", {"", ""}},
           {"/a/", {"a", ""}},
           {"/a~1b/~0", {"a/b", "~"}},
           {"/~01", {"~1"}},
       }) {
    SCOPED_TRACE(text);
    JVPointer pointer(text);
    EXPECT_EQ(pointer.tokens, tokens);
    EXPECT_EQ(pointer.string(), text);
  }
}

TEST(JVPointer, RefusesTextsThatAreNoPointer) {
  struct Case {
    const char *text, *message;
  };
  // A tilde must be followed by 0 or 1, and a text that is not empty must start with a slash.
  for (auto [text, message] : std::initializer_list<Case>{
           {"/a~", "Invalid JSON pointer"},
           {"/a~2", "Invalid JSON pointer"},
           {"/~/b", "Invalid JSON pointer"},
           {"a/b", "a/b does not represent a valid JSON pointer"},
       }) {
    SCOPED_TRACE(text);
    try {
      JVPointer pointer(text);
      ADD_FAILURE() << "accepted";
    } catch (const JVPointerError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
}

TEST(JVPointer, BuildsAndComparesPointers) {
  JVPointer items("/item");
  // concat lengthens the last token, or starts the first one if there is none, whereas operator/
  // adds a new token whose own slash is escaped on printing.
  items.concat("s");
  EXPECT_EQ(items.string(), "/items");
  JVPointer empty;
  empty.concat('s');
  EXPECT_EQ(empty.string(), "/s");
  EXPECT_EQ((items / "a/b").string(), "/items/a~1b");
  EXPECT_EQ(JVPointer("/a/b").parent().string(), "/a");
  EXPECT_EQ(JVPointer("/a").parent().string(), "");
  EXPECT_THROW(JVPointer().parent(), JVPointerError);
  EXPECT_LT(JVPointer("/a").compare(JVPointer("/a/b")), 0);
  EXPECT_LT(JVPointer("/a/b").compare(JVPointer("/b")), 0);
  // Bytes compare as unsigned: 0xC3 is 195 and follows "a" (97), though a signed char would make
  // it negative.
  EXPECT_GT(JVPointer("/\xC3").compare(JVPointer("/a")), 0);
  EXPECT_EQ(JVPointer("/x").compare(JVPointer("/x")), 0);
  EXPECT_EQ(JVPointer("/x").hash(), JVPointer("/x").hash());
  std::istringstream in("/a~1b rest");
  JVPointer read;
  in >> read;
  EXPECT_EQ(read.tokens, std::vector<std::string>{"a/b"});
  std::ostringstream out;
  out << read;
  EXPECT_EQ(out.str(), "/a~1b");
}

TEST(JVPointer, FindsValuesAsLookupsReadIndexes) {
  auto doc = readJsonText(R"({"list": [10, 20], "": "empty", "a/b": "slash", "s": "text"})");
  const JV& root = *doc->root();
  struct Case {
    const char* pointer;
    const char* found;  // the JSON of the value, or null for none
  };
  // An index is read from its leading number, so "01", " 1", "+1" and "1x" all mean 1. A negative,
  // overflowing or missing number finds nothing, as does a step into a string.
  for (auto [pointer, found] : std::initializer_list<Case>{
           {"/list/1", "20"},  {"/list/01", "20"}, {"/list/1x", "20"}, {"/list/ 1", "20"},
           {"/list/+1", "20"}, {"/list/2", nullptr}, {"/list/-1", nullptr}, {"/list/-", nullptr},
           {"/list/x", nullptr}, {"/list/99999999999999999999", nullptr}, {"/", "\"empty\""},
           {"/a~1b", "\"slash\""}, {"/s/0", nullptr}, {"/missing", nullptr},
       }) {
    SCOPED_TRACE(pointer);
    const JV* node = root.find(pointer);
    if (found == nullptr) {
      EXPECT_EQ(node, nullptr);
    } else {
      ASSERT_NE(node, nullptr);
      EXPECT_TRUE(node->equal(*readJsonText(found)->root()));
    }
  }
  EXPECT_EQ(root.find(""), &root);
  EXPECT_THROW(root.find("list"), JVPointerError);
}

TEST(JVPointer, MakesChildTexts) {
  // The old content shows that the output text is replaced, not appended to.
  std::string text = "stale";
  jpointerMake(text, "/paths", "/pets/{id}~");
  EXPECT_EQ(text, "/paths/~1pets~1{id}~0");
  jpointerMake(text, "/items", std::size_t{0});
  EXPECT_EQ(text, "/items/0");
}

TEST(JVPointer, SplitsTexts) {
  using Split = std::pair<std::string_view, std::string_view>;
  struct Case {
    const char* text;
    Split last, lastTwo;
  };
  // The parts stay escaped. The slash at the cut is dropped unless it is the leading one: "/paths"
  // gives "/" and "paths".
  for (const auto& [text, last, lastTwo] : std::initializer_list<Case>{
           {"", {"", ""}, {"", ""}},
           {"/", {"", "/"}, {"", "/"}},
           {"abc", {"", "abc"}, {"", "abc"}},
           {"/paths", {"/", "paths"}, {"", "/paths"}},
           {"/paths/x~1y", {"/paths", "x~1y"}, {"/", "paths/x~1y"}},
           {"/paths/x/get", {"/paths/x", "get"}, {"/paths", "x/get"}},
       }) {
    SCOPED_TRACE(text);
    EXPECT_EQ(rsplit(text), last);
    EXPECT_EQ(rsplit2(text), lastTwo);
  }
}

TEST(JVPointer, StartsWithSegment) {
  struct Case {
    const char *text, *prefix;
    bool expected;
  };
  // After the prefix at most one segment may follow, with no further slash. It may be empty, as in
  // "/paths/", but "/" with the prefix "/" is refused.
  for (auto [text, prefix, expected] : std::initializer_list<Case>{
           {"/paths/x", "/paths/", true},
           {"/paths/x/get", "/paths/", false},
           {"/paths/", "/paths/", true},
           {"/", "/", false},
           {"", "", true},
           {"ab", "", true},
           {"a/b", "", false},
           {"/other/x", "/paths/", false},
       }) {
    SCOPED_TRACE(std::string(text) + " " + prefix);
    EXPECT_EQ(startsWithSegment(text, prefix), expected);
  }
}

}  // namespace
}  // namespace zarvane::jv
