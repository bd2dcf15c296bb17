/*
 * Checks words, suggestions and failed loads against the en_US files under /usr/share/hunspell, so
 * those must be installed. Each test builds its own checker, as a load changes what it accepts.
 */
#include "foundation/src/spell_checker.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zarvane {
namespace {

const std::string dictionary = "/usr/share/hunspell/en_US.dic";
const std::string affix = "/usr/share/hunspell/en_US.aff";

// Turns a failed load into its message. A load that succeeds yields "no error", which then fails
// the caller's comparison.
std::string loadError(SpellChecker& checker, const std::string& dictionaryPath, const std::string& affixPath) {
  try {
    checker.loadDictionaries(dictionaryPath, affixPath);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "no error";
}

TEST(SpellChecker, ChecksAndSuggestsWithTheInstalledDictionary) {
  SpellChecker checker;
  EXPECT_TRUE(checker.check("qwzx"));  // nothing loaded yet: nothing to object to
  EXPECT_TRUE(checker.suggest("qwzx").empty());
  checker.loadDictionaries(dictionary, affix);
  for (const char* word : {"hello", "world", "requests", "Paris"}) EXPECT_TRUE(checker.check(word)) << word;
  for (const char* word : {"helo", "recieve", "paris"}) EXPECT_FALSE(checker.check(word)) << word;
  const auto suggestions = checker.suggest("recieve");
  EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "receive"), suggestions.end());
}

TEST(SpellChecker, MissingFilesKeepTheLoadedDictionary) {
  SpellChecker checker;
  checker.loadDictionaries(dictionary, affix);
  EXPECT_EQ(loadError(checker, "/missing.dic", "/missing.aff"), "Dictionary file does not exist: /missing.dic");
  // The dictionary exists here, so the load gets as far as the affix file.
  EXPECT_EQ(loadError(checker, dictionary, "/missing.aff"), "Affix file does not exist: /missing.aff");
  // A checker with nothing loaded accepts every word, so refusing "helo" shows the first
  // dictionary is still in use.
  EXPECT_FALSE(checker.check("helo"));
}

}  // namespace
}  // namespace zarvane
