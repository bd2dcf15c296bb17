#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "openapi_lint/src/types.h"

namespace zarvane::openapi_lint {

using RuleFactory = std::function<std::unique_ptr<Rule>(Severity)>;
using RulesetFactory = std::function<std::unique_ptr<Ruleset>()>;
using FormatterFactory = std::function<std::unique_ptr<Formatter>(std::ostream&)>;

// The process-wide registries, ordered by id. An id registered twice keeps its first factory.
std::map<std::string, RuleFactory>& ruleRegistry();
std::map<std::string, RulesetFactory>& rulesetRegistry();
std::map<std::string, FormatterFactory>& formatterRegistry();

template <typename T>
void registerRule() {
  ruleRegistry().try_emplace(T::Id, [](Severity severity) -> std::unique_ptr<Rule> {
    return std::make_unique<T>(severity);
  });
}

template <typename T>
void registerRuleset() {
  rulesetRegistry().try_emplace(T::Id, []() -> std::unique_ptr<Ruleset> { return std::make_unique<T>(); });
}

template <typename T>
void registerFormatter() {
  formatterRegistry().try_emplace(T::Id, [](std::ostream& out) -> std::unique_ptr<Formatter> {
    return std::make_unique<T>(out);
  });
}

// Every formatter, rule set and rule of the linter; a second call changes nothing.
void registerStandardStuff();

// Fresh objects owned by the caller; an unknown id raises "Rule not found: " (and so on)
// followed by the id.
std::unique_ptr<Rule> createRule(const std::string& id, Severity severity);
std::unique_ptr<Ruleset> createRuleset(const std::string& id);
std::unique_ptr<Formatter> createFormatter(const std::string& id, std::ostream& out);

std::vector<std::string> registeredRuleIds();
std::vector<std::string> registeredRulesetIds();
std::vector<std::string> registeredFormatterIds();

}  // namespace zarvane::openapi_lint
