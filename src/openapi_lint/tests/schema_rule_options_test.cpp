/*
 * Checks how the schema rules take their options: which values they refuse and with what message,
 * and what stays in force after a refusal. optionError gives the options straight to a new rule,
 * while messagesAfter passes whole lint sections through a linter and then lints a fixture
 * document. Both tests register the rules first, because the rules are then named by id.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/reader_result.h"
#include "openapi_lint/src/linter.h"
#include "openapi_lint/src/registries.h"

namespace zarvane::openapi_lint {
namespace {

namespace fs = std::filesystem;

// The options written as YAML given to a new rule of the id; the error's message, and for a
// configuration error the rule it names.
std::string optionError(const std::string& ruleId, const std::string& options) {
  const auto rule = createRule(ruleId, Severity::error);
  const auto doc = jv::readString(options, FileFormat::YAML);
  try {
    // The options are parsed as YAML, so the text decides the type the rule sees: kebab is a
    // string, 42 a number, [snake] an array and '' an empty string.
    rule->setOptions(doc->root());
  } catch (const RuleConfigurationError& error) {
    // This expectation does not end the function on failure, so the message is still returned and
    // compared by the caller.
    EXPECT_EQ(error.ruleId, ruleId);
    return error.what();
  } catch (const std::exception& error) {
    return error.what();
  }
  // Empty text means the rule accepted the options, which is what an empty error in the table
  // below stands for.
  return "";
}

TEST(SchemaRuleOptions, RefuseWhatTheyCannotTake) {
  registerStandardStuff();
  struct Case {
    std::string ruleId, options, error;
  };
  const std::string noType = "At least one of integer, number, string, array or object must be true";
  // Naming words are matched with their letter case, so "Camel" and "camelCase" are both unknown.
  // "On" is accepted where 5 is refused as not a string, so the YAML reader has to deliver it as
  // text and not as a boolean. For schema-constraints one chosen type is not enough: an unknown
  // name or a value that is not a boolean is refused even beside a type set to true.
  for (const auto& [ruleId, options, error] : std::initializer_list<Case>{
           {"schema-enum-naming", "kebab", ""},
           {"schema-enum-naming", "null", "Options must not be null"},
           {"schema-enum-naming", "42", "Options must be a string"},
           {"schema-enum-naming", "Camel", "Unknown naming convention: Camel"},
           {"schema-property-naming", "camel", ""},
           {"schema-property-naming", "[snake]", "Options must be a string"},
           {"schema-property-naming", "camelCase", "Unknown naming convention: camelCase"},
           {"schema-datetime-suffix", "On", ""},
           {"schema-datetime-suffix", "null", "Options must not be null"},
           {"schema-datetime-suffix", "5", "Options must be a string"},
           {"schema-datetime-suffix", "''", "Options must not be empty"},
           {"schema-constraints", "{string: true, surplus: 1}",
            "Unknown option 'surplus'; the options are integer, number, string, array, object"},
           {"schema-constraints", "null", "Options must be an object"},
           {"schema-constraints", "[integer]", "Options must be an object"},
           {"schema-constraints", "{integer: false}", noType},
           {"schema-constraints", "{}", noType},
           {"schema-constraints", "{number: true, integer: 1}", "A boolean value is expected for 'integer'."},
       }) {
    SCOPED_TRACE(ruleId + " " + options);
    EXPECT_EQ(optionError(ruleId, options), error);
  }
}

// The messages of one document's findings after the lint sections (YAML) were applied in
// turn, a section that raises included: what the rules were given before it stays.
std::vector<std::string> messagesAfter(const std::vector<std::string>& sections, const fs::path& document) {
  std::ostringstream out;
  Linter linter(out);
  for (const std::string& section : sections) {
    // This config goes out of scope before the document is linted, so whatever a rule keeps of its
    // options has to outlive it.
    const auto config = jv::readString(section, FileFormat::YAML);
    // The try block sits inside the loop so that a section that raises does not keep later ones
    // from being applied.
    try {
      linter.setConfig(config->root());
    } catch (const jv::JVError&) {
    }
  }
  const auto read = openapi::checkedReadFromFile(document);
  linter.process(read.get(), document.string());
  std::vector<std::string> messages;
  // The messages are taken in the linter's own order, without sorting, and the expected lists
  // depend on that order.
  for (const Issue& issue : linter.result().issues) messages.push_back(issue.message);
  return messages;
}

// Each case applies a good section and then a bad one for the same rule. The expected messages can
// only come from the good one: after "kebab" and the refused "Kebab", the findings must still name
// 'kebab-case'. An empty list would mean that the refusal had switched the rule off or cleared its
// setting.
TEST(SchemaRuleOptions, ARefusedSettingKeepsThePreviousOne) {
  registerStandardStuff();
  const fs::path rules = fs::path(ZARVANE_TEST_DATA) / "rules";
  struct Case {
    std::string good, bad;
    // Relative to the rules folder, so these cases reuse documents of the fixture test, and a
    // change to such a document can alter the messages expected here.
    fs::path document;
    std::vector<std::string> messages;
  };
  for (const auto& [good, bad, document, messages] : std::initializer_list<Case>{
           {"rules: {schema-enum-naming: [error, kebab]}", "rules: {schema-enum-naming: [error, Kebab]}",
            "schema-enum-naming/kebab.json",
            {"Schema enum value 'in_progress' is not in the 'kebab-case' convention",
             "Schema enum value 'Done' is not in the 'kebab-case' convention"}},
           {"rules: {schema-datetime-suffix: [error, On]}", "rules: {schema-datetime-suffix: [error, '']}",
            "schema-datetime-suffix/suffix_on.json", {"Property name created_at should end with On"}},
           {"rules: {schema-constraints: [error, {string: true}]}",
            "rules: {schema-constraints: [error, {string: false}]}", "schema-constraints/chosen_types.json",
            {"String schema does not define constraints restricting its length"}},
       }) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(messagesAfter({good, bad}, rules / document), messages);
  }
}

}  // namespace
}  // namespace zarvane::openapi_lint
