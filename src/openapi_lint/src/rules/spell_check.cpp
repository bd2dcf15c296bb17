/*
 * Looks up the words of the info object, servers and server variables in a dictionary and reports
 * the unknown ones. The dictionary is loaded by setOptions and kept by the rule, and run lends it
 * to a handler that lives for one walk. The walk's handle methods pass their texts to checkText,
 * which splits them into words.
 */
#include "openapi_lint/src/rules/spell_check.h"

#include <exception>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "foundation/src/spell_checker.h"
#include "jv/src/jv.h"
#include "openapi/src/info.h"
#include "openapi/src/server.h"
#include "openapi_lint/src/prose_words.h"
#include "openapi_lint/src/rule_handler.h"
#include "openapi_lint/src/rule_helpers.h"

namespace zarvane::openapi_lint {

namespace {

class SpellCheckerHandler : public RuleHandler<Rule> {
 public:
  SpellCheckerHandler(const Rule& rule, Context& context, const SpellChecker& checker)
      : RuleHandler(rule, context), checker(checker) {}
  using RuleHandler::handle;

  // The disable extensions do not reach this rule: it reads only the info object and servers.
  void handle(const openapi::Info* info) override {
    checkText(info->title(), "title", info);
    checkText(info->summary(), "summary", info);
    checkText(info->description(), "description", info);
  }

  void handle(const openapi::Server* server) override { checkText(server->description(), "description", server); }

  void handle(const openapi::ServerVariable* variable) override {
    checkText(variable->description(), "description", variable);
  }

 private:
  void checkText(const std::optional<std::string>& text, std::string_view field, const openapi::Node* node) {
    // An absent text has nothing to check; a present one goes to the overload below.
    if (text) checkText(*text, field, node);
  }

  void checkText(const std::string& text, std::string_view field, const openapi::Node* node) {
    // Kept for one text only, so a word misspelt in both title and description gives a finding for
    // each.
    std::set<std::string_view> reported;
    for (std::string_view word : proseWords(text)) {
      // The set is asked first, which spares a repeated misspelling a second lookup.
      if (reported.contains(word) || checker.check(std::string(word))) continue;
      reported.insert(word);
      addIssue("Misspelled " + std::string(field) + ": '" + std::string(word) + "'", node);
    }
  }

  const SpellChecker& checker;
};

// The member as a path; RuleConfigurationError when it is not a string or is empty.
std::string pathOption(const jv::JV* options, std::string_view key, const char* invalid, const char* empty) {
  // Options that are no object count as lacking the member, so the caller's "invalid" message
  // covers that case too.
  const jv::JV* member = options->type() == jv::JV::Type::Object ? options->property(key) : nullptr;
  if (member == nullptr || member->type() != jv::JV::Type::String) {
    throw RuleConfigurationError(invalid, SpellCheck::Id);
  }
  if (member->string().empty()) throw RuleConfigurationError(empty, SpellCheck::Id);
  return member->string();
}

}  // namespace

SpellCheck::SpellCheck(Severity severity) : Rule(Id, severity) {}

// Defined here because the header only declares SpellChecker, and deleting it through the
// unique_ptr needs the complete type.
SpellCheck::~SpellCheck() = default;

void SpellCheck::setOptions(const jv::JV* options) {
  if (options == nullptr || options->type() == jv::JV::Type::Null) {
    throw RuleConfigurationError("Options cannot be null", Id);
  }
  // Options of another kind pass this check and are refused by the first pathOption call, so a
  // bare string fails with "Invalid dictionary path".
  if (options->type() == jv::JV::Type::Object) rejectUnknownOptions(*options, {"dictionary", "affix"});
  const std::string dictionaryPath =
      pathOption(options, "dictionary", "Invalid dictionary path", "Dictionary path cannot be empty");
  const std::string affixPath = pathOption(options, "affix", "Invalid affix path", "Affix path cannot be empty");
  // Taken only once both files loaded, so that rejected options leave the previous dictionary.
  auto loaded = std::make_unique<SpellChecker>();
  try {
    loaded->loadDictionaries(dictionaryPath, affixPath);
  } catch (const std::exception&) {
    // The loader's own exception is replaced, so callers see one error type for bad options, tied
    // to this rule's id.
    throw RuleConfigurationError("Failed to load dictionaries", Id);
  }
  checker = std::move(loaded);
}

void SpellCheck::run(Context& context) {
  // The handler holds the dictionary by reference, so setOptions must not replace it while the
  // walk runs.
  if (checker != nullptr) SpellCheckerHandler(*this, context, *checker).walk();
}

}  // namespace zarvane::openapi_lint
