/*
 * Checks how the OpenAPI configuration is read from a "format" section, which errors bad sections
 * raise, and how the setters and reset change it. The tests that read sections pass JSON text
 * through two helpers: configured returns the resulting settings, and failure returns the error as
 * a message plus a flag for the value it carries. The recommended preset is the embedded one, so a
 * change to its content can alter the expected values here.
 */
#include "openapi_format/src/configuration.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"

namespace zarvane::openapi_format {
namespace {

using Order = Configuration::PropertyOrder;

// The parsed document is gone once this returns, so the tests also depend on the configuration
// holding copies of the names rather than references into the section.
Configuration configured(const std::string& sectionJson) {
  const auto section = jv::readString(sectionJson, FileFormat::JSON);
  Configuration config;
  config.fromJV(section->root());
  return config;
}

// The message of the error that applying the section raises, and whether it carries a value.
std::pair<std::string, bool> failure(const std::string& sectionJson) {
  // Parsed outside the try block, so a typing slip in a test's JSON surfaces as a parse error and
  // not as the message under test.
  const auto section = jv::readString(sectionJson, FileFormat::JSON);
  Configuration config;
  try {
    config.fromJV(section->root());
  } catch (const jv::JVError& error) {
    return {error.what(), error.node != nullptr};
  } catch (const std::runtime_error& error) {
    // A plain runtime_error has no value to point at. keyOfWord raises such an error, and the
    // "bogus" case passes only because the section reader turns it into a JVError first.
    return {error.what(), false};
  }
  return {"no error", false};
}

TEST(OpenAPIFormatConfiguration, ReadsFormatIndentAndOrders) {
  const Configuration config = configured(R"({"openapi": {"format": "json", "indent": 4, "property_order": {
      "default": "sorted", "info": ["title", "version", "title"], "paths": "original", "tag": "sorted"}}})");
  EXPECT_EQ(config.targetFormat, FileFormat::JSON);
  EXPECT_EQ(config.indent, 4u);
  // No entry names the schema, so the answer comes from "default".
  EXPECT_EQ(config.propertyOrder(ConfigKey::Schema), Order::Sorted);
  EXPECT_EQ(config.propertyOrder(ConfigKey::Info), Order::Fixed);
  // The list is kept as written, with the repeated "title"; reading a section removes no
  // duplicates.
  EXPECT_EQ(config.fixedPropertyOrder(ConfigKey::Info), (std::vector<std::string>{"title", "version", "title"}));
  EXPECT_EQ(config.propertyOrder(ConfigKey::Paths), Order::Original);
  EXPECT_EQ(config.propertyOrder(ConfigKey::Tag), Order::Sorted);
  // Two different paths lead to logic_error: the tag has an entry that is an order word and not a
  // list, while the schema has no entry at all.
  EXPECT_THROW(config.fixedPropertyOrder(ConfigKey::Tag), std::logic_error);
  EXPECT_THROW(config.fixedPropertyOrder(ConfigKey::Schema), std::logic_error);
}

TEST(OpenAPIFormatConfiguration, ReportsBadSections) {
  struct Case {
    const char* section;
    const char* message;
    bool carriesValue;
  };
  // Several cases sit on an edge. 4294967298 is 2^32 + 2 and would shrink to a valid 2 if it were
  // narrowed to 32 bits before the range check. 11 is one above the maximum, and 1 fails only
  // because the section asks for YAML. "arazzo" is a known key, so that case gets past the key
  // check and fails on the missing "openapi". For "bogus" with "odd" the order word is read before
  // the kind name is looked up, so the word's error wins.
  for (const auto& [section, message, carriesValue] : std::initializer_list<Case>{
           {R"({})", "Required property 'openapi' is missing.", true},
           {R"({"arazzo": {}})", "Required property 'openapi' is missing.", true},
           {R"({"openapi": []})", "An object value is expected for 'openapi'.", true},
           {R"({"extends": "recommended", "openapi": {}})", "An array value is expected for 'extends'.", true},
           {R"({"extends": [1], "openapi": {}})", "Extends must be a string", true},
           {R"({"extends": ["fancy"], "openapi": {}})",
            "Unknown extends value: fancy; the values are recommended and original", true},
           {R"({"openapi": {"format": "JSON"}})", "Unknown file format: JSON; the values are json and yaml", true},
           {R"({"openapi": {"format": 1}})", "A string value is expected for 'format'.", true},
           {R"({"openapi": {"indent": "2"}})", "An integer value is expected for 'indent'.", true},
           {R"({"openapi": {"indent": 2.5}})", "An integer value is expected for 'indent'.", true},
           {R"({"openapi": {"indent": -1}})", "Invalid indent size; the values are 0 to 10", true},
           {R"({"openapi": {"indent": 4294967298}})", "Invalid indent size; the values are 0 to 10", true},
           {R"({"openapi": {"indent": 1e400}})", "Invalid indent size; the values are 0 to 10", true},
           {R"({"openapi": {"indent": 11}})", "Invalid indent size; the values are 0 to 10", true},
           {R"({"openapi": {"format": "yaml", "indent": 1}})", "Invalid indent size; the values are 2 to 10", true},
           {R"({"openapi": {"property_order": {"default": ["a"]}}})", "Default order must be a string", true},
           {R"({"openapi": {"property_order": {"default": "fixed"}}})",
            "Unsupported order shortcut: fixed; the values are original and sorted", true},
           {R"({"openapi": {"property_order": {"info": ["a", 2]}}})", "Element is not a string", true},
           {R"({"openapi": {"property_order": {"info": {}}}})", "Property order block must be a string or an array", true},
           {R"({"openapi": {"property_order": {"bogus": "sorted"}}})", "Unknown configuration key: bogus", true},
           {R"({"openapi": {"property_order": {"bogus": "odd"}}})",
            "Unsupported order shortcut: odd; the values are original and sorted", true},
           {R"({"openapi": {"property_order": {"bogus": 3}}})", "Property order block must be a string or an array", true},
       }) {
    // Names the section in any failure, since all cases share the one comparison below.
    SCOPED_TRACE(section);
    EXPECT_EQ(failure(section), std::make_pair(std::string(message), carriesValue));
  }
}

