#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi_lint/src/linter.h"
#include "openapi_lint/src/registries.h"

namespace zarvane::openapi_lint {
namespace {

class LinterConfig : public ::testing::Test {
 protected:
  void SetUp() override { registerStandardStuff(); }

  // Applies a lint section written as YAML; the error message, if one ends the call.
  std::string configure(const std::string& yaml) {
    const auto doc = jv::readString(yaml, FileFormat::YAML);
    try {
      linter.setConfig(doc->root());
    } catch (const std::exception& error) {
      return error.what();
    }
    return "";
  }

  // "id:severity" of every active rule, in id order.
  std::vector<std::string> active() const {
    std::vector<std::string> rules;
    for (const auto& [id, rule] : linter.activeRules()) rules.push_back(id + ":" + severityToString(rule->severity));
    return rules;
  }

  std::ostringstream out;
  Linter linter{out};
};

TEST_F(LinterConfig, AppliesRulesAndSeverityWords) {
  struct Case {
    std::string config;
    std::vector<std::string> rules;
  };
  for (const auto& [config, rules] : std::initializer_list<Case>{
           {"rules: {paths-sorted: warn}", {"paths-sorted:warning"}},
           {"rules: {paths-sorted: err, tags-sorted: warning}", {"paths-sorted:error", "tags-sorted:warning"}},
           {"rules: {paths-sorted: [error, {}]}", {"paths-sorted:error"}},
           {"rules: {paths-sorted: [error, {}, surplus]}", {"paths-sorted:error"}},
           {"rules: {paths-sorted: error, tags-sorted: [off, {}]}", {"paths-sorted:error"}},
           {"rules: {no-such-rule: off}", {}},
           {"extends: [json-api]", {"json-api/content-type:error", "json-api/resource-type-unique:error",
                                     "json-api/schema-validation:error"}},
           {"extends: [json-api]\nrules: {json-api/content-type: off, json-api/schema-validation: warn}",
            {"json-api/resource-type-unique:error", "json-api/schema-validation:warning"}},
       }) {
    SCOPED_TRACE(config);
    Linter fresh{out};
    const auto doc = jv::readString(config, FileFormat::YAML);
    fresh.setConfig(doc->root());
    std::vector<std::string> got;
    for (const auto& [id, rule] : fresh.activeRules()) got.push_back(id + ":" + severityToString(rule->severity));
    EXPECT_EQ(got, rules);
  }
  EXPECT_EQ(out.str(), "");
}

TEST_F(LinterConfig, LaterRulesetsWinAndRulesComeAfterExtends) {
  EXPECT_EQ(configure("rules: {paths-sorted: warn}\nextends: [all, recommended]"), "");
  const auto rules = active();
  EXPECT_EQ(rules.size(), 50u);
  auto has = [&rules](const std::string& entry) { return std::find(rules.begin(), rules.end(), entry) != rules.end(); };
  EXPECT_TRUE(has("paths-well-formed:warning"));
  EXPECT_TRUE(has("paths-max-depth:warning"));
  EXPECT_TRUE(has("tags-sorted:error"));
  // "rules" applies after "extends", whatever the order in the file.
  EXPECT_TRUE(has("paths-sorted:warning"));
}

TEST_F(LinterConfig, RulesetsHoldTheirTables) {
  struct Case {
    const char* id;
    std::size_t entries, errors;
  };
  for (const auto& [id, entries, errors] : std::initializer_list<Case>{
           {"all", 50, 44}, {"strict", 50, 37}, {"recommended", 38, 16}, {"json-api", 3, 3}}) {
    SCOPED_TRACE(id);
    const auto ruleset = createRuleset(id);
    EXPECT_EQ(ruleset->rules.size(), entries);
    std::size_t errorCount = 0;
    for (const auto& [ruleId, entry] : ruleset->rules) {
      errorCount += entry.first == Severity::error;
      // Every rule a set names exists.
      EXPECT_NO_THROW(createRule(ruleId, entry.first)) << ruleId;
      EXPECT_EQ(entry.second != nullptr, std::string(id) == "recommended" && ruleId == "schema-constraints");
    }
    EXPECT_EQ(errorCount, errors);
  }
  const auto recommended = createRuleset("recommended");
  std::string options;
  jv::JVDoc doc;
  doc.setRoot(recommended->rules.at("schema-constraints").second->clone());
  jv::writeString(doc, options, FileFormat::JSON);
  EXPECT_EQ(options, "{\n  \"array\": false,\n  \"integer\": false,\n  \"number\": true,\n  \"object\": false,\n"
                     "  \"string\": true\n}\n");
}

TEST_F(LinterConfig, FailuresPrintTheirLineAndRaise) {
  struct Case {
    std::string config, printed, error;
    // A rule's option error comes after the rule was activated with its severity.
    std::size_t activeAfter = 0;
  };
  for (const auto& [config, printed, error, activeAfter] : std::initializer_list<Case>{
           {"rules: {tags-sorted: OFF}", "Cannot load rule: Invalid severity\n", "Invalid rule configuration"},
           {"rules: {tags-sorted: Error}", "Cannot load rule: Invalid severity\n", "Invalid rule configuration"},
           {"rules: {recommended: error}", "Cannot load rule: Rule not found: recommended\n",
            "Invalid rule configuration"},
           {"rules: {paths-max-count: [error]}", "Cannot load rule: Invalid rule configuration\n",
            "Invalid rule configuration"},
           {"rules: {paths-max-count: 5}", "Cannot load rule: Invalid rule configuration\n",
            "Invalid rule configuration"},
           {"rules: {paths-max-count: [5, {}]}", "Cannot load rule: Invalid rule configuration\n",
            "Invalid rule configuration"},
           {"rules: {tag-description-defined: [warn, 0]}",
            "Cannot load rule: Minimal description length must be a positive number\n",
            "Minimal description length must be a positive number", 1},
           {"rules: {tag-description-defined: [warn, -1]}",
            "Cannot load rule: Minimal description length must be a positive number\n",
            "Minimal description length must be a positive number", 1},
           {"rules: {tag-description-defined: [warn, true]}",
            "Cannot load rule: Options must be a string or an object\n", "Options must be a string or an object", 1},
           {"rules: {tag-description-defined: [warn, null]}", "Cannot load rule: Options must not be null\n",
            "Options must not be null", 1},
           {"rules: {tag-description-defined: [warn, '12']}",
            "Cannot load rule: Minimal description length must be a number\n",
            "Minimal description length must be a number", 1},
           {"rules: {paths-max-depth: [warn, 0.0]}",
            "Cannot load rule: Max path count must be a positive number\n",
            "Max path count must be a positive number", 1},
           {"rules: {paths-max-count: [warn, '8']}", "Cannot load rule: Options must be a number\n",
            "Options must be a number", 1},
           {"rules: {id-defined: [warn, {pattern: uuid}]}",
            "Cannot load rule: Required property 'attribute' is missing.\n", "Invalid rule configuration", 1},
           {"rules: {id-defined: [warn, {attribute: x}]}",
            "Cannot load rule: Attribute name must start with 'x-'\n", "Attribute name must start with 'x-'", 1},
           {"rules: {id-defined: [warn, {attribute: '', pattern: uuid}]}",
            "Cannot load rule: Attribute name must not be empty\n", "Attribute name must not be empty", 1},
           {"rules: {id-defined: [warn, {attribute: x-id}]}",
            "Cannot load rule: Required property 'pattern' is missing.\n", "Invalid rule configuration", 1},
           {"rules: {id-defined: [warn, {attribute: x-id, pattern: '[a'}]}", "Cannot load rule: Invalid pattern: [a\n",
            "Invalid pattern: [a", 1},
           {"rules: {id-defined: [warn, [x-id, uuid]]}", "Cannot load rule: Options must be an object\n",
            "Options must be an object", 1},
           {"rules: [paths-sorted]", "", "An object value is expected for 'rules'."},
           {"extends: recommended", "", "An array value is expected for 'extends'."},
       }) {
    SCOPED_TRACE(config);
    out.str("");
    Linter fresh{out};
    const auto doc = jv::readString(config, FileFormat::YAML);
    std::string got;
    try {
      fresh.setConfig(doc->root());
    } catch (const std::exception& caught) {
      got = caught.what();
    }
    EXPECT_EQ(got, error);
    EXPECT_EQ(out.str(), printed);
    EXPECT_EQ(fresh.activeRules().size(), activeAfter);
  }
}

TEST_F(LinterConfig, AFailingMemberKeepsWhatSortsBeforeIt) {
  EXPECT_EQ(configure("rules: {zz-unknown: error, paths-sorted: warn, tags-sorted: nonsense}"),
            "Invalid rule configuration");
  EXPECT_EQ(active(), std::vector<std::string>{"paths-sorted:warning"});
}

TEST_F(LinterConfig, ABadRulesetIsSkippedWithALine) {
  EXPECT_EQ(configure("extends: [stylish, 7, json-api]"), "");
  EXPECT_EQ(out.str(), "Cannot load ruleset: Ruleset not found: stylish\n"
                       "Cannot load ruleset: A rule set is named by a string\n");
  EXPECT_EQ(active().size(), 3u);
}

TEST_F(LinterConfig, DefaultIsRecommended) {
  linter.setDefaultConfig();
  const auto recommended = createRuleset("recommended");
  std::vector<std::string> expected;
  for (const auto& [id, entry] : recommended->rules) expected.push_back(id + ":" + severityToString(entry.first));
  EXPECT_EQ(active(), expected);
}

TEST(LintRegistries, HoldEveryIdOnce) {
  registerStandardStuff();
  registerStandardStuff();
  const auto rules = registeredRuleIds();
  ASSERT_EQ(rules.size(), 53u);
  EXPECT_EQ(rules.front(), "audience-defined");
  EXPECT_EQ(rules.back(), "unused-shared-component");
  EXPECT_EQ(registeredRulesetIds(), (std::vector<std::string>{"all", "json-api", "recommended", "strict"}));
  const auto rule = createRule("paths-sorted", Severity::warning);
  EXPECT_EQ(rule->id, "paths-sorted");
  EXPECT_EQ(rule->severity, Severity::warning);
  EXPECT_NE(rule.get(), createRule("paths-sorted", Severity::warning).get());

  std::ostringstream out;
  struct Case {
    std::string what;
    std::function<void()> create;
  };
  for (const auto& [what, create] : std::initializer_list<Case>{
           {"Ruleset not found: stylish", [] { createRuleset("stylish"); }},
           {"Ruleset not found: Recommended", [] { createRuleset("Recommended"); }},
           {"Rule not found: Paths-sorted", [] { createRule("Paths-sorted", Severity::error); }},
           {"Formatter not found: ", [&out] { createFormatter("", out); }},
       }) {
    try {
      create();
      ADD_FAILURE() << what;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), what);
    }
  }
}

TEST(SeverityWords, AreExact) {
  EXPECT_EQ(severityFromString("warn"), Severity::warning);
  EXPECT_EQ(severityFromString("err"), Severity::error);
  for (const char* word : {"Warning", "ERROR", " error", ""}) {
    EXPECT_THROW(severityFromString(word), std::runtime_error) << word;
  }
}

}  // namespace
}  // namespace zarvane::openapi_lint
