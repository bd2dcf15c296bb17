/*
 * Checks the two halves of spell checking: how a text is cut into the words worth looking up, and
 * which dictionary options the rule takes. The word tests call proseWords directly, and the
 * options test gives YAML options to a SpellCheck it builds itself, so no rule needs registering.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi_lint/src/prose_words.h"
#include "openapi_lint/src/rules/spell_check.h"

namespace zarvane::openapi_lint {
namespace {

TEST(ProseWords, AreTheLetterRunsADictionaryShouldKnow) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
  };
  // Apostrophes, straight or curly, stay inside a word but not at its end, and hyphens split
  // words. Closed code spans and web addresses are skipped, though a link's text is kept; an
  // unclosed backtick hides nothing. Tokens with digits, underscores or inner capitals give no
  // words. A run of 100 letters is kept and one of 101 dropped whole.
  for (const auto& [text, words] : std::initializer_list<Case>{
           {"Pet Store", {"Pet", "Store"}},
           {"", {}},
           {"  \n\t", {}},
           {"Don't stop: the pets' food, (really)!", {"Don't", "stop", "the", "pets", "food", "really"}},
           {"It\xe2\x80\x99s \xe2\x80\x98quoted\xe2\x80\x99 \xe2\x80\x94 caf\xc3\xa9",
            {"It\xe2\x80\x99s", "quoted", "caf\xc3\xa9"}},
           {"read-only and well--known -dash-", {"read", "only", "and", "well", "known", "dash"}},
           {"Use `fooBar baz` or ``a ` b`` then", {"Use", "or", "then"}},
           {"An `unclosed span stays", {"An", "unclosed", "span", "stays"}},
           {"```\ncode block\n``` after", {"after"}},
           {"See https://exmple.com/pathh?q=1, www.exmpl.org and <http://x.y/z>.", {"See", "and"}},
           {"[the docs](https://docs.exmple.com/a_b) here", {"the", "docs", "here"}},
           {"v2 API GitHub OAuth2 iPhone 1234 3.14 user@exmple.com page_size e.g. and/or /repos/x", {}},
           {"**bold** _em_ __strong__ # Heading", {"bold", "em", "strong", "Heading"}},
           {"x\xff\xfey", {"x", "y"}},
           {"\xe4\xbd\xa0\xe5\xa5\xbd world", {"world"}},
           {std::string(100, 'a') + " " + std::string(101, 'b') + " end", {std::string(100, 'a'), "end"}},
       }) {
    SCOPED_TRACE(text);
    // The words come back as views, which own no characters, so they are copied into strings for
    // the comparison.
    const std::vector<std::string_view> got = proseWords(text);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), words);
  }
}

TEST(ProseWords, ScanLongTextsWithoutDeepRecursion) {
  std::string text;
  for (int count = 0; count < 200000; ++count) text += "word `code span` ";
  // Each repetition gives one word, since its code span is skipped, hence 200000.
  EXPECT_EQ(proseWords(text).size(), 200000u);
}

TEST(SpellCheckOptions, NameTwoLoadableFiles) {
  struct Case {
    std::string options, error;
  };
  // The first case really loads these files, so the test needs the Hunspell en_US dictionary
  // installed at this place.
  const std::string dictionary = "/usr/share/hunspell/en_US.dic";
  const std::string affix = "/usr/share/hunspell/en_US.aff";
  // Both paths are checked before anything is loaded, the dictionary first: the bare string
  // "dictionary" lacks both and is reported for the dictionary. A value of the wrong type, such as
  // 3, gets the same message as a missing one.
  for (const auto& [options, error] : std::initializer_list<Case>{
           {"{dictionary: " + dictionary + ", affix: " + affix + "}", ""},
           {"null", "Options cannot be null"},
           {"dictionary", "Invalid dictionary path"},
           {"{affix: " + affix + "}", "Invalid dictionary path"},
           {"{dictionary: 3, affix: " + affix + "}", "Invalid dictionary path"},
           {"{dictionary: '', affix: " + affix + "}", "Dictionary path cannot be empty"},
           {"{dictionary: " + dictionary + "}", "Invalid affix path"},
           {"{dictionary: " + dictionary + ", affix: ''}", "Affix path cannot be empty"},
           {"{dictionary: /no/such.dic, affix: " + affix + "}", "Failed to load dictionaries"},
           {"{dictionary: " + dictionary + ", affix: /no/such.aff}", "Failed to load dictionaries"},
       }) {
    SCOPED_TRACE(options);
    // A new rule for each case keeps a dictionary loaded by one from affecting the next.
    SpellCheck rule(Severity::warning);
    const auto doc = jv::readString(options, FileFormat::YAML);
    std::string got;
    try {
      rule.setOptions(doc->root());
    } catch (const RuleConfigurationError& caught) {
      got = caught.what();
      EXPECT_EQ(caught.ruleId, "spell-check");
    }
    // got stays empty when the options are accepted, which matches an empty error in the table.
    EXPECT_EQ(got, error);
  }
}

}  // namespace
}  // namespace zarvane::openapi_lint
