/*
 * Builds the four built-in rule sets from one table. Each constructor passes its column to
 * fillFromColumn, which adds the rules that have a severity there. The recommended set then
 * replaces one of its entries to attach options.
 */
#include "openapi_lint/src/rulesets.h"

#include <cstddef>
#include <string_view>

#include "jv/src/jv.h"

namespace zarvane::openapi_lint {

namespace {

// One row per rule id; each column is one rule set's severity: 'E' error, 'W' warning,
// '-' not in the set. Columns: all, strict, recommended, json-api.
struct RulesetRow {
  std::string_view ruleId;
  // One character per column, four in all, as fillFromColumn indexes it directly. "EWW-" is an
  // error in all, a warning in strict and recommended, and absent from json-api.
  std::string_view severities;
};

// These indexes must follow the order of the characters in the rows; moving one without the other
// gives the sets each other's severities.
constexpr std::size_t allColumn = 0;
constexpr std::size_t strictColumn = 1;
constexpr std::size_t recommendedColumn = 2;
constexpr std::size_t jsonApiColumn = 3;

// Row order does not affect the sets, which keep their rules in a map by id. A repeated id would
// let the later row win where both have a severity.
constexpr RulesetRow rulesetRows[] = {
  {"audience-defined", "EE--"},
  {"contact-defined", "EE--"},
  {"id-defined", "EE--"},
  {"info-defined", "EEE-"},
  {"json-api/content-type", "---E"},
  {"json-api/resource-type-unique", "---E"},
  {"json-api/schema-validation", "---E"},
  {"json-schema-validation", "EE--"},
  {"license-defined", "EE--"},
  {"no-content-response-defined", "EEE-"},
  {"openapi-json-schema-validation", "EEE-"},
  {"operation-description-defined", "EEE-"},
  {"operation-document-not-primitive", "WW--"},
  {"operation-id-defined", "EEE-"},
  {"operation-id-unique", "EEE-"},
  {"operation-rate-limiting-defined", "WWW-"},
  {"operation-security-defined", "EWW-"},
  {"operation-success-response", "EEE-"},
  {"operation-tags-defined", "EWW-"},
  {"parameter-description-defined", "EWW-"},
  {"parameter-naming", "EWW-"},
  {"parameters-unique", "EEE-"},
  {"path-parameters-defined", "EEE-"},
  {"path-parameters-on-items", "EWW-"},
  {"paths-max-count", "EWW-"},
  {"paths-max-depth", "EWW-"},
  {"paths-sorted", "EE--"},
  {"paths-unique", "EE--"},
  {"paths-well-formed", "EEW-"},
  {"safe-markdown", "EEW-"},
  {"schema-constraints", "WWW-"},
  {"schema-datetime-suffix", "EEW-"},
  {"schema-discriminator-defined", "EEW-"},
  {"schema-enum-naming", "EE--"},
  {"schema-enum-no-duplicates", "EEE-"},
  {"schema-enum-types", "EEE-"},
  {"schema-example-defined", "EEW-"},
  {"schema-format-defined", "EEE-"},
  {"schema-format-type-mismatch", "EEE-"},
  {"schema-no-additional-properties", "EEE-"},
  {"schema-property-naming", "EE--"},
  {"server-urls", "EEW-"},
  {"servers-defined", "EEW-"},
  {"spell-check", "WWW-"},
  {"standard-media-types", "EEW-"},
  {"standard-response-codes", "EEE-"},
  {"standard-response-errors", "WW--"},
  {"tag-description-defined", "WWW-"},
  {"tags-sorted", "EE--"},
  {"tags-unique", "EEW-"},
  {"unambiguous-response-codes", "EEE-"},
  {"unused-request-body", "EEW-"},
  {"unused-shared-component", "EEW-"},
};

void fillFromColumn(Ruleset& ruleset, std::size_t column) {
  for (const RulesetRow& row : rulesetRows) {
    const char code = row.severities[column];
    // Any character other than '-' and 'E' counts as a warning, so a mistyped letter still adds
    // the rule.
    if (code != '-') ruleset.addRule(std::string(row.ruleId), code == 'E' ? Severity::error : Severity::warning);
  }
}

}  // namespace

AllRuleset::AllRuleset() : Ruleset(Id) { fillFromColumn(*this, allColumn); }

StrictRuleset::StrictRuleset() : Ruleset(Id) { fillFromColumn(*this, strictColumn); }

RecommendedRuleset::RecommendedRuleset() : Ruleset(Id) {
  // Must come before the addRule below: the table's row for schema-constraints carries no options,
  // and filling afterwards would replace the entry and lose them.
  fillFromColumn(*this, recommendedColumn);
  // Only number and string schemas are held to constraints by default.
  auto options = std::make_unique<jv::JV>(jv::JV::Object);
  options->setBoolProperty("integer", false);
  options->setBoolProperty("number", true);
  options->setBoolProperty("string", true);
  options->setBoolProperty("array", false);
  options->setBoolProperty("object", false);
  addRule("schema-constraints", Severity::warning, std::move(options));
}

// Only the three "json-api/" rows have a severity in this column, so the set brings none of the
// general rules along.
JSONAPIRuleset::JSONAPIRuleset() : Ruleset(Id) { fillFromColumn(*this, jsonApiColumn); }

}  // namespace zarvane::openapi_lint
