/*
 * Checks how a lint section written as YAML becomes the set of active rules of a Linter, and how
 * the registries behind it hand out rules, rule sets and formatters by id. The standard entries
 * have to be registered before an id is looked up, which the fixture does ahead of each of its
 * tests and the registry test does for itself. A test parses the text with jv::readString, passes
 * the root to setConfig, then compares activeRules() or the raised error with a literal table. The
 * tables hold exact counts and messages, so a rule added to a set or to the registry means
 * changing the numbers here too.
 */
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
  // Ids in a lint section resolve against the registries, so they are filled before the test body
  // runs. Running this again for the next test does no harm: LintRegistries registers twice in a
  // row and still counts 53 rules.
  void SetUp() override { registerStandardStuff(); }

  // Applies a lint section written as YAML; the error message, if one ends the call.
  std::string configure(const std::string& yaml) {
    // The parsed document ends with this call, while active() looks at the linter later, so ids
    // and severities compared there must not depend on the document's nodes.
    const auto doc = jv::readString(yaml, FileFormat::YAML);
    // Any standard exception becomes text, so that a test expecting success shows the message
    // itself when the comparison fails.
    try {
      linter.setConfig(doc->root());
    } catch (const std::exception& error) {
      return error.what();
    }
    return "";
  }

  // "id:severity" of every active rule, in id order.
  std::vector<std::string> active() const {
    // The severity is spelled by severityToString, which gives the long word: a rule set to "warn"
    // is listed as "paths-sorted:warning".
    std::vector<std::string> rules;
    for (const auto& [id, rule] : linter.activeRules()) rules.push_back(id + ":" + severityToString(rule->severity));
    return rules;
  }

  // Must stay declared before the linter: members are constructed in the order of declaration, and
  // the linter's constructor is given this stream.
  std::ostringstream out;
  Linter linter{out};
};

// Covers the spellings a setting may have: short and long severity words, and an array of the word
// and the options. A rule set to "off" is missing from activeRules() instead of being listed as
// off. In the last row the rule set brings three rules, then "rules" turns one off and lowers
// another to a warning, which leaves two.
TEST_F(LinterConfig, AppliesRulesAndSeverityWords) {
  struct Case {
    std::string config;
    std::vector<std::string> rules;
  };
  for (const auto& [config, rules] : std::initializer_list<Case>{
           {"rules: {paths-sorted: warn}", {"paths-sorted:warning"}},
           {"rules: {paths-sorted: err, tags-sorted: warning}", {"paths-sorted:error", "tags-sorted:warning"}},
           {"rules: {paths-sorted: [error, {}]}", {"paths-sorted:error"}},
           {"rules: {paths-sorted: error, tags-sorted: [off, {}]}", {"paths-sorted:error"}},
           {"extends: [json-api]", {"json-api/content-type:error", "json-api/resource-type-unique:error",
                                     "json-api/schema-validation:error"}},
           {"extends: [json-api]\nrules: {json-api/content-type: off, json-api/schema-validation: warn}",
            {"json-api/resource-type-unique:error", "json-api/schema-validation:warning"}},
       }) {
    SCOPED_TRACE(config);
    // A new linter per row, so that no rule activated by an earlier row can show up in this one.
    // The stream is shared, which lets the single check after the loop cover the output of all
    // rows.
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
  // "rules" is written first on purpose: were the keys applied in the order of the text, the rule
  // sets would overwrite the severity given to paths-sorted.
  EXPECT_EQ(configure("rules: {paths-sorted: warn}\nextends: [all, recommended]"), "");
  const auto rules = active();
  // This equals the 50 entries of "all" on its own; extending "recommended" after it changes
  // severities, not the number of rules.
  EXPECT_EQ(rules.size(), 50u);
  // Compares the whole "id:severity" entry, so a rule active with another severity fails the check
  // just as a missing one does.
  auto has = [&rules](const std::string& entry) { return std::find(rules.begin(), rules.end(), entry) != rules.end(); };
  EXPECT_TRUE(has("paths-well-formed:warning"));
  EXPECT_TRUE(has("paths-max-depth:warning"));
  EXPECT_TRUE(has("tags-sorted:error"));
  // "rules" applies after "extends", whatever the order in the file.
  EXPECT_TRUE(has("paths-sorted:warning"));
}

// Pins the size of each set and how many of its entries are errors. In "all", 50 entries with 44
// errors leave 6 of another severity; in "recommended", 38 with 16 leave 22.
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
      // The comparison adds 1 for an error and 0 otherwise.
      errorCount += entry.first == Severity::error;
      // Every rule a set names exists.
      EXPECT_NO_THROW(createRule(ruleId, entry.first)) << ruleId;
      // The second half of an entry points to the rule's options and is null where the set gives
      // none. Just one entry in these four sets carries options, so a set that gains some needs
      // this condition widened.
      EXPECT_EQ(entry.second != nullptr, std::string(id) == "recommended" && ruleId == "schema-constraints");
    }
    EXPECT_EQ(errorCount, errors);
  }
  // The options are compared as JSON text, which checks the five switches and their values at
  // once. A clone goes into the document, so the rule set's own node stays with the rule set.
  const auto recommended = createRuleset("recommended");
  std::string options;
  jv::JVDoc doc;
  doc.setRoot(recommended->rules.at("schema-constraints").second->clone());
  jv::writeString(doc, options, FileFormat::JSON);
  EXPECT_EQ(options, "{\n  \"array\": false,\n  \"integer\": false,\n  \"number\": true,\n  \"object\": false,\n"
                     "  \"string\": true\n}\n");
}