TEST(OpenAPIFormatConfiguration, AcceptsIndentsTheWritersCanUse) {
  // The lower bound is 0 unless the section itself asks for YAML, which raises it to 2.
  EXPECT_EQ(configured(R"({"openapi": {"format": "json", "indent": 0}})").indent, 0u);
  EXPECT_EQ(configured(R"({"openapi": {"indent": 10}})").indent, 10u);
  EXPECT_EQ(configured(R"({"openapi": {"format": "yaml", "indent": 2}})").indent, 2u);
  // Being integral is what counts, not the spelling, so 4.0 passes where 2.5 is refused.
  EXPECT_EQ(configured(R"({"openapi": {"indent": 4.0}})").indent, 4u);
}

TEST(OpenAPIFormatConfiguration, RecommendedPresetComesBeforeTheSectionsOwnOrders) {
  const Configuration config = configured(
      R"({"extends": ["recommended", "original"], "openapi": {"property_order": {"info": "sorted"}}})");
  // The preset names no format, so the choice stays with the caller.
  EXPECT_FALSE(config.targetFormat.has_value());
  EXPECT_EQ(config.indent, 2u);
  // The section's own entry is applied after the presets and replaces theirs. "original" comes
  // second in "extends" and does not undo "recommended", as it applies nothing.
  EXPECT_EQ(config.propertyOrder(ConfigKey::Info), Order::Sorted);
  EXPECT_EQ(config.propertyOrder(ConfigKey::Paths), Order::Sorted);
  EXPECT_EQ(config.propertyOrder(ConfigKey::Responses), Order::Sorted);
  EXPECT_EQ(config.fixedPropertyOrder(ConfigKey::Reference), (std::vector<std::string>{"$ref", "summary", "description"}));
  EXPECT_EQ(config.fixedPropertyOrder(ConfigKey::OAuthFlows).size(), 4u);
  // One entry for each kind except None: the section's "info" replaced the preset's entry instead
  // of adding to it.
  EXPECT_EQ(config.entries.size(), 27u);

  const Configuration twice = configured(R"({"extends": ["recommended", "recommended"], "openapi": {}})");
  const Configuration once = configured(R"({"extends": ["recommended"], "openapi": {}})");
  // Each entry is assigned by key, so applying the preset again changes nothing.
  EXPECT_EQ(twice.entries, once.entries);
  // The preset's own "openapi" member does not stand in for the section's, which is still
  // required.
  EXPECT_EQ(failure(R"({"extends": ["recommended"]})").first, "Required property 'openapi' is missing.");
}

TEST(OpenAPIFormatConfiguration, SettersAndReset) {
  Configuration config;
  EXPECT_FALSE(config.targetFormat.has_value());
  // The setter's lower bound is 2 whatever the format, stricter than a section, which may set 0
  // for JSON.
  EXPECT_THROW(config.setIndentSize(1), std::runtime_error);
  config.setIndentSize(3);
  EXPECT_EQ(config.indent, 3u);
  // Fixed needs a list of names, and the default order has no place to keep one.
  EXPECT_THROW(config.setDefaultPropertyOrder(Order::Fixed), std::runtime_error);
  config.setDefaultPropertyOrder(Order::Sorted);
  config.setFixedPropertyOrder(ConfigKey::Tag, {"name"});
  // Replaces the list set just before; a kind has one entry, either a word or a list.
  config.setSortedPropertyOrder(ConfigKey::Tag);
  EXPECT_EQ(config.propertyOrder(ConfigKey::Tag), Order::Sorted);
  config.reset();
  // After a reset the format is YAML, not unset as in a new configuration.
  EXPECT_EQ(config.targetFormat, FileFormat::YAML);
  EXPECT_EQ(config.indent, 2u);
  // Shows both halves of the reset: with the tag's entry gone the default answers, and that is no
  // longer Sorted.
  EXPECT_EQ(config.propertyOrder(ConfigKey::Tag), Order::Original);
  EXPECT_THROW(config.fixedPropertyOrder(ConfigKey::Tag), std::logic_error);
}

// Empty text gives a null pointer rather than a document with an empty root, so a caller must
// check before using it. "extends" never reaches this function, because the section reader skips
// the word "original".
TEST(OpenAPIFormatConfiguration, OriginalPresetIsNoDocument) { EXPECT_EQ(originalConfig(), nullptr); }

}  // namespace
}  // namespace zarvane::openapi_format
