/*
 * Checks how three rules take their options: the two description rules a minimal length, the
 * parameter naming rule a convention for each parameter location. A case is YAML text that
 * optionError parses and hands to setOptions, turning the outcome into a string to compare. No
 * linter stands between, so the messages come without the "Rule <id>: " prefix that setConfig puts
 * before them. The naming tests then read the outcome back through conventionForType, which shows
 * whether a setting was replaced or kept as a whole.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/src/file_format.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi_lint/src/rules/operation_description_defined.h"
#include "openapi_lint/src/rules/parameter_description_defined.h"
#include "openapi_lint/src/rules/parameter_naming.h"

namespace zarvane::openapi_lint {
namespace {

using Location = openapi::Parameter::Location;

// The message of the error that setOptions raises for options written as YAML, or "" when
// it takes them.
std::string optionError(Rule& rule, const std::string& yaml) {
  // The document ends with this function, yet the naming tests ask the rule for its conventions
  // afterwards, so a rule has to keep values of its own and not nodes of the options.
  const auto doc = jv::readString(yaml, FileFormat::YAML);
  try {
    rule.setOptions(doc->root());
  } catch (const RuleConfigurationError& error) {
    // The error must carry the id of the rule that raised it, whichever row is running.
    EXPECT_EQ(error.ruleId, rule.id);
    return error.what();
  } catch (const std::exception& error) {
    // The prefix sets apart an exception of another type, such as the one raised for "cookie:
    // [snake]", so that a row also fixes which kind of error is expected.
    return std::string("other: ") + error.what();
  }
  return "";
}

// Both description rules must answer alike. A fraction such as 0.5 is a valid minimum, while the
// quoted '12' is a YAML string and gets a message different from that for a boolean, an object or
// an array.
TEST(DescriptionLengthOptions, RejectAllButPositiveNumbers) {
  struct Case {
    std::string options, error;
  };
  for (const auto& [options, error] : std::initializer_list<Case>{
           {"12", ""},
           {"0.5", ""},
           {"null", "Options must not be null"},
           {"0", "Minimal description length must be a positive number"},
           {"-3", "Minimal description length must be a positive number"},
           {"'12'", "Minimal description length must be a number"},
           {"true", "Options must be a string or an object"},
           {"{min: 3}", "Options must be a string or an object"},
           {"[3]", "Options must be a string or an object"},
       }) {
    SCOPED_TRACE(options);
    // New rules for each row, so that options accepted in one row cannot influence the next.
    ParameterDescriptionDefined parameterRule(Severity::error);
    OperationDescriptionDefined operationRule(Severity::error);
    EXPECT_EQ(optionError(parameterRule, options), error);
    EXPECT_EQ(optionError(operationRule, options), error);
  }
}

// An object needs a valid "default": leaving it out, giving a number or giving an unknown word
// ends in the same message. An unknown word for a location is named in the message instead, and a
// value there that is not a string raises an error of another type.
TEST(ParameterNamingOptions, RejectWhatNamesNoConvention) {
  struct Case {
    std::string options, error;
  };
  for (const auto& [options, error] : std::initializer_list<Case>{
           {"null", "Options must not be null"},
           {"Camel", "Unknown naming convention: Camel"},
           {"7", "Options must be a string or an object"},
           {"[camel]", "Options must be a string or an object"},
           {"{query: kebab}", "Invalid default convention"},
           {"{default: 7}", "Invalid default convention"},
           {"{default: camelCase}", "Invalid default convention"},
           {"{default: snake, header: Header}", "Unknown naming convention: Header"},
           {"{default: snake, cookie: [snake]}", "other: A string value is expected for 'cookie'."},
       }) {
    SCOPED_TRACE(options);
    ParameterNaming rule(Severity::error);
    EXPECT_EQ(optionError(rule, options), error);
  }
}

TEST(ParameterNamingOptions, EachSettingReplacesTheWholeTable) {
  struct Case {
    std::string options;
    // The expected conventions stand in the order path, query, header, cookie, the same as in the
    // checks at the end of the loop.
    NamingConvention path, query, header, cookie;
  };
  using enum NamingConvention;
  for (const auto& [options, path, query, header, cookie] : std::initializer_list<Case>{
           {"camel", CamelCase, CamelCase, CamelCase, CamelCase},
           {"{default: camel}", CamelCase, CamelCase, CamelCase, CamelCase},
           {"{default: snake, query: kebab}", SnakeCase, KebabCase, SnakeCase, SnakeCase},
           {"{default: pascal, path: const, cookie: header}", ConstCase, PascalCase, PascalCase, HeaderCase},
       }) {
    SCOPED_TRACE(options);
    ParameterNaming rule(Severity::error);
    // A setting left from before must not survive the new one.
    ASSERT_EQ(optionError(rule, "{default: const, path: kebab, query: snake, header: camel, cookie: pascal}"), "");
    // Locations the options leave out take the new default, not their earlier value. With
    // "{default: snake, query: kebab}" the path changes from kebab to snake and the cookie from
    // pascal to snake.
    ASSERT_EQ(optionError(rule, options), "");
    EXPECT_EQ(rule.conventionForType(Location::Path), path);
    EXPECT_EQ(rule.conventionForType(Location::Query), query);
    EXPECT_EQ(rule.conventionForType(Location::Header), header);
    EXPECT_EQ(rule.conventionForType(Location::Cookie), cookie);
  }
}

TEST(ParameterNamingOptions, RejectedOptionsKeepTheSettingsBefore) {
  ParameterNaming rule(Severity::error);
  // These three are the conventions of a rule that was given no options.
  EXPECT_EQ(rule.conventionForType(Location::Query), NamingConvention::KebabCase);
  EXPECT_EQ(rule.conventionForType(Location::Header), NamingConvention::HeaderCase);
  EXPECT_EQ(rule.conventionForType(Location::Path), NamingConvention::SnakeCase);
  // From here on the path is camel through the default and the query is snake by its own key, two
  // values that the rejected options below would visibly change.
  ASSERT_EQ(optionError(rule, "{default: camel, query: snake}"), "");
  // The first two texts have a valid default before the faulty entry. Were the default stored
  // while reading, the path would turn to kebab, so a rule has to check the whole of its options
  // before it changes anything. The same rule object goes through all four rejections.
  for (const char* rejected : {"{default: kebab, header: nonsense}", "{default: kebab, path: 1}", "Kebab",
                               "{default: nonsense}"}) {
    SCOPED_TRACE(rejected);
    EXPECT_NE(optionError(rule, rejected), "");
    EXPECT_EQ(rule.conventionForType(Location::Path), NamingConvention::CamelCase);
    EXPECT_EQ(rule.conventionForType(Location::Query), NamingConvention::SnakeCase);
  }
}

}  // namespace
}  // namespace zarvane::openapi_lint
