#pragma once

#include <memory>

#include "openapi_lint/src/types.h"

namespace zarvane {
class SpellChecker;
}

namespace zarvane::openapi_lint {

// Looks the words of the document's title, summary and descriptions, and of its servers'
// descriptions, up in a Hunspell dictionary given by the options; without options it checks
// nothing. A misspelt word is reported once per text.
class SpellCheck : public Rule {
 public:
  static constexpr const char* Id = "spell-check";
  explicit SpellCheck(Severity severity);
  ~SpellCheck() override;

  // An object with the paths of the dictionary ("dictionary") and of its affix file
  // ("affix"), loaded here once for every document of the run.
  void setOptions(const jv::JV* options) override;
  void run(Context& context) override;

 private:
  // The loaded dictionary; none until options give one.
  std::unique_ptr<SpellChecker> checker;
};

}  // namespace zarvane::openapi_lint