// Every mistake raises at the value at fault, naming the rule it concerns; nothing is printed.
TEST_F(LinterConfig, MistakesRaiseAtTheValueAtFault) {
  // A row that names no activeAfter expects that the failed call left no rule active.
  struct Case {
    std::string config, error, pointer;
    // A rule's option error comes after the rule was activated with its severity.
    std::size_t activeAfter = 0;
  };
  const std::string severities = "; the severities are error, err, warning, warn and off";
  const std::string setting = ": a setting is a severity word, or an array of the word and the options";
  // The counts show that setConfig works step by step and does not roll back. With [json-api,
  // recomended] the first set is already applied when the second name fails, so 3 rules remain. A
  // rule whose options are rejected stays active with its severity, hence 1. With [off, banana]
  // the options are still checked and raise, but "off" activates nothing, hence 0. A rule id is
  // checked even when its setting is "off".
  for (const auto& [config, error, pointer, activeAfter] : std::initializer_list<Case>{
           {"extnds: [recommended]", "Unknown key 'extnds' in the lint section; the keys are extends and rules",
            "/extnds"},
           {"extends: [json-api, recomended]",
            "Unknown rule set 'recomended'; the rule sets are all, json-api, recommended, strict", "/extends/1", 3},
           {"extends: [stylish]", "Unknown rule set 'stylish'; the rule sets are all, json-api, recommended, strict",
            "/extends/0"},
           {"extends: [7]", "A rule set is named by a string", "/extends/0"},
           {"extends: recommended", "An array value is expected for 'extends'.", ""},
           {"rules: [paths-sorted]", "An object value is expected for 'rules'.", ""},
           {"rules: {tags-sorted: OFF}", "Rule tags-sorted: invalid severity 'OFF'" + severities, "/rules/tags-sorted"},
           {"rules: {tags-sorted: [Error, {}]}", "Rule tags-sorted: invalid severity 'Error'" + severities,
            "/rules/tags-sorted/0"},
           {"rules: {recommended: error}", "Unknown rule 'recommended'", "/rules/recommended"},
           {"rules: {no-such-rule: off}", "Unknown rule 'no-such-rule'", "/rules/no-such-rule"},
           {"rules: {paths-max-count: [error]}", "Rule paths-max-count" + setting, "/rules/paths-max-count"},
           {"rules: {paths-max-count: 5}", "Rule paths-max-count" + setting, "/rules/paths-max-count"},
           {"rules: {paths-max-count: [5, {}]}", "Rule paths-max-count" + setting, "/rules/paths-max-count"},
           // An entry beyond the options, options to a rule that takes none, a count with a fraction.
           {"rules: {paths-sorted: [error, {}, surplus]}", "Rule paths-sorted" + setting, "/rules/paths-sorted"},
           {"rules: {paths-sorted: [error, {a: 1}]}", "Rule paths-sorted: The rule takes no options",
            "/rules/paths-sorted/1", 1},
           {"rules: {paths-sorted: [off, banana]}", "Rule paths-sorted: The rule takes no options",
            "/rules/paths-sorted/1"},
           {"rules: {paths-max-count: [warn, 8.5]}", "Rule paths-max-count: Max path count must be a whole number",
            "/rules/paths-max-count/1", 1},
           {"rules: {tag-description-defined: [warn, 0]}",
            "Rule tag-description-defined: Minimal description length must be a positive number",
            "/rules/tag-description-defined/1", 1},
           {"rules: {tag-description-defined: [warn, true]}",
            "Rule tag-description-defined: Options must be a string or an object", "/rules/tag-description-defined/1",
            1},
           {"rules: {tag-description-defined: [warn, null]}", "Rule tag-description-defined: Options must not be null",
            "/rules/tag-description-defined/1", 1},
           {"rules: {paths-max-depth: [warn, 0.0]}",
            "Rule paths-max-depth: Max path count must be a positive number", "/rules/paths-max-depth/1", 1},
           {"rules: {id-defined: [warn, {pattern: uuid}]}",
            "Rule id-defined: Required property 'attribute' is missing.", "/rules/id-defined/1", 1},
           {"rules: {id-defined: [warn, {attribute: x}]}", "Rule id-defined: Attribute name must start with 'x-'",
            "/rules/id-defined/1", 1},
           {"rules: {id-defined: [warn, {attribute: x-id, pattern: '[a'}]}", "Rule id-defined: Invalid pattern: [a",
            "/rules/id-defined/1", 1},
           {"rules: {id-defined: [warn, {attribute: x-id, pattern: uuid, colour: red}]}",
            "Rule id-defined: Unknown option 'colour'; the options are attribute, pattern",
            "/rules/id-defined/1/colour", 1},
           {"rules: {parameter-naming: [warn, {default: camel, body: snake}]}",
            "Rule parameter-naming: Unknown option 'body'; the options are default, path, query, header, cookie",
            "/rules/parameter-naming/1/body", 1},
           {"rules: {spell-check: [warn, {dictionary: a.dic, afix: a.aff}]}",
            "Rule spell-check: Unknown option 'afix'; the options are dictionary, affix",
            "/rules/spell-check/1/afix", 1},
       }) {
    SCOPED_TRACE(config);
    // Since a failed call can leave rules behind, a linter shared between rows would spoil the
    // count at the end of the loop.
    Linter fresh{out};
    // Declared outside the try block so that the nodes are still alive in the handler, which asks
    // the error's node for its pointer.
    const auto doc = jv::readString(config, FileFormat::YAML);
    std::string got;
    // An empty JSON Pointer means the whole document, so a separate marker keeps an error without
    // a node from passing as one at the root.
    std::string at = "(none)";
    // Only a JVError is caught, so an exception of an unrelated type ends the test as a failure
    // instead of being compared.
    try {
      fresh.setConfig(doc->root());
    } catch (const jv::JVError& caught) {
      got = caught.what();
      if (caught.node != nullptr) at = caught.node->pointer();
    }
    EXPECT_EQ(got, error);
    EXPECT_EQ(at, pointer);
    EXPECT_EQ(fresh.activeRules().size(), activeAfter);
  }
  EXPECT_EQ(out.str(), "");
}

