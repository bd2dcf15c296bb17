// Prints docs/rules.md: every lint rule with what it checks, its severity in each rule set,
// its options and whether it fixes; then the differ's recommended rules as the binary
// carries them. Ids, rule sets, severities and fixes come from the linter's registries, so
// the page cannot drift from the code; the texts are kept here, and a rule without one (or
// a text for no rule) stops the program, which the rule reference test runs.
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "openapi_diff_resources.h"
#include "openapi_lint/src/registries.h"
#include "openapi_lint/src/types.h"

namespace {

using namespace zarvane::openapi_lint;

// The hand-written part of one rule's section. Both views point at string literals, which live as
// long as the program, so the map can hold them without copies; a text built at run time would
// need an owner of its own.
struct RuleText {
  std::string_view checks;
  // A text that ends in a colon and a space is completed with the convention words by optionsText,
  // so that ending is reserved for the naming rules.
  std::string_view options;  // empty: the rule takes none
};

// Shared by parameter-naming, schema-enum-naming and schema-property-naming, so that their option
// texts list the same words. It has no closing full stop, since optionsText adds one.
constexpr std::string_view conventions =
    "`camel`, `const`, `kebab`, `pascal`, `header` or `snake`";

// One entry per registered rule, found by its exact id. main compares the keys with the registry
// in both directions before it prints, so adding, renaming or removing a rule means doing the same
// here. Texts go out as Markdown without escaping, which is why code words in them carry
// backticks. Of two entries with one key the map keeps just one and drops the other silently, and
// main's check does not notice that either.
const std::map<std::string_view, RuleText>& ruleTexts() {
  // Built on the first call and then shared, so the references that main takes from it stay valid
  // for the rest of the run.
  static const std::map<std::string_view, RuleText> texts{
      {"audience-defined", {"The info object names who the API is for in `x-audience`.", ""}},
      {"contact-defined", {"The info object has a contact with a name, an e-mail address and a URL.", ""}},
      {"id-defined",
       {"The info object carries a machine-readable API identifier in an extension (`x-id`, a UUID unless "
        "configured otherwise). The fix writes a new UUID.",
        "An object with `attribute` (the extension's name) and `pattern` (`uuid` or a regular expression), both "
        "required."}},
      {"info-defined",
       {"The info object has a description and a version, and in OpenAPI 3.1 a summary.", ""}},
      {"json-api/content-type",
       {"Every request and response body of a JSON:API service uses the media type "
        "`application/vnd.api+json`.",
        ""}},
      {"json-api/resource-type-unique", {"Registered so that configurations naming it load; checks nothing.", ""}},
      {"json-api/schema-validation", {"Registered so that configurations naming it load; checks nothing.", ""}},
      {"json-schema-validation",
       {"The document as written is valid against the published OpenAPI document schema of its version; each "
        "violation is reported where the offending value stands and at each enclosing value it makes invalid, "
        "each text once at each place. Of a `oneOf` or `anyOf` whose alternatives all fail, only those least "
        "plainly written for another kind of object speak: one that admits a single value for the value or a "
        "member of it (a security scheme's `type`, a parameter's `in`) which the value does not hold is plainly "
        "so, one that requires a member the value lacks less plainly.",
        ""}},
      {"license-defined",
       {"The info object has a licence with a name and an SPDX identifier (or a URL).", ""}},
      {"no-content-response-defined", {"A 204 response has no content.", ""}},
      {"openapi-json-schema-validation",
       {"Registered so that configurations naming it load; checks nothing (the document schema validation is "
        "`json-schema-validation`'s).",
        ""}},
      {"operation-description-defined",
       {"Every operation has a meaningful description (not empty, not only white space, not TODO, FIXME or TBD, "
        "at least the minimum length).",
        "A positive number: the minimum length (default 10)."}},
      {"operation-document-not-primitive", {"Every request and response body is an object or an array.", ""}},
      {"operation-id-defined", {"Every operation has an operationId.", ""}},
      {"operation-id-unique", {"No operationId is used by two operations.", ""}},
      {"operation-rate-limiting-defined",
       {"429 and 503 responses carry a Retry-After header, 2xx and 4xx responses a rate-limit header "
        "(`RateLimit-Limit`, `X-RateLimit-Limit` or `X-Rate-Limit-Limit`). Header names match in any letter case, "
        "as HTTP compares them.",
        ""}},
      {"operation-security-defined",
       {"Every operation has a security requirement, its own or the document's; an empty list (`security: []`) "
        "is an explicit choice and passes.",
        ""}},
      {"operation-success-response", {"Every operation has a 2xx or 3xx response, or a default one.", ""}},
      {"operation-tags-defined", {"Every operation has at least one tag, declared in the top-level `tags`.", ""}},
      {"parameter-description-defined",
       {"Every parameter has a meaningful description.", "A positive number: the minimum length (default 10)."}},
      {"parameter-naming",
       {"Parameter names follow the convention of their location: snake_case by default, kebab-case in queries, "
        "Header-Case in headers.",
        "A convention word for every location, or an object with a required `default` word and optional `path`, "
        "`query`, `header` and `cookie` words. Words: "}},
      {"parameters-unique",
       {"No parameter list names the same name and location twice; header names match in any letter case, as "
        "HTTP compares them.",
        ""}},
      {"path-parameters-defined",
       {"Every placeholder of a path template is declared as a path parameter of each operation (on the "
        "operation or its path item).",
        ""}},
      {"path-parameters-on-items",
       {"Every placeholder of a path template is declared on the path item itself.", ""}},
      {"paths-max-count",
       {"The document has at most the maximum number of path templates.", "A positive number (default 8)."}},
      {"paths-max-depth",
       {"No path template has more segments than the maximum.", "A positive number (default 4)."}},
      {"paths-sorted", {"The path templates stand in byte order. The fix reorders them.", ""}},
      {"paths-unique",
       {"No two path templates differ only in parameter names or slashes.", ""}},
      {"paths-well-formed",
       {"Path templates start with `/`, have no doubled or trailing slash (the root aside) and are lower case "
        "outside parameters. The fix rewrites the keys.",
        ""}},
      {"safe-markdown", {"No description embeds a script element or an eval call.", ""}},
      {"schema-constraints",
       {"Schemas of the chosen types bound what they accept: numbers on both sides, strings in length or form, "
        "arrays and objects in size.",
        "An object of booleans `integer`, `number`, `string`, `array` and `object` (at least one true); the "
        "recommended set checks number and string schemas."}},
      {"schema-datetime-suffix",
       {"Properties with a `date`, `date-time` or `time` format have names ending in the suffix.",
        "A non-empty string: the suffix (default `_at`)."}},
      {"schema-discriminator-defined", {"A schema with `oneOf` has a discriminator.", ""}},
      {"schema-enum-naming",
       {"String enum values follow one naming convention (CONST_CASE by default).", "A convention word: "}},
      {"schema-enum-no-duplicates",
       {"No enum lists a value twice. The fix removes the repeated values.", ""}},
      {"schema-enum-types", {"Every enum value is of a type the schema allows.", ""}},
      {"schema-example-defined", {"Registered so that configurations naming it load; checks nothing.", ""}},
      {"schema-format-defined",
       {"Number and integer schemas name their precision (`float`, `double`, `int32` or `int64`).", ""}},
      {"schema-format-type-mismatch",
       {"A format belongs to one of the schema's types (each built-in format carries the types its standard or "
        "the OpenAPI Format Registry gives it; a custom format those it is declared with).",
        ""}},
      {"schema-no-additional-properties", {"Object schemas state `additionalProperties`.", ""}},
      {"schema-property-naming",
       {"Property names follow one naming convention (snake_case by default).", "A convention word: "}},
      {"server-urls",
       {"Top-level server URLs are lower case and use https (plain http only towards localhost).", ""}},
      {"servers-defined", {"The document lists at least one top-level server.", ""}},
      {"spell-check",
       {"The words of the info texts and the servers' descriptions are in a Hunspell dictionary; without options "
        "it checks nothing.",
        "An object with `dictionary` and `affix`, the paths of a Hunspell `.dic` and `.aff` file (Debian's "
        "hunspell-en-us installs `/usr/share/hunspell/en_US.dic` and `.aff`)."}},
      {"standard-media-types", {"Every media type is a registered, widely known one.", ""}},
      {"standard-response-codes",
       {"Every response key is a status code (100 to 599) or a class of them (1XX to 5XX).", ""}},
      {"standard-response-errors",
       {"4xx and 5xx responses describe their errors in one format (Problem JSON by default).",
        "`problem-json` or `json-api` (the latter checks nothing yet)."}},
      {"tag-description-defined",
       {"Every declared tag has a meaningful description.", "A positive number: the minimum length (default 10)."}},
      {"tags-sorted", {"The declared tags stand in byte order of their names. The fix sorts them.", ""}},
      {"tags-unique", {"No tag is declared twice.", ""}},
      {"unambiguous-response-codes",
       {"No responses object gives a class of codes both as a range (4XX) and as single codes (404).", ""}},
      {"unused-request-body", {"GET, HEAD and TRACE operations have no request body.", ""}},
      {"unused-shared-component",
       {"Every shared component is reached by a reference somewhere in the document, and every security scheme "
        "is named by a security requirement.",
        ""}},
  };
  return texts;
}

// Opens with a line break to part the heading from the last lint rule, and ends inside a yaml code
// fence: main writes the built-in rules next and then closes the fence, so the three pieces have
// to stay in that order. The adjacent literals join without a separator, so a piece that breaks
// off mid-sentence ends in its own space. main's completeness check covers the lint texts alone,
// so wording about the differ has to be kept in step by hand.
constexpr std::string_view diffRulesIntroduction =
    "\n# Diff rules\n\n"
    "`diff` classifies each change by a rule of its configuration: the `diff` section of the configuration file, "
    "or without one the built-in `recommended` rules below. A rules document has `extends: [recommended]` to "
    "start from them and `rules` to override single keys, in the same shape: a section per kind of node "
    "(`info`, `operation`, `parameter`, `schema`, ...) holding a member per property.\n\n"
    "A rule is one of the words `none` (not reported), `non_functional`, `non_breaking`, `breaking` and `nested` "
    "(the worst change found inside). A property that can be added, removed and modified takes a word for all "
    "three or an object with `add`, `remove` and `modify`, and a bound or `uniqueItems` also `narrow` and `widen` "
    "for a modification that lets fewer values through (a bound tightened, items made unique) or more. A property "
    "that every version has and that can only be modified (the `openapi` version, `info` `title` and `version`, a "
    "parameter's `name` and `in`, a tag's, header's or security scheme's `name`, a schema's `readOnly` and "
    "`writeOnly`, an operation's `responses`, ...) takes a word or an object with `modify`; that object may say "
    "`modified` instead, as configurations of earlier versions do (where both are given, `modify` holds), and its "
    "other members change nothing. A list or map takes `add_item`, `remove_item` and `modify_item`. Every other "
    "rule given as an object refuses a member it does not take, naming it (`summary: {modified: breaking}` gives "
    "`Unexpected properties: 'modified'`); a schema's `type` and `enum`, whose entries each let more values through, introduced where "
    "the schema had none take the `remove_item` rule (they narrow what is allowed, as removing entries does) and "
    "dropped the `add_item` rule; the schema a discriminator's value selects (through `mapping`, or by its name "
    "without a mapping or alternatives) is compared as an entry of the `mapping`, under `modify_item`, as the "
    "merge of itself and its `allOf` members, where what only the discriminating schema it extends says is left "
    "to that schema's own comparison (so a name it comes to repeat from that schema's `required`, or stops "
    "repeating, is no change, as for an alternative of that schema's `oneOf` or `anyOf` that extends it), and "
    "without a mapping a schema that "
    "comes to extend the discriminating one, or ceases to, is an entry of the `mapping` added or removed; a "
    "`discriminator`, or an entry of its `mapping`, that comes or goes over alternatives that each require its "
    "property with a value of their own, the one that selects them, changes no valid value and weighs at most "
    "`non_breaking`, whatever its rule (an alternative's value is the one its merge with its `allOf` members "
    "requires: a `const` or an `enum` of one value, alone or beside a `$ref`, written in the alternative or in any "
    "of its members, the name required there or in another member; an alternative and the schema the mapping "
    "sends its value to are one where either is only a `$ref` to the other); a boolean "
    "property may make its "
    "rule depend on the new value "
    "(`{if: true, then: breaking, else: non_breaking}`). `extensions` under `defaults` or under a section "
    "classifies changes of `x-` members, by name or `*` for all.\n\n"
    "An operation's parameters are compared as the operation sees them: its own, with those of its path item "
    "that it does not override (same name and location), each under the rules of the list holding it "
    "(`operation` or `pathItem` `parameters`), so that a parameter moved between the two unchanged is no change. "
    "Two path templates that differ only in their parameters' names are one path, once the templates written "
    "alike have paired: their operations are compared, a path parameter is paired by its place in the template, "
    "and its new name weighs at most `non_breaking`, whatever the `parameter` `name` rule says.\n\n"
    "The recommended rules, as the binary carries them:\n\n```yaml\n";

// Gives one table cell: the rule's severity in this set, or a dash when the set does not hold the
// rule. A rule at error with options gives "error (with options)", one at another severity without
// options gives "warning".
std::string severityIn(const Ruleset& ruleset, const std::string& ruleId) {
  const auto found = ruleset.rules.find(ruleId);
  if (found == ruleset.rules.end()) return "-";
  // Anything other than error is worded as warning, so a further severity would need its own
  // branch here.
  std::string word = found->second.first == Severity::error ? "error" : "warning";
  // The second half of the pair is read as a truth value: the cell says that options are set, not
  // what they are.
  if (found->second.second) word += " (with options)";
  return word;
}

// A convention option's text ends in the list of convention words.
std::string optionsText(std::string_view options) {
  if (options.empty()) return "none";
  std::string text(options);
  // "A convention word: " is followed by the word list and a full stop. The colon and the space
  // both have to end the text; a colon further in, as in "A positive number: the minimum length
  // (default 10).", does not match, and that text stays as written.
  if (text.ends_with(": ")) text += std::string(conventions) + ".";
  return text;
}

}  // namespace

