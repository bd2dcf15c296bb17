#pragma once

#include <memory>
#include <string>
#include <vector>

class Hunspell;

namespace zarvane {

// Checks words against one hunspell dictionary.
class SpellChecker {
 public:
  SpellChecker();
  SpellChecker(const SpellChecker&) = delete;
  SpellChecker& operator=(const SpellChecker&) = delete;
  ~SpellChecker();

  // Replaces the dictionary. A missing file raises "Dictionary file does not
  // exist: {path}" or "Affix file does not exist: {path}" (the dictionary is
  // tested first) and keeps the dictionary loaded before.
  void loadDictionaries(const std::string& dictionaryPath, const std::string& affixPath);
  // Without a dictionary every word is accepted.
  bool check(const std::string& word) const;
  // The dictionary's suggestions in its order; none without a dictionary.
  std::vector<std::string> suggest(const std::string& word) const;

 private:
  std::unique_ptr<Hunspell> dictionary_;
};

}  // namespace zarvane
