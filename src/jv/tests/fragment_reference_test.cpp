/*
 * Tests how reference fragments such as "#/e/3" follow the values they lead to when edits move
 * those values. One test calls respelledFragment alone; the others share a fixture that parses a
 * document, collects edits beside it and resolves the references in the unedited tree. Following
 * the references adds their new texts to the same edits, and writing those into a fresh
 * WrittenTree shows where each reference ends up.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jv/src/fragment_pointer.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv/src/read_back_check.h"
#include "jv/src/source_edits.h"
#include "jv/src/written_tree.h"

namespace zarvane::jv {
namespace {

TEST(RespelledFragment, KeepsTheSpellingOfWhatStaysAndEscapesAChangedTokenAlike) {
  struct Case {
    std::string_view fragment;
    std::vector<std::string> tokens;
    std::string_view respelled;
  };
  // The "%7E1" and the lower-case "%7d" stay as spelled because only the "P" beside them changes.
  // In "~1A%2Fb" the "%2F" decodes to a separator, so the result writes a plain "/" there.
  for (const auto& [fragment, tokens, respelled] : std::initializer_list<Case>{
           {"#/paths/~1Pets~1%7Bid%7D/get", {"paths", "/pets/{id}", "get"}, "#/paths/~1pets~1%7Bid%7D/get"},
           {"#/paths/~1Pets~1%7bid%7d", {"paths", "/pets/{id}"}, "#/paths/~1pets~1%7bid%7d"},
           {"#/paths/%7E1Pets%7E1{id}/x", {"paths", "/pets/{id}", "x"}, "#/paths/%7E1pets%7E1{id}/x"},
           {"#/paths/~1A%2Fb", {"paths", "/a", "b"}, "#/paths/~1a/b"},
           {"#/a~0b/3", {"a~b", "2"}, "#/a~0b/2"},
           // A "%" of a key cannot stay bare: it would read as an escape.
           {"#/paths/~1A", {"paths", "/a%41"}, "#/paths/~1a%2541"},
       }) {
    SCOPED_TRACE(fragment);
    EXPECT_EQ(respelledFragment(fragment, tokens), respelled);
    // Reading the result back proves it leads to the wanted tokens, whichever spelling was kept.
    const std::optional<std::string> pointer = fragmentPointer(respelledFragment(fragment, tokens));
    ASSERT_TRUE(pointer.has_value());
    std::string expected;
    for (const std::string& token : tokens) {
      expected += '/';
      // Going character by character keeps the "~" put in for a slash from being escaped again:
      // "/a" gives "~1a", not "~01a".
      for (const char c : token) expected += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    EXPECT_EQ(*pointer, expected);
  }
}

// The references of a document with the values they lead to, as a reader finds them.
std::vector<FragmentReference> referencesOf(const JVDoc& doc, std::initializer_list<std::string_view> holders) {
  std::vector<FragmentReference> references;
  for (const std::string_view holder : holders) {
    const JV* text = doc.root()->property(holder);
    // Each holder has to be a string member with a well-formed fragment, as neither lookup is
    // checked. The entries point into the document, which must outlive them.
    references.push_back({text, doc.findNode(*fragmentPointer(text->string()))});
  }
  return references;
}

class FollowedReferences : public testing::Test {
 protected:
  // Renames the path, and takes the third element of "e" away.
  void edit() {
    const JV& paths = *doc->root()->property("paths");
    std::vector<SourceEdits::Entry> members = edits.entries(paths);
    // Only the key of the entry changes, so it still stands for the same value and "r", "s" and
    // "t" have a target to follow.
    members.front().key = "/pets/{id}";
    edits.arrange(paths, members);
    const JV& list = *doc->root()->property("e");
    std::vector<SourceEdits::Entry> elements = edits.entries(list);
    // Of "a", "b", "a", "c" the second "a" goes, so "c" moves from index 3 to 2, the very place
    // "lost" names.
    elements.erase(elements.begin() + 2);
    edits.arrange(list, elements);
  }

  // Gives the string a root member has once the edits are written, or an empty one when no member
  // has that key.
  std::string textNow(std::string_view holder) {
    WrittenTree written;
    edits.write(*doc->root(), written);
    for (std::size_t index = 0; index < written.root().keys.size(); ++index) {
      if (written.root().keys[index] == holder) return written.node(written.root().children[index]).value->string();
    }
    return {};
  }

  // Writes the edits afresh on each call, so it judges them as they stand at that moment.
  std::optional<std::string> difference(const std::vector<FragmentReference>& references) {
    WrittenTree written;
    edits.write(*doc->root(), written);
    return referenceDifference(written, references);
  }

  std::unique_ptr<JVDoc> doc = readString(R"({
    "paths": {"/Pets/{id}": {"p": [1]}, "/x": {}},
    "e": ["a", "b", "a", "c"],
    "r": "#/paths/~1Pets~1%7Bid%7D/p/0",
    "s": "#/paths/%7E1Pets%7E1{id}/p",
    "t": "#/paths/~1Pets~1%7bid%7d",
    "m": "#/e/3",
    "u": "#/paths/~1x",
    "lost": "#/e/2"
  })",
                                          FileFormat::JSON);
  SourceEdits edits;
};

TEST_F(FollowedReferences, LeadToTheirTargetsWhereverTheEditsMoveThem) {
  edit();
  const std::vector<FragmentReference> references = referencesOf(*doc, {"r", "s", "t", "m", "u"});
  // Unfollowed, the first reference into the renamed path is named.
  const std::optional<std::string> astray = difference(references);
  ASSERT_TRUE(astray.has_value());
  EXPECT_EQ(*astray, "the reference '#/paths/~1Pets~1%7Bid%7D/p/0' at line 4, column 10 would lead elsewhere");
  // Null means that no reference lost its target; the new texts are now among the edits, which the
  // next check shows.
  EXPECT_EQ(edits.followMovedTargets(references), nullptr);
  EXPECT_EQ(difference(references), std::nullopt);
  struct Case {
    std::string_view holder;
    std::string_view text;
  };
  for (const auto& [holder, text] : std::initializer_list<Case>{{"r", "#/paths/~1pets~1%7Bid%7D/p/0"},
                                                                {"s", "#/paths/%7E1pets%7E1{id}/p"},
                                                                {"t", "#/paths/~1pets~1%7bid%7d"},
                                                                {"m", "#/e/2"},
                                                                {"u", "#/paths/~1x"}}) {
    EXPECT_EQ(textNow(holder), text) << holder;
  }
}

TEST_F(FollowedReferences, NameOneWhoseTargetTheEditsTakeAway) {
  edit();
  const std::vector<FragmentReference> references = referencesOf(*doc, {"u", "lost"});
  // The removed "a" equals the one still at index 0, yet that one is not taken for the target:
  // identity counts, not equality.
  const FragmentReference* lost = edits.followMovedTargets(references);
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(lost->text->string(), "#/e/2");
  // The check tells it too, also where it now leads to another value.
  EXPECT_NE(difference(references), std::nullopt);
}

}  // namespace
}  // namespace zarvane::jv
