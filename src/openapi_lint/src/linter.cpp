#include "openapi_lint/src/linter.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "foundation/src/telemetry.h"
#include "jv/src/jv.h"
#include "openapi/src/openapi_writer.h"
#include "openapi/src/reader_result.h"
#include "openapi_lint/src/formatters/stylish.h"
#include "openapi_lint/src/registries.h"

namespace zarvane::openapi_lint {

namespace {

// Runs body inside a trace span of that name.
template <typename Body>
void inSpan(const char* name, Body&& body) {
  auto span = telemetry::startSpan(name);
  body();
  span->end();
}

}  // namespace

Linter::Linter(std::ostream& out) : out_(out), formatter_(std::make_unique<StylishFormatter>(out)) {}

Linter::~Linter() = default;

void Linter::say(const std::string& line) { out_ << line << '\n' << std::flush; }

Rule& Linter::activate(const std::string& ruleId, Severity severity) {
  auto found = rules_.find(ruleId);
  if (found != rules_.end()) {
    found->second->severity = severity;
    return *found->second;
  }
  return *rules_.emplace(ruleId, createRule(ruleId, severity)).first->second;
}

void Linter::applyRuleset(const jv::JV* element) {
  try {
    if (element->type() != jv::JV::Type::String) {
      throw std::runtime_error("A rule set is named by a string");
    }
    const std::unique_ptr<Ruleset> ruleset = createRuleset(element->string());
    for (const auto& [ruleId, entry] : ruleset->rules) {
      Rule& rule = activate(ruleId, entry.first);
      if (entry.second) rule.setOptions(entry.second.get());
    }
  } catch (const std::exception& error) {
    say(std::string("Cannot load ruleset: ") + error.what());
  }
}

void Linter::applyRuleSetting(const std::string& ruleId, const jv::JV& setting) {
  const jv::JV* word = &setting;
  const jv::JV* options = nullptr;
  // A severity word, or an array of the word and the options.
  const bool wordWithOptions = setting.type() == jv::JV::Type::Array && setting.size() >= 2 &&
                               setting.at(0)->type() == jv::JV::Type::String;
  if (wordWithOptions) {
    word = setting.at(0);
    options = setting.at(1);
  } else if (setting.type() != jv::JV::Type::String) {
    throw RuleConfigurationError("Invalid rule configuration", ruleId);
  }
  if (word->string() == "off") {
    rules_.erase(ruleId);
    return;
  }
  Rule& rule = activate(ruleId, severityFromString(word->string()));
  if (options != nullptr) rule.setOptions(options);
}

void Linter::setConfig(const jv::JV* config) {
  if (config == nullptr) return;
  if (const jv::JV* extends = config->optionalArrayProperty("extends")) {
    for (const auto& element : extends->array()) applyRuleset(element.get());
  }
  const jv::JV* settings = config->optionalObjectProperty("rules");
  if (settings == nullptr) return;
  for (const auto& [ruleId, setting] : settings->object()) {
    try {
      applyRuleSetting(ruleId, *setting);
    } catch (const RuleConfigurationError& error) {
      say(std::string("Cannot load rule: ") + error.what());
      throw;
    } catch (const std::exception& error) {
      say(std::string("Cannot load rule: ") + error.what());
      throw RuleConfigurationError("Invalid rule configuration", ruleId);
    }
  }
}

void Linter::setDefaultConfig() {
  jv::JV config(jv::JV::Object);
  config.setArrayProperty("extends")->addString("recommended");
  setConfig(&config);
}

void Linter::setFormatter(const std::string& id) { formatter_ = createFormatter(id, out_); }

void Linter::setFormatter(std::unique_ptr<Formatter> formatter) { formatter_ = std::move(formatter); }

void Linter::setAutoFix(bool autoFix) { autoFix_ = autoFix; }

void Linter::process(openapi::OpenAPIReadResult* readResult, const std::string& fileName) {
  context_.file = std::filesystem::canonical(std::filesystem::absolute(fileName)).string();
  process(readResult);
}

void Linter::process(openapi::OpenAPIReadResult* readResult) {
  context_.readResult = readResult;
  std::vector<Rule*> ordered;
  ordered.reserve(rules_.size());
  for (const auto& [ruleId, rule] : rules_) ordered.push_back(rule.get());
  // Fixes first, so that the checks see the repaired model, the sorting ones last among
  // them; the map gives id order.
  std::stable_partition(ordered.begin(), ordered.end(), [](const Rule* rule) { return rule->autoFixable(); });
  const auto fixesEnd =
      std::partition_point(ordered.begin(), ordered.end(), [](const Rule* rule) { return rule->autoFixable(); });
  std::stable_partition(ordered.begin(), fixesEnd, [](const Rule* rule) { return !rule->fixSorts(); });

  bool changed = false;
  if (autoFix_) {
    inSpan("autoFix", [&] {
      for (Rule* rule : ordered) {
        if (rule->autoFixable() && rule->autoFix(context_)) changed = true;
      }
    });
  }
  inSpan("check", [&] {
    for (Rule* rule : ordered) rule->run(context_);
  });
  if (autoFix_ && changed) {
    if (context_.file.empty()) throw std::runtime_error("Cannot auto-fix: filename is not set");
    // Only the text of what the fixes changed is replaced, once the whole text is made.
    openapi::patchFile(readResult, context_.file);
  }
}

void Linter::report() {
  inSpan("format", [&] { formatter_->format(context_); });
  out_.flush();
}

}  // namespace zarvane::openapi_lint
