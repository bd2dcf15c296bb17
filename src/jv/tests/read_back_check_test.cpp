#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv/src/read_back_check.h"
#include "jv/src/written_tree.h"

namespace zarvane::jv {
namespace {

// The text cut into pieces of size bytes (the whole text for 0), as a patch hands it over:
// pieces may end inside a token or a character.
std::vector<std::string_view> piecesOf(std::string_view text, std::size_t size) {
  if (size == 0) return {text};
  std::vector<std::string_view> pieces;
  for (std::size_t at = 0; at < text.size(); at += size) pieces.push_back(text.substr(at, size));
  return pieces;
}

// A YAML text is read back against the value meant, given as JSON: the root object as a
// writer builds it, its members' values taken as read. Agreement is proved without
// building the value read where it can be; a text that reads otherwise, or not at all, is
// refused with the reader's own words or the first place it differs at, whichever way it
// is cut.
TEST(ReadBackDifference, AgreesOnlyWithATextThatReadsAsTheValueMeant) {
  struct Case {
    std::string_view text;
    std::string_view meant;
    // Empty when the text reads as meant.
    std::string_view named;
  };
  for (const auto& [text, meant, named] : std::initializer_list<Case>{
           {"a: 1 # one\nb: [x, 'y', \"\\u00e9\"]\nc: {d: null, e: true, f: 1.50}\n",
            R"({"a": 1, "b": ["x", "y", "é"], "c": {"d": null, "e": true, "f": 1.50}})", ""},
           {"a: !!str 1\nb: ''\nc: |+\n  kept\n\n", R"({"a": "1", "b": "", "c": "kept\n\n"})", ""},
           // Anchors, aliases and merge keys read with the whole reader.
           {"a: &x {c: 1}\nb: *x\n", R"({"a": {"c": 1}, "b": {"c": 1}})", ""},
           {"a: {<<: {c: 1}, d: 2}\n", R"({"a": {"c": 1, "d": 2}})", ""},
           {"a: '1'\n", R"({"a": 1})", "at /a, line 1, column 4: a string where a number is meant"},
           {"a: ~\n", R"({"a": "~"})", "at /a, line 1, column 4: null where a string is meant"},
           {"a: 1\n", R"({"a": 1, "b": 2})", "the member \"b\" is meant here"},
           {"b: 2\na: 1\n", R"({"a": 1, "b": 2})", "at the root, line 1, column 4: the member \"a\" is meant here"},
           {"a: [1, 2]\n", R"({"a": [1]})", "at /a, line 1, column 4: 2 elements where 1 are meant"},
           {"a: {c: 1, d: 2}\n", R"({"a": {"c": 1}})", "the member \"d\" is not meant"},
           {"a: &x {c: 1}\nb: *x\n", R"({"a": {"c": 1}, "b": {"c": 2}})", "at /b/c"},
           {"a: 1\n---\na: 1\n", R"({"a": 1})", "it does not read: "},
           {"? [a]\n: 1\n", R"({"a": 1})", "it does not read: "},
           {"a: [1\n", R"({"a": [1]})", "it does not read: "},
           {"", R"({"a": 1})", "it holds no document"},
       }) {
    const auto meantDoc = readString(meant, FileFormat::JSON);
    WrittenTree written;
    written.objectStart();
    for (const auto& [key, value] : meantDoc->root()->object().membersAsAdded()) {
      written.key(key);
      written.takeAsRead(*value);
    }
    written.objectEnd();
    for (const std::size_t size : std::initializer_list<std::size_t>{0, 1, 3}) {
      SCOPED_TRACE(std::string(text) + " in pieces of " + std::to_string(size));
      const std::vector<std::string_view> pieces = piecesOf(text, size);
      const std::optional<std::string> difference = readBackDifference(pieces, FileFormat::YAML, written);
      if (named.empty()) {
        EXPECT_EQ(difference, std::nullopt);
      } else {
        ASSERT_TRUE(difference.has_value());
        EXPECT_NE(difference->find(named), std::string::npos) << *difference;
      }
    }
  }
}

// A key written twice reads as no value at all: the text is refused even though each
// member is the one meant.
TEST(ReadBackDifference, RefusesAKeyTheTextRepeats) {
  const auto one = readString("1", FileFormat::JSON);
  WrittenTree written;
  written.objectStart();
  for (int repeat = 0; repeat < 2; ++repeat) {
    written.key("a");
    written.takeAsRead(*one->root());
  }
  written.objectEnd();
  const std::vector<std::string_view> pieces{"a: 1\na: 1\n"};
  const std::optional<std::string> difference = readBackDifference(pieces, FileFormat::YAML, written);
  ASSERT_TRUE(difference.has_value());
  EXPECT_NE(difference->find("duplicate key 'a'"), std::string::npos) << *difference;
}

}  // namespace
}  // namespace zarvane::jv