// Checks first and prints afterwards: ids and texts are compared, and then the page goes to
// standard output as the severity table, a section per lint rule and the diff rules. Mismatches go
// to standard error, which keeps them out of a page redirected to a file. The exit status tells
// the caller whether the page was made.
int main() {
  registerStandardStuff();
  std::vector<std::unique_ptr<Ruleset>> rulesets;
  // The sets are made once and kept, because the header row, the separator row and each rule's row
  // all walk this vector; its order is the order of the columns.
  for (const std::string& id : registeredRulesetIds()) rulesets.push_back(createRuleset(id));

  // A flag instead of an early return, so that one run names every missing and every surplus text.
  bool complete = true;
  for (const std::string& id : registeredRuleIds()) {
    // Without this check the lookup with at() further down would throw std::out_of_range in the
    // middle of the page.
    if (!ruleTexts().contains(id)) {
      std::cerr << "No reference text for the lint rule " << id << '\n';
      complete = false;
    }
  }
  // The other direction: the page walks the registry's ids, so a text left behind by a renamed or
  // removed rule would otherwise go unnoticed. A rename shows up in both loops, once for the new
  // id and once for the old.
  for (const auto& entry : ruleTexts()) {
    if (!ruleRegistry().contains(std::string(entry.first))) {
      std::cerr << "A reference text names no lint rule: " << entry.first << '\n';
      complete = false;
    }
  }
  // Nothing has reached standard output yet, so a failed check leaves no half-written page.
  if (!complete) return EXIT_FAILURE;

  // The header row stays open after its two fixed columns; the loop below adds one cell per rule
  // set, and the line break comes only with the separator row.
  std::cout << "# Lint rules\n\n"
               "Made by `scripts/generate_rule_reference.sh` from the linter's registries; a test fails when it "
               "falls behind them.\n\n"
               "A configuration names rule sets under `extends` and sets single rules under `rules` (see the "
               "README). The columns give each rule's severity in each built-in rule set (`-`: not in the set); "
               "`recommended` is the default when no configuration is given.\n\n"
               "| rule | fixes |";
  for (const auto& ruleset : rulesets) std::cout << ' ' << ruleset->id << " |";
  // Markdown takes this for a table only when the separator row has as many cells as the header:
  // two fixed ones and one per rule set, so two sets give four.
  std::cout << "\n|---|---|";
  for (std::size_t i = 0; i < rulesets.size(); ++i) std::cout << "---|";
  std::cout << '\n';
  // Cells follow the header's order: id, fixes, then the sets. A table needs its rows on
  // consecutive lines, which is why the rules' texts wait for a second pass.
  for (const std::string& id : registeredRuleIds()) {
    // A rule object is made just to ask whether it can fix, and is dropped at the end of the
    // statement. The severity passed is there for the construction; it does not reach the page,
    // whose severities come from the rule sets.
    std::cout << "| `" << id << "` | " << (createRule(id, Severity::error)->autoFixable() ? "yes" : "no")
              << " |";
    for (const auto& ruleset : rulesets) std::cout << ' ' << severityIn(*ruleset, id) << " |";
    std::cout << '\n';
  }
  for (const std::string& id : registeredRuleIds()) {
    // The lookup finds an entry for each id, because the first check has already looked up the
    // same ids and the map does not change.
    const RuleText& text = ruleTexts().at(id);
    // The heading is the bare id, slash included (json-api/content-type), and the blank lines make
    // heading, text and options separate blocks in Markdown.
    std::cout << "\n## " << id << "\n\n" << text.checks << "\n\nOptions: " << optionsText(text.options) << '\n';
  }
  // The rules are written just as the embedded resource holds them. A closing fence counts only at
  // the start of a line, so the resource has to end in a line break.
  std::cout << diffRulesIntroduction << zarvane::resources::openapi_diff("recommended.yaml") << "```\n";
  return EXIT_SUCCESS;
}