TEST_F(LinterConfig, UnknownFormattersAreNamedWithTheKnownOnes) {
  // The lookup is case-sensitive: "stylish" is in the list, "Stylish" is refused. A formatter
  // added to the registry changes this message.
  try {
    linter.setFormatter("Stylish");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Unknown formatter 'Stylish'; the formatters are checkstyle, compact, html, json, "
                               "junit, stylish, tap, unix, visualstudio");
  }
}

TEST_F(LinterConfig, DefaultIsRecommended) {
  // Compares ids and severities, not options. Both lists are built by walking a container, so they
  // match only while the two are walked in the same order.
  linter.setDefaultConfig();
  const auto recommended = createRuleset("recommended");
  std::vector<std::string> expected;
  for (const auto& [id, entry] : recommended->rules) expected.push_back(id + ":" + severityToString(entry.first));
  EXPECT_EQ(active(), expected);
}

TEST(LintRegistries, HoldEveryIdOnce) {
  // Called twice on purpose: a second registration must neither fail nor add entries, which the
  // count of 53 below would reveal.
  registerStandardStuff();
  registerStandardStuff();
  const auto rules = registeredRuleIds();
  // Asserted rather than expected, because front() and back() must not be called on an empty list.
  // The number is three above the 50 entries of "all".
  ASSERT_EQ(rules.size(), 53u);
  EXPECT_EQ(rules.front(), "audience-defined");
  EXPECT_EQ(rules.back(), "unused-shared-component");
  EXPECT_EQ(registeredRulesetIds(), (std::vector<std::string>{"all", "json-api", "recommended", "strict"}));
  const auto rule = createRule("paths-sorted", Severity::warning);
  EXPECT_EQ(rule->id, "paths-sorted");
  EXPECT_EQ(rule->severity, Severity::warning);
  // The two calls must give separate objects, so that a severity or options set on one rule cannot
  // reach another. The first is still held here, so the addresses cannot match by reuse.
  EXPECT_NE(rule.get(), createRule("paths-sorted", Severity::warning).get());

  std::ostringstream out;
  struct Case {
    std::string what;
    std::function<void()> create;
  };
  // A rule or rule set id that differs from a registered one only in case is not found, and the
  // message repeats it as it was given.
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

// The short forms are accepted, but neither case nor surrounding space is forgiven.
TEST(SeverityWords, AreExact) {
  EXPECT_EQ(severityFromString("warn"), Severity::warning);
  EXPECT_EQ(severityFromString("err"), Severity::error);
  for (const char* word : {"Warning", "ERROR", " error", ""}) {
    EXPECT_THROW(severityFromString(word), std::runtime_error) << word;
  }
}

}  // namespace
}  // namespace zarvane::openapi_lint
