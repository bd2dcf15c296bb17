#include "openapi_lint/src/linter.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "foundation/src/telemetry.h"
#include "jv/src/jv.h"
#include "jv/src/known_keys.h"
#include "jv/src/placed_message.h"
#include "openapi/src/local_references.h"
#include "openapi/src/openapi_reader.h"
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

Rule& Linter::activate(const std::string& ruleId, Severity severity) {
  auto found = rules_.find(ruleId);
  if (found != rules_.end()) {
    found->second->severity = severity;
    return *found->second;
  }
  return *rules_.emplace(ruleId, createRule(ruleId, severity)).first->second;
}

void Linter::applyRuleset(const jv::JV& element) {
  if (element.type() != jv::JV::Type::String) throw jv::JVError("A rule set is named by a string", &element);
  if (!rulesetRegistry().contains(element.string())) {
    throw jv::JVError(fmt::format("Unknown rule set '{}'; the rule sets are {}", element.string(),
                                  fmt::join(registeredRulesetIds(), ", ")),
                      &element);
  }
  const std::unique_ptr<Ruleset> ruleset = createRuleset(element.string());
  for (const auto& [ruleId, entry] : ruleset->rules) {
    Rule& rule = activate(ruleId, entry.first);
    if (entry.second) rule.setOptions(entry.second.get());
  }
}

void Linter::applyRuleSetting(const std::string& ruleId, const jv::JV& setting) {
  if (ruleId.empty()) throw jv::JVError("A rule setting has an empty rule name", &setting);
  if (!ruleRegistry().contains(ruleId)) throw jv::JVError("Unknown rule '" + ruleId + "'", &setting);
  const jv::JV* word = &setting;
  const jv::JV* options = nullptr;
  // A severity word, or an array of the word and the options: an entry beyond them would
  // be dropped without a word.
  const bool wordWithOptions = setting.type() == jv::JV::Type::Array && setting.size() == 2 &&
                               setting.at(0)->type() == jv::JV::Type::String;
  if (wordWithOptions) {
    word = setting.at(0);
    options = setting.at(1);
  } else if (setting.type() != jv::JV::Type::String) {
    throw jv::JVError("Rule " + ruleId + ": a setting is a severity word, or an array of the word and the options",
                      &setting);
  }
  const bool off = word->string() == "off";
  Severity severity = Severity::error;
  if (!off) {
    try {
      severity = severityFromString(word->string());
    } catch (const std::exception&) {
      throw jv::JVError("Rule " + ruleId + ": invalid severity '" + word->string() +
                            "'; the severities are error, err, warning, warn and off",
                        word);
    }
  }
  // Options given to a rule turned off are checked all the same: a mistake in them would
  // surface only once the rule is turned on.
  std::unique_ptr<Rule> checkedOnly = off && options != nullptr ? createRule(ruleId, severity) : nullptr;
  Rule* rule = off ? checkedOnly.get() : &activate(ruleId, severity);
  if (options != nullptr) {
    // Whatever a rule finds wrong with its options is placed at them and names the rule.
    try {
      rule->setOptions(options);
    } catch (const jv::JVError& error) {
      throw jv::JVError("Rule " + ruleId + ": " + error.what(), error.node != nullptr ? error.node : options);
    } catch (const std::exception& error) {
      throw jv::JVError("Rule " + ruleId + ": " + error.what(), options);
    }
  }
  if (off) rules_.erase(ruleId);
}

void Linter::setConfig(const jv::JV* config) {
  if (config == nullptr) return;
  static constexpr std::array<std::string_view, 2> keys{"extends", "rules"};
  jv::requireKnownKeys(*config, keys, "the lint section");
  if (const jv::JV* extends = config->optionalArrayProperty("extends")) {
    for (const auto& element : extends->array()) applyRuleset(*element);
  }
  const jv::JV* settings = config->optionalObjectProperty("rules");
  if (settings == nullptr) return;
  for (const auto& [ruleId, setting] : settings->object()) applyRuleSetting(ruleId, *setting);
}

void Linter::setDefaultConfig() {
  jv::JV config(jv::JV::Object);
  config.setArrayProperty("extends")->addString("recommended");
  setConfig(&config);
}

