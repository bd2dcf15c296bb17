/*
 * Answers spelling queries through a Hunspell object that is null until loadDictionaries succeeds,
 * so both queries test for null first.
 */
#include "foundation/src/spell_checker.h"

#include <hunspell/hunspell.hxx>

#include <filesystem>
#include <stdexcept>

namespace zarvane {

SpellChecker::SpellChecker() = default;
// Defined here because unique_ptr can delete only a complete type, and the header merely
// forward-declares Hunspell.
SpellChecker::~SpellChecker() = default;

void SpellChecker::loadDictionaries(const std::string& dictionaryPath, const std::string& affixPath) {
  if (!std::filesystem::exists(dictionaryPath)) {
    throw std::runtime_error("Dictionary file does not exist: " + dictionaryPath);
  }
  if (!std::filesystem::exists(affixPath)) throw std::runtime_error("Affix file does not exist: " + affixPath);
  // Hunspell takes the affix path first, the reverse of this method's order.
  dictionary_ = std::make_unique<Hunspell>(affixPath.c_str(), dictionaryPath.c_str());
}

bool SpellChecker::check(const std::string& word) const { return dictionary_ == nullptr || dictionary_->spell(word); }

std::vector<std::string> SpellChecker::suggest(const std::string& word) const {
  if (dictionary_ == nullptr) return {};
  return dictionary_->suggest(word);
}

}  // namespace zarvane
