#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// The value meant, given as JSON, as a writer gives it: the root object built, its members'
// values taken as read.
void writeAsWriterDoes(const JVDoc& meant, WrittenTree& written) {
  written.objectStart();
  for (const auto& [key, value] : meant.root()->object().membersAsAdded()) {
    written.key(key);
    written.takeAsRead(*value);
  }
  written.objectEnd();
}

// A text is read back against the value meant. Agreement is proved without building the
// value read where it can be; a text that reads otherwise, or not at all, is refused with
// the reader's own words or the first place it differs at, whichever way it is cut.
TEST(ReadBackDifference, AgreesOnlyWithATextThatReadsAsTheValueMeant) {
  struct Case {
    FileFormat format;
    std::string_view text;
    std::string_view meant;
    // Empty when the text reads as meant.
    std::string_view named;
  };
  constexpr FileFormat yaml = FileFormat::YAML;
  constexpr FileFormat json = FileFormat::JSON;
  for (const auto& [format, text, meant, named] : std::initializer_list<Case>{
           {yaml, "a: 1 # one\nb: [x, 'y', \"\\u00e9\"]\nc: {d: null, e: true, f: 1.50}\n",
            R"({"a": 1, "b": ["x", "y", "é"], "c": {"d": null, "e": true, "f": 1.50}})", ""},
           {yaml, "a: !!str 1\nb: ''\nc: |+\n  kept\n\n", R"({"a": "1", "b": "", "c": "kept\n\n"})", ""},
           // Anchors, aliases and merge keys read with the whole reader.
           {yaml, "a: &x {c: 1}\nb: *x\n", R"({"a": {"c": 1}, "b": {"c": 1}})", ""},
           {yaml, "a: {<<: {c: 1}, d: 2}\n", R"({"a": {"c": 1, "d": 2}})", ""},
           {yaml, "a: '1'\n", R"({"a": 1})", "at /a, line 1, column 4: a string where a number is meant"},
           {yaml, "a: ~\n", R"({"a": "~"})", "at /a, line 1, column 4: null where a string is meant"},
           {yaml, "a: 1\n", R"({"a": 1, "b": 2})", "the member \"b\" is meant here"},
           {yaml, "b: 2\na: 1\n", R"({"a": 1, "b": 2})", "at the root, line 1, column 4: the member \"a\" is meant here"},
           {yaml, "a: [1, 2]\n", R"({"a": [1]})", "at /a, line 1, column 4: 2 elements where 1 are meant"},
           {yaml, "a: {c: 1, d: 2}\n", R"({"a": {"c": 1}})", "the member \"d\" is not meant"},
           {yaml, "a: &x {c: 1}\nb: *x\n", R"({"a": {"c": 1}, "b": {"c": 2}})", "at /b/c"},
           {yaml, "a: 1\n---\na: 1\n", R"({"a": 1})", "it does not read: "},
           {yaml, "? [a]\n: 1\n", R"({"a": 1})", "it does not read: "},
           {yaml, "a: [1\n", R"({"a": [1]})", "it does not read: "},
           {yaml, "", R"({"a": 1})", "it holds no document"},
           {json, R"({"a": 1, "b": ["x", {"c": null}], "d": true})", R"({"a": 1, "b": ["x", {"c": null}], "d": true})",
            ""},
           {json, R"({"a": "1"})", R"({"a": 1})", "at /a, line 1, column 7: a string where a number is meant"},
           {json, R"({"b": 2, "a": 1})", R"({"a": 1, "b": 2})", "the member \"a\" is meant here"},
           {json, R"({"a": [1, 2]})", R"({"a": [1]})", "2 elements where 1 are meant"},
           {json, R"({"a": 1} {)", R"({"a": 1})", "it does not read: "},
           {json, "", R"({"a": 1})", "it does not read: "},
       }) {
    const auto meantDoc = readString(meant, FileFormat::JSON);
    WrittenTree written;
    writeAsWriterDoes(*meantDoc, written);
    for (const std::size_t size : std::initializer_list<std::size_t>{0, 1, 3}) {
      SCOPED_TRACE(std::string(text) + " in pieces of " + std::to_string(size));
      const std::vector<std::string_view> pieces = piecesOf(text, size);
      const std::optional<std::string> difference = readBackDifference(pieces, format, written);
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
  for (const auto& [format, text] :
       {std::pair{FileFormat::YAML, "a: 1\na: 1\n"}, std::pair{FileFormat::JSON, R"({"a": 1, "a": 1})"}}) {
    const std::vector<std::string_view> pieces{text};
    const std::optional<std::string> difference = readBackDifference(pieces, format, written);
    ASSERT_TRUE(difference.has_value()) << text;
    EXPECT_NE(difference->find("duplicate key 'a'"), std::string::npos) << *difference;
  }
}

}  // namespace
}  // namespace zarvane::jv