void Linter::setFormatter(const std::string& id) {
  if (!formatterRegistry().contains(id)) {
    throw std::runtime_error(
        fmt::format("Unknown formatter '{}'; the formatters are {}", id, fmt::join(registeredFormatterIds(), ", ")));
  }
  formatter_ = createFormatter(id, out_);
}

void Linter::setFormatter(std::unique_ptr<Formatter> formatter) { formatter_ = std::move(formatter); }

void Linter::setAutoFix(bool autoFix) { autoFix_ = autoFix; }

void Linter::setFormats(const openapi::SchemaFormatRegistry* formats) { formats_ = formats; }

std::unique_ptr<openapi::OpenAPIReadResult> Linter::process(openapi::OpenAPIReadResult* readResult,
                                                            const std::string& fileName) {
  const std::filesystem::path named = std::filesystem::absolute(fileName);
  std::error_code unresolved;
  const std::filesystem::path resolved = std::filesystem::canonical(named, unresolved);
  // A pipe's name (/dev/fd/63) leads to no path: it stands for itself.
  context_.file = (unresolved ? named : resolved).string();
  namedFile_ = fileName;
  return process(readResult);
}

void Linter::checkDisableLists(const openapi::OpenAPIReadResult& readResult) const {
  // A misspelt id, or a lone word, would leave the findings it meant to silence in the report,
  // or silence nothing, without a word.
  const auto refuse = [&](const jv::JV& value, const std::string& reason) {
    throw std::runtime_error(placedMessage("Invalid lint disable list", context_.file, value.pos, reason));
  };
  for (const jv::JV* list : readResult.lintDisableLists) {
    if (list->type() != jv::JV::Type::Array) refuse(*list, "a list of rule ids is expected");
    for (const auto& element : list->array()) {
      if (element->type() != jv::JV::Type::String) refuse(*element, "a rule id is expected");
      if (!ruleRegistry().contains(element->string())) refuse(*element, "Unknown rule '" + element->string() + "'");
    }
  }
}

std::unique_ptr<openapi::OpenAPIReadResult> Linter::process(openapi::OpenAPIReadResult* readResult) {
  checkDisableLists(*readResult);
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
  context_.edits.reset();
  if (autoFix_) {
    context_.edits = std::make_unique<jv::SourceEdits>();
    inSpan("autoFix", [&] {
      for (Rule* rule : ordered) {
        if (rule->autoFixable() && rule->autoFix(context_)) changed = true;
      }
    });
  }
  // Only the text of what the fixes changed is replaced, once the whole text is made and
  // read back as the fixed document.
  std::optional<openapi::FilePatch> patch;
  if (autoFix_ && changed) {
    if (context_.file.empty()) throw std::runtime_error("Cannot auto-fix: filename is not set");
    // A pipe or a device was used up by reading it: there is no text left to patch in place.
    if (!std::filesystem::is_regular_file(context_.file)) {
      throw std::runtime_error("Cannot auto-fix " + context_.file + ": it is not a regular file");
    }
    // The references into what the fixes moved follow it; one into what they took away
    // cannot.
    std::vector<jv::FragmentReference> references = openapi::localReferences(*readResult);
    if (const jv::FragmentReference* lost = context_.edits->followMovedTargets(references)) {
      throw std::runtime_error(placedMessage("Cannot fix", context_.file, lost->text->pos,
                                             "the reference '" + lost->text->string() +
                                                 "' leads to a value the fixes take away; the file is left as it was"));
    }
    // The file is written as the user named it, and named so when it cannot be: its
    // replacement finds it then, links and all (another user's link in a shared folder
    // refused).
    patch.emplace(readResult, *context_.edits, namedFile_.empty() ? context_.file : namedFile_, std::move(references));
  }
  // The checks judge the file as written: its places, and what the fixes left in it.
  std::unique_ptr<openapi::OpenAPIReadResult> written;
  if (patch && patch->commit()) {
    written = formats_ != nullptr ? openapi::checkedReadFromFile(context_.file, formats_)
                                  : openapi::checkedReadFromFile(context_.file);
    context_.readResult = written.get();
  }
  context_.edits.reset();
  inSpan("check", [&] {
    for (Rule* rule : ordered) rule->run(context_);
  });
  return written;
}

void Linter::report() {
  inSpan("format", [&] { formatter_->format(context_); });
  out_.flush();
}

}  // namespace zarvane::openapi_lint
